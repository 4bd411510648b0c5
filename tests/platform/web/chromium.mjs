// Debian's Chromium, headless, for the page's tests and benchmarks: found on
// PATH or named by KORVELD_CHROMIUM, never a browser of puppeteer's own.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

function chromiumPath() {
  if (process.env.KORVELD_CHROMIUM) return process.env.KORVELD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set KORVELD_CHROMIUM');
}

// The browser's profile removed once the browser has closed.
export function removedOnClose(browser, profile) {
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  };
  return browser;
}

// A browser with a profile of its own, removed again on close; with the
// scroll bars that take room, as a desktop's do, if scrollBars is set.
export async function launch({ scrollBars = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'korveld-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium will not start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    ignoreDefaultArgs: scrollBars ? ['--hide-scrollbars'] : [] });
  return removedOnClose(browser, profile);
}
