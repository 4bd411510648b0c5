// Takes docs/korveld-web.png: the page at an L pad's result, the cursor lit
// and still, as it stays once no key has come for a while.
//   node docs/tools/screenshot.mjs
import { fileURLToPath } from 'node:url';
import { launch } from '../../tests/platform/web/chromium.mjs';
import { pageUrl } from '../../tests/platform/web/page_url.mjs';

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
  await page.waitForFunction(() => window.korveld.waiting());
  await page.evaluate(() => window.korveld.shown());
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    document.getElementById('screen').classList.add('still');
    requestAnimationFrame(resolve);
  })));
  await page.screenshot({ path: output });
} finally {
  await browser.close();
}
