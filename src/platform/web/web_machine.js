// One korveld program in its WebAssembly module, without a page: the key
// queue it reads, its standard output and its end, and its screen read from
// the module's memory. The page draws it; the tests drive it under node too.
'use strict';

const screenCells = 2000;
const screenColumns = 80;
const cursorOffset = 4000;
const borderOffset = 4008;

// createKorveld is the module's factory; onIdle runs whenever the program has
// stopped to wait for a key or has ended. Resolves once the first module is
// ready; run() starts a run.
async function startKorveld(createKorveld, onIdle = () => {}) {
  const queue = [];
  let wake = null;
  let output = '';
  let end = null;
  let idleWaiters = [];

  function idle() {
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach((resolve) => resolve());
    onIdle();
  }

  const host = {
    nextKey() {
      if (queue.length > 0) return queue.shift();
      return new Promise((resolve) => {
        wake = resolve;
        idle();
      });
    },
    peekKey: () => (queue.length > 0 ? queue[0] : -1),
    takeKey() {
      queue.shift();
    },
    writeOutput(bytes) {
      output += String.fromCharCode(...bytes);
    },
    ended(status) {
      end = { status };
      idle();
    },
  };

  // Each run has a module of its own, as each run on the PC is a process of
  // its own; a run left waiting is dropped with its module.
  const load = () => createKorveld({ korveldHost: host });
  let module = await load();
  let fresh = true;
  // Asked for while no run is suspended in the module.
  let screen = module._korveldScreen();
  const memory = () => module.HEAPU8.buffer;

  const glyphs = Array.from(new Uint32Array(memory(), module._korveldGlyphs(), 256), (c) => String.fromCodePoint(c));
  const palette = Array.from({ length: 16 }, (_, colour) =>
    Array.from(new Uint8Array(memory(), module._korveldPalette() + 3 * colour, 3)));
  const attributes = Array.from({ length: 256 }, (_, byte) => {
    const [foreground, background, blink] = new Uint8Array(memory(), module._korveldAttributes() + 3 * byte, 3);
    return { foreground, background, blink: blink !== 0 };
  });
  // Code 0 shares the blank's glyph and a typed blank is 32; otherwise, as
  // cp437Code finds them, the lowest code of a glyph wins.
  const codes = new Map(glyphs.map((glyph, code) => [glyph, code]).slice(1).reverse());

  return {
    glyphs,
    // Each colour's [red, green, blue], by PC colour number.
    palette,
    // Each attribute byte's colour numbers and blink.
    attributes,
    // Each character one key, as the terminal takes them: its code page 437
    // code, 0 when the code page lacks it; a line end (CR, LF or CR LF) is
    // Enter, DEL is Backspace and the other control characters are their own
    // codes.
    keysFor(text) {
      return Array.from(text.replace(/\r\n?/g, '\n'), (character) => {
        if (character === '\n') return 13;
        if (character === '\x7f') return 8;
        const point = character.codePointAt(0);
        return point < 32 ? point : codes.get(character) ?? 0;
      });
    },
    // Keys pressed after the run has ended are lost, as they would be with
    // no program reading the keyboard.
    press(...keys) {
      if (end !== null) return;
      queue.push(...keys);
      if (wake !== null && queue.length > 0) {
        const resolve = wake;
        wake = null;
        resolve(queue.shift());
      }
    },
    // The next time the program waits for a key or ends.
    idle: () => new Promise((resolve) => idleWaiters.push(resolve)),
    cells() {
      const view = new Uint16Array(memory(), screen, screenCells);
      const cells = new Array(screenCells);
      for (let index = 0; index < screenCells; index += 1) cells[index] = view[index];
      return cells;
    },
    cursor() {
      const [row, column] = new Int32Array(memory(), screen + cursorOffset, 2);
      return { row, column, visible: column < screenColumns };
    },
    border: () => new Int32Array(memory(), screen + borderOffset, 1)[0],
    output: () => output,
    ended: () => end,
    waiting: () => wake !== null && queue.length === 0,
    // A new run from the beginning, as a new process: nothing typed before
    // it, no output yet. Keys pressed while it loads are typed ahead.
    async run() {
      queue.length = 0;
      wake = null;
      output = '';
      end = null;
      if (!fresh) {
        module = await load();
        screen = module._korveldScreen();
      }
      fresh = false;
      module._korveldRun();
    },
  };
}

if (typeof module === 'object') module.exports = startKorveld;
