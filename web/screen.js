// The screen on a canvas: the engine's frame (320x200 in 40 columns, 640x200 in 80) kept
// pixel for pixel in a canvas of its own, and shown (and screenshot) in the 4:3 shape of a
// CRT at any size. To stay crisp the frame is first enlarged by whole multiples without
// smoothing, then brought to the final size with smoothing: edges stay sharp and no pixel
// row comes out thicker than its neighbour.

const kCell = 8;  // a character cell is 8x8 pixels in both screens
const kRows = 25;
const kBlinkMs = 500;  // the key wait's mark is shown and hidden for this long each
const kBlinks = 10;    // blinks before the mark stays lit
const kSmoothingReach = 8;  // enlarged pixel rows the final smoothing may read around a pixel
const kShotWidth = 1600;  // a screenshot's size: 4:3
const kShotHeight = 1200;

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.frame = document.createElement('canvas');  // the frame as the engine drew it
    this.frame.width = 320;
    this.frame.height = 200;
    this.large = document.createElement('canvas');  // the frame in whole multiples
    this.caret = { row: 0, column: 0 };
    this.frames = 0;  // frames shown, for the tests
    this.visible = true;  // the classic view is shown (else the frame is only kept)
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

  // Places the mark by the canvas's place measured at the last whole drawing, so that a key
  // wait does not make the browser lay the page out at once.
  placeMark() {
    this.fit ??= this.fitted();
    const columns = this.frame.width / kCell;
    const cellWidth = this.fit.cssWidth / columns;
    const cellHeight = this.fit.cssHeight / kRows;
    const forty = columns === 40;
    const text = forty ? '\u25bc' : '\u25bc press a key';
    const row = forty ? kRows - 1 : kRows;
    const column = columns - [...text].length + 1;
    const style = this.mark.style;
    this.mark.textContent = text;
    this.mark.setAttribute('aria-label', 'Press a key');
    style.left = `${this.fit.left + (column - 1) * cellWidth}px`;
    style.top = `${this.fit.top + (row - 1) * cellHeight}px`;
    style.width = `${[...text].length * cellWidth}px`;
    style.height = style.lineHeight = `${cellHeight}px`;
    style.fontSize = `${cellHeight * 0.9}px`;
  }

  // A frame from the engine: its pixels as 32-bit RGBA words (a view of the engine's memory,
  // read at once), and the caret's cell (row 0 when none). Only the pixel rows that changed
  // are drawn again: a turn in 40 columns changes the text window, not the picture. Returns
  // the frame's rows that changed ({ top, bottom }), or null.
  show(pixels, width, height, caretRow, caretColumn) {
    let changed;
    if (this.image?.width !== width || this.image?.height !== height) {
      this.frame.width = width;
      this.frame.height = height;
      this.image = new ImageData(width, height);
      this.words = new Uint32Array(this.image.data.buffer);
      this.words.set(pixels);
      changed = { top: 0, bottom: height };
    } else {
      changed = this.takeChangedRows(pixels);
    }
    if (changed) {
      this.frame.getContext('2d').putImageData(this.image, 0, 0, 0, changed.top, width, changed.bottom - changed.top);
    }
    // The caret's bar lies on the last pixel row of its cell: that row is drawn again where
    // the bar was and where it is now.
    const band = changed ?? { top: height, bottom: 0 };
    for (const row of [this.caret.row, caretRow]) {
      if (row <= 0) continue;
      band.top = Math.min(band.top, row * kCell - 1);
      band.bottom = Math.max(band.bottom, row * kCell);
    }
    this.caret = { row: caretRow, column: caretColumn };
    this.frames += 1;
    if (band.top < band.bottom && this.visible) this.draw(band);
    return changed;
  }

  // Shows or hides the classic view; shown again, it is drawn whole.
  setVisible(visible) {
    const shownAgain = visible && !this.visible;
    this.visible = visible;
    if (shownAgain) this.draw();
  }

  // Copies the rows of `pixels` that differ from the frame into it; their span, or null.
  takeChangedRows(pixels) {
    const { width, height } = this.image;
    const words = this.words;
    let top = -1;
    let bottom = 0;
    for (let y = 0; y < height; y++) {
      for (let i = y * width, end = i + width; i < end; i++) {
        if (pixels[i] !== words[i]) {
          if (top < 0) top = y;
          bottom = y + 1;
          break;
        }
      }
    }
    if (top < 0) return null;
    words.set(pixels.subarray(top * width, bottom * width), top * width);
    return { top, bottom };
  }

  // Fits the canvas into its box at 4:3 and draws the frame at that size: all of it, or only
  // the frame's pixel rows from band.top to band.bottom when nothing else changed (the box's
  // size is then the one measured at the last whole drawing, which a resize redoes).
  draw(band = null) {
    if (!this.visible) return;
    let whole = band === null || this.fit === undefined;
    if (whole) this.fit = this.fitted();
    const { width, height } = this.fit;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      whole = true;
    }
    const { frame, large } = this;
    const scaleX = Math.max(1, Math.ceil(width / frame.width));
    const scaleY = Math.max(1, Math.ceil(height / frame.height));
    if (large.width !== frame.width * scaleX || large.height !== frame.height * scaleY) {
      large.width = frame.width * scaleX;
      large.height = frame.height * scaleY;
      whole = true;
    }
    const top = whole ? 0 : band.top;
    const bottom = whole ? frame.height : band.bottom;
    const enlarge = large.getContext('2d');
    enlarge.imageSmoothingEnabled = false;
    enlarge.drawImage(frame, 0, top, frame.width, bottom - top, 0, top * scaleY, large.width, (bottom - top) * scaleY);
    if (this.caret.row > 0) {
      // A bar under the cell being typed into, as in the window.
      enlarge.fillStyle = '#ffffff';
      enlarge.fillRect((this.caret.column - 1) * kCell * scaleX, (this.caret.row * kCell - 1) * scaleY, kCell * scaleX, scaleY);
    }
    const show = this.canvas.getContext('2d');
    show.save();
    if (!whole) {
      // The smoothing reads a few rows around each pixel: the rows drawn again reach that
      // far past the band, so that they come out as a whole drawing would draw them.
      const toShown = height / large.height;
      const from = Math.max(0, Math.floor((top * scaleY - kSmoothingReach) * toShown));
      const to = Math.min(height, Math.ceil((bottom * scaleY + kSmoothingReach) * toShown));
      show.beginPath();
      show.rect(0, from, width, to - from);
      show.clip();
    }
    show.imageSmoothingEnabled = true;
    show.imageSmoothingQuality = 'high';
    show.drawImage(large, 0, 0, width, height);
    show.restore();
    if (whole && !this.mark.hidden) this.placeMark();
  }

  // The canvas's size in the box at 4:3, in CSS and in device pixels, and its place in the
  // box; sets the CSS size.
  fitted() {
    const box = this.canvas.parentElement.getBoundingClientRect();
    const cssWidth = Math.max(1, Math.floor(Math.min(box.width, (box.height * 4) / 3)));
    const cssHeight = Math.max(1, Math.floor((cssWidth * 3) / 4));
    const ratio = window.devicePixelRatio || 1;
    this.canvas.style.width = `${cssWidth}px`;
    this.canvas.style.height = `${cssHeight}px`;
    return {
      width: Math.round(cssWidth * ratio), height: Math.round(cssHeight * ratio), cssWidth, cssHeight,
      left: this.canvas.offsetLeft, top: this.canvas.offsetTop,
    };
  }

  // The frame as a PNG as the player sees it, in the 4:3 shape at one size whatever the
  // page's (1600x1200: each pixel of the 320x200 screen 5 by 6), made as the view is drawn.
  screenshot() {
    const shot = document.createElement('canvas');
    shot.width = kShotWidth;
    shot.height = kShotHeight;
    const { frame } = this;
    const large = document.createElement('canvas');
    large.width = frame.width * Math.ceil(kShotWidth / frame.width);
    large.height = frame.height * Math.ceil(kShotHeight / frame.height);
    const enlarge = large.getContext('2d');
    enlarge.imageSmoothingEnabled = false;
    enlarge.drawImage(frame, 0, 0, large.width, large.height);
    const show = shot.getContext('2d');
    show.imageSmoothingEnabled = true;
    show.imageSmoothingQuality = 'high';
    show.drawImage(large, 0, 0, kShotWidth, kShotHeight);
    return new Promise((resolve) => shot.toBlob(resolve, 'image/png'));
  }
}
