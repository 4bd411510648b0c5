// Browser key events and text as the program's 8-bit key codes, the same
// codes the terminal's key decoder gives for the same keys. No page here:
// the page's listeners and the tests under node both use it.
const namedKeys = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
// Keys that are no key press of their own, or whose character comes later
// as text input.
const notKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'FnLock',
  'CapsLock', 'NumLock', 'ScrollLock', 'Symbol', 'SymbolLock', 'Dead', 'Compose', 'Process', 'Unidentified']);
// The edits of a text area that are keys rather than text.
const editKeys = { deleteContentBackward: 8, insertLineBreak: 13, insertParagraph: 13 };

function controlCode(event) {
  const letter = /^[a-z]$/i.test(event.key) ? event.key : /^Key[A-Z]$/.test(event.code) ? event.code[3] : '';
  return letter === '' ? 0 : letter.toUpperCase().charCodeAt(0) & 31;
}

// What a key event types, and whether the browser should still act on it:
// its own shortcuts (Ctrl, Alt and function keys) stay the browser's. What
// is typed is a key code or a character, which keysFor turns into its code
// once the code page is known. Null for no key.
export function eventKey(event) {
  if (event.isComposing || event.keyCode === 229 || event.metaKey || notKeys.has(event.key)) return null;
  if (event.altKey && !event.ctrlKey) return { typed: 0, browsers: true };
  // Tab is typed, as on the terminal, and still moves the focus in and out
  // of the screen, as on every page; the program's line input passes its
  // code over.
  if (event.key in namedKeys) return { typed: namedKeys[event.key], browsers: event.key === 'Tab' };
  if (event.ctrlKey && !event.altKey) return { typed: controlCode(event), browsers: true };
  // Alone, or with AltGr, which some systems report as Ctrl and Alt.
  if ([...event.key].length === 1) return { typed: event.key, browsers: false };
  return { typed: 0, browsers: /^F\d+$/.test(event.key) };
}

// The key code of a text area's edit that is a key, or null for text.
export const editKey = (inputType) => editKeys[inputType] ?? null;

// From the code page's glyph of each code to the code. Code 0 shares the
// blank's glyph and a typed blank is 32; otherwise, as the terminal's
// decoder finds them, the lowest code of a glyph wins.
export const glyphCodes = (glyphs) => new Map(glyphs.map((glyph, code) => [glyph, code]).slice(1).reverse());

// The keys of what was typed: a key code is itself; in text each character
// is one key, its code page 437 code or 0 when the code page lacks it; a
// line end (CR, LF or CR LF) is Enter, DEL is Backspace and the other
// control characters are their own codes.
export function keysFor(typed, codes) {
  if (typeof typed === 'number') return [typed];
  return Array.from(typed.replace(/\r\n?/g, '\n'), (character) => {
    if (character === '\n') return 13;
    if (character === '\x7f') return 8;
    const point = character.codePointAt(0);
    return point < 32 ? point : codes.get(character) ?? 0;
  });
}
