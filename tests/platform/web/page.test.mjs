// The page in the engine under test (browser.mjs), opened from a file:
// address and typed at with real key events and text input; the screen read
// back through window.korveld.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { lacks, launch, pageUrl } from './browser.mjs';
import { cellsDrawn, enterEach, open as openPage, paste, rows, settled, shown, type } from './page_driver.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

const open = () => openPage(browser);

async function cell(page, row, column) {
  const value = await page.evaluate((at) => window.korveld.cells()[at.row * window.korveld.geometry.columns + at.column],
    { row, column });
  return { code: value & 255, attribute: value >> 8 };
}

const state = (page) => page.evaluate(() => ({
  cursor: window.korveld.cursor(),
  output: window.korveld.output(),
  ended: window.korveld.ended(),
}));

async function withControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
  await settled(page);
}

describe('start and the main paths', () => {
  test('the page opens at the colour-scheme prompt, says what it is, and draws the screen', async () => {
    const page = await open();
    assert.deepEqual((await rows(page)).slice(0, 5),
      [' KORVELD', ' DESIGNED BY : A. N. DESIGNER', '(1)-BLACK + WHITE', '(2)-BLUE + BLACK', 'ENTER CHOICE...']);
    assert.deepEqual(await state(page), { cursor: { row: 4, column: 15, visible: true }, output: '', ended: null });
    assert.match(await page.title(), /korveld/);
    assert.match(await page.$eval('#about', (element) => element.textContent), /press Enter/);
    await shown(page);
    const drawn = await page.evaluate(() => {
      const { rows, columns } = window.korveld.geometry;
      const rowElements = document.querySelectorAll('#text > div');
      const screen = document.getElementById('screen').getBoundingClientRect();
      const cell = screen.width / columns;
      const cursor = document.getElementById('cursor').getBoundingClientRect();
      // The column under the middle of each character in row 4's text.
      const text = rowElements[4].firstChild;
      const columnsDrawn = Array.from(text.data, (_, index) => {
        const range = document.createRange();
        range.setStart(text, index);
        range.setEnd(text, index + 1);
        const box = range.getBoundingClientRect();
        return Math.floor(((box.left + box.right) / 2 - screen.left) / cell);
      });
      return {
        rows: rowElements.length,
        row: text.data,
        blanksAfter: rowElements[4].textContent.length - text.length,
        columnsDrawn: columnsDrawn.join(' '),
        cursorShown: !document.getElementById('cursor').hidden,
        cursorCell: [Math.round((cursor.left - screen.left) / cell), Math.floor((cursor.top - screen.top) / (screen.height / rows))],
        cursorWidth: Math.round(cursor.width / cell * 100) / 100,
      };
    });
    assert.deepEqual(drawn, { rows: 25, row: 'ENTER CHOICE...', blanksAfter: 65,
      columnsDrawn: Array.from({ length: 15 }, (_, column) => column).join(' '),
      cursorShown: true, cursorCell: [15, 4], cursorWidth: 1 });
    // The canvas: grey glyphs on black where the row has them, black alone
    // after them; letters are wide enough to show their colour whole, or
    // within a level of it where WebKit's smoothing leaves a thin ring short.
    const canvas = (await cellsDrawn(page)).slice(4 * 80, 5 * 80);
    const prompt = Array.from('ENTER CHOICE...');
    assert.deepEqual(canvas.slice(0, 15).map(({ ink }) => ink !== null), prompt.map((glyph) => glyph !== ' '));
    assert.ok(canvas.filter((_, column) => /[A-Z]/.test(prompt[column] ?? ''))
      .every(({ ink }) => ink.every((level) => Math.abs(level - 170) <= 1)), JSON.stringify(canvas.slice(0, 15)));
    assert.deepEqual(new Set(canvas.map(({ background }) => `${background}`)), new Set(['0,0,0']));
    assert.ok(canvas.slice(15).every(({ ink }) => ink === null));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('an L pad in white on black, from real key events', async () => {
    const page = await open();
    await type(page, ...enterEach('1', '1', '8', '1'));
    assert.deepEqual((await rows(page)).slice(0, 3),
      ['RESISTOR ONE :0.87000000476837', 'RESISTOR TWO :65.564002990723', '(1)-MAIN MENU (2)-QUIT :']);
    assert.deepEqual(await cell(page, 0, 0), { code: 'R'.charCodeAt(0), attribute: 15 });
    await shown(page);
    assert.deepEqual((await cellsDrawn(page))[0], { background: [0, 0, 0], ink: [255, 255, 255] });
    await page.close();
  });

  test('from a local static server the page runs as from a file and asks the server for itself alone', async () => {
    const asked = [];
    const server = createServer((request, response) => {
      asked.push(request.url);
      if (request.url !== '/korveld.html') {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(readFileSync(fileURLToPath(pageUrl)));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(`http://127.0.0.1:${server.address().port}/korveld.html`);
      await settled(page);
      await type(page, ...enterEach('2', '2', '8', '2'));
      assert.deepEqual((await rows(page)).slice(0, 2), ['RESISTOR ONE :0.68906402587891', 'RESISTOR TWO :46.095199584961']);
      await page.close();
      assert.deepEqual(errors, []);
      assert.deepEqual(asked, ['/korveld.html']);
    } finally {
      server.close();
    }
  });

  test('keys typed ahead in one paste are taken in order, a CR LF as one Enter', async () => {
    const page = await open();
    await paste(page, '2\r\n2\r\n8\n2\r');
    await settled(page);
    assert.deepEqual((await rows(page)).slice(0, 3),
      ['RESISTOR ONE :0.68906402587891', 'RESISTOR TWO :46.095199584961', '(1)-MAIN MENU (2)-QUIT :']);
    assert.deepEqual(await cell(page, 0, 0), { code: 'R'.charCodeAt(0), attribute: 1 });
    await page.close();
  });
});

describe('each end', () => {
  test('quit leaves the quit screen with the cursor shown, status 0, and Run again starts afresh', async () => {
    const page = await open();
    // The L design leaves its shunt factor behind, which a later L design
    // with no factor of its own would use.
    await type(page, ...enterEach('1', '1', '8', '2'));
    assert.equal((await rows(page))[1], 'RESISTOR TWO :42.439998626709');
    await type(page, ...enterEach('2'));
    const ended = await state(page);
    assert.deepEqual(ended.ended, { status: 0 });
    assert.equal(ended.cursor.visible, true);
    assert.ok((await rows(page)).includes(' THANK YOU'));
    await page.waitForSelector('#again', { visible: true });
    await type(page, '7');
    assert.ok((await rows(page)).includes(' THANK YOU'), 'keys after the end reach no program');

    await page.click('#again');
    await settled(page);
    assert.deepEqual(await state(page), { cursor: { row: 4, column: 15, visible: true }, output: '', ended: null });
    assert.equal((await rows(page))[0], ' KORVELD');
    await page.waitForSelector('#again', { hidden: true });
    await type(page, ...enterEach('3', '1', '8', '9'));
    assert.deepEqual((await rows(page)).slice(0, 2), ['RESISTOR ONE :72', 'RESISTOR TWO :0'], 'the shunt factor is +0 again');
    assert.equal((await cell(page, 0, 0)).attribute, 7, 'colour choice 3 keeps light grey');
    await page.close();
  });

  test('a zero sum of the resistors is run-time error 25 on the screen', async () => {
    const page = await open();
    await type(page, ...enterEach('1', '3', '100', '5', '-5'));
    const rowTexts = await rows(page);
    assert.equal(rowTexts[4], 'Run-time error #25 at address 0000:1373');
    assert.equal((await cell(page, 4, 0)).attribute, 7);
    assert.deepEqual(await state(page), { cursor: { row: 4, column: 39, visible: true }, output: '', ended: { status: 0 } });
    await page.close();
  });

  test('an entry beyond single precision is the floating-point error, shown below the screen', async () => {
    const page = await open();
    await type(page, ...enterEach('1', '1', '4E38'));
    assert.equal((await rows(page))[1], ' SPEAKER OHMS :4E38');
    assert.deepEqual(await state(page),
      { cursor: { row: 24, column: 89, visible: false }, output: ' Floating point error.\n', ended: { status: 0 } });
    await page.waitForFunction(() => document.getElementById('output').textContent === ' Floating point error.\n');
    await page.waitForSelector('#output', { visible: true });
    await page.waitForSelector('#cursor', { hidden: true });
    await page.close();
  });

  test('a Ctrl-C key at a prompt is ignored, one typed ahead ends the run before the next screen', async () => {
    const page = await open();
    await type(page, '1', '2');
    await withControl(page, 'KeyH');
    assert.deepEqual([(await cell(page, 4, 16)).code, (await state(page)).cursor.column], [32, 16], 'Ctrl-H is Backspace');
    await withControl(page, 'KeyC');
    assert.deepEqual(await state(page), { cursor: { row: 4, column: 16, visible: true }, output: '', ended: null });
    await type(page, 'Backspace');

    await paste(page, '1\r\x03');
    await settled(page);
    assert.deepEqual(await state(page), { cursor: { row: 0, column: 0, visible: true }, output: '', ended: { status: 0 } });
    assert.deepEqual((await rows(page)).filter((text) => text !== ''), [], 'the main menu is cleared but not drawn');
    await page.close();
  });
});

describe('the line editor in the page', () => {
  test('glyphs typed as text echo as their code page 437 codes; other characters and control glyphs are ignored',
    async () => {
      const page = await open();
      for (const character of ['é', '½', '░', '€', '☺', 'ß']) await page.keyboard.sendCharacter(character);
      await settled(page);
      const codes = [];
      for (let column = 15; column < 20; column += 1) codes.push((await cell(page, 4, column)).code);
      assert.deepEqual(codes, [130, 171, 176, 225, 32]);
      assert.equal((await state(page)).cursor.column, 19);
      await page.close();
    });

  test('a composed character reaches the program once, when it is committed', { skip: lacks('devTools') }, async () => {
    const page = await open();
    const session = await page.createCDPSession();
    await session.send('Input.imeSetComposition', { text: '´', selectionStart: 1, selectionEnd: 1 });
    assert.equal((await cell(page, 4, 15)).code, 32, 'nothing while composing');
    await session.send('Input.insertText', { text: 'é' });
    await settled(page);
    assert.deepEqual([(await cell(page, 4, 15)).code, (await cell(page, 4, 16)).code], [130, 32]);
    assert.deepEqual((await state(page)).cursor, { row: 4, column: 16, visible: true });
    await page.close();
  });

  test('undo and redo in the hidden text area type nothing again', { skip: lacks('devTools') }, async () => {
    const page = await open();
    const session = await page.createCDPSession();
    for (const text of ['5', '6']) {
      await session.send('Input.insertText', { text });
      await settled(page);
    }
    for (const key of ['KeyZ', 'KeyZ', 'KeyY', 'KeyY']) await withControl(page, key);
    assert.equal((await rows(page))[4], 'ENTER CHOICE...56');
    assert.deepEqual((await state(page)).cursor, { row: 4, column: 17, visible: true });
    await page.close();
  });

  test('keys without a character change nothing on an empty line', async () => {
    const page = await open();
    const before = await rows(page);
    await type(page, 'ArrowLeft', 'Tab', 'Escape', 'F2', 'Home', 'Delete', 'Backspace');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyX');
    await page.keyboard.up('Alt');
    await settled(page);
    assert.deepEqual(await rows(page), before);
    assert.deepEqual((await state(page)).cursor, { row: 4, column: 15, visible: true });
    await page.close();
  });

  test('Backspace after the echo wrapped goes back to column 79 of the row above and blanks it', async () => {
    const page = await open();
    await type(page, ...'7'.repeat(65));
    assert.deepEqual((await state(page)).cursor, { row: 5, column: 0, visible: true });
    await type(page, 'Backspace');
    assert.deepEqual((await state(page)).cursor, { row: 4, column: 79, visible: true });
    assert.deepEqual(await cell(page, 4, 79), { code: 32, attribute: 7 });
    assert.equal((await cell(page, 4, 78)).code, '7'.charCodeAt(0));
    await type(page, 'Enter');
    assert.deepEqual((await rows(page)).slice(6, 8), ['?REDO FROM START', '']);
    await page.close();
  });
});

test('the page is one file of at most 150 KB, 64 KB gzipped', () => {
  const page = readFileSync(fileURLToPath(pageUrl));
  assert.ok(page.length <= 150 * 1024, `${page.length} bytes`);
  assert.ok(gzipSync(page, { level: 9 }).length <= 64 * 1024);
  assert.doesNotMatch(page.toString(), /<script[^>]+src=|<link[^>]+href="(?!data:)/);
});
