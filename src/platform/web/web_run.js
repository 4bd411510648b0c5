// The machine's runs in the page: the one place the module is made and a
// run started, the end shown below the screen with Run again, which then
// has the focus, and a start that failed said in words.
import { element } from './web_element.js';
import { fromCompiled } from './web_loader.js';
import { startKorveld } from './web_machine.js';

// compiled: the module the page's head compiled. createKorveld is the
// factory the program's glue, a script of its own, declares.
export const createMachine = (compiled, onIdle) => startKorveld(fromCompiled(createKorveld, compiled), onIdle);

// The first run and each Run again; keys pressed while the run loads wait
// in its queue.
export const startRun = (machine) => machine.run();

export function runControl(machine, onNewRun) {
  const again = element('again');
  const output = element('output');
  let shownEnd = false;

  again.addEventListener('click', () => {
    // A second click before the new run has drawn would start another.
    if (machine.ended() === null) return;
    // A run that ends before its first draw takes the focus all the same.
    shownEnd = false;
    onNewRun();
    startRun(machine);
    element('keys').focus();
  });

  return {
    // At each draw: the output so far, and at the end Run again, which
    // takes the focus once, so that Enter starts a new run. What has not
    // changed is left alone, as a key's draw should touch nothing more.
    show() {
      const ended = machine.ended() !== null;
      if (output.textContent !== machine.output()) output.textContent = machine.output();
      output.hidden = machine.output() === '';
      element('end').hidden = !ended;
      if (ended && !shownEnd) again.focus();
      shownEnd = ended;
    },
  };
}

// A browser without WebAssembly, say, is told so below the screen.
export function showFailure(error) {
  element('end').hidden = false;
  element('again').hidden = true;
  element('output').hidden = false;
  element('output').textContent = `korveld could not start: ${error.message ?? error}`;
}
