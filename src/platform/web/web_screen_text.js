// The screen as text for assistive technology: one element a row, each with
// the row's whole text, blanks kept but the trailing ones; the drawn rows are
// hidden from it, as their runs of colour would split a row into pieces.
'use strict';

// One row's text, from the machine's cell values.
function rowText(machine, values, row) {
  const { columns } = machine.geometry;
  let text = '';
  for (let index = row * columns; index < (row + 1) * columns; index += 1) text += machine.glyphs[values[index] & 255];
  return text.trimEnd();
}

// Every row's text.
const rowTexts = (machine, values) => Array.from({ length: machine.geometry.rows }, (_, row) => rowText(machine, values, row));

function screenText(machine, container) {
  const { rows } = machine.geometry;
  const rowElements = Array.from({ length: rows }, () => container.appendChild(document.createElement('div')));
  const texts = new Array(rows).fill('');

  return {
    // The rows given changed; gives every row's text.
    update(values, changed) {
      for (const row of changed) {
        const text = rowText(machine, values, row);
        if (text === texts[row]) continue;
        texts[row] = text;
        rowElements[row].textContent = text;
      }
      return texts;
    },
    texts: () => texts.slice(),
  };
}
