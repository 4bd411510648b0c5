// Draws the machine's screen on a canvas in the display's colours, a row at
// a time: a key's echo draws its own row again, a few dozen glyphs, and
// leaves the page's layout alone, so that the echo is on the screen in the
// key's own frame even on a slow phone. The canvas has a pixel for each of
// the device's, so its glyphs are as crisp as the page's text; the text that
// selection and assistive technology read lies above it in rows
// (web_screen_text.js), in the same font and the same cells.
'use strict';

const element = (id) => document.getElementById(id);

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
function screenPainter(machine, canvas, startColours, onChange) {
  const { rows, columns } = machine.geometry;
  setShape(machine.geometry);
  let context = null;
  // What the canvas shows, or is to show once it starts: at first, cells
  // of code 0 in black, which the first draw changes.
  const shown = new Array(rows * columns).fill(0);
  const blinkingRows = new Set();
  let colours = startColours;
  let blinkingShown = true;
  let started = false;
  let sized = false;
  let lastSize = null;
  // From a row's top, before it is rounded to a pixel, to the glyphs'
  // baseline, in the canvas's pixels.
  let baseline = 0;

  const edgeX = (column) => Math.round((column * canvas.width) / columns);
  const edgeY = (row) => Math.round((row * canvas.height) / rows);
  const attributeOf = (index) => machine.attributes[shown[index] >> 8];
  let fill = '';
  function setFill(colour) {
    if (colour === fill) return;
    fill = colour;
    context.fillStyle = colour;
  }

  // Each run of cells on one background as one rectangle, then the glyphs,
  // each in the middle of its cell; a glyph that reaches past its row is
  // cut off there, as the row below would draw over it.
  function drawRow(row) {
    const top = edgeY(row);
    const height = edgeY(row + 1) - top;
    const line = Math.floor((row * canvas.height) / rows + baseline);
    const first = row * columns;
    context.save();
    context.beginPath();
    context.rect(0, top, canvas.width, height);
    context.clip();
    for (let column = 0, end = 1; column < columns; column = end, end += 1) {
      const { background } = attributeOf(first + column);
      while (end < columns && attributeOf(first + end).background === background) end += 1;
      setFill(colours.background(background));
      context.fillRect(edgeX(column), top, edgeX(end) - edgeX(column), height);
    }
    for (let column = 0; column < columns; column += 1) {
      const glyph = machine.glyphs[shown[first + column] & 255];
      const { foreground, background, blink } = attributeOf(first + column);
      if (glyph === ' ' || (blink && !blinkingShown)) continue;
      setFill(colours.foreground(foreground, background));
      context.fillText(glyph, (edgeX(column) + edgeX(column + 1)) / 2, line);
    }
    // The fill is the one from before the clip again.
    context.restore();
    fill = '';
  }

  function drawAll() {
    if (!sized) return;
    for (let row = 0; row < rows; row += 1) drawRow(row);
  }

  // The font is the screen's, from the style sheet, at the canvas's scale.
  // Its baseline is where the browser lays out the rows' text: the font's
  // ascent, in whole pixels at the page's scale, below the top of a line
  // whose height leaves the same room above and below, the room above cut
  // down to whole pixels; on the canvas, in the whole pixel at or above it,
  // so that the glyphs are sharp and what hangs lowest in them, as in "_",
  // stays in the row at the smallest sizes. A browser without the font's
  // own ascent and descent measures a full block's.
  function size(pixels) {
    sized = pixels.width > 0 && pixels.height > 0;
    if (!sized) return;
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
    baseline = (ascent + Math.floor((pixels.cssHeight / rows - ascent - descent) / 2)) * scale;
    context.font = `${parseFloat(fontSize) * scale}px ${fontFamily}`;
    context.textAlign = 'center';
    fill = '';
    drawAll();
  }
  canvasPixels(canvas, (pixels) => {
    lastSize = pixels;
    if (!started) return;
    size(pixels);
    onChange();
  });
  requestAnimationFrame(() => whenIdle(() => {
    context = canvas.getContext('2d', { alpha: false });
    started = true;
    if (lastSize !== null) size(lastSize);
    onChange();
  }));

  function hasBlinking(row) {
    for (let index = row * columns; index < (row + 1) * columns; index += 1) {
      if (attributeOf(index).blink) return true;
    }
    return false;
  }

  return {
    draw(values) {
      for (let row = 0; row < rows; row += 1) {
        let same = true;
        for (let index = row * columns; index < (row + 1) * columns; index += 1) {
          if (values[index] !== shown[index]) {
            same = false;
            shown[index] = values[index];
          }
        }
        if (same) continue;
        if (hasBlinking(row)) blinkingRows.add(row);
        else blinkingRows.delete(row);
        if (sized) drawRow(row);
      }
    },
    // Whether the canvas has started, and whether it shows the screen, which
    // it does not where the page hides it.
    started: () => started,
    shown: () => sized,
    recolour(newColours) {
      colours = newColours;
      drawAll();
    },
    // Whether any cell on the screen blinks, and its glyph shown or not.
    blinking: () => blinkingRows.size > 0,
    showBlinking(on) {
      if (on === blinkingShown) return;
      blinkingShown = on;
      if (sized) blinkingRows.forEach(drawRow);
    },
  };
}
