// The page around the machine: draws its screen once per animation frame
// after it has changed, turns key events and text input into its key codes,
// and offers Run again once a run has ended. window.korveld is for tests.
'use strict';

const rows = 25;
const columns = 80;
const namedKeys = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
// Keys that are no key press of their own, or whose character comes later
// as text input.
const notKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'FnLock',
  'CapsLock', 'NumLock', 'ScrollLock', 'Symbol', 'SymbolLock', 'Dead', 'Compose', 'Process', 'Unidentified']);
const textKeys = { deleteContentBackward: 8, insertLineBreak: 13, insertParagraph: 13 };

const element = (id) => document.getElementById(id);

function addPaletteStyle(palette) {
  const style = document.createElement('style');
  style.textContent = palette
    .map(([red, green, blue], colour) => {
      const rgb = `rgb(${red},${green},${blue})`;
      return `.f${colour}{color:${rgb}}` + (colour < 8 ? `.b${colour}{background:${rgb}}` : '');
    })
    .join('');
  document.head.appendChild(style);
}

// The hidden text area's caret stands on the cursor, so that the browser
// keeps the cursor in sight as text is typed into it, and shows an input
// method's window beside it. Its padding is in shares of the grid's width.
function placeCaret(cursor) {
  const keys = element('keys');
  keys.style.paddingLeft = `${(cursor.column * 100) / columns}%`;
  keys.style.paddingTop = `${(cursor.row * 100 * 400) / 720 / rows}%`;
}

// Draws the machine's screen in the next animation frame after ask(), only
// the cells that changed since the last.
function painter() {
  const screen = element('screen');
  const cells = Array.from({ length: rows * columns }, () => screen.appendChild(document.createElement('span')));
  const drawn = new Array(rows * columns).fill(-1);
  let machine = null;
  let asked = false;
  // Whether the grid is wider than its view, as the last layout found it:
  // asking while drawing would lay the page out before its time.
  let scrolls = false;
  const view = element('view');
  new ResizeObserver(() => {
    scrolls = view.scrollWidth > view.clientWidth;
  }).observe(view);

  function drawCells(values) {
    values.forEach((value, index) => {
      if (value === drawn[index]) return;
      drawn[index] = value;
      const { foreground, background, blink } = machine.attributes[value >> 8];
      cells[index].textContent = machine.glyphs[value & 255];
      cells[index].className = `f${foreground} b${background}${blink ? ' k' : ''}`;
    });
  }

  function drawCursor(values) {
    const cursor = machine.cursor();
    const shape = element('cursor');
    shape.hidden = !cursor.visible;
    if (!cursor.visible) return;
    shape.style.left = `${(cursor.column * 100) / columns}%`;
    shape.style.top = `${((cursor.row + 14 / 16) * 100) / rows}%`;
    shape.className = `f${machine.attributes[values[cursor.row * columns + cursor.column] >> 8].foreground}`;
    placeCaret(cursor);
    if (scrolls) shape.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  function draw() {
    asked = false;
    const values = machine.cells();
    drawCells(values);
    drawCursor(values);
    element('frame').className = `b${machine.border() & 7}`;
    element('output').textContent = machine.output();
    element('output').hidden = machine.output() === '';
    element('end').hidden = machine.ended() === null;
  }

  return {
    attach(attached) {
      machine = attached;
    },
    ask() {
      if (asked || machine === null) return;
      asked = true;
      requestAnimationFrame(draw);
    },
  };
}

function controlCode(event) {
  const letter = /^[a-z]$/i.test(event.key) ? event.key : /^Key[A-Z]$/.test(event.code) ? event.code[3] : '';
  return letter === '' ? 0 : letter.toUpperCase().charCodeAt(0) & 31;
}

// The key code, and whether the browser should still act on the key: its
// own shortcuts (Ctrl, Alt and function keys) stay the browser's. Null for
// no key.
function keyFor(event, machine) {
  if (event.isComposing || event.keyCode === 229 || event.metaKey || notKeys.has(event.key)) return null;
  if (event.altKey && !event.ctrlKey) return { key: 0, browsers: true };
  if (event.key in namedKeys) return { key: namedKeys[event.key], browsers: false };
  if (event.ctrlKey && !event.altKey) return { key: controlCode(event), browsers: true };
  // Alone, or with AltGr, which some systems report as Ctrl and Alt.
  if ([...event.key].length === 1) return { key: machine.keysFor(event.key)[0], browsers: false };
  return { key: 0, browsers: /^F\d+$/.test(event.key) };
}

function listen(machine) {
  document.addEventListener('keydown', (event) => {
    if (machine.ended() !== null) return;
    const found = keyFor(event, machine);
    if (found === null) return;
    if (!found.browsers) event.preventDefault();
    machine.press(found.key);
  });

  // Composed characters and on-screen keyboards arrive as text in the hidden
  // text area over the screen; pasted text anywhere on the page.
  const keys = element('keys');
  const takeText = () => {
    const text = keys.value;
    keys.value = '';
    machine.press(...machine.keysFor(text));
  };
  keys.addEventListener('input', (event) => {
    if (!event.isComposing) takeText();
  });
  keys.addEventListener('compositionend', takeText);
  // Of the other edits, undo and redo would type text taken before once more.
  keys.addEventListener('beforeinput', (event) => {
    if (event.inputType in textKeys) machine.press(textKeys[event.inputType]);
    else if (event.inputType.startsWith('insert')) return;
    event.preventDefault();
  });
  document.addEventListener('paste', (event) => {
    event.preventDefault();
    machine.press(...machine.keysFor(event.clipboardData.getData('text')));
  });
  element('screen').addEventListener('pointerdown', () => keys.focus({ preventScroll: true }));
  element('again').addEventListener('click', () => {
    // A second click before the new run has drawn would start another.
    if (machine.ended() === null) return;
    machine.run();
    keys.focus();
  });
}

async function start() {
  const screen = painter();
  const machine = await startKorveld(loadKorveld(createKorveld), screen.ask);
  addPaletteStyle(machine.palette);
  screen.attach(machine);
  listen(machine);
  window.korveld = {
    cells: machine.cells,
    cursor: machine.cursor,
    output: machine.output,
    ended: machine.ended,
    waiting: machine.waiting,
  };
  await machine.run();
}

// A browser without WebAssembly, say, is told so below the screen.
start().catch((error) => {
  element('end').hidden = false;
  element('again').hidden = true;
  element('output').hidden = false;
  element('output').textContent = `korveld could not start: ${error.message ?? error}`;
});
