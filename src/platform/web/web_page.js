// The page: the machine drawn, typed to and run, its copy and help
// controls, and window.korveld for tests. The page's head has already
// started listening for keys and compiling the program (web_head.js): this
// script takes both over from the global korveldHead.
// A module is strict as it is; here it makes the bundle strict too.
'use strict';

import { cursorBlink } from './web_blink.js';
import { screenCopy } from './web_copy.js';
import { drawing } from './web_drawing.js';
import { element } from './web_element.js';
import { helpToggle } from './web_help.js';
import { glyphCodes, keysFor } from './web_keys.js';
import { createMachine, runControl, showFailure, startRun } from './web_run.js';
import { installTestInterface } from './web_test_interface.js';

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
  const { input, compiled } = korveldHead;
  helpToggle(element('help-toggle'), element('help'));
  let screen = null;
  const machine = await createMachine(compiled, () => screen?.waited());
  const run = runControl(machine, () => {
    screen.speaker.newRun();
    screen.echo.newRun();
  });
  screen = drawing(machine, run);
  const copy = screenCopy(element('text'), element('copy'), screen.texts, screen.catchUp);
  installTestInterface(machine, screen, input);
  const first = startRun(machine);
  // Typing is set up in a task after the first frame, which need not wait
  // for it: keys pressed until then wait with those pressed while the page
  // loaded.
  const typed = new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))
    .then(() => input.attach(typing(machine, screen, copy.selectScreen)));
  await Promise.all([first, typed]);
}

start().catch(showFailure);
