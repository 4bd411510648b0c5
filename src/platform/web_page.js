// The page around the machine: draws its screen once per animation frame
// after it has changed, turns key events and text input into its key codes,
// and offers Run again once a run has ended. window.korveld is for tests.
'use strict';

(async () => {
  const rows = 25;
  const columns = 80;
  const blinkBit = 0x80;
  const screenElement = document.getElementById('screen');
  const frameElement = document.getElementById('frame');
  const cursorElement = document.getElementById('cursor');
  const keysElement = document.getElementById('keys');
  const outputElement = document.getElementById('output');
  const againElement = document.getElementById('again');

  const cellElements = Array.from({ length: rows * columns }, () => screenElement.appendChild(document.createElement('span')));
  const drawn = new Array(rows * columns).fill(-1);
  let frameAsked = false;

  function askForFrame() {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(draw);
  }

  const machine = await startKorveld(createKorveld, askForFrame);

  const style = document.createElement('style');
  style.textContent = machine.palette
    .map(([red, green, blue], colour) => {
      const rgb = `rgb(${red},${green},${blue})`;
      return `.f${colour}{color:${rgb}}` + (colour < 8 ? `.b${colour}{background:${rgb}}` : '');
    })
    .join('');
  document.head.appendChild(style);

  function colours(attribute) {
    return `f${attribute & 15} b${(attribute >> 4) & 7}`;
  }

  function draw() {
    frameAsked = false;
    const cells = machine.cells();
    cells.forEach((cell, index) => {
      if (cell === drawn[index]) return;
      drawn[index] = cell;
      const attribute = cell >> 8;
      const element = cellElements[index];
      element.textContent = machine.glyphs[cell & 255];
      element.className = colours(attribute) + (attribute & blinkBit ? ' k' : '');
    });
    const cursor = machine.cursor();
    cursorElement.hidden = !cursor.visible;
    if (cursor.visible) {
      cursorElement.style.left = `${(cursor.column * 100) / columns}%`;
      cursorElement.style.top = `${((cursor.row + 14 / 16) * 100) / rows}%`;
      cursorElement.className = `f${(cells[cursor.row * columns + cursor.column] >> 8) & 15}`;
    }
    frameElement.className = `b${machine.border() & 7}`;
    outputElement.textContent = machine.output();
    outputElement.hidden = machine.output() === '';
    againElement.hidden = machine.ended() === null;
  }

  const namedKeys = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
  // Keys that are no key press of their own, or whose character comes later
  // as text input.
  const notKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'FnLock',
    'CapsLock', 'NumLock', 'ScrollLock', 'Symbol', 'SymbolLock', 'Dead', 'Compose', 'Process', 'Unidentified']);

  function controlCode(event) {
    const letter = /^[a-z]$/i.test(event.key) ? event.key : /^Key[A-Z]$/.test(event.code) ? event.code[3] : '';
    return letter === '' ? 0 : letter.toUpperCase().charCodeAt(0) & 31;
  }

  // The key code and whether the browser should still act on the key: its
  // own shortcuts (Ctrl, Alt and function keys) stay the browser's.
  function keyFor(event) {
    if (event.isComposing || event.keyCode === 229 || event.metaKey || notKeys.has(event.key)) return null;
    if (event.altKey && !event.ctrlKey) return { key: 0, browsers: true };
    if (event.key in namedKeys) return { key: namedKeys[event.key], browsers: false };
    if (event.ctrlKey && !event.altKey) return { key: controlCode(event), browsers: true };
    // Alone, or with AltGr, which some systems report as Ctrl and Alt.
    if ([...event.key].length === 1) return { key: machine.keysFor(event.key)[0], browsers: false };
    return { key: 0, browsers: /^F\d+$/.test(event.key) };
  }

  document.addEventListener('keydown', (event) => {
    if (machine.ended() !== null) return;
    const found = keyFor(event);
    if (found === null) return;
    if (!found.browsers) event.preventDefault();
    machine.press(found.key);
  });

  // Composed characters and on-screen keyboards arrive as text in the
  // hidden text area; pasted text anywhere on the page.
  function takeText() {
    const text = keysElement.value;
    keysElement.value = '';
    machine.press(...machine.keysFor(text));
  }
  keysElement.addEventListener('input', (event) => {
    if (!event.isComposing) takeText();
  });
  keysElement.addEventListener('compositionend', takeText);
  keysElement.addEventListener('beforeinput', (event) => {
    const key = { deleteContentBackward: 8, insertLineBreak: 13, insertParagraph: 13 }[event.inputType];
    if (key === undefined) return;
    event.preventDefault();
    machine.press(key);
  });
  document.addEventListener('paste', (event) => {
    event.preventDefault();
    machine.press(...machine.keysFor(event.clipboardData.getData('text')));
  });
  screenElement.addEventListener('pointerdown', () => keysElement.focus());

  againElement.addEventListener('click', () => {
    machine.run();
    keysElement.focus();
  });

  window.korveld = {
    cells: machine.cells,
    cursor: machine.cursor,
    output: machine.output,
    ended: machine.ended,
    waiting: machine.waiting,
  };
  machine.run();
})();
