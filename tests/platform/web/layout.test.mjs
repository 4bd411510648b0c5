// The page's layout in the engine under test (browser.mjs) at the sizes of
// a phone, a laptop and a large screen: the grid in its 720:400 shape as
// large as the window lets it be, never too small to read, and in sight
// where the cursor is.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { lacks, launch, pageUrl, tooNarrow } from './browser.mjs';
import { cellsDrawn, enterEach, open, paste, settled, shown, type } from './page_driver.mjs';
import { startMachine } from './trace.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

const phone = { isMobile: true, hasTouch: true };
const upright = { width: 390, height: 844, ...phone };

// The boxes that matter, in the window's coordinates, and how far the page
// and the grid's own view scroll; read in an animation frame, after the draw
// that the program's last wait asked for, once the text below the grid has
// followed it.
async function layout(page) {
  await shown(page);
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const view = document.getElementById('view');
    resolve({
      frame: box('frame'),
      screen: box('screen'),
      about: box('about'),
      cursor: box('cursor'),
      again: box('again'),
      // What the page scrolls over, and the window less its scroll bar.
      page: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      room: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
      view: { scrollLeft: view.scrollLeft, scrollWidth: view.scrollWidth, width: view.clientWidth },
    });
  })));
}

const within = (box, viewport) => box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height;

describe('a window large enough for the whole grid', () => {
  const windows = [
    { width: 844, height: 390, ...phone },
    { width: 1366, height: 768 },
    { width: 1920, height: 1080 },
    { width: 3840, height: 2160 },
  ];
  for (const viewport of windows) {
    test(`${viewport.width}x${viewport.height}: the grid fills it with the line about the page in sight`, async () => {
      const page = await open(browser, viewport);
      const seen = await layout(page);
      assert.ok(Math.abs(seen.screen.width / seen.screen.height - 1.8) < 0.01, JSON.stringify(seen.screen));
      assert.ok(within(seen.frame, viewport), JSON.stringify(seen.frame));
      assert.ok(within(seen.about, viewport), JSON.stringify(seen.about));
      assert.ok(seen.page.width <= seen.room.width && seen.page.height <= seen.room.height,
        `the page does not scroll: ${JSON.stringify(seen.page)} in ${JSON.stringify(seen.room)}`);
      const room = Math.min(viewport.width - seen.frame.width, viewport.height - seen.frame.height);
      assert.ok(room < 100, `${room} px to spare`);
      await page.close();
    });
  }

  test('at the end the output and Run again are in sight below the grid', async () => {
    const viewport = { width: 1366, height: 768 };
    const page = await open(browser, viewport);
    await type(page, ...enterEach('1', '1', '4E38'));
    await page.waitForSelector('#again', { visible: true });
    const seen = await layout(page);
    const output = await page.$eval('#output', (element) => element.getBoundingClientRect().toJSON());
    assert.ok(within(output, viewport) && output.top >= seen.frame.bottom, JSON.stringify(output));
    assert.ok(within(seen.again, viewport), JSON.stringify(seen.again));
    await page.close();
  });

  // A window taller than the grid's shape, so that its width sets the
  // grid's: the open help makes the page taller than the window, and the
  // scroll bar that then shows takes room from the page, not from the grid.
  test('with a desktop\'s scroll bars, the open help scrolls the page down, never across', async () => {
    const desktop = await launch({ scrollBars: true });
    try {
      const page = await open(desktop, { width: 1000, height: 1000 });
      const before = await layout(page);
      await page.click('#help-toggle');
      const seen = await layout(page);
      assert.ok(seen.page.height > seen.room.height, `the help makes the page scroll: ${JSON.stringify(seen.page)}`);
      assert.ok(seen.page.width <= seen.room.width, `${JSON.stringify(seen.page)} in ${JSON.stringify(seen.room)}`);
      assert.ok(seen.frame.right <= seen.room.width, JSON.stringify(seen.frame));
      assert.deepEqual(seen.frame, before.frame, 'the grid neither moves nor changes its size');
    } finally {
      await desktop.close();
    }
  });
});

// With a desktop's scroll bars, which take room from the window, and at
// sizes whose width limits the grid, so that a width worked out with the
// bar counted in would be too wide for the view.
describe('the cursor in its cell', () => {
  let desktop;
  before(async () => {
    desktop = await launch({ scrollBars: true });
  });
  after(() => desktop.close());

  // How far the cursor's box lies from its cell's bottom edge, in pixels.
  const offCell = (page) => page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const cursor = document.getElementById('cursor').getBoundingClientRect();
    const { rows, columns } = window.korveld.geometry;
    const { row, column } = window.korveld.cursor();
    const [wide, high] = [screen.width / columns, screen.height / rows];
    return Math.max(Math.abs(cursor.left - (screen.left + column * wide)), Math.abs(cursor.width - wide),
      Math.abs(cursor.bottom - (screen.top + (row + 1) * high)));
  });

  for (const viewport of [{ width: 960, height: 620 }, { width: 1280, height: 800 }, { width: 1920, height: 1200 }]) {
    test(`${viewport.width}x${viewport.height}: the cursor lies in its cell at every column, and nothing scrolls sideways`,
      async () => {
        const page = await open(desktop, viewport);
        const seen = await layout(page);
        assert.ok(seen.page.width <= seen.room.width, `${JSON.stringify(seen.page)} in ${JSON.stringify(seen.room)}`);
        assert.ok(seen.view.scrollWidth <= seen.view.width, JSON.stringify(seen.view));
        assert.ok(seen.frame.right <= seen.room.width, JSON.stringify(seen.frame));
        const away = [];
        // From column 15 of the prompt's row to column 15 of the next.
        for (let key = 0; key <= 80; key += 1) {
          await layout(page);
          const off = await offCell(page);
          if (off > 0.5) away.push(`${JSON.stringify(await page.evaluate(() => window.korveld.cursor()))} ${off} px`);
          await type(page, '7');
        }
        assert.deepEqual(away, []);
        await page.close();
      });
  }

  test('made narrower and wider again, the window\'s grid follows it and still fits its view', async () => {
    const page = await open(desktop, { width: 1280, height: 800 });
    const before = await layout(page);
    for (const viewport of [{ width: 900, height: 800 }, { width: 1280, height: 800 }]) {
      await page.setViewport(viewport);
      const seen = await layout(page);
      assert.ok(seen.view.scrollWidth <= seen.view.width && seen.page.width <= seen.room.width,
        `${viewport.width}: ${JSON.stringify(seen.view)}, ${JSON.stringify(seen.page)} in ${JSON.stringify(seen.room)}`);
      assert.ok(seen.room.width - seen.frame.width < 40, `${viewport.width}: ${JSON.stringify(seen.frame)}`);
    }
    assert.deepEqual((await layout(page)).frame, before.frame);
    await page.close();
  });
});

describe('a phone held upright', { skip: lacks('narrowWindow') }, () => {
  test('the grid keeps letters large enough to read and scrolls sideways, the page does not', async () => {
    const page = await open(browser, upright);
    const seen = await layout(page);
    assert.ok(seen.screen.width >= 7 * 80, `${seen.screen.width} px for 80 columns`);
    assert.ok(Math.abs(seen.screen.width / seen.screen.height - 1.8) < 0.01, JSON.stringify(seen.screen));
    assert.ok(seen.page.width <= seen.room.width, `${JSON.stringify(seen.page)} in ${JSON.stringify(seen.room)}`);
    assert.ok(seen.view.scrollWidth > seen.view.width);
    assert.ok(within(seen.about, upright), JSON.stringify(seen.about));
    await page.close();
  });

  test('the grid scrolls to the cursor as keys and text input echo, and back for a new line', { skip: lacks('devTools') },
    async () => {
    const page = await open(browser, upright);
    await type(page, ...'7'.repeat(50));
    assert.ok(within((await layout(page)).cursor, upright), 'after key events');
    const session = await page.createCDPSession();
    for (const text of ['8', '9']) await session.send('Input.insertText', { text });
    await settled(page);
    const typed = await layout(page);
    assert.ok(within(typed.cursor, upright), `after text input: ${JSON.stringify(typed.cursor)}`);
    await type(page, 'Enter');
    assert.equal((await layout(page)).view.scrollLeft, 0);
    await page.close();
  });

  // A pinch enlarges the page without a new layout or pixel ratio: the
  // canvas is drawn again with as many pixels as it is shown with.
  test('after a pinch the canvas has the pixels it is shown with, as sharp as the text', { skip: lacks('devTools') },
    async () => {
    const page = await open(browser, upright);
    await shown(page);
    const width = () => page.evaluate(() => document.getElementById('cells').width);
    assert.equal(await width(), 560);
    const session = await page.createCDPSession();
    await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2.5 });
    await page.waitForFunction(() => document.getElementById('cells').width === 1400);
    // "ENTER" at the prompt, drawn at the new size.
    assert.ok((await cellsDrawn(page)).slice(4 * 80, 4 * 80 + 5).every(({ ink }) => ink !== null));
    await page.close();
  });

  test('a tap on the screen asks for the keyboard', { skip: lacks('touch') }, async () => {
    const page = await open(browser, upright);
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#screen');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    await page.close();
  });
});

// The line about the page wraps at most of these widths (960x620 is the
// picture in the README), and Copy screen,
// taller than the line for a finger, stands in it: its box must keep off
// the text of the line above and below, descenders included, with a
// little room, so that it does not look like the words' underline.
describe('the line about the page', () => {
  const windows = [upright, { width: 844, height: 390, ...phone }, { width: 960, height: 620 }, { width: 1000, height: 1000 },
    { width: 1280, height: 800 }, { width: 1366, height: 768 }, { width: 1920, height: 1080 }, { width: 3840, height: 2160 }];
  const clearance = 2;
  for (const viewport of windows) {
    test(`${viewport.width}x${viewport.height}: Copy screen crosses none of its text`, { skip: tooNarrow(viewport) }, async () => {
      const page = await open(browser, viewport);
      await shown(page);
      const { button, crossed } = await page.evaluate((room) => {
        const copy = document.getElementById('copy');
        const button = copy.getBoundingClientRect().toJSON();
        const walker = document.createTreeWalker(document.getElementById('about'), NodeFilter.SHOW_TEXT);
        const crossed = [];
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          if (copy.contains(node) || !node.textContent.trim()) continue;
          const range = document.createRange();
          range.selectNodeContents(node);
          for (const line of range.getClientRects()) {
            const apart = line.right <= button.left || line.left >= button.right
              || line.bottom + room <= button.top || line.top >= button.bottom + room;
            if (!apart && line.width > 0) crossed.push({ text: node.textContent.trim().slice(0, 30), line: line.toJSON() });
          }
        }
        return { button, crossed };
      }, clearance);
      assert.deepEqual(crossed, [], `Copy screen at ${JSON.stringify(button)}`);
      await page.close();
    });
  }
});

describe('the glyphs', () => {
  // The characters of the rows' text that stand elsewhere than in their own
  // column, the cells whose ink the canvas draws where it has no glyph or
  // leaves out where it has one, and how many glyphs were measured (blanks
  // are not).
  async function misplaced(page) {
    await shown(page);
    const ink = (await cellsDrawn(page, [0, 0, 0])).map((cell) => cell.ink !== null);
    return page.evaluate((inked) => {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const { columns } = window.korveld.geometry;
      const cell = screen.width / columns;
      const wrong = [];
      let measured = 0;
      document.querySelectorAll('#text > div').forEach((row, rowIndex) => {
        // The row's glyphs, then the blanks that end it.
        const text = row.firstChild;
        for (let column = 0; column < row.textContent.length; column += 1) {
          const glyph = row.textContent[column];
          const blank = /\s/.test(glyph);
          if (inked[rowIndex * columns + column] === blank) {
            wrong.push(`row ${rowIndex} column ${column} ${glyph} ${blank ? 'inked' : 'not inked'}`);
          }
          if (blank) continue;
          const range = document.createRange();
          range.setStart(text, column);
          range.setEnd(text, column + 1);
          const box = range.getBoundingClientRect();
          const under = Math.floor(((box.left + box.right) / 2 - screen.left) / cell);
          measured += 1;
          if (under !== column) wrong.push(`row ${rowIndex} column ${column} ${glyph} at ${under}`);
        }
      });
      return { wrong, measured };
    }, ink);
  }

  // What older browsers lack: Safari a canvas's box in device pixels,
  // Firefox before 116 a font's own ascent and descent.
  const lacking = {
    'the device-pixel box cannot be observed': () => {
      const observe = ResizeObserver.prototype.observe;
      ResizeObserver.prototype.observe = function observeKnownBoxes(target, options) {
        if (options?.box === 'device-pixel-content-box') throw new TypeError('unknown box');
        return observe.call(this, target, options);
      };
    },
    'the font\'s ascent is not measured': () => {
      const measure = CanvasRenderingContext2D.prototype.measureText;
      CanvasRenderingContext2D.prototype.measureText = function measureGlyphsAlone(text) {
        const { actualBoundingBoxAscent, actualBoundingBoxDescent, width } = measure.call(this, text);
        return { actualBoundingBoxAscent, actualBoundingBoxDescent, width };
      };
    },
  };
  for (const [name, lack] of Object.entries(lacking)) {
    test(`where ${name}, the canvas still draws every glyph in its cell`, async () => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(lack);
      await page.setViewport({ width: 1366, height: 768 });
      await page.goto(pageUrl);
      await settled(page);
      const { wrong, measured } = await misplaced(page);
      assert.deepEqual(wrong, []);
      assert.ok(measured > 50);
      await page.close();
    });
  }

  for (const viewport of [{ width: 390, height: 844 }, { width: 1366, height: 768 }, { width: 3840, height: 2160 }]) {
    test(`${viewport.width}x${viewport.height}: every glyph of the code page stands in its own cell`, { skip: tooNarrow(viewport) }, async () => {
      const { glyphs } = await startMachine();
      const page = await open(browser, viewport);
      // Two entries, each short of the line editor's limit and wrapping.
      for (const [first, end] of [[33, 127], [127, 255]]) {
        await paste(page, glyphs.slice(first, end).join(''));
        await settled(page);
        const { wrong, measured } = await misplaced(page);
        assert.deepEqual(wrong, []);
        assert.ok(measured >= end - first, `${measured} measured`);
        await type(page, 'Enter');
      }
      await page.close();
    });
  }
});
