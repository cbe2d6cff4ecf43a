// The screen on a canvas: the engine's frame (320x200 in 40 columns, 640x200 in 80) kept
// pixel for pixel in a canvas of its own (the screenshot), and shown in the 4:3 shape of a
// CRT at any size. To stay crisp the frame is first enlarged by whole multiples without
// smoothing, then brought to the final size with smoothing: edges stay sharp and no pixel
// row comes out thicker than its neighbour.

const kCell = 8;  // a character cell is 8x8 pixels in both screens
const kRows = 25;
const kBlinkMs = 500;  // the key wait's mark is shown and hidden for this long each
const kBlinks = 10;    // blinks before the mark stays lit

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.frame = document.createElement('canvas');  // the frame as the engine drew it
    this.frame.width = 320;
    this.frame.height = 200;
    this.large = document.createElement('canvas');  // the frame in whole multiples
    this.caret = { row: 0, column: 0 };
    this.frames = 0;  // frames shown, for the tests
    // The mark of a wait for a key, an element over the canvas where it hides no text: the
    // text window's last column in 40-column play (the printer never writes there), the
    // right of row 25 in 80 columns (no text reaches that row).
    this.mark = document.createElement('div');
    this.mark.id = 'key-wait';
    this.mark.setAttribute('aria-live', 'polite');
    this.mark.hidden = true;
    this.blink = 0;
    canvas.parentElement.append(this.mark);
  }

  // Shows or hides the mark of a wait for a key. It blinks by a timer rather than by a CSS
  // animation, which would have the browser draw every frame while it waits, and after a few
  // seconds it stays lit (as a text caret does on some systems), so that a page left waiting
  // costs no more than an empty one.
  keyWait(on) {
    if (on === !this.mark.hidden) return;
    this.mark.hidden = !on;
    clearInterval(this.blink);
    this.mark.classList.remove('dark');
    if (!on) return;
    this.placeMark();
    let left = kBlinks * 2;
    this.blink = setInterval(() => {
      this.mark.classList.toggle('dark', --left % 2 === 1);
      if (left === 0) clearInterval(this.blink);
    }, kBlinkMs);
  }

  placeMark() {
    const columns = this.frame.width / kCell;
    const cellWidth = this.canvas.clientWidth / columns;
    const cellHeight = this.canvas.clientHeight / kRows;
    const forty = columns === 40;
    const text = forty ? '\u25bc' : '\u25bc press a key';
    const row = forty ? kRows - 1 : kRows;
    const column = columns - [...text].length + 1;
    const style = this.mark.style;
    this.mark.textContent = text;
    this.mark.setAttribute('aria-label', 'Press a key');
    style.left = `${this.canvas.offsetLeft + (column - 1) * cellWidth}px`;
    style.top = `${this.canvas.offsetTop + (row - 1) * cellHeight}px`;
    style.width = `${[...text].length * cellWidth}px`;
    style.height = style.lineHeight = `${cellHeight}px`;
    style.fontSize = `${cellHeight * 0.9}px`;
  }

  // A frame from the engine: RGBA pixels, and the caret's cell (row 0 when none).
  show(rgba, width, height, caretRow, caretColumn) {
    if (this.frame.width !== width || this.frame.height !== height) {
      this.frame.width = width;
      this.frame.height = height;
    }
    this.frame.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    this.caret = { row: caretRow, column: caretColumn };
    this.frames += 1;
    this.draw();
  }

  // Fits the canvas into its box at 4:3 and draws the frame at that size.
  draw() {
    const box = this.canvas.parentElement.getBoundingClientRect();
    const cssWidth = Math.max(1, Math.floor(Math.min(box.width, (box.height * 4) / 3)));
    const cssHeight = Math.max(1, Math.floor((cssWidth * 3) / 4));
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(cssWidth * ratio);
    const height = Math.round(cssHeight * ratio);
    this.canvas.style.width = `${cssWidth}px`;
    this.canvas.style.height = `${cssHeight}px`;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const { frame, large } = this;
    const scaleX = Math.max(1, Math.ceil(width / frame.width));
    const scaleY = Math.max(1, Math.ceil(height / frame.height));
    large.width = frame.width * scaleX;
    large.height = frame.height * scaleY;
    const enlarge = large.getContext('2d');
    enlarge.imageSmoothingEnabled = false;
    enlarge.drawImage(frame, 0, 0, large.width, large.height);
    if (this.caret.row > 0) {
      // A bar under the cell being typed into, as in the window.
      enlarge.fillStyle = '#ffffff';
      enlarge.fillRect((this.caret.column - 1) * kCell * scaleX, (this.caret.row * kCell - 1) * scaleY, kCell * scaleX, scaleY);
    }
    const show = this.canvas.getContext('2d');
    show.imageSmoothingEnabled = true;
    show.imageSmoothingQuality = 'high';
    show.drawImage(large, 0, 0, width, height);
    if (!this.mark.hidden) this.placeMark();
  }

  // The frame as a PNG, pixel for pixel.
  screenshot() {
    return new Promise((resolve) => this.frame.toBlob(resolve, 'image/png'));
  }
}
