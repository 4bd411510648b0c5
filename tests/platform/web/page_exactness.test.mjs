// The page in the engine under test against the native build: the fixed
// runs of keys and a few random ones, typed into the page as pastes, give
// the same screen, cursor, standard output and exit status at every wait as
// the terminal program (tests/harness/web_trace.cpp). The border is left out: the
// page shows it only as its frame's colour.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './browser.mjs';
import { keyRuns } from './key_runs.mjs';
import { open, paste, settled } from './page_driver.mjs';
import { glyphCodes, keysFor } from '../../../src/platform/web/web_keys.js';
import { batchesOf, nativeTrace, snapshot, startMachine } from './trace.mjs';

const randomRuns = 6;

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

const withoutBorder = (line) => line.split(' ').filter((_, field) => field !== 6).join(' ');

// A batch as the text whose paste types it, or null where no text does:
// a line feed is Enter in pasted text.
function textOf(batch, glyphs, codes) {
  const text = batch.map((code) => (code === 13 ? '\r' : (code < 32 ? String.fromCharCode(code) : glyphs[code]))).join('');
  return keysFor(text, codes).join() === batch.join() ? text : null;
}

// What the page shows at a wait, as the trace writes it.
async function pageLine(page, run, wait) {
  const seen = await page.evaluate(() => ({ cells: window.korveld.cells(), geometry: window.korveld.geometry,
    cursor: window.korveld.cursor(), output: window.korveld.output(), ended: window.korveld.ended() }));
  const shown = { ...seen, cells: () => seen.cells, cursor: () => seen.cursor, output: () => seen.output, border: () => 0 };
  return { line: withoutBorder(snapshot(shown, run, wait, false)), ended: seen.ended };
}

async function pageTrace(page, run, batches, glyphs, codes) {
  const lines = [];
  for (let wait = 0; ; wait += 1) {
    const { line, ended } = await pageLine(page, run, wait);
    lines.push(line);
    if (ended !== null) return [...lines, `${run} end ${ended.status}`];
    if (batches.length === wait) return [...lines, `${run} open`];
    await paste(page, textOf(batches[wait], glyphs, codes));
    await settled(page);
  }
}

test('every wait of the fixed runs and a few random ones looks as in the terminal program', async () => {
  const { glyphs } = await startMachine();
  const codes = glyphCodes(glyphs);
  const runs = keyRuns(randomRuns);
  const native = nativeTrace(runs);
  let line = 0;
  let typed = 0;
  for (const [run, keys] of runs.entries()) {
    const batches = batchesOf(keys);
    const nativeLines = [];
    while (native[line]?.startsWith(`${run} `)) nativeLines.push(native[line++]);
    if (batches.some((batch) => textOf(batch, glyphs, codes) === null)) continue;
    const page = await open(browser);
    assert.deepEqual(await pageTrace(page, run, batches, glyphs, codes), nativeLines.map(withoutBorder), `run ${run} (keys ${keys})`);
    assert.deepEqual(page.errors, []);
    await page.close();
    typed += 1;
  }
  assert.ok(typed >= runs.length - 2, `${typed} of ${runs.length} runs typed`);
});
