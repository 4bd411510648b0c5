// The page around the machine: each time the program has stopped to wait for
// a key or has ended, what it printed is kept for the announcement; the next
// animation frame paints the screen, and the rows' text for selection and
// assistive technology follows, with what is new announced and the end
// shown.
import { announcer } from './web_announcer.js';
import { element } from './web_element.js';
import { entryEcho } from './web_entry.js';
import { screenPaint } from './web_paint.js';
import { rowTexts, screenText, textFollower } from './web_screen_text.js';
import { waiters } from './web_waiters.js';

// run: the run's control, shown at each update of the rows' text.
export function drawing(machine, run) {
  // Those who wait for the screen and its text to be the last wait's, and
  // for its news to be said.
  const settled = waiters(() => !asked && !follower.waiting() && paint.painter.started() && !speaker.holding());
  const paint = screenPaint(machine, settled.check);
  const text = screenText(element('text'), machine.geometry.rows);
  const speaker = announcer(element('announce'), machine.geometry.rows, () => settled.check());
  const echo = entryEcho(element('keys'), machine.geometry.columns);
  const follower = textFollower(() => {
    text.update(texts);
    speaker.drawn();
    run.show();
    settled.check();
  });
  let asked = false;
  // The rows' text at the program's last wait, which is the screen the next
  // draw draws.
  let texts = [];
  // The same without the blanks that end each row, as they are said and
  // copied.
  const trimmed = () => texts.map((row) => row.trimEnd());

  function draw() {
    asked = false;
    paint.paint(machine.cells());
    if (paint.painter.shown()) follower.later(speaker.pending());
    else follower.now();
  }
  // The first screen is drawn as soon as the program's call has returned,
  // before the page's first layout, which then lays out the rows once
  // rather than the page without them and again with them; every later one
  // waits for a frame, so that keys typed faster than the page draws make
  // one draw.
  function ask() {
    if (asked) return;
    asked = true;
    if (paint.painted()) requestAnimationFrame(draw);
    else queueMicrotask(draw);
  }

  return {
    painter: paint.painter,
    speaker,
    echo,
    catchUp: follower.catchUp,
    texts: trimmed,
    // Once the canvas, if the page shows it, and the rows' text show the
    // screen the last wait left.
    settled: settled.wait,
    // The program waits or has ended: what it printed since its last wait
    // is news, then the screen is drawn.
    waited() {
      texts = rowTexts(machine, machine.cells());
      speaker.waited(trimmed(), machine.cursor(), machine.scrolls(), machine.ended(), machine.output());
      echo.waited(texts, machine.cursor(), machine.scrolls(), machine.ended());
      ask();
    },
  };
}
