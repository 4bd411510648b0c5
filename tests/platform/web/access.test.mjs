// The page for those who do not only look at it: the accessibility tree and
// what the live region says, copying, the keyboard alone, motion, contrast
// and print, keys typed before the page is ready, and axe-core's rules.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { lacks, launch, pageUrl } from './browser.mjs';
import { cellsDrawn, dispatchKeys, enterEach, open as openPage, paste, rows, settled, shown, type } from './page_driver.mjs';
import { startMachine } from './trace.mjs';
import { contrast, contrastForeground } from '../../../src/platform/web/web_palette.js';

const require = createRequire(import.meta.url);
const axeSource = require('node:fs').readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

const open = (viewport = null) => openPage(browser, viewport);

// A new page that matches the media features given, opened at the first
// prompt; some features are beyond puppeteer's own emulation.
async function openWith(features) {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', { features });
  await page.goto(pageUrl);
  await settled(page);
  return page;
}
// What the page writes to the clipboard kept in window.written instead.
const copiesKept = (page) => page.evaluate(() => {
  navigator.clipboard.writeText = async (text) => {
    window.written = text;
  };
});
const announced = async (page) => {
  await shown(page);
  return page.evaluate(() => window.korveld.announced());
};

describe('the screen as text for assistive technology', () => {
  test('the accessibility tree has each row\'s text, blanks inside kept, each row once', { skip: lacks('accessibilityTree') },
    async () => {
    const page = await open();
    await type(page, ...enterEach('2', '2', '8'));
    await shown(page);
    const tree = await page.accessibility.snapshot({ root: await page.$('#text') });
    const heard = tree.children.map((node) => node.name);
    assert.deepEqual(heard, (await rows(page)).filter((text) => text !== '').map((text) => text.trim()));
    assert.ok(heard.includes('(1)-1.0 DB'), heard.join('|'));
    const rowTexts = await page.$$eval('#text > div', (divs) => divs.map((div) => div.textContent.trimEnd()));
    assert.deepEqual(rowTexts, await rows(page), 'the rows\' own text, leading blanks included');
    // Outside what the live region last said.
    const names = [];
    const walk = (node) => {
      if (node.role === 'status') return;
      names.push(node.name);
      (node.children ?? []).forEach(walk);
    };
    walk(await page.accessibility.snapshot());
    assert.equal(names.filter((name) => name === '(1)-1.0 DB').length, 1, 'each row is in the tree once');
    await page.close();
  });

  // What assistive technology reads, where the tree itself cannot be read.
  test('the rows\' text is the cells\' text, leading and inner blanks kept, and follows the echo', async () => {
    const page = await open();
    const rowTexts = () => page.$$eval('#text > div', (divs) => divs.map((div) => div.textContent.trimEnd()));
    await shown(page);
    assert.deepEqual((await rowTexts()).slice(0, 2), [' KORVELD', ' DESIGNED BY : A. N. DESIGNER']);
    assert.deepEqual(await rowTexts(), await rows(page));
    await type(page, '1');
    await shown(page);
    assert.equal((await rowTexts())[4], 'ENTER CHOICE...1');
    assert.deepEqual(await rowTexts(), await rows(page));
    await page.close();
  });

  test('the live region says what each wait brought, no echo, and how the run ended', async () => {
    const page = await open();
    assert.deepEqual(await announced(page),
      [' KORVELD\n DESIGNED BY : A. N. DESIGNER\n(1)-BLACK + WHITE\n(2)-BLUE + BLACK\nENTER CHOICE...']);
    await type(page, '7');
    await type(page, 'Backspace', '1');
    assert.equal((await announced(page)).length, 1, 'the echo of keys at a prompt is not announced');
    await type(page, 'Enter');
    await announced(page);
    await type(page, ...enterEach('1'));
    await announced(page);
    await type(page, '8');
    await announced(page);
    await type(page, 'Enter');
    const atMenu = (await announced(page)).slice(1);
    assert.equal(atMenu.length, 3, atMenu.join(' / '));
    assert.match(atMenu[0], /^MAIN MENU\n/);
    assert.equal(atMenu[1], ' L NETWORK DESIGN\n SPEAKER OHMS :');
    assert.match(atMenu[2], /^\(1\)-1\.0 DB\n[^]*\nENTER CHOICE\.\.\.$/, 'the entry 8 is not said again');
    await type(page, ...enterEach('1'));
    assert.equal((await announced(page)).at(-1),
      'RESISTOR ONE :0.87000000476837\nRESISTOR TWO :65.564002990723\n(1)-MAIN MENU (2)-QUIT :');

    await type(page, ...enterEach('x'));
    assert.equal((await announced(page)).at(-1), '?REDO FROM START');
    await type(page, 'x');
    await announced(page);
    await type(page, 'Enter');
    const redone = await announced(page);
    assert.equal(redone.at(-1), '?REDO FROM START');
    assert.equal(redone.filter((words) => words === '?REDO FROM START').length, 2, 'said again');
    assert.equal(await page.$eval('#announce', (element) => element.innerText.trim()), '?REDO FROM START');
    await type(page, 'Backspace');
    assert.equal(await page.$eval('#announce', (element) => element.textContent), '', 'taken away at the next key');

    await type(page, ...enterEach('2'));
    assert.match((await announced(page)).at(-1), /THANK YOU[^]*\nkorveld has ended, exit status 0\. Run again starts a new run\.$/);
    await page.close();
  });

  test('when redo after redo scrolls the screen, only the new line is said', async () => {
    const page = await open();
    await type(page, ...enterEach('1'));
    const before = (await announced(page)).length;
    const firstRows = await rows(page);
    for (let redo = 0; redo < 14; redo += 1) {
      await type(page, 'x');
      await announced(page);
      await type(page, 'Enter');
      await announced(page);
    }
    assert.notEqual((await rows(page))[0], firstRows[0], 'the screen has scrolled');
    assert.deepEqual([...new Set((await announced(page)).slice(before))], ['?REDO FROM START']);
    await page.close();
  });

  test('a floating-point error is said with the end', async () => {
    const page = await open();
    await type(page, ...enterEach('1', '1'));
    await announced(page);
    await type(page, ...enterEach('4E38'));
    assert.equal((await announced(page)).at(-1),
      'Floating point error.\nkorveld has ended, exit status 0. Run again starts a new run.');
    await page.close();
  });

  test('keys typed between two frames lose no wait\'s lines: the next frame says them all, in order', async () => {
    const page = await open();
    const before = (await announced(page)).length;
    await dispatchKeys(page, ['1', 'Enter', '1', 'Enter', '4', 'E', '3', '8', 'Enter'], { eachOnWait: true });
    assert.deepEqual((await announced(page)).slice(before), [[
      'MAIN MENU', '(1)-L NETWORK', '(2)-T NETWORK', '(3)-WATTAGE', '(4)-QUIT', 'ENTER CHOICE...',
      ' L NETWORK DESIGN', ' SPEAKER OHMS :',
      'Floating point error.', 'korveld has ended, exit status 0. Run again starts a new run.'].join('\n')]);
    await page.close();
  });

  test('an announcement is one text, marked when it repeats the last one, and let go after a while', async () => {
    const page = await open();
    // The text's line breaks are kept where it is shown, a screen's line on
    // each line, in every engine; innerText, which would show it, is read
    // from the layout, and Firefox lays a region this small out on one line.
    const region = () => page.$eval('#announce', (element) => ({
      nodes: element.childNodes.length, text: element.textContent, breaks: getComputedStyle(element).whiteSpace }));
    assert.deepEqual(await region(), { nodes: 1, text: (await announced(page))[0], breaks: 'pre-line' });
    await type(page, ...enterEach('1'));
    await announced(page);
    await type(page, ...enterEach('x'));
    await announced(page);
    const first = await region();
    await type(page, ...enterEach('x'));
    await announced(page);
    const again = await region();
    assert.deepEqual([first.text, again.text], ['?REDO FROM START', '?REDO FROM START\u00a0'],
      'the same words differ from the last, unseen, so that they are not taken for the same message');
    assert.deepEqual((await announced(page)).slice(-2), ['?REDO FROM START', '?REDO FROM START']);
    await page.waitForFunction(() => document.getElementById('announce').textContent === '');
    await page.close();
  });

  test('a burst of keys longer than a screen is announced as the screen it left', async () => {
    const page = await open();
    await type(page, ...enterEach('1'));
    const before = (await announced(page)).length;
    const lPad = ['1', 'Enter', '8', 'Enter', '1', 'Enter', '1', 'Enter'];
    await dispatchKeys(page, [...lPad, ...lPad], { eachOnWait: true });
    assert.equal(await page.evaluate(() => window.korveld.ended() === null), true, 'the run goes on');
    const burst = (await announced(page)).slice(before);
    assert.ok(burst.every((words) => words.split('\n').length <= 25), burst.join(' / '));
    assert.equal(burst.at(-1), (await rows(page)).filter((row) => row !== '').join('\n'));
    await page.close();
  });

  test('the text area holds the entry as typed, for a screen reader\'s echo; text put in it is typed once', async () => {
    const page = await open();
    const area = () => page.$eval('#keys', (keys) => keys.value);
    await type(page, '1', '2');
    assert.equal(await area(), '12');
    await type(page, 'Backspace');
    assert.equal(await area(), '1');
    await page.$eval('#keys', (keys) => {
      keys.value += '4';
      keys.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: '4', bubbles: true }));
    });
    await settled(page);
    assert.equal((await rows(page))[4], 'ENTER CHOICE...14');
    assert.equal(await area(), '14');
    await type(page, 'Enter');
    assert.equal(await area(), '', 'a new prompt, a new entry');
    assert.equal(await page.$eval('#keys', (keys) => keys.getAttribute('aria-describedby')), 'keys-hint');
    await page.close();
  });

  test('the text area\'s description, as assistive technology gets it, says what to type', { skip: lacks('accessibilityTree') },
    async () => {
    const page = await open();
    const tree = await page.accessibility.snapshot({ root: await page.$('#keys') });
    assert.equal(tree.description, 'Type the number the screen asks for and press Enter.');
    await page.close();
  });

  test('a button the focus reached without Tab or the pointer, as a screen reader\'s reading moves it, gives the keys back',
    async () => {
      const page = await open();
      for (const control of ['copy', 'help-toggle']) {
        await page.$eval(`#${control}`, (button) => button.focus());
        await type(page, '1');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'keys', control);
        await type(page, 'Backspace');
      }
      await type(page, ...enterEach('1'));
      assert.equal((await rows(page))[0], 'MAIN MENU', 'Enter went to the program');
      await page.close();
    });

  test('at the end the focus is on Run again, and Enter there starts a new run', async () => {
    const page = await open();
    await type(page, ...enterEach('1', '4'));
    await shown(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
    await page.keyboard.press('Enter');
    await settled(page);
    await shown(page);
    assert.equal((await rows(page))[0], ' KORVELD');
    assert.deepEqual(await page.evaluate(() => window.korveld.cursor()), { row: 4, column: 15, visible: true },
      'the Enter that started the run is not typed into it');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    assert.deepEqual((await announced(page)).map((words) => words.split('\n')[0]), [' KORVELD'],
      'the new run\'s first screen is said whole, and only this run\'s announcements are kept');
    await type(page, ...enterEach('1'));
    assert.equal((await rows(page))[0], 'MAIN MENU');
    await page.close();
  });

  test('a run that ends before its first screen is drawn gives Run again the focus all the same', async () => {
    const page = await open();
    await type(page, ...enterEach('1', '4E38'));
    await shown(page);
    // Run again and at once a paste that quits, all in one task, before the
    // next frame.
    await paste(page, '1\r4\r', { clickFirst: '#again' });
    await page.waitForFunction(() => window.korveld.ended() !== null && window.korveld.output() === '');
    await shown(page);
    assert.ok((await rows(page)).includes(' THANK YOU'));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
    await page.keyboard.press('Enter');
    await settled(page);
    assert.equal((await rows(page))[0], ' KORVELD');
    assert.equal(await page.evaluate(() => window.korveld.ended() === null), true, 'the new run goes on');
    await page.close();
  });

  test('Run again is seen to have the focus', { skip: lacks('focusRing') }, async () => {
    const page = await open();
    await type(page, ...enterEach('1', '4'));
    await shown(page);
    const ring = await page.$eval('#again', (button) => {
      const style = getComputedStyle(button);
      return { style: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: style.outlineColor };
    });
    assert.deepEqual([ring.style, ring.width >= 2], ['solid', true], JSON.stringify(ring));
    const [red, green, blue] = ring.colour.match(/\d+/g).map(Number);
    assert.ok(contrast([red, green, blue], [34, 34, 34]) >= 3, ring.colour);
    await page.close();
  });
});

describe('copy', () => {
  test('a selection of the screen is its rows as lines, blanks kept, and a key typed drops it', async () => {
    const page = await open();
    await type(page, ...enterEach('1', '2', '8'));
    await shown(page);
    const rowBox = await page.$eval('#text > div:nth-child(1)', (row) => row.getBoundingClientRect().toJSON());
    const lastBox = await page.$eval('#text > div:nth-child(7)', (row) => row.getBoundingClientRect().toJSON());
    await page.mouse.move(rowBox.left + 1, rowBox.top + rowBox.height / 2);
    await page.mouse.down();
    await page.mouse.move(lastBox.left + lastBox.width * 0.5, lastBox.top + lastBox.height / 2, { steps: 5 });
    await page.mouse.up();
    const selected = await page.evaluate(() => String(document.getSelection()));
    const lines = selected.split('\n');
    assert.equal(lines[0], `T NETWORK DESIGN${' '.repeat(80 - 16)}`);
    assert.equal(lines[1].trimEnd(), 'SPEAKER OHMS :8');
    assert.equal(lines[2].trimEnd(), '(1)-1.0 DB');
    assert.equal(lines.length, 7, selected);
    assert.equal(lines[6].trimEnd(), '(5)-5.0 DB');
    assert.ok(Math.abs(lines[6].length - 40) <= 1, `to the middle of the seventh row: ${lines[6].length}`);

    await type(page, '9');
    await shown(page);
    assert.equal(await page.evaluate(() => String(document.getSelection())), '', 'as on a terminal');

    const third = await page.$eval('#text > div:nth-child(3)', (row) => row.getBoundingClientRect().toJSON());
    await page.mouse.click(third.left + 20, third.top + third.height / 2, { count: 3 });
    assert.equal((await page.evaluate(() => String(document.getSelection()))).trimEnd(), '(1)-1.0 DB', 'a triple click');
    await page.close();
  });

  test('with text selected Ctrl-C is the browser\'s copy; Ctrl-A selects the whole screen', async () => {
    const page = await open();
    await page.evaluate(() => {
      window.copied = [];
      document.addEventListener('copy', () => window.copied.push(String(document.getSelection())));
    });
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    const copied = await page.evaluate(() => window.copied);
    assert.equal(copied.length, 1);
    const lines = copied[0].split('\n').map((line) => line.trimEnd());
    assert.deepEqual(lines.slice(0, 5), (await rows(page)).slice(0, 5));
    assert.equal(lines.length, 25, 'the screen\'s rows, no line after them');
    assert.deepEqual(await page.evaluate(() => window.korveld.cursor()), { row: 4, column: 15, visible: true });
    await page.close();
  });

  test('a key typed after Ctrl-A drops the selection, so that a Ctrl-C typed ahead ends the run', async () => {
    const page = await open();
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    assert.notEqual(await page.evaluate(() => String(document.getSelection())), '');
    // In one task, so that the Ctrl-C waits ahead of the main menu.
    await dispatchKeys(page, ['1', 'Enter', { key: 'c', code: 'KeyC', ctrlKey: true }]);
    await settled(page);
    assert.equal(await page.evaluate(() => String(document.getSelection())), '');
    assert.deepEqual(await page.evaluate(() => window.korveld.ended()), { status: 0 });
    assert.deepEqual((await rows(page)).filter((text) => text !== ''), [], 'the main menu is cleared but not drawn');
    await page.close();
  });

  test('Copy screen copies every row', async () => {
    const page = await open();
    await copiesKept(page);
    await page.click('#copy');
    const written = await page.evaluate(() => window.written);
    assert.deepEqual(written.split('\n'), await rows(page));
    assert.equal(await page.$eval('#copy', (button) => button.textContent), 'Copied');
    await page.close();
  });

  test('where the clipboard refuses, Copy screen selects the screen as it is, the last key\'s echo in it', async () => {
    const page = await open();
    await page.evaluate(() => {
      navigator.clipboard.writeText = async () => {
        throw new DOMException('not a secure page', 'NotAllowedError');
      };
    });
    await type(page, '1');
    await page.click('#copy');
    const selected = (await page.evaluate(() => String(document.getSelection()))).split('\n');
    assert.equal(selected[4].trimEnd(), 'ENTER CHOICE...1');
    await page.close();
  });
});

describe('the keyboard alone', () => {
  test('during a run Tab leaves the screen for Copy screen and the help, whose keys are theirs, and comes back',
    async () => {
      const page = await open();
      await copiesKept(page);
      const before = await rows(page);
      const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.localName);
      await type(page, 'Tab');
      assert.equal(await focused(), 'copy');
      await type(page, 'Enter');
      assert.deepEqual((await page.evaluate(() => window.written)).split('\n'), before);
      await type(page, 'Tab');
      assert.equal(await focused(), 'help-toggle');
      await type(page, 'Enter');
      assert.equal(await page.$eval('#help', (help) => help.hidden), false);
      await type(page, ' ');
      assert.equal(await page.$eval('#help', (help) => help.hidden), true);
      assert.deepEqual(await rows(page), before, 'no key went to the program');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focused(), 'keys');
      await type(page, '1');
      assert.equal((await rows(page))[4], 'ENTER CHOICE...1');
      await page.close();
    });

  test('any other key on Copy screen or the help, reached by Tab or a click, is typed', async () => {
    const page = await open();
    const cases = [
      { reach: 'Tab', key: '1', line: 'ENTER CHOICE...1' },
      { reach: 'Tab', key: 'Backspace', line: 'ENTER CHOICE...' },
      { reach: '#copy', key: '2', line: 'ENTER CHOICE...2' },
      { reach: '#help-toggle', key: 'Backspace', line: 'ENTER CHOICE...' },
    ];
    for (const { reach, key, line } of cases) {
      if (reach === 'Tab') await type(page, 'Tab');
      else await page.click(reach);
      await type(page, key);
      assert.equal((await rows(page))[4], line, `${key} after ${reach}`);
    }
    await page.close();
  });
});

describe('keys are never lost', () => {
  test('a paste of 200,000 characters is typed, all of it', async () => {
    const page = await open();
    await paste(page, `${'7'.repeat(199996)}\r1\r1`);
    await settled(page);
    assert.deepEqual(page.errors, []);
    const screen = await rows(page);
    assert.equal(screen[0], 'MAIN MENU');
    assert.equal(screen.at(-1), '', 'nothing wrapped down to the last row');
    assert.ok(screen.includes('ENTER CHOICE...1'), `the last key is typed: ${screen.join(' | ')}`);
    await page.close();
  });

  test('keys pressed before the page\'s script has started are typed in order', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      document.addEventListener('DOMContentLoaded', () => {
        for (const key of ['1', 'Enter', '1', 'Enter', '8', 'Enter', '1', 'Enter']) {
          document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
        }
      });
    });
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.korveld?.waiting());
    assert.deepEqual((await rows(page)).slice(0, 2), ['RESISTOR ONE :0.87000000476837', 'RESISTOR TWO :65.564002990723']);
    await page.close();
  });
});

describe('motion, contrast and print', () => {
  // The cursor's cell as drawn, every 60 ms for 720 ms, six of its phases,
  // and the same cell drawn without the cursor: what a person sees, whether
  // the blink is a change of style or an image that the browser steps.
  // The cursor is read where the page has drawn it: a key moves it a cell
  // on in the next frame, so its box is taken once the screen shows the
  // program's last wait.
  async function looks(page) {
    await shown(page);
    const cell = await page.$eval('#cursor', (shape) => {
      const { x, y, width, height } = shape.getBoundingClientRect();
      return { x, y, width, height };
    });
    const seen = new Set();
    for (let shot = 0; shot < 12; shot += 1) {
      seen.add(await page.screenshot({ clip: cell, encoding: 'base64' }));
      await new Promise((resolve) => setTimeout(resolve, 60));
    }
    await page.$eval('#cursor', (shape) => { shape.style.visibility = 'hidden'; });
    const without = await page.screenshot({ clip: cell, encoding: 'base64' });
    await page.$eval('#cursor', (shape) => { shape.style.visibility = ''; });
    return { blinks: seen.size > 1, lit: [...seen].some((look) => look !== without), clear: seen.has(without) };
  }

  test('with reduced motion the cursor keeps still, shown', { skip: lacks('mediaEmulation') }, async () => {
    const page = await openWith([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await type(page, '1');
    await shown(page);
    assert.equal(await page.$eval('#cursor', (shape) => shape.hidden), false);
    assert.deepEqual(await looks(page), { blinks: false, lit: true, clear: false });
    await page.close();
  });

  test('the cursor blinks; ten seconds after the last key it stays lit and still; a key starts the blink again',
    async () => {
      const page = await open();
      // Lit and still until its image is ready.
      await page.waitForFunction(() => document.getElementById('cursor').style.getPropertyValue('--cursor-blink') !== '');
      const blinking = { blinks: true, lit: true, clear: true };
      assert.deepEqual(await looks(page), blinking);
      await page.waitForSelector('#screen.still', { timeout: 20000 });
      assert.deepEqual(await looks(page), { blinks: false, lit: true, clear: false });
      await type(page, '1');
      assert.deepEqual(await looks(page), blinking);
      await page.close();
    });

  test('in forced colours the cursor and the help\'s marker are in system colours that stand out',
    { skip: lacks('mediaEmulation') }, async () => {
    for (const scheme of ['dark', 'light']) {
      const page = await openWith([{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: scheme }]);
      await shown(page);
      const colours = await page.evaluate(() => {
        return {
          page: getComputedStyle(document.body).backgroundColor,
          cursor: getComputedStyle(document.getElementById('cursor')).backgroundColor,
          marker: getComputedStyle(document.getElementById('help-toggle'), '::before').backgroundColor,
        };
      });
      const rgb = (colour) => colour.match(/\d+/g).slice(0, 3).map(Number);
      for (const shape of ['cursor', 'marker']) {
        assert.ok(contrast(rgb(colours[shape]), rgb(colours.page)) >= 3, `${scheme}: ${shape} ${JSON.stringify(colours)}`);
      }
      await page.close();
    }
  });

  test('the rule for more contrast makes every pair of colours 4.5:1 or more, and changes no pair that was', async () => {
    const { palette } = await startMachine();
    for (const foreground of palette) {
      for (const background of palette.slice(0, 8)) {
        const shown = contrastForeground(foreground, background);
        assert.ok(contrast(shown, background) >= 4.5, `${foreground} on ${background}`);
        if (contrast(foreground, background) >= 4.5) assert.deepEqual(shown, foreground);
      }
    }
  });

  // The blue scheme's letters and digits as the canvas draws them: with
  // the palette's colours, or changed for more contrast.
  async function blueScheme(features) {
    const page = await openWith([...features, { name: 'prefers-reduced-motion', value: 'reduce' }]);
    await page.setViewport({ width: 1280, height: 800 });
    await type(page, ...enterEach('2'));
    await shown(page);
    const cells = await page.evaluate(() => window.korveld.cells());
    const drawn = await cellsDrawn(page);
    await page.close();
    const letters = cells.map((value, cell) => ({ value, ...drawn[cell] }))
      .filter(({ value }) => /[A-Z0-9]/.test(String.fromCharCode(value & 255)));
    assert.ok(letters.length > 20);
    return letters;
  }

  test('the blue scheme is drawn in the program\'s palette; with more contrast asked for, every text cell is 4.5:1 or more',
    { skip: lacks('mediaEmulation') }, async () => {
      const { palette, attributes } = await startMachine();
      const plain = await blueScheme([]);
      for (const { value, ink, background } of plain) {
        const { foreground, background: under } = attributes[value >> 8];
        assert.deepEqual([ink, background], [palette[foreground], palette[under]]);
      }
      assert.ok(plain.some(({ ink, background }) => contrast(ink, background) < 4.5), 'a pair for the rule to mend');

      for (const { ink, background } of await blueScheme([{ name: 'prefers-contrast', value: 'more' }])) {
        assert.ok(contrast(ink, background) >= 4.5, `${ink} on ${background}`);
      }
    });

  test('in print the grid is dark on white, with no cursor', { skip: lacks('mediaEmulation') }, async () => {
    const page = await open();
    await type(page, ...enterEach('2'));
    await shown(page);
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => {
      const style = (id) => getComputedStyle(document.getElementById(id));
      return { cursor: style('cursor').display, canvas: style('cells').display, text: style('text').color,
        frame: style('frame').backgroundColor };
    });
    assert.deepEqual(printed, { cursor: 'none', canvas: 'none', text: 'rgb(0, 0, 0)', frame: 'rgb(255, 255, 255)' });
    await page.close();
  });
});

describe('around the screen', () => {
  test('the help says what the resistors are, with two diagrams; without scripts the page says it needs them', async () => {
    const page = await open();
    await page.click('#help-toggle');
    const help = await page.$eval('#help', (shown) => ({ open: !shown.hidden, text: shown.textContent,
      diagrams: shown.querySelectorAll('svg[role="img"] title').length }));
    assert.equal(help.open, true);
    assert.equal(help.diagrams, 2);
    for (const words of [/series resistor/, /shunt/, /each of the two equal series arms/, /ohms/, /W ÷ \(R1 \+ R2\) × R1 × R2/, /QUIT/]) {
      assert.match(help.text, words);
    }
    assert.match(await page.$eval('noscript', (element) => element.textContent), /scripts/);
    await page.close();
  });

  test('the help\'s diagrams are read by their captions, once, and not by their labels', { skip: lacks('accessibilityTree') },
    async () => {
    const page = await open();
    await page.click('#help-toggle');
    const names = [];
    const walk = (node) => {
      names.push(node.name);
      (node.children ?? []).forEach(walk);
    };
    walk(await page.accessibility.snapshot());
    assert.deepEqual(names.filter((name) => /^(R1|R2|in|out)$/.test(name)), [], 'the diagrams\' labels are not read');
    assert.equal(names.filter((name) => /^L network/.test(name ?? '')).length, 1, 'a caption once');
    await page.close();
  });

  test('the page and its help ask for nothing but the page', { skip: lacks('requests') }, async () => {
    const page = await browser.newPage();
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.goto(pageUrl);
    await settled(page);
    await page.click('#help-toggle');
    assert.deepEqual(requests.filter((url) => !url.startsWith('data:')), [pageUrl]);
    await page.close();
  });

  for (const [name, entries] of [['the first prompt', []], ['a result', ['1', '1', '8', '1']], ['the quit screen', ['1', '4']]]) {
    test(`axe-core finds no violation at ${name}`, async () => {
      const page = await open();
      await type(page, ...enterEach(...entries));
      await shown(page);
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () =>
        (await window.axe.run(document)).violations.map((violation) => `${violation.id}: ${violation.help}`));
      assert.deepEqual(violations, []);
      await page.close();
    });
  }
});
