// What a screen reader is told as the program runs: at each wait for a key,
// the lines printed since the last wait; the echo of keys typed at a prompt
// is left out, as the screen reader says those keys already; at the end,
// that the run ended and how. The lines of every wait are kept until the
// page next shows the rows' text, which says them in order as one
// announcement: keys typed faster than the page draws lose none of them.
'use strict';

// The lines of after that were not on the screen before, the screen having
// moved up by shift rows in between: the rows that moved are not news, nor
// is the prompt's row when all that changed there is the entry typed after
// it.
function newLines(before, after, promptRow, shift) {
  const prompt = before[promptRow] ?? '';
  const echo = (line, row) => prompt !== '' && row === promptRow - shift && line.startsWith(prompt);
  return after.filter((line, row) => line !== '' && line !== before[row + shift] && !echo(line, row));
}

function endWords(status, output) {
  const said = output.trim() === '' ? [] : output.trim().split('\n').map((line) => line.trim());
  return [...said, `korveld has ended, exit status ${status}. Run again starts a new run.`];
}

// The announcer of one live region; announced() lists what it has said,
// each announcement its lines joined by line ends.
function announcer(region) {
  let heard = [];
  let heardScrolls = 0;
  let promptRow = -1;
  let lineEnded = true;
  let saying = false;
  let unsaid = [];
  const said = [];

  function say(lines) {
    if (lines.length === 0) return;
    // A new element each time, so that the same words said again are read
    // again.
    const announcement = document.createElement('div');
    for (const line of lines) announcement.appendChild(document.createElement('p')).textContent = line;
    region.replaceChildren(announcement);
    saying = true;
    said.push(lines.join('\n'));
  }

  return {
    // Keys given to the program; a prompt's echo is news only with the
    // line's end. Once a key comes what was said has been heard, and is
    // taken away, so that reading through the page does not meet the
    // screen's lines a second time.
    typed(keys) {
      if (!lineEnded && keys.includes(13)) lineEnded = true;
      if (saying) region.replaceChildren();
      saying = false;
    },
    // At a wait or the end: texts are the rows as they now are, cursor the
    // display cursor and scrolls how often the screen has moved up.
    waited(texts, cursor, scrolls, ended, output) {
      // The count goes round at 2^32.
      const shift = Math.min((scrolls - heardScrolls) >>> 0, texts.length);
      const lines = lineEnded || ended !== null ? newLines(heard, texts, promptRow, shift) : [];
      heard = texts.slice();
      heardScrolls = scrolls;
      promptRow = cursor.row;
      lineEnded = false;
      unsaid.push(...lines);
      if (ended !== null) unsaid.push(...endWords(ended.status, output));
    },
    // Whether a wait since the last announcement brought news.
    pending: () => unsaid.length > 0,
    // As the rows' text is shown: the lines of the waits since the last one.
    drawn() {
      say(unsaid);
      unsaid = [];
    },
    newRun() {
      heard = [];
      heardScrolls = 0;
      promptRow = -1;
      lineEnded = true;
    },
    announced: () => said.slice(),
  };
}
