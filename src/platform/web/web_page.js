// The page around the machine: after the program has stopped to wait for a
// key or has ended, the next animation frame draws the changed rows, gives
// their text to assistive technology and announces what is new; what is
// typed goes to the program. window.korveld is for tests.
'use strict';

function drawing(machine, run) {
  const painter = screenPainter(machine);
  const text = screenText(machine, element('text'));
  const speaker = announcer(element('announce'));
  let asked = false;

  function draw() {
    asked = false;
    const values = machine.cells();
    const texts = text.update(values, painter.draw(values));
    speaker.waited(texts, machine.cursor(), machine.scrolls(), machine.ended(), machine.output());
    run.show();
  }

  return {
    speaker,
    texts: text.texts,
    ask() {
      if (asked) return;
      asked = true;
      requestAnimationFrame(draw);
    },
  };
}

function typing(machine, speaker, selectScreen) {
  const codes = glyphCodes(machine.glyphs);
  const blink = cursorBlink(element('screen'));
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
  const machine = await createMachine(() => screen?.ask());
  addPaletteStyle(machine.palette);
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
