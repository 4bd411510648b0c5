// Compares the start of several builds of the page in one run: each round
// loads the baseline and every page once, in an order that turns by one
// place each round, so that no page always comes first or after the same
// neighbour. Runs taken apart can differ by more than a change does, the
// baseline's too, so a change to the start is judged here, beside the page
// before it.
// The baseline is a page of the first page's size (bench/web/start.html).
// Needs the pages built (scripts/web, KORVELD_WEB_BUILD for a second build)
// and `npm ci --prefix tests/platform/web`:
//   node bench/web/start_compare.mjs ROUNDS PAGE.html [PAGE.html ...]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { engine, launch } from '../../tests/platform/web/browser.mjs';
import { benchArguments, isCount, median, openPage, startBaseline } from './page_watch.mjs';

const [roundsGiven, ...files] = benchArguments('usage: node bench/web/start_compare.mjs ROUNDS PAGE.html [PAGE.html ...]\n'
  + 'KORVELD_BROWSER=chromium|firefox|webkit picks the engine.',
  (given) => given.length >= 2 && isCount(given[0]));
const rounds = Number(roundsGiven);

const directory = mkdtempSync(join(tmpdir(), 'korveld-start-'));
const pages = files.map((file) => ({ name: file, url: pathToFileURL(resolve(file)).href, kind: 'korveld' }));
const baseline = { name: 'baseline', url: startBaseline(directory, pages[0].url), kind: 'baseline' };
const measured = [baseline, ...pages];
for (const page of measured) Object.assign(page, { shown: [], ready: [] });

const browser = await launch();
try {
  for (let round = 0; round < rounds; round += 1) {
    for (let place = 0; place < measured.length; place += 1) {
      const page = measured[(round + place) % measured.length];
      const opened = await openPage(browser, page.url, page.kind);
      page.shown.push(opened.shown);
      page.ready.push(opened.ready);
      await opened.page.close();
    }
  }
} finally {
  await browser.close();
  rmSync(directory, { recursive: true, force: true });
}

const base = median(baseline.shown);
console.log(`${engine}, ${rounds} rounds: medians of the first prompt, and of the module ready with nothing drawn`);
for (const page of measured) {
  const shown = median(page.shown);
  const ratio = page === baseline ? '' : ` (${(shown / base).toFixed(2)}x the baseline)`;
  console.log(`${page.name}: ${shown.toFixed(1)} ms${ratio}; ready ${median(page.ready).toFixed(1)} ms`);
}
