// Driving the page in Chromium for its tests: opening it, typing real key
// events at it and reading its screen back through window.korveld.
import { pageUrl } from './chromium.mjs';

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

// The text as the browser's paste gives it to the page.
export function paste(page, text) {
  return page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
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
