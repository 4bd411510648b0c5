// The page as a screen reader user hears it: Orca reads it in Firefox ESR and
// in Chromium, keys only, and after each step of a run what was heard is held
// against what the step brought to the screen: each line once, whole, in
// order. Speech-dispatcher may say punctuation in words, so the letters and
// digits are compared. Run alone: tests/platform/web/hearing/run.sh, the page built.
import assert from 'node:assert/strict';
import { after, before, describe, test as nodeTest } from 'node:test';
import { pageUrl } from '../page_url.mjs';
import { openSession } from './session.mjs';

const letters = (text) => text.toUpperCase().replace(/[^A-Z0-9]/g, '');
const said = (lines) => letters(lines.join(' '));
// Of what a step heard, the characters echoed as its keys were typed are
// left out where a step is about the screen's lines.
const withoutEcho = (heard, keys) => heard.filter((words) => !keys.includes(words.trim()));
const count = (text, part) => text.split(part).length - 1;

const firstScreen = [' KORVELD', ' DESIGNED BY : A. N. DESIGNER', '(1)-BLACK + WHITE', '(2)-BLUE + BLACK',
  'ENTER CHOICE...'];
const mainMenu = ['MAIN MENU', '(1)-L NETWORK', '(2)-T NETWORK', '(3)-WATTAGE', '(4)-QUIT', 'ENTER CHOICE...'];
const lNetwork = [' L NETWORK DESIGN', ' SPEAKER OHMS :'];
const decibels = ['(1)-1.0 DB', '(2)-1.5 DB', '(3)-2.0 DB', '(4)-4.0 DB', '(5)-5.0 DB', 'ENTER CHOICE...'];
const lResult = ['RESISTOR ONE :0.87000000476837', 'RESISTOR TWO :65.564002990723', '(1)-MAIN MENU (2)-QUIT :'];
const redo = ['?REDO FROM START'];
const ended = 'korveld has ended, exit status 0. Run again starts a new run.';
// The start of each diagram's description and caption, which are read a
// line of the page at a time.
const diagrams = ['L pad: resistor one in series', 'L network: RESISTOR ONE is',
  'T pad: resistor one in each series arm', 'T network: RESISTOR ONE is'];

const browserNames = (process.env.KORVELD_HEARING_BROWSERS ?? 'firefox chromium').split(' ');
for (const browserName of browserNames) {
  describe(`heard in ${browserName}`, { concurrency: false }, () => {
    let session;
    let failed = false;
    before(async () => {
      session = await openSession(browserName, pageUrl);
    });
    after(() => session?.close(failed));
    // A test whose failure keeps the session's folder to look into.
    const test = (name, body) => nodeTest(name, () => body().catch((error) => {
      failed = true;
      throw error;
    }));

    // Types keys and gives what the step heard once it holds expected's
    // letters and has gone quiet.
    async function step(keys, expected, delay) {
      if (keys.length > 0) session.keys(keys, delay);
      const wanted = said(expected);
      return session.heardOnce((heard) => said(heard).includes(wanted));
    }
    // The step's lines, and nothing else but the keys' echo.
    async function heardExactly(keys, expected, delay) {
      const heard = await step(keys, expected, delay);
      assert.equal(said(withoutEcho(heard, keys)), said(expected), JSON.stringify(heard));
    }

    test('the first screen is heard as the page opens, after the page\'s own words', async () => {
      const heard = said(await step([], firstScreen));
      assert.ok(heard.endsWith(said(firstScreen)), heard);
      assert.equal(count(heard, said(firstScreen.slice(0, 4))), 1, heard);
    });

    test('each screen of an L pad is heard whole, in order, once', async () => {
      await heardExactly(['1', 'Return'], mainMenu);
      await heardExactly(['1', 'Return'], lNetwork);
      await heardExactly(['8', 'Return'], decibels);
      await heardExactly(['1', 'Return'], lResult);
    });

    test('the same words twice are heard twice', async () => {
      await heardExactly(['x', 'Return'], redo);
      await heardExactly(['x', 'Return'], redo);
    });

    test('characters are echoed as typed, and Backspace says what it took away', async () => {
      const heard = await step(['1', '2', 'BackSpace', 'BackSpace'], ['1', '2', '2', '1']);
      assert.deepEqual(heard.map((words) => words.trim()), ['1', '2', '2', '1']);
    });

    // All at once, so that no gap between them reaches the page's pause
    // before it speaks, however busy the machine.
    test('entries typed ahead are heard, every line of each screen once and in order', async () => {
      await heardExactly(['1', 'Return', '1', 'Return', '8', 'Return', '1', 'Return'],
        [...mainMenu, ...lNetwork, ...decibels, ...lResult], 0);
    });

    test('reading the page in browse mode meets the screen once; in focus mode again keys go to the program',
      async () => {
        // The live region has let the last announcement go.
        await session.regionEmptied();
        const heard = said(await step(['Insert+a', 'ctrl+Home', ...Array(12).fill('Down')], ['Copy screen']));
        assert.equal(count(heard, said(['RESISTOR ONE'])), 1, heard);
        session.keys(['Insert+a']);
        await session.heardOnce((words) => /focus mode/i.test(words.join(' ')));
        const back = said(await step(['1', 'Return'], mainMenu));
        assert.ok(back.endsWith(said(mainMenu)), back);
        assert.equal(count(back, said(mainMenu)), 1, back);
      });

    test('the end is heard, and Run again brings the first screen', async () => {
      const heard = said(await step(['4', 'Return'], [ended]));
      assert.equal(count(heard, said([ended])), 1, heard);
      const again = said(await step(['Return'], firstScreen));
      assert.ok(again.endsWith(said(firstScreen)), again);
    });

    test('the help is read in browse mode, each caption once and the diagrams\' labels not at all', async () => {
      await step(['Tab', 'Tab'], ['What the figures are, and the keys']);
      const heard = await step(['Return', ...Array(24).fill('Down')], ['Shift+Tab back']);
      for (const words of diagrams) assert.equal(count(said(heard), said([words])), 1, JSON.stringify(heard));
      assert.deepEqual(heard.filter((words) => /^\s*(R1|R2|in|out)\W*$/i.test(words)), [], JSON.stringify(heard));
    });
  });
}
