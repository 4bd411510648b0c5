// Takes docs/korveld-web.png: the page at an L pad's result, the cursor in
// the shown half of its blink.
//   node tests/web/screenshot.mjs
import { fileURLToPath } from 'node:url';
import { launch, pageUrl } from './chromium.mjs';

const output = fileURLToPath(new URL('../../docs/korveld-web.png', import.meta.url));
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 620 });
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.korveld?.waiting());
  for (const entry of ['1', '1', '8', '1']) {
    await page.keyboard.type(entry);
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => window.korveld.waiting()
    && getComputedStyle(document.getElementById('cursor')).opacity === '1');
  await page.screenshot({ path: output });
} finally {
  await browser.close();
}
