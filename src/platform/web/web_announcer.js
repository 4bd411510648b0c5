// What a screen reader is told as the program runs: at each wait for a key,
// the lines printed since the last wait; the echo of keys typed at a prompt
// is left out, as the screen reader says those keys already; at the end,
// that the run ended and how. The lines of every wait are kept until the
// page next shows the rows' text and the keys have paused, and are then said
// in order as one announcement: keys typed faster than the page draws lose
// none of them, up to a screen's worth.
// How long an announcement waits after the last key: a screen reader stops
// speaking at each key and drops what the live region said before it, so
// the screens of entries typed ahead are said once the typing pauses.
const keysPauseFor = 300;
// How long an announcement stays in the live region: long enough for a
// screen reader to take it from there, and gone before someone reading
// through the page meets it a second time, the keys that would take it
// away being the screen reader's own.
const announcementStays = 2000;
// Set after words that repeat the announcement before them, which a screen
// reader would otherwise take for the same message again; trim() and speech
// both pass it over.
const repeatMark = '\u00a0';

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

// Said at once, an announcement's lines are one text, so that a browser
// tells a screen reader of them in one event, in order; the region keeps
// them a line each (white-space: pre-line).
function regionSpeaker(region) {
  let last = '';
  let emptying = null;
  return (lines) => {
    const words = lines.join('\n');
    const marked = words === last.replace(repeatMark, '') && !last.endsWith(repeatMark);
    last = marked ? words + repeatMark : words;
    region.textContent = last;
    clearTimeout(emptying);
    emptying = setTimeout(() => region.replaceChildren(), announcementStays);
  };
}

// When an announcement is said: once the keys have paused and the page has
// loaded. A page still loading holds its announcements until it has loaded,
// as a screen reader starts the page's live regions afresh then; onSaid()
// is told when nothing is held any more.
function pacedSpeech(region, rows, onSaid) {
  const speak = regionSpeaker(region);
  // What the next announcement says.
  let ready = [];
  let timer = null;
  let loading = false;
  let lastKey = -Infinity;
  const said = [];

  function sayNow() {
    timer = null;
    if (document.readyState !== 'complete') {
      loading = true;
      window.addEventListener('load', () => setTimeout(() => {
        loading = false;
        sayNow();
      }), { once: true });
      return;
    }
    speak(ready);
    said.push(ready.join('\n'));
    ready = [];
    onSaid();
  }
  function sayLater() {
    if (loading) return;
    clearTimeout(timer);
    timer = setTimeout(sayNow, Math.max(0, lastKey + keysPauseFor - performance.now()));
  }

  return {
    // What waits to be said waits on for a pause in the keys. A key also
    // takes away what was said, so that reading through the page does not
    // meet the screen's lines a second time.
    keyTyped() {
      lastKey = performance.now();
      if (timer !== null) sayLater();
      region.replaceChildren();
    },
    // Lines for the next announcement. More than a screen of them is a
    // burst of keys that went by faster than anyone hears: instead() takes
    // their place.
    add(lines, instead) {
      ready.push(...lines);
      if (ready.length > rows) ready = instead();
      sayLater();
    },
    holding: () => timer !== null || loading,
    // What the last run left unsaid is not this run's.
    newRun() {
      clearTimeout(timer);
      timer = null;
      ready = [];
      said.length = 0;
      onSaid();
    },
    said: () => said.slice(),
  };
}

// The announcer of one live region, for a screen of rows; announced() lists
// what it has said this run, each announcement its lines joined by line
// ends; onSaid() is told when nothing is held any more.
export function announcer(region, rows, onSaid = () => {}) {
  const speech = pacedSpeech(region, rows, onSaid);
  let heard = [];
  let heardScrolls = 0;
  let promptRow = -1;
  let lineEnded = true;
  let unsaid = [];
  let unsaidEnd = [];

  return {
    // Keys given to the program; a prompt's echo is news only with the
    // line's end.
    typed(keys) {
      if (!lineEnded && keys.includes(13)) lineEnded = true;
      speech.keyTyped();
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
      if (ended !== null) unsaidEnd = endWords(ended.status, output);
    },
    // Whether a wait since the last announcement brought news.
    pending: () => unsaid.length > 0 || unsaidEnd.length > 0,
    // Whether news waits to be said.
    holding: speech.holding,
    // As the rows' text is shown: the lines of the waits since the last
    // announcement, to be said once the keys pause; in place of more than a
    // screen of them, the screen as it now is.
    drawn() {
      if (unsaid.length === 0 && unsaidEnd.length === 0) return;
      speech.add([...unsaid, ...unsaidEnd], () => [...heard.filter((line) => line !== ''), ...unsaidEnd]);
      unsaid = [];
      unsaidEnd = [];
    },
    newRun() {
      heard = [];
      heardScrolls = 0;
      promptRow = -1;
      lineEnded = true;
      speech.newRun();
    },
    announced: speech.said,
  };
}
