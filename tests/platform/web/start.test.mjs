// How the page starts its program in the engine under test (browser.mjs): at
// once, from one compiled module for every run, and saying so when it cannot.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, pageUrl } from './browser.mjs';
import { enterEach, settled, type } from './page_driver.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

// Counts, from before the page's own scripts run, the modules compiled and
// instantiated by any of WebAssembly's ways, and notes whether the program
// was waiting at the load event.
function countWebAssembly() {
  const counts = { compiled: 0, instances: 0 };
  window.counts = counts;
  const isModule = (value) => value instanceof WebAssembly.Module;
  const count = (name, onCall) => {
    WebAssembly[name] = new Proxy(WebAssembly[name], {
      construct(target, args) {
        onCall(args);
        return Reflect.construct(target, args);
      },
      apply(target, self, args) {
        onCall(args);
        return Reflect.apply(target, self, args);
      },
    });
  };
  count('Module', () => { counts.compiled += 1; });
  count('compile', () => { counts.compiled += 1; });
  count('compileStreaming', () => { counts.compiled += 1; });
  count('instantiateStreaming', () => { counts.compiled += 1; counts.instances += 1; });
  count('Instance', () => { counts.instances += 1; });
  count('instantiate', ([source]) => {
    if (!isModule(source)) counts.compiled += 1;
    counts.instances += 1;
  });
  window.addEventListener('load', () => {
    counts.waitingAtLoad = window.korveld?.waiting() === true;
  });
}

async function quitAndRunAgain(page) {
  await type(page, ...enterEach('1', '4'));
  assert.deepEqual(await page.evaluate(() => window.korveld.ended()), { status: 0 });
  await page.evaluate(() => [...document.querySelectorAll('button')]
    .find((button) => button.textContent.trim() === 'Run again').click());
  await settled(page);
}

test('the program waits at its first prompt by the load event, and every run is an instance of one compiled module',
  async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(countWebAssembly);
    await page.goto(pageUrl);
    await settled(page);
    assert.equal(await page.evaluate(() => window.counts.waitingAtLoad), true);
    await quitAndRunAgain(page);
    await quitAndRunAgain(page);
    assert.deepEqual((await page.evaluate(() => window.korveld.cursor())), { row: 4, column: 15, visible: true });
    const { compiled, instances } = await page.evaluate(() => window.counts);
    assert.deepEqual({ compiled, instances }, { compiled: 1, instances: 3 });
    await page.close();
  });

test('a browser without WebAssembly is told below the screen that korveld could not start', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    delete window.WebAssembly;
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.innerText.includes('korveld could not start'));
  assert.deepEqual(errors, []);
  await page.close();
});
