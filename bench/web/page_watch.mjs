// What the page benchmarks share: their arguments, a page opened with its
// start watched, and the start's baseline, a page of the same size as
// korveld's.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { decodeBase64 } from '../../src/platform/web/web_loader.js';
import { engine } from '../../tests/platform/web/browser.mjs';

const here = (name) => new URL(name, import.meta.url);
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export const isCount = (argument) => Number.isInteger(Number(argument)) && Number(argument) > 0;

// The benchmark's arguments, once valid says they are; --help prints the
// usage, and arguments that are not valid print it and end with status 2.
export function benchArguments(usage, valid) {
  const given = process.argv.slice(2);
  if (given[0] === '--help') {
    console.log(usage);
    process.exit(0);
  }
  if (!valid(given)) {
    console.error(usage);
    process.exit(2);
  }
  return given;
}

// Lives in every page from before its own scripts run: Event Timing's
// entries of each interaction, and a promise of the first frame after the
// one in which a condition held, so that what that frame drew is drawn.
// The page has started once korveld waits at its first prompt, the start
// baseline says it is ready, or any other page has been read.
function watchPage(kind) {
  const bench = { events: [] };
  window.bench = bench;
  bench.frameAfter = (condition) => new Promise((resolve) => {
    const check = () => requestAnimationFrame(() => {
      if (condition()) requestAnimationFrame(() => resolve(performance.now()));
      else check();
    });
    check();
  });
  // The program has taken every key and waits.
  bench.settled = () => kind !== 'korveld' || (window.korveld?.ended() === null && window.korveld.waiting());
  const started = {
    korveld: () => window.korveld !== undefined && bench.settled(),
    baseline: () => window.baselineReady === true,
    plain: () => document.readyState !== 'loading',
  }[kind];
  bench.started = bench.frameAfter(started);
  // When the page first offers its test interface (korveld's module is
  // instantiated and its first run starts) or the baseline says it is ready,
  // before either is drawn.
  for (const name of ['korveld', 'baselineReady']) {
    let value;
    Object.defineProperty(window, name, {
      get: () => value,
      set: (given) => {
        if (given && bench.ready === undefined) bench.ready = performance.now();
        value = given;
      },
    });
  }
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.interactionId > 0) bench.events.push({ id: entry.interactionId, duration: entry.duration });
    }
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
}

// Where a key's event came, for the engines measured without Event Timing.
function watchKeys() {
  document.addEventListener('keydown', (event) => {
    window.bench.keyAt = event.timeStamp;
  }, true);
}

export async function openPage(browser, url, kind = 'plain') {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchPage, kind);
  if (engine !== 'chromium') await page.evaluateOnNewDocument(watchKeys);
  const session = engine === 'chromium' ? await page.createCDPSession() : null;
  await page.goto(url);
  if (engine === 'chromium') await page.bringToFront();
  const shown = await page.evaluate(() => window.bench.started);
  const ready = await page.evaluate(() => window.bench.ready);
  return { page, session, shown, ready };
}

// A baseline for the start: the same size as the page, decoding the page's
// own base64 text.
export function startBaseline(directory, pageUrl) {
  const page = readFileSync(fileURLToPath(pageUrl), 'latin1');
  const bytes = page.match(/[A-Za-z0-9+/=]{10000,}/)[0];
  const filled = readFileSync(here('start.html'), 'latin1').replace('@BYTES@', bytes)
    .replace('@DECODE@', decodeBase64.toString());
  const padding = Math.max(0, page.length - filled.length);
  const file = join(directory, 'start.html');
  writeFileSync(file, filled.replace('@PADDING@', 'x'.repeat(padding)), 'latin1');
  return pathToFileURL(file).href;
}
