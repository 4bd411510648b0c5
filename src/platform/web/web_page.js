// The page around the machine: each time the program has stopped to wait for
// a key or has ended, what it printed is kept for the announcement; the next
// animation frame draws the changed rows, gives their text to assistive
// technology and announces what is new; what is typed goes to the program.
// window.korveld is for tests.
'use strict';

function drawing(machine, run) {
  const painter = screenPainter(machine);
  const text = screenText(element('text'), machine.geometry.rows);
  const speaker = announcer(element('announce'));
  let asked = false;
  let drawn = false;
  // The rows' text at the program's last wait, which is the screen the next
  // draw draws.
  let texts = [];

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

  function draw() {
    asked = false;
    drawn = true;
    painter.draw(machine.cells());
    text.update(texts);
    speaker.drawn();
    run.show();
  }

  return {
    speaker,
    texts: text.texts,
    // The program waits or has ended: what it printed since its last wait
    // is news, then the screen is drawn.
    waited() {
      texts = rowTexts(machine, machine.cells());
      speaker.waited(texts, machine.cursor(), machine.scrolls(), machine.ended(), machine.output());
      ask();
    },
  };
}

function typing(machine, speaker, selectScreen) {
  const codes = glyphCodes(machine.glyphs);
  const blink = cursorBlink(element('screen'), element('cursor'));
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
      speaker.typed(pressed);
      machine.press(pressed);
      blink.restart();
    },
    selectScreen,
  };
}

async function start() {
  let screen = null;
  const machine = await createMachine(() => screen?.waited());
  const run = runControl(machine, () => screen.speaker.newRun());
  screen = drawing(machine, run);
  const copy = screenCopy(element('rows'), element('copy'), screen.texts);
  window.korveld = {
    geometry: machine.geometry,
    cells: machine.cells,
    cursor: machine.cursor,
    output: machine.output,
    ended: machine.ended,
    waiting: machine.waiting,
    announced: screen.speaker.announced,
  };
  const first = startRun(machine);
  korveldInput.attach(typing(machine, screen.speaker, copy.selectScreen));
  await first;
}

start().catch(showFailure);
