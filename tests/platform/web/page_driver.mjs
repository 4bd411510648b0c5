// Driving the page in the engine under test (browser.mjs) for its tests:
// opening it, typing real key events at it and reading its screen back
// through window.korveld.
import { pageUrl } from './page_url.mjs';

// Until the program waits with every key taken, or has ended.
export const settled = (page) =>
  page.waitForFunction(() => window.korveld?.waiting() || window.korveld?.ended());

// A new tab at the page, settled at the first prompt; page.errors gathers
// the page's uncaught errors.
export async function open(browser, viewport = null) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  if (viewport !== null) await page.setViewport(viewport);
  await page.goto(pageUrl);
  await settled(page);
  return page;
}

// Each key a character to type or the name of a key to press.
export async function type(page, ...keys) {
  for (const key of keys) {
    if (key.length > 1) await page.keyboard.press(key);
    else await page.keyboard.type(key);
  }
  await settled(page);
}

// The text as the browser's paste gives it to the page, in the same task as
// a click on the element clickFirst chooses, if any. Firefox leaves a
// synthetic paste event's clipboardData empty, so the event is given the
// data as its own property, which the getter's would be.
export function paste(page, text, { clickFirst = null } = {}) {
  return page.evaluate((pasted, chosen) => {
    if (chosen !== null) document.querySelector(chosen).click();
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    if (event.clipboardData?.getData('text/plain') !== pasted) Object.defineProperty(event, 'clipboardData', { value: data });
    document.dispatchEvent(event);
  }, text, clickFirst);
}

// Keys as keydown events at the page, each a key's name or a
// KeyboardEvent's init, all in one task so that no frame comes between
// them; with eachOnWait, each once the program waits again or has ended.
export function dispatchKeys(page, keys, { eachOnWait = false } = {}) {
  return page.evaluate(async (sent, onWait) => {
    for (const init of sent) {
      const key = typeof init === 'string' ? { key: init } : init;
      document.dispatchEvent(new KeyboardEvent('keydown', { ...key, bubbles: true, cancelable: true }));
      for (let turn = 0; onWait && !window.korveld.waiting() && window.korveld.ended() === null; turn += 1) {
        if (turn === 1000) throw new Error(`no wait after ${key.key}`);
        await null;
      }
    }
  }, keys, eachOnWait);
}

export const enterEach = (...entries) => entries.flatMap((entry) => [...entry, 'Enter']);

// The screen's rows as text, each code as the character of that number,
// trailing blanks dropped.
export async function rows(page) {
  const { cells, geometry: { rows: count, columns } } = await page.evaluate(() =>
    ({ cells: window.korveld.cells(), geometry: window.korveld.geometry }));
  return Array.from({ length: count }, (_, row) => cells.slice(row * columns, (row + 1) * columns)
    .map((cell) => String.fromCharCode(cell & 255)).join('').trimEnd());
}

// Once the screen's rows and their text are as the program's last wait left
// them.
export const shown = (page) => page.evaluate(() => window.korveld.shown());

// What the canvas shows in each cell, row by row: its background, the pixel
// at its top left corner, which glyphs leave clear, and its ink, the pixel
// farthest from that background (null for a cell without ink), each
// [red, green, blue]. Measured against a background given, ink is whatever
// differs from it.
export const cellsDrawn = (page, background = null) => page.evaluate((given) => {
  const canvas = document.getElementById('cells');
  const { rows, columns } = window.korveld.geometry;
  const { width, height } = canvas;
  const { data } = canvas.getContext('2d').getImageData(0, 0, width, height);
  const pixel = (x, y) => Array.from(data.subarray(4 * (y * width + x), 4 * (y * width + x) + 3));
  const edge = (index, count, size) => Math.round((index * size) / count);
  return Array.from({ length: rows * columns }, (_, cell) => {
    const [row, column] = [Math.floor(cell / columns), cell % columns];
    const [left, right] = [edge(column, columns, width), edge(column + 1, columns, width)];
    const [top, bottom] = [edge(row, rows, height), edge(row + 1, rows, height)];
    const ground = given ?? pixel(left, top);
    let ink = null;
    let farthest = 0;
    for (let y = top; y < bottom; y += 1) {
      for (let x = left; x < right; x += 1) {
        const seen = pixel(x, y);
        const distance = seen.reduce((sum, value, channel) => sum + Math.abs(value - ground[channel]), 0);
        if (distance > farthest) [farthest, ink] = [distance, seen];
      }
    }
    return { background: pixel(left, top), ink };
  });
}, background);
