// The browser engine the page's tests run in, named by KORVELD_BROWSER:
// chromium (Debian's Chromium, headless, the default), firefox (Debian's
// Firefox ESR, headless, over WebDriver BiDi) or webkit (Debian's WebKitGTK,
// its MiniBrowser under Xvfb). Each gives pages with the part of puppeteer's
// Page that the tests use.
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { launch as launchChromium, removedOnClose } from './chromium.mjs';
import { pageUrl } from './page_url.mjs';
import { launchWebKit } from './webkit.mjs';

export { pageUrl };

export const engine = process.env.KORVELD_BROWSER ?? 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engine)) throw new Error(`KORVELD_BROWSER=${engine}: not an engine tested`);

const firefoxPath = () => execFileSync('sh', ['-c', 'command -v firefox-esr'], { encoding: 'utf8' }).trim();

// Headless Firefox ESR already has classic scroll bars, as a desktop's
// take room.
async function launchFirefox() {
  const profile = mkdtempSync(join(tmpdir(), 'korveld-firefox-'));
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: process.env.KORVELD_FIREFOX ?? firefoxPath(),
    headless: true, userDataDir: profile });
  const newPage = browser.newPage.bind(browser);
  // A phone's window is a narrow window here: BiDi emulates no touch
  // screen (the tests that need one say so).
  browser.newPage = async () => {
    const page = await newPage();
    const setViewport = page.setViewport.bind(page);
    page.setViewport = ({ width, height }) => setViewport({ width, height });
    return page;
  };
  return removedOnClose(browser, profile);
}

const launchers = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit };

// A browser of the engine, with scroll bars that take room if scrollBars
// is set.
export const launch = (options) => launchers[engine](options);

// The narrowest window WebKitGTK's MiniBrowser takes.
const narrowestMiniBrowser = 447;

// For a test's skip option: false where the engine can open a window as
// narrow as the viewport, else the reason (narrowWindow's).
export const tooNarrow = ({ width }) => width < narrowestMiniBrowser && lacks('narrowWindow');

// What some tests need that only some engines' drivers give: for each, why
// the others cannot, by engine.
const lacking = {
  devTools: {
    firefox: 'text input, composition and pinch zoom are sent through Chromium\'s DevTools protocol',
    webkit: 'text input, composition and pinch zoom are sent through Chromium\'s DevTools protocol',
  },
  accessibilityTree: {
    firefox: 'the accessibility tree is read through Chromium\'s DevTools protocol',
    webkit: 'the accessibility tree is read through Chromium\'s DevTools protocol',
  },
  mediaEmulation: {
    firefox: 'emulating forced colours, more contrast or reduced motion takes Chromium\'s DevTools protocol',
    webkit: 'WebDriver emulates no media features or print',
  },
  touch: {
    firefox: 'WebDriver BiDi emulates no touch screen',
    webkit: 'WebDriver emulates no touch screen',
  },
  narrowWindow: { webkit: `MiniBrowser's window goes no narrower than ${narrowestMiniBrowser} px` },
  focusRing: { webkit: 'WebKit shows no focus ring after WebDriver\'s keys, not even for Tab' },
  requests: {
    firefox: 'puppeteer is told of no request for a file: address over BiDi',
    webkit: 'WebKitWebDriver reports no requests',
  },
};

// For node:test's skip option: false where the engine can, else the reason.
export const lacks = (need) => lacking[need][engine] ?? false;
