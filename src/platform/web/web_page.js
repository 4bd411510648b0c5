// The page around the machine: each time the program has stopped to wait for
// a key or has ended, what it printed is kept for the announcement; the next
// animation frame draws the changed rows on the canvas and moves the cursor,
// and the rows' text for selection and assistive technology follows, with
// what is new announced; what is typed goes to the program. window.korveld
// is for tests.
'use strict';

function drawing(machine, run) {
  const colours = pageColours(machine.palette, () => {
    painter.recolour(colours());
    cursor.draw(machine.cells(), colours());
  });
  const painter = screenPainter(machine, element('cells'), colours(), () => {
    if (painter.shown()) element('text').style.color = '';
    settle();
  });
  const cursor = cursorPlacer(machine);
  const text = screenText(element('text'), machine.geometry.rows);
  const speaker = announcer(element('announce'), machine.geometry.rows, () => settle());
  const echo = entryEcho(element('keys'), machine.geometry.columns);
  const follower = textFollower(() => {
    text.update(texts);
    speaker.drawn();
    run.show();
    settle();
  });
  let asked = false;
  let drawn = false;
  let border = -1;
  // The rows' text at the program's last wait, which is the screen the next
  // draw draws.
  let texts = [];
  // The same without the blanks that end each row, as they are said and
  // copied.
  const trimmed = () => texts.map((row) => row.trimEnd());
  // Those who wait for the screen and its text to be the last wait's, and
  // for its news to be said.
  const settledWaiters = [];
  function settle() {
    if (!asked && !follower.waiting() && painter.started() && !speaker.holding()) {
      settledWaiters.splice(0).forEach((resolve) => resolve());
    }
  }

  // The first screen is drawn as soon as the program's call has returned,
  // before the page's first layout, which then lays out the rows once
  // rather than the page without them and again with them; every later one
  // waits for a frame, so that keys typed faster than the page draws make
  // one draw.
  function ask() {
    if (asked) return;
    asked = true;
    if (drawn) requestAnimationFrame(draw);
    else queueMicrotask(draw);
  }

  // Until the canvas, which starts after the first frame, shows the screen,
  // its text does, in the colours of its first cell.
  function showFirst(values) {
    const { foreground, background } = machine.attributes[values[0] >> 8];
    element('text').style.color = colours().foreground(foreground, background);
  }

  function draw() {
    asked = false;
    const values = machine.cells();
    painter.draw(values);
    cursor.draw(values, colours());
    if ((machine.border() & 7) !== border) {
      border = machine.border() & 7;
      element('frame').style.background = colours().background(border);
    }
    if (!drawn) showFirst(values);
    drawn = true;
    if (painter.shown()) follower.later(speaker.pending());
    else follower.now();
  }

  return {
    painter,
    speaker,
    echo,
    catchUp: follower.catchUp,
    texts: trimmed,
    // Once the canvas, if the page shows it, and the rows' text show the
    // screen the last wait left.
    settled: () => new Promise((resolve) => {
      settledWaiters.push(resolve);
      settle();
    }),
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

function typing(machine, screen, selectScreen) {
  const codes = glyphCodes(machine.glyphs);
  const blink = cursorBlink(element('screen'), element('cursor'), screen.painter);
  const keys = element('keys');
  // A tap or click on the screen asks for the keyboard, unless it ended a
  // selection of the screen's text.
  element('screen').addEventListener('click', () => {
    if (String(document.getSelection()) === '') keys.focus({ preventScroll: true });
  });
  blink.restart();
  return {
    open: () => machine.ended() === null,
    type(typed) {
      const pressed = keysFor(typed, codes);
      screen.speaker.typed(pressed);
      screen.echo.typed(pressed);
      machine.press(pressed);
      blink.restart();
    },
    selectScreen,
  };
}

async function start() {
  helpToggle(element('help-toggle'), element('help'));
  let screen = null;
  const machine = await createMachine(() => screen?.waited());
  const run = runControl(machine, () => {
    screen.speaker.newRun();
    screen.echo.newRun();
  });
  screen = drawing(machine, run);
  const copy = screenCopy(element('text'), element('copy'), screen.texts, screen.catchUp);
  window.korveld = {
    geometry: machine.geometry,
    cells: machine.cells,
    cursor: machine.cursor,
    output: machine.output,
    ended: machine.ended,
    // Waiting, with every key typed taken.
    waiting: () => machine.waiting() && !korveldInput.pending(),
    // This run's announcements.
    announced: screen.speaker.announced,
    shown: screen.settled,
  };
  const first = startRun(machine);
  // Typing is set up in a task after the first frame, which need not wait
  // for it: keys pressed until then wait with those pressed while the page
  // loaded.
  const typed = new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))
    .then(() => korveldInput.attach(typing(machine, screen, copy.selectScreen)));
  await Promise.all([first, typed]);
}

start().catch(showFailure);
