// One korveld program in its WebAssembly module, without a page: the key
// queue it reads, its standard output and its end, and its screen read from
// the module's memory. The page draws it; the tests drive it under node too.
// Keys in the order pressed, however many: a paste can bring hundreds of
// thousands at once, which neither a spread into a call nor shifting a long
// array one key at a time would take.
function keyQueue() {
  let keys = [];
  let first = 0;
  return {
    get length() {
      return keys.length - first;
    },
    peek: () => keys[first],
    take() {
      const key = keys[first];
      first += 1;
      if (first === keys.length) {
        keys = [];
        first = 0;
      }
      return key;
    },
    add(more) {
      for (const key of more) keys.push(key);
    },
    clear() {
      keys = [];
      first = 0;
    },
  };
}

// The screen's shape and where its parts are, as the module lays them out.
function geometryOf(module) {
  const [rows, columns, cursorRow, cursorColumn, cursorShown, border, scrolls] =
    new Int32Array(module.HEAPU8.buffer, module._korveldGeometry(), 7);
  return { rows, columns, cells: rows * columns, offsets: { cursorRow, cursorColumn, cursorShown, border, scrolls } };
}

// What the program's imports reach: the keys it reads, its standard output
// and its end. onIdle runs whenever the program has stopped to wait for a
// key or has ended.
function programHost(onIdle) {
  const queue = keyQueue();
  let wake = null;
  let output = '';
  let decoder = new TextDecoder();
  let end = null;
  let idleWaiters = [];

  function idle() {
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach((resolve) => resolve());
    onIdle();
  }

  return {
    imports: {
      nextKey() {
        if (queue.length > 0) return queue.take();
        return new Promise((resolve) => {
          wake = resolve;
          idle();
        });
      },
      peekKey: () => (queue.length > 0 ? queue.peek() : -1),
      takeKey() {
        queue.take();
      },
      writeOutput(bytes) {
        output += decoder.decode(bytes, { stream: true });
      },
      ended(status) {
        end = { status };
        idle();
      },
    },
    // Keys pressed after the run has ended are lost, as they would be with
    // no program reading the keyboard.
    press(keys) {
      if (end !== null) return;
      queue.add(keys);
      if (wake !== null && queue.length > 0) {
        const resolve = wake;
        wake = null;
        resolve(queue.take());
      }
    },
    idle: () => new Promise((resolve) => idleWaiters.push(resolve)),
    output: () => output,
    ended: () => end,
    waiting: () => wake !== null && queue.length === 0,
    // Nothing typed, no output, no end: as before a new process.
    reset() {
      queue.clear();
      wake = null;
      output = '';
      decoder = new TextDecoder();
      end = null;
    },
  };
}

// The code page's glyphs, the palette and each attribute byte's looks, as
// the module has them.
function tablesOf(module) {
  const memory = module.HEAPU8.buffer;
  const glyphs = Array.from(new Uint32Array(memory, module._korveldGlyphs(), 256), (c) => String.fromCodePoint(c));
  const rgb = new Uint8Array(memory, module._korveldPalette(), 3 * 16);
  const palette = Array.from({ length: 16 }, (_, colour) => Array.from(rgb.subarray(3 * colour, 3 * colour + 3)));
  const looks = new Uint8Array(memory, module._korveldAttributes(), 3 * 256);
  const attributes = Array.from({ length: 256 }, (_, byte) =>
    ({ foreground: looks[3 * byte], background: looks[3 * byte + 1], blink: looks[3 * byte + 2] !== 0 }));
  return { glyphs, palette, attributes };
}

// createKorveld is the module's factory; onIdle runs whenever the program has
// stopped to wait for a key or has ended. Resolves once the first module is
// ready; run() starts a run.
export async function startKorveld(createKorveld, onIdle = () => {}) {
  const host = programHost(onIdle);
  // Each run has a module of its own, as each run on the PC is a process of
  // its own; a run left waiting is dropped with its module.
  const load = () => createKorveld({ korveldHost: host.imports });
  let module = await load();
  let fresh = true;
  // Asked for while no run is suspended in the module.
  let screen = module._korveldScreen();
  const memory = () => module.HEAPU8.buffer;
  const geometry = geometryOf(module);
  const at = geometry.offsets;
  const screenNumber = (offset) => new Int32Array(memory(), screen + offset, 1)[0];
  const { glyphs, palette, attributes } = tablesOf(module);

  return {
    // rows, columns, cells (their number) and the offsets of the rest.
    geometry,
    // Each code's glyph in code page 437, by code.
    glyphs,
    // Each colour's [red, green, blue], by PC colour number.
    palette,
    // Each attribute byte's colour numbers and blink.
    attributes,
    // An array of key codes, in order.
    press: host.press,
    // The next time the program waits for a key or ends.
    idle: host.idle,
    cells() {
      const view = new Uint16Array(memory(), screen, geometry.cells);
      const cells = new Array(geometry.cells);
      for (let index = 0; index < geometry.cells; index += 1) cells[index] = view[index];
      return cells;
    },
    cursor: () => ({
      row: screenNumber(at.cursorRow),
      column: screenNumber(at.cursorColumn),
      visible: screenNumber(at.cursorShown) !== 0,
    }),
    border: () => screenNumber(at.border),
    // How many times the whole screen has moved up by a row in this run.
    scrolls: () => screenNumber(at.scrolls),
    output: host.output,
    ended: host.ended,
    waiting: host.waiting,
    // A new run from the beginning, as a new process: nothing typed before
    // it, no output yet. Keys pressed while it loads are typed ahead.
    async run() {
      host.reset();
      if (!fresh) {
        module = await load();
        screen = module._korveldScreen();
      }
      fresh = false;
      module._korveldRun();
    },
  };
}
