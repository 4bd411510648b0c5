// Measures the web page in headless Chromium: its size, the time from
// navigation to the first prompt on the grid, the time and frames from a key
// to its echo on the grid, and the work the page does while it waits for a
// key. Needs scripts/web and `npm ci --prefix tests/web` first:
//   node bench/web/page_bench.mjs [LOADS]
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launch, pageUrl } from '../../tests/web/chromium.mjs';

const loads = Number(process.argv[2] ?? 20);
const promptRow = 4;
const promptEnd = 15;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = (values) => Math.max(...values);
const ms = (value) => `${value.toFixed(1)} ms`;

function size() {
  const page = readFileSync(fileURLToPath(pageUrl));
  return { bytes: page.length, gzipped: gzipSync(page, { level: 9 }).length };
}

// Counts animation frames and notes when a cell of the grid changes; lives in
// the page from before its own scripts run.
function watchGrid() {
  window.bench = { frames: 0, changes: [], counting: true };
  const countFrames = () => {
    window.bench.frames += 1;
    if (window.bench.counting) requestAnimationFrame(countFrames);
  };
  requestAnimationFrame(countFrames);
  new MutationObserver((mutations) => {
    for (const mutation of mutations) {
      const span = mutation.target.nodeType === Node.TEXT_NODE ? mutation.target.parentNode : mutation.target;
      if (span.tagName !== 'SPAN') continue;
      const index = Array.prototype.indexOf.call(span.parentNode.children, span) - 2;
      window.bench.changes.push({ index, text: span.textContent, time: performance.now(), frame: window.bench.frames });
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
  document.addEventListener('keydown', (event) => {
    window.bench.key = { time: event.timeStamp, frame: window.bench.frames };
  }, { capture: true });
}

async function firstPrompt(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchGrid);
  await page.goto(pageUrl);
  const index = promptRow * 80 + promptEnd - 1;
  await page.waitForFunction((cell) => window.bench.changes.some((change) => change.index === cell), {}, index);
  const shown = await page.evaluate((cell) => window.bench.changes.find((change) => change.index === cell).time, index);
  return { page, shown };
}

async function echo(page, key, column) {
  const index = promptRow * 80 + column;
  await page.evaluate(() => {
    window.bench.changes = [];
  });
  await page.keyboard.type(key);
  await page.waitForFunction((cell) => window.bench.changes.some((change) => change.index === cell), {}, index);
  return page.evaluate((cell) => {
    const change = window.bench.changes.find((seen) => seen.index === cell);
    return { latency: change.time - window.bench.key.time, frames: change.frame - window.bench.key.frame };
  }, index);
}

// What the page's tab does over some seconds, by Chromium's own counts.
async function overSeconds(page, seconds) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map(
    ({ name, value }) => [name, value]));
  const before = await metrics();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await metrics();
  const delta = (name) => after[name] - before[name];
  return {
    task: delta('TaskDuration') * 1000,
    script: delta('ScriptDuration') * 1000,
    layouts: delta('LayoutCount'),
    styles: delta('RecalcStyleCount'),
  };
}

const browser = await launch();
try {
  const { bytes, gzipped } = size();
  console.log(`page: ${bytes} bytes, ${gzipped} gzipped (-9)`);

  const shownTimes = [];
  const latencies = [];
  const frames = [];
  let lastPage = null;
  for (let load = 0; load < loads; load += 1) {
    const { page, shown } = await firstPrompt(browser);
    shownTimes.push(shown);
    for (let column = promptEnd; column < promptEnd + 5; column += 1) {
      const measured = await echo(page, String(column % 10), column);
      latencies.push(measured.latency);
      frames.push(measured.frames);
    }
    if (lastPage !== null) await lastPage.close();
    lastPage = page;
  }
  console.log(`navigation to first prompt on the grid (${loads} loads): median ${ms(median(shownTimes))}, worst ${ms(worst(shownTimes))}`);
  console.log(`key to echo on the grid (${latencies.length} keys): median ${ms(median(latencies))}, worst ${ms(worst(latencies))}; frames after the key's: ${[...new Set(frames)].sort().join(', ')}`);

  const seconds = 5;
  const report = (what, counts) => console.log(`${what}, ${seconds} s: main-thread tasks ${ms(counts.task)}, script ${ms(counts.script)}, ${counts.layouts} layouts, ${counts.styles} style recalculations`);
  await lastPage.evaluate(() => {
    window.bench.counting = false;
  });
  report('waiting for a key', await overSeconds(lastPage, seconds));
  const blank = await browser.newPage();
  report('an empty page, for comparison', await overSeconds(blank, seconds));
} finally {
  await browser.close();
}
