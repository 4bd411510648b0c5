// Measures the web page as a person meets it, in the engine that
// KORVELD_BROWSER names (tests/platform/web/browser.mjs: chromium, the default,
// firefox or webkit), each figure beside a baseline page measured in the
// same run and the same engine:
// - the start: navigation to the first prompt, against a page of the same
//   size that decodes base64 text of the same length and instantiates an
//   empty module; and Run again, against the first load;
// - key to next paint (Event Timing) at full speed and with the CPU
//   throttled, and the main thread's work per key, against a page that only
//   echoes keys;
// - the renderer and GPU processes' CPU while the cursor blinks, against a
//   canvas that redraws one cell at each blink, each time its cursor goes off
//   or on, and after some seconds without a key, against an empty page.
// The page is read through window.korveld and keys go to its focus through
// CDP, so the figures do not depend on how the page draws its grid.
// Firefox and WebKit give no CDP: there the start is measured as in
// Chromium, keys go through their drivers, key to next paint is from the
// key's event to the frame after the one that drew it (WebKit has no Event
// Timing; Firefox is measured alike, to compare with its own baseline), and
// the throttled rates, main-thread work and the idle cost are left out, as
// neither driver gives a CPU throttle, a trace or processes' CPU time.
// Needs scripts/web and `npm ci --prefix tests/platform/web` first:
//   node bench/web/page_bench.mjs [LOADS] [KEYS] [ROUNDS]    # defaults 15 40 5
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { blinkPhase } from '../../src/platform/web/web_blink_phase.js';
import { engine, launch, pageUrl } from '../../tests/platform/web/browser.mjs';
import { benchArguments, isCount, median, openPage, startBaseline } from './page_watch.mjs';

const counts = benchArguments('usage: node bench/web/page_bench.mjs [LOADS] [KEYS] [ROUNDS]    # defaults 15 40 5\n'
  + 'KORVELD_BROWSER=chromium|firefox|webkit picks the engine, KORVELD_PAGE another build of the page.',
  (given) => given.length <= 3 && given.every(isCount)).map(Number);
const [loads = 15, keysPerRate = 40, rounds = 5] = counts;
const throttlingRates = [1, 4, 6];
const idleSeconds = 5;
// The page stops blinking 10 s after the last key: measured from a second
// later.
const stillAfterSeconds = 11;

const here = (name) => new URL(name, import.meta.url);
// The canvas baseline's cursor turns off or on as often as the page's; the
// canvas is measured redrawing half as often as well, for the cost of a
// change apart from the number of changes.
const canvasAtRate = (phase) => `${here('blink.html').href}?every=${phase}`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const keyEvents = {
  1: { key: '1', code: 'Digit1', text: '1', windowsVirtualKeyCode: 49 },
  4: { key: '4', code: 'Digit4', text: '4', windowsVirtualKeyCode: 52 },
  Enter: { key: 'Enter', code: 'Enter', text: '\r', windowsVirtualKeyCode: 13 },
  Backspace: { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 },
};
const quitKeys = ['1', 'Enter', '4', 'Enter'];

async function press(session, name, page = null) {
  if (session === null) {
    await page.keyboard.press(name);
    return;
  }
  const { text, ...key } = keyEvents[name];
  await session.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, ...key });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
}

async function typeAndWait(page, session, name) {
  await press(session, name);
  await page.evaluate(() => window.bench.frameAfter(window.bench.settled));
}

// What the main thread does for a key: handling it and then drawing,
// laying out and painting what it changed. Nested events count once.
const workEvents = new Set(['EventDispatch', 'RunMicrotasks', 'FireAnimationFrame', 'TimerFire', 'UpdateLayoutTree',
  'Layout', 'PrePaint', 'Paint', 'Layerize', 'UpdateLayer', 'UpdateLayerTree', 'CompositeLayers', 'Commit',
  'IntersectionObserverController::computeIntersections', 'ResizeObserverController::DeliverObservations']);
const traceCategories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing'];

// The main thread's busy time between two of the page's marks, in ms.
function busyBetween(events, thread, from, to) {
  const at = (name) => events.find((event) => event.name === name && event.pid === thread.pid).ts;
  const [start, end] = [at(from), at(to)];
  const spans = events
    .filter((event) => event.ph === 'X' && event.pid === thread.pid && event.tid === thread.tid && workEvents.has(event.name)
      && event.ts >= start && event.ts < end)
    .map((event) => [event.ts, Math.min(end, event.ts + event.dur)])
    .sort((a, b) => a[0] - b[0]);
  let busy = 0;
  let reached = start;
  for (const [spanStart, spanEnd] of spans) {
    busy += Math.max(0, spanEnd - Math.max(spanStart, reached));
    reached = Math.max(reached, spanEnd);
  }
  return busy / 1000;
}

// The page's main thread: where its key events were dispatched.
function mainThread(events) {
  const counts = new Map();
  for (const event of events) {
    if (event.name !== 'EventDispatch' || event.args?.data?.type !== 'keydown') continue;
    const key = `${event.pid}:${event.tid}`;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const [pid, tid] = [...counts].sort((a, b) => b[1] - a[1])[0][0].split(':').map(Number);
  return { pid, tid };
}

// Navigation to the first prompt, and Run again after a run that quit.
async function start(browser, baselineUrl) {
  const first = [];
  const again = [];
  const baseline = [];
  const ready = [];
  const baselineReady = [];
  for (let load = 0; load < loads; load += 1) {
    const base = await openPage(browser, baselineUrl, 'baseline');
    baseline.push(base.shown);
    baselineReady.push(base.ready);
    await base.page.close();

    const { page, session, shown, ready: started } = await openPage(browser, pageUrl, 'korveld');
    first.push(shown);
    ready.push(started);
    for (const key of quitKeys) await press(session, key, page);
    await page.waitForFunction(() => window.korveld.ended() !== null
      && [...document.querySelectorAll('button')].some((button) => button.textContent.trim() === 'Run again'
        && button.offsetParent !== null));
    again.push(await page.evaluate(() => {
      const button = [...document.querySelectorAll('button')].find((found) => found.textContent.trim() === 'Run again');
      const clicked = performance.now();
      button.click();
      return window.bench.frameAfter(window.bench.settled).then((shownAgain) => shownAgain - clicked);
    }));
    await page.close();
  }
  return { first: median(first), again: median(again), baseline: median(baseline), ready: median(ready),
    baselineReady: median(baselineReady) };
}

// Key to next paint: the longest Event Timing entry of each key's
// interaction; a key whose entries all stayed under the threshold counts as
// the threshold. Main-thread work: busy time over the keys, less the busy
// time over as long a wait after them, from a trace.
async function keyToPaint(browser, url, kind, rate) {
  const { page, session } = await openPage(browser, url, kind);
  await session.send('Emulation.setCPUThrottlingRate', { rate });
  await page.evaluate(() => {
    window.bench.events = [];
  });
  await page.tracing.start({ categories: traceCategories });
  const mark = (name) => page.evaluate((markName) => performance.mark(markName), name);
  await mark('keys');
  const began = Date.now();
  for (let index = 0; index < keysPerRate; index += 1) {
    // Keys fall at any point of a frame, as a person's do.
    await sleep(20 + Math.random() * 17);
    await typeAndWait(page, session, index % 2 === 0 ? '1' : 'Backspace');
  }
  await mark('wait');
  await sleep(Date.now() - began);
  await mark('waited');
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
  await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const events = await page.evaluate(() => window.bench.events);
  await page.close();

  const thread = mainThread(trace);
  const work = busyBetween(trace, thread, 'keys', 'wait') - busyBetween(trace, thread, 'wait', 'waited');
  const longest = new Map();
  for (const { id, duration } of events) longest.set(id, Math.max(longest.get(id) ?? 0, duration));
  const under = Math.max(0, keysPerRate - longest.size);
  return { paint: median([...longest.values(), ...Array(under).fill(16)]), under, work: Math.max(0, work) / keysPerRate };
}

// Key to next paint where the engine gives no Event Timing: from the key's
// event to the frame after the one that drew its echo, the median of the keys.
async function keyToFrame(browser, url, kind) {
  const { page } = await openPage(browser, url, kind);
  const durations = [];
  for (let index = 0; index < keysPerRate; index += 1) {
    await sleep(20 + Math.random() * 17);
    await page.keyboard.press(index % 2 === 0 ? '1' : 'Backspace');
    durations.push(await page.evaluate(() => window.bench.frameAfter(window.bench.settled)
      .then((frame) => frame - window.bench.keyAt)));
  }
  await page.close();
  return median(durations);
}

// The CPU time of Chromium's renderer and GPU processes, in ms a second:
// only the page measured is open besides the browser's first blank tab.
// Counted process by process, over those alive at both ends, so that the
// renderer of a page closed just before, which may still be ending, adds
// nothing and takes nothing away.
async function processCpu(browserSession, seconds) {
  const times = async () => new Map((await browserSession.send('SystemInfo.getProcessInfo')).processInfo
    .filter(({ type }) => type === 'renderer' || type === 'gpu')
    .map(({ id, cpuTime }) => [id, cpuTime]));
  const before = await times();
  await sleep(seconds * 1000);
  let spent = 0;
  for (const [id, cpuTime] of await times()) {
    if (before.has(id)) spent += cpuTime - before.get(id);
  }
  return spent * 1000 / seconds;
}

async function idle(browser, browserSession) {
  const samples = { empty: [], canvas: [], canvasHalfRate: [], blinking: [], still: [] };
  const pages = [['empty', here('empty.html').href], ['canvas', canvasAtRate(blinkPhase)],
    ['canvasHalfRate', canvasAtRate(2 * blinkPhase)]];
  for (let round = 0; round < rounds; round += 1) {
    for (const [name, url] of pages) {
      const { page } = await openPage(browser, url);
      samples[name].push(await processCpu(browserSession, idleSeconds));
      await page.close();
    }
    const { page, session } = await openPage(browser, pageUrl, 'korveld');
    await typeAndWait(page, session, '1');
    const keyed = Date.now();
    samples.blinking.push(await processCpu(browserSession, idleSeconds));
    await sleep(stillAfterSeconds * 1000 - (Date.now() - keyed));
    samples.still.push(await processCpu(browserSession, idleSeconds));
    await page.close();
  }
  return Object.fromEntries(Object.entries(samples).map(([name, values]) => [name, median(values)]));
}

const ms = (value) => `${value.toFixed(1)} ms`;
const perSecond = (value) => `${value.toFixed(1)} ms/s`;

function table(lines) {
  const header = ['measure', 'korveld', 'baseline', 'goal', 'result'];
  const rows = lines.map(({ measure, value, base, goal, pass }) =>
    [measure, value, base, goal, pass === undefined ? '' : pass ? 'pass' : 'FAIL']);
  const widths = header.map((_, column) => Math.max(...[header, ...rows].map((row) => row[column].length)));
  const line = (row) => `| ${row.map((cell, column) => cell.padEnd(widths[column])).join(' | ')} |`;
  return [line(header), line(widths.map((width) => '-'.repeat(width))), ...rows.map(line)].join('\n');
}

// Chromium's figures of keys, at each CPU throttle, and of the idle page.
async function chromiumKeysAndIdle(browser) {
  const lines = [];
  const paintGoals = { 1: 1.25, 4: 1.5 };
  for (const rate of throttlingRates) {
    const korveld = await keyToPaint(browser, pageUrl, 'korveld', rate);
    const echo = await keyToPaint(browser, here('echo.html').href, 'plain', rate);
    const goal = paintGoals[rate];
    const paint = ({ paint: value, under }) => `${ms(value)}${under > 0 ? ` (${under} under 16)` : ''}`;
    lines.push({ measure: `key to next paint, CPU /${rate} (${keysPerRate} keys)`, value: paint(korveld),
      base: paint(echo), goal: goal ? `within ${goal}x` : '', pass: goal ? korveld.paint <= goal * echo.paint : undefined });
    lines.push({ measure: `main-thread work per key, CPU /${rate}`, value: ms(korveld.work), base: ms(echo.work),
      goal: rate === 1 ? 'under 5 ms' : '', pass: rate === 1 ? korveld.work < 5 : undefined });
  }

  const browserSession = await browser.target().createCDPSession();
  const cpu = await idle(browser, browserSession);
  lines.push({ measure: `blinking, renderer + GPU (${idleSeconds} s)`, value: perSecond(cpu.blinking),
    base: `canvas ${perSecond(cpu.canvas)}`, goal: 'within 1.25x', pass: cpu.blinking <= 1.25 * cpu.canvas });
  lines.push({ measure: 'the same, beside a canvas at half the rate', value: perSecond(cpu.blinking),
    base: `canvas ${perSecond(cpu.canvasHalfRate)}`, goal: '', pass: undefined });
  lines.push({ measure: `${stillAfterSeconds} s after a key, renderer + GPU`, value: perSecond(cpu.still),
    base: `empty ${perSecond(cpu.empty)}`, goal: 'within 5 ms/s', pass: cpu.still <= cpu.empty + 5 });
  return lines;
}

const directory = mkdtempSync(join(tmpdir(), 'korveld-bench-'));
const browser = await launch();
try {
  const page = readFileSync(fileURLToPath(pageUrl));
  console.log(`${engine}; page: ${page.length} bytes, ${gzipSync(page, { level: 9 }).length} gzipped (-9)`);
  const lines = [];

  const started = await start(browser, startBaseline(directory, pageUrl));
  lines.push({ measure: `first prompt (${loads} loads)`, value: ms(started.first), base: ms(started.baseline),
    goal: 'within 1.5x', pass: started.first <= 1.5 * started.baseline });
  lines.push({ measure: 'of which: module ready, nothing drawn', value: ms(started.ready), base: ms(started.baselineReady),
    goal: '', pass: undefined });
  lines.push({ measure: 'Run again to its first prompt', value: ms(started.again), base: `first ${ms(started.first)}`,
    goal: 'within 0.5x', pass: started.again <= 0.5 * started.first });

  if (engine === 'chromium') {
    lines.push(...await chromiumKeysAndIdle(browser));
  } else {
    const korveld = await keyToFrame(browser, pageUrl, 'korveld');
    const echo = await keyToFrame(browser, here('echo.html').href, 'plain');
    lines.push({ measure: `key to the frame after its echo (${keysPerRate} keys)`, value: ms(korveld), base: ms(echo),
      goal: 'within 1.25x', pass: korveld <= 1.25 * echo });
  }
  console.log(table(lines));
} finally {
  await browser.close();
  rmSync(directory, { recursive: true, force: true });
}
