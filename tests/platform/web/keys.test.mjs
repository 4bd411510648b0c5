// The page's key mapping under node: key events as a browser reports them,
// and text, against the table of typed text that the terminal's key decoder
// is held to as well (tests/data/key_cases.tsv).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { editKey, eventKey, glyphCodes, keysFor } from '../../../src/platform/web/web_keys.js';
import { startMachine } from './trace.mjs';

const machine = await startMachine();
const codes = glyphCodes(machine.glyphs);

function sharedCases() {
  const table = readFileSync(new URL('../../data/key_cases.tsv', import.meta.url), 'utf8');
  return table.split('\n').filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
    const [name, text, keys] = line.split('\t');
    return {
      name,
      text: text.replace(/\\x([0-9a-f]{2})/gi, (_, hex) => String.fromCodePoint(parseInt(hex, 16))),
      keys: keys.split(' ').map(Number),
    };
  });
}

test('text gives the keys the terminal gives for it', () => {
  const cases = sharedCases();
  assert.ok(cases.length >= 10);
  for (const { name, text, keys } of cases) assert.deepEqual(keysFor(text, codes), keys, name);
});

test('every code but 0 is the key of its own glyph', () => {
  const wrong = machine.glyphs.map((glyph, code) => [code, keysFor(glyph, codes)[0]])
    .filter(([code, key]) => code !== 0 && code >= 32 && code !== 127 && key !== code);
  assert.deepEqual(wrong, []);
});

const key = (fields) => ({ code: '', ctrlKey: false, altKey: false, metaKey: false, isComposing: false, keyCode: 0, ...fields });

test('key events give the key codes, or leave the key to the browser', () => {
  const cases = [
    ['Enter', key({ key: 'Enter' }), { typed: 13, browsers: false }],
    ['Backspace', key({ key: 'Backspace' }), { typed: 8, browsers: false }],
    ['Tab', key({ key: 'Tab' }), { typed: 9, browsers: true }],
    ['Escape', key({ key: 'Escape' }), { typed: 27, browsers: false }],
    ['a character, mapped later', key({ key: 'é' }), { typed: 'é', browsers: false }],
    ['a character beyond the first plane', key({ key: '😀' }), { typed: '😀', browsers: false }],
    ['Ctrl with a letter', key({ key: 'c', ctrlKey: true }), { typed: 3, browsers: true }],
    ['Ctrl with a capital', key({ key: 'H', ctrlKey: true }), { typed: 8, browsers: true }],
    ['Ctrl with a letter of another layout', key({ key: 'ф', code: 'KeyA', ctrlKey: true }), { typed: 1, browsers: true }],
    ['Ctrl with a digit', key({ key: '1', code: 'Digit1', ctrlKey: true }), { typed: 0, browsers: true }],
    ['Alt with a key', key({ key: 'x', altKey: true }), { typed: 0, browsers: true }],
    ['AltGr, as Ctrl and Alt', key({ key: '@', ctrlKey: true, altKey: true }), { typed: '@', browsers: false }],
    ['a cursor key', key({ key: 'ArrowLeft' }), { typed: 0, browsers: false }],
    ['a function key', key({ key: 'F5' }), { typed: 0, browsers: true }],
    ['Shift alone', key({ key: 'Shift' }), null],
    ['a dead key', key({ key: 'Dead' }), null],
    ['while composing', key({ key: 'a', isComposing: true }), null],
    ['an input method\'s key', key({ key: 'a', keyCode: 229 }), null],
    ['with Meta', key({ key: 'c', metaKey: true }), null],
  ];
  for (const [name, event, expected] of cases) assert.deepEqual(eventKey(event), expected, name);
});

test('a key code is typed as itself, and text area edits are keys or text', () => {
  assert.deepEqual(keysFor(13, codes), [13]);
  assert.deepEqual(
    ['deleteContentBackward', 'insertLineBreak', 'insertParagraph', 'insertText', 'historyUndo'].map(editKey),
    [8, 13, 13, null, null]);
});

test('a very long text is every key, in order', () => {
  const keys = keysFor('12\r\n'.repeat(100000), codes);
  assert.equal(keys.length, 300000);
  assert.deepEqual(keys.slice(-3), [49, 50, 13]);
});
