// Draws the machine's screen as rows of text: each row one element holding
// one span for each run of cells in the same colours, so that a key's echo
// touches one row, not a cell element of its own for every cell. The rows
// are real text, which a drag, a triple click or Ctrl-A selects as lines.
'use strict';

const element = (id) => document.getElementById(id);

// The screen's shape for the style sheet, which has no number of its own.
function setShape(geometry) {
  const root = document.documentElement.style;
  root.setProperty('--rows', `${geometry.rows}`);
  root.setProperty('--columns', `${geometry.columns}`);
}

// The runs of one row: cells that look alike share a span. A blank looks
// alike with any foreground on the same background.
function runsOf(values, first, columns, machine) {
  const runs = [];
  for (let index = first; index < first + columns; index += 1) {
    const value = values[index];
    const glyph = machine.glyphs[value & 255];
    const { foreground, background, blink } = machine.attributes[value >> 8];
    const last = runs[runs.length - 1];
    const plain = glyph === ' ' && !blink;
    if (last !== undefined && last.background === background && last.blink === blink
      && (last.foreground === foreground || plain)) {
      last.text += glyph;
      last.cells += 1;
    } else {
      runs.push({ text: glyph, cells: 1, foreground, background, blink });
    }
  }
  return runs;
}

function drawRow(row, runs) {
  const spans = document.createDocumentFragment();
  for (const run of runs) {
    const span = document.createElement('span');
    span.textContent = run.text;
    span.className = `f${run.foreground} b${run.background}${run.blink ? ' k' : ''}`;
    span.style.setProperty('--cells', `${run.cells}`);
    spans.appendChild(span);
  }
  row.replaceChildren(spans);
}

// The painter of one screen; draw(values) draws the rows whose cells
// changed since the last draw.
function screenPainter(machine) {
  const { rows, columns } = machine.geometry;
  setShape(machine.geometry);
  const grid = element('rows');
  const rowElements = Array.from({ length: rows }, () => grid.appendChild(document.createElement('div')));
  const drawn = new Array(rows * columns).fill(-1);

  // Whether the grid is wider than its view, as the last layout found it:
  // asking while drawing would lay the page out before its time.
  let scrolls = false;
  const view = element('view');
  new ResizeObserver(() => {
    scrolls = view.scrollWidth > view.clientWidth;
  }).observe(view);

  function changedRows(values) {
    const changed = [];
    for (let row = 0; row < rows; row += 1) {
      let same = true;
      for (let index = row * columns; index < (row + 1) * columns; index += 1) {
        if (values[index] !== drawn[index]) {
          same = false;
          drawn[index] = values[index];
        }
      }
      if (!same) changed.push(row);
    }
    return changed;
  }

  // The cursor and the hidden text area's caret stand where the display
  // shows the cursor, so that the browser keeps it in sight as text is
  // typed and opens an input method's window beside it.
  function drawCursor(values) {
    const cursor = machine.cursor();
    const shape = element('cursor');
    shape.hidden = !cursor.visible;
    if (!cursor.visible) return;
    for (const placed of [shape, element('keys')]) {
      placed.style.setProperty('--row', `${cursor.row}`);
      placed.style.setProperty('--column', `${cursor.column}`);
    }
    const { foreground, background } = machine.attributes[values[cursor.row * columns + cursor.column] >> 8];
    // The cursor takes the cell's foreground; c names the background for
    // the contrast rules without painting it.
    const colours = `f${foreground} c${background}`;
    if (shape.className !== colours) shape.className = colours;
    if (scrolls) shape.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  return {
    draw(values) {
      for (const row of changedRows(values)) drawRow(rowElements[row], runsOf(values, row * columns, columns, machine));
      drawCursor(values);
      const border = `b${machine.border() & 7}`;
      if (element('frame').className !== border) element('frame').className = border;
    },
  };
}
