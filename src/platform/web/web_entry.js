// The entry the program is taking, as the hidden text area's text, so that a
// screen reader echoing characters says each one as it is typed and what
// Backspace took away, as in any text field. The screen stays the truth: the
// area's text is written from its cells at each wait and never read back
// (what an input method writes after it is typed, web_input.js).
// An entry runs from where the cursor stood at the first wait after a line
// ended to where the cursor now stands, in a screen of the given columns;
// rows that moved up in a scroll move its start with them.
export function entryEcho(area, columns) {
  let start = 0;
  let heardScrolls = 0;
  let lineEnded = true;

  // Only what changed is written, the caret left after it: a character
  // typed or taken away is then an insertion or deletion of itself, which
  // is what a screen reader echoes.
  function show(entry) {
    const before = area.value;
    if (before === entry) return;
    let kept = 0;
    while (kept < before.length && before[kept] === entry[kept]) kept += 1;
    area.setRangeText(entry.slice(kept), kept, before.length, 'end');
    area.entry = entry;
  }

  return {
    typed(keys) {
      if (keys.includes(13)) lineEnded = true;
    },
    // texts are the rows' whole texts, blanks kept.
    waited(texts, cursor, scrolls, ended) {
      const here = cursor.row * columns + cursor.column;
      // The count goes round at 2^32.
      start -= Math.min((scrolls - heardScrolls) >>> 0, texts.length) * columns;
      heardScrolls = scrolls;
      if (lineEnded) start = here;
      lineEnded = false;
      show(ended !== null || start < 0 || here < start ? '' : texts.join('').slice(start, here));
    },
    newRun() {
      heardScrolls = 0;
      lineEnded = true;
    },
  };
}
