// Draws the machine's screen on a canvas in the display's colours, a row at
// a time: a key's echo draws its own row again, a few dozen glyphs, and
// leaves the page's layout alone, so that the echo is on the screen in the
// key's own frame even on a slow phone. The canvas has a pixel for each of
// the device's, so its glyphs are as crisp as the page's text; the text that
// selection and assistive technology read lies above it in rows
// (web_screen_text.js), in the same font and the same cells.
import { canvasPixels } from './web_canvas_size.js';

// The shape of the screen for the style sheet, which has no number of its own.
function setShape(geometry) {
  const root = document.documentElement.style;
  root.setProperty('--rows', `${geometry.rows}`);
  root.setProperty('--columns', `${geometry.columns}`);
}

// Work for when the page has nothing else to do for the few milliseconds
// it takes, so that it does not hold up the next frame.
const idleWorkTakes = 5;
function whenIdle(work) {
  if (!window.requestIdleCallback) {
    setTimeout(work, 50);
    return;
  }
  requestIdleCallback(function whenFree(deadline) {
    if (deadline.didTimeout || deadline.timeRemaining() >= idleWorkTakes) work();
    else requestIdleCallback(whenFree, { timeout: 100 });
  }, { timeout: 100 });
}

// The painter of one screen on canvas: draw(values) draws the rows whose
// cells changed since the last draw. The canvas starts once the page is
// idle after its first frame, as making its pixels the first time takes a
// few milliseconds that the first prompt need not wait for; what is drawn
// before is drawn then. onChange() is told when it has started and each
// time its size has changed, when it has drawn the whole screen again or,
// hidden, drawn nothing.
export class ScreenPainter {
  #machine;
  #canvas;
  #rows;
  #columns;
  #context = null;
  // What the canvas shows, or is to show once it starts: at first, cells
  // of code 0 in black, which the first draw changes.
  #shown;
  #blinkingRows = new Set();
  #colours;
  #blinkingShown = true;
  #started = false;
  #sized = false;
  #lastSize = null;
  // From a row's top, before it is rounded to a pixel, to the glyphs'
  // baseline, in the canvas's pixels.
  #baseline = 0;
  #fill = '';

  constructor(machine, canvas, startColours, onChange) {
    this.#machine = machine;
    this.#canvas = canvas;
    ({ rows: this.#rows, columns: this.#columns } = machine.geometry);
    this.#shown = new Array(this.#rows * this.#columns).fill(0);
    this.#colours = startColours;
    setShape(machine.geometry);
    canvasPixels(canvas, (pixels) => {
      this.#lastSize = pixels;
      if (!this.#started) return;
      this.#size(pixels);
      onChange();
    });
    requestAnimationFrame(() => whenIdle(() => {
      this.#context = canvas.getContext('2d', { alpha: false });
      this.#started = true;
      if (this.#lastSize !== null) this.#size(this.#lastSize);
      onChange();
    }));
  }

  draw(values) {
    const shown = this.#shown;
    const columns = this.#columns;
    for (let row = 0; row < this.#rows; row += 1) {
      let same = true;
      for (let index = row * columns; index < (row + 1) * columns; index += 1) {
        if (values[index] !== shown[index]) {
          same = false;
          shown[index] = values[index];
        }
      }
      if (same) continue;
      if (this.#hasBlinking(row)) this.#blinkingRows.add(row);
      else this.#blinkingRows.delete(row);
      if (this.#sized) this.#drawRow(row);
    }
  }

  // Whether the canvas has started, and whether it shows the screen, which
  // it does not where the page hides it.
  started() {
    return this.#started;
  }

  shown() {
    return this.#sized;
  }

  recolour(newColours) {
    this.#colours = newColours;
    this.#drawAll();
  }

  // Whether any cell on the screen blinks, and its glyph shown or not.
  blinking() {
    return this.#blinkingRows.size > 0;
  }

  showBlinking(on) {
    if (on === this.#blinkingShown) return;
    this.#blinkingShown = on;
    if (this.#sized) this.#blinkingRows.forEach((row) => this.#drawRow(row));
  }

  #edgeX(column) {
    return Math.round((column * this.#canvas.width) / this.#columns);
  }

  #edgeY(row) {
    return Math.round((row * this.#canvas.height) / this.#rows);
  }

  #attributeOf(index) {
    return this.#machine.attributes[this.#shown[index] >> 8];
  }

  #setFill(colour) {
    if (colour === this.#fill) return;
    this.#fill = colour;
    this.#context.fillStyle = colour;
  }

  // Each run of cells on one background as one rectangle, then the glyphs,
  // each in the middle of its cell; a glyph that reaches past its row is
  // cut off there, as the row below would draw over it.
  #drawRow(row) {
    const context = this.#context;
    const top = this.#edgeY(row);
    const height = this.#edgeY(row + 1) - top;
    context.save();
    context.beginPath();
    context.rect(0, top, this.#canvas.width, height);
    context.clip();
    this.#drawBackgrounds(row, top, height);
    this.#drawGlyphs(row);
    // The fill is the one from before the clip again.
    context.restore();
    this.#fill = '';
  }

  #drawBackgrounds(row, top, height) {
    const columns = this.#columns;
    const first = row * columns;
    for (let column = 0, end = 1; column < columns; column = end, end += 1) {
      const { background } = this.#attributeOf(first + column);
      while (end < columns && this.#attributeOf(first + end).background === background) end += 1;
      this.#setFill(this.#colours.background(background));
      this.#context.fillRect(this.#edgeX(column), top, this.#edgeX(end) - this.#edgeX(column), height);
    }
  }

  #drawGlyphs(row) {
    const columns = this.#columns;
    const first = row * columns;
    const line = Math.floor((row * this.#canvas.height) / this.#rows + this.#baseline);
    for (let column = 0; column < columns; column += 1) {
      const glyph = this.#machine.glyphs[this.#shown[first + column] & 255];
      const { foreground, background, blink } = this.#attributeOf(first + column);
      if (glyph === ' ' || (blink && !this.#blinkingShown)) continue;
      this.#setFill(this.#colours.foreground(foreground, background));
      this.#context.fillText(glyph, (this.#edgeX(column) + this.#edgeX(column + 1)) / 2, line);
    }
  }

  #drawAll() {
    if (!this.#sized) return;
    for (let row = 0; row < this.#rows; row += 1) this.#drawRow(row);
  }

  // The font is the screen's, from the style sheet, at the canvas's scale.
  // Its baseline is where the browser lays out the rows' text: the font's
  // ascent, in whole pixels at the page's scale, below the top of a line
  // whose height leaves the same room above and below, the room above cut
  // down to whole pixels; on the canvas, in the whole pixel at or above it,
  // so that the glyphs are sharp and what hangs lowest in them, as in "_",
  // stays in the row at the smallest sizes. A browser without the font's
  // own ascent and descent measures a full block's.
  #size(pixels) {
    this.#sized = pixels.width > 0 && pixels.height > 0;
    if (!this.#sized) return;
    const canvas = this.#canvas;
    const context = this.#context;
    if (pixels.width !== canvas.width || pixels.height !== canvas.height) {
      canvas.width = pixels.width;
      canvas.height = pixels.height;
    }
    const { fontSize, fontFamily } = getComputedStyle(canvas);
    context.font = `${fontSize} ${fontFamily}`;
    const font = context.measureText('\u2588');
    const ascent = font.fontBoundingBoxAscent ?? Math.round(font.actualBoundingBoxAscent);
    const descent = font.fontBoundingBoxDescent ?? Math.round(font.actualBoundingBoxDescent);
    const scale = pixels.width / pixels.cssWidth;
    this.#baseline = (ascent + Math.floor((pixels.cssHeight / this.#rows - ascent - descent) / 2)) * scale;
    context.font = `${parseFloat(fontSize) * scale}px ${fontFamily}`;
    context.textAlign = 'center';
    this.#fill = '';
    this.#drawAll();
  }

  #hasBlinking(row) {
    const columns = this.#columns;
    for (let index = row * columns; index < (row + 1) * columns; index += 1) {
      if (this.#attributeOf(index).blink) return true;
    }
    return false;
  }
}
