// The reading view's picture: the picture area of 40-column play (scan lines 0 to 159 of
// the 320x200 frame) in the 4:3 shape of the CRT, whose pixels are 5:6, so 5:3 for the
// area; drawn as the classic screen is drawn (enlarged by whole multiples without
// smoothing, then brought to its size with smoothing), so that every pixel keeps its place.

const kWidth = 320;
const kRows = 160;
const kShapeWidth = 5;  // the area's shape on the CRT
const kShapeHeight = 3;

export class Picture {
  constructor(canvas, frame) {
    this.canvas = canvas;
    this.frame = frame;  // the engine's frame (Screen.frame)
    this.large = document.createElement('canvas');
    this.shown = false;
    this.fit = null;
  }

  // Whether the frame's top shows a picture now; returns true when that changed.
  show(shown) {
    if (shown === this.shown) return false;
    this.shown = shown;
    this.canvas.parentElement.hidden = !shown;
    this.fit = null;
    return true;
  }

  // Draws the picture area afresh (nothing while hidden), at the size its box gave it at
  // the last resize: a new picture does not make the browser lay out the page.
  draw() {
    if (!this.shown) return;
    this.fit ??= this.fitted();
    const { width, height } = this.fit;
    if (width < 1 || height < 1) return;
    const scaleX = Math.max(1, Math.ceil(width / kWidth));
    const scaleY = Math.max(1, Math.ceil(height / kRows));
    if (this.large.width !== kWidth * scaleX) this.large.width = kWidth * scaleX;
    if (this.large.height !== kRows * scaleY) this.large.height = kRows * scaleY;
    const enlarge = this.large.getContext('2d');
    enlarge.imageSmoothingEnabled = false;
    enlarge.drawImage(this.frame, 0, 0, kWidth, kRows, 0, 0, this.large.width, this.large.height);
    const show = this.canvas.getContext('2d');
    show.imageSmoothingEnabled = true;
    show.imageSmoothingQuality = 'high';
    show.drawImage(this.large, 0, 0, width, height);
  }

  // The box changed its size: the picture is fitted into it again.
  resize() {
    this.fit = null;
    this.draw();
  }

  // The canvas's size in its box at 5:3, in device pixels; sets its CSS size.
  fitted() {
    const box = this.canvas.parentElement.getBoundingClientRect();
    const cssWidth = Math.floor(Math.min(box.width, (box.height * kShapeWidth) / kShapeHeight));
    const cssHeight = Math.floor((cssWidth * kShapeHeight) / kShapeWidth);
    const ratio = window.devicePixelRatio || 1;
    this.canvas.style.width = `${Math.max(0, cssWidth)}px`;
    this.canvas.style.height = `${Math.max(0, cssHeight)}px`;
    const width = Math.round(cssWidth * ratio);
    const height = Math.round(cssHeight * ratio);
    if (width >= 1 && this.canvas.width !== width) this.canvas.width = width;
    if (height >= 1 && this.canvas.height !== height) this.canvas.height = height;
    return { width, height };
  }
}
