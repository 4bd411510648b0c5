// The screen as text, over the canvas that shows it: one element a row, each
// with the row's whole text, blanks kept, in the screen's font and cells and
// drawn transparent. A drag, a triple click or Ctrl-A selects it as lines of
// the screen, and assistive technology reads it a row at a time, without the
// blanks that end a row, which it would read as a row of its own.
import { element } from './web_element.js';

// Every row's text, from the machine's cell values.
export function rowTexts(machine, values) {
  const { rows, columns } = machine.geometry;
  return Array.from({ length: rows }, (_, row) => {
    let text = '';
    for (let index = row * columns; index < (row + 1) * columns; index += 1) text += machine.glyphs[values[index] & 255];
    return text;
  });
}

function rowNodes(text) {
  const kept = text.trimEnd();
  const nodes = kept === '' ? [] : [kept];
  if (kept.length < text.length) {
    const blanks = document.createElement('span');
    blanks.setAttribute('aria-hidden', 'true');
    blanks.textContent = text.slice(kept.length);
    nodes.push(blanks);
  }
  return nodes;
}

export function screenText(container, rows) {
  const rowElements = Array.from({ length: rows }, () => container.appendChild(document.createElement('div')));
  const shown = new Array(rows).fill('');

  return {
    // Every row's text, as rowTexts gives it; only the rows that changed are
    // written, so that a selection in the others stays.
    update(texts) {
      texts.forEach((text, row) => {
        if (text === shown[row]) return;
        shown[row] = text;
        rowElements[row].replaceChildren(...rowNodes(text));
      });
    },
  };
}

// How long the rows' text waits after a draw that only echoed keys.
const textAfter = 250;

// The rows' text, and what goes with it, follows the canvas: at once when
// the program has news, after a pause in the keys when it only echoed them,
// so that typing does not lay the page out at every key; a pointer on the
// screen or a Ctrl key brings it up to date first, for a selection or a
// command of the browser's. show() brings it up to date.
export function textFollower(show) {
  let timer = null;

  function now() {
    clearTimeout(timer);
    timer = null;
    show();
  }
  const catchUp = () => timer !== null && now();
  element('screen').addEventListener('pointerdown', catchUp, true);
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey) catchUp();
  }, true);

  return {
    now,
    catchUp,
    later(news) {
      clearTimeout(timer);
      timer = setTimeout(now, news ? 0 : textAfter);
    },
    waiting: () => timer !== null,
  };
}
