// The screen as text for assistive technology: one element a row, each with
// the row's whole text, blanks kept but the trailing ones; the drawn rows are
// hidden from it, as their runs of colour would split a row into pieces.
'use strict';

// Every row's text, from the machine's cell values.
function rowTexts(machine, values) {
  const { rows, columns } = machine.geometry;
  return Array.from({ length: rows }, (_, row) => {
    let text = '';
    for (let index = row * columns; index < (row + 1) * columns; index += 1) text += machine.glyphs[values[index] & 255];
    return text.trimEnd();
  });
}

function screenText(container, rows) {
  const rowElements = Array.from({ length: rows }, () => container.appendChild(document.createElement('div')));
  const shown = new Array(rows).fill('');

  return {
    // Every row's text, as rowTexts gives it; only the rows that changed are
    // written.
    update(texts) {
      texts.forEach((text, row) => {
        if (text === shown[row]) return;
        shown[row] = text;
        rowElements[row].textContent = text;
      });
    },
    texts: () => shown.slice(),
  };
}
