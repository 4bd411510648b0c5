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

export const enterEach = (...entries) => entries.flatMap((entry) => [...entry, 'Enter']);

// The screen's rows as text, trailing blanks dropped.
export async function rows(page) {
  const cells = await page.evaluate(() => window.korveld.cells());
  return Array.from({ length: 25 }, (_, row) =>
    String.fromCharCode(...cells.slice(row * 80, row * 80 + 80).map((cell) => cell & 255)).trimEnd());
}
