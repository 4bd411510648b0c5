// Runs of typed keys for the exactness test, in the form tests/harness/web_trace.cpp
// reads: one run a line, batches of keys in hex separated by blanks. First the
// cases that must be there (every end, the line editor's edges, type-ahead),
// then random runs, the same ones on every call.

const enter = 13;
const backspace = 8;
const ctrlC = 3;

const codesOf = (text) => Array.from(text, (character) => character.charCodeAt(0));
const line = (text) => [...codesOf(text), enter];

// A batch per key: each key typed when the program waits for it.
const oneByOne = (...keys) => keys.flat().map((key) => [key]);
// All the keys in one batch, typed ahead.
const typedAhead = (...keys) => [keys.flat()];

const longEntry = '1'.repeat(66);
const allGlyphs = Array.from({ length: 255 }, (_, index) => index + 1).filter((code) => code !== enter && code !== backspace);

const fixedRuns = [
  oneByOne(line('1'), line('4')),                                        // quit
  oneByOne(line('1'), line('1'), line('8'), line('1'), line('2')),       // an L pad, then quit
  oneByOne(line('2'), line('2'), line('4.7'), line('5'), line('1'), line('4')),  // a T pad, main menu, quit
  oneByOne(line('1'), line('3'), line('100'), line('5'), line('-5')),   // run-time error 25
  oneByOne(line('1'), line('3'), line('100'), line('-1e-50'), line('-1e-50')),  // division by -0
  oneByOne(line('1'), line('1'), line('4E38')),                          // floating-point error on the store
  oneByOne(line('1'), line('1'), line('2e308')),                         // floating-point error in the entry
  oneByOne(line('1'), line('1'), line('4E38,5')),
  typedAhead(line('1'), ctrlC),                                          // Ctrl-C waiting when the menu is drawn
  typedAhead(line('1'), codesOf('2'), ctrlC, line('')),                  // Ctrl-C behind another key
  [...oneByOne(line('1')), [codesOf('1')[0], ctrlC]],                    // Ctrl-C at the echo
  oneByOne(line('1'), codesOf('1'), ctrlC, enter, line('4')),            // Ctrl-C at a prompt is ignored
  oneByOne(line('1')),                                                   // keys run out at a prompt
  oneByOne(codesOf(longEntry), backspace, backspace, backspace, line('')),  // Backspace across the wrap
  oneByOne(codesOf('9'.repeat(300)), backspace, enter),                  // the 254-character line
  typedAhead(...Array.from({ length: 14 }, () => line('x'))),            // redo after redo scrolls
  typedAhead(line('2'), line('3'), ...Array.from({ length: 9 }, () => line('abc')), line('9'.repeat(200)), line('5')),
  oneByOne(allGlyphs, enter),                                            // every code typed at a prompt
  oneByOne(0, 9, 27, backspace, line('2'), line('4')),                   // keys without a character
  typedAhead(line('1'), line('1'), line('8'), line('1'), line('1'), line('8'), line('2'), line('4')),
];

// mulberry32: small, and the same on every machine.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const entries = [
  '1', '2', '3', '4', '1', '2', '3', '4', '1', '2', '3', '1', '2', '3',
  '8', '4', '16', '4.7', '6.8', '0.87', '8.2', '0.10875', '100', '250', '-5', '5', '1e38', '3.4E38', '4E38', '1e-50',
  '-1e-50', '-0', '0', '', ' ', ',', '8,9', '8 OHMS', '8ohms', '&H1F', '&HFFFF', '&O17', '&B101', '&HG', '"8"', '"8 "',
  '1e309', '2e308', '1e-310', '12345678901234567', '3.14159265358979323846', '.5', '-.5', '1e', '1e+', '1.5.5',
  'abc', '+-8', '1E-2', '9'.repeat(80), 'x'.repeat(260),
];

function randomRun(next) {
  const pick = (list) => list[Math.floor(next() * list.length)];
  const keys = [];
  const lines = 1 + Math.floor(next() * 24);
  for (let i = 0; i < lines; i += 1) {
    const entry = codesOf(pick(entries));
    if (next() < 0.1) entry.splice(Math.floor(next() * (entry.length + 1)), 0, pick([backspace, 0, 9, 27, 200, 1]));
    keys.push(...entry);
    if (next() < 0.97) keys.push(enter);
    if (next() < 0.02) keys.push(ctrlC);
  }
  const batches = [];
  for (const key of keys) {
    if (batches.length === 0 || next() < 0.7) batches.push([]);
    batches.at(-1).push(key);
  }
  return batches;
}

// Bytes as hex, two digits each, as a run has its keys.
export const hex = (bytes) => Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');

export function keyRuns(randomCount, seed = 1) {
  const next = random(seed);
  const runs = [...fixedRuns, ...Array.from({ length: randomCount }, () => randomRun(next))];
  return runs.map((batches) => batches.map(hex).join(' '));
}
