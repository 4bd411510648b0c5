// Debian's WebKitGTK for the page's tests: WebKitWebDriver starts its
// MiniBrowser on an Xvfb display of its own and is driven by plain W3C
// WebDriver over HTTP. The page it gives has the part of puppeteer's Page
// that the tests use, so that a test reads the same in every engine.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request as httpRequest } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { startDisplay } from './display.mjs';
import { pngRows } from './png_rows.mjs';

const miniBrowser = process.env.KORVELD_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const freePort = () => new Promise((resolve) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// One WebDriver call; a WebDriver error is thrown as an Error. node's
// own HTTP client, as the tests run node without fetch (emscripten's
// loader would take it for a browser's).
function call(base, method, path, body) {
  const text = body === undefined ? '' : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const request = httpRequest(`${base}${path}`, {
      method, headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) },
    }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const { value } = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        if (value?.error) reject(new Error(`WebDriver ${path}: ${value.error}: ${value.message}`));
        else resolve(value);
      });
    });
    request.on('error', reject);
    request.end(text);
  });
}

async function startDriver(environment) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env: environment });
  const base = `http://127.0.0.1:${port}`;
  for (let attempt = 0; ; attempt += 1) {
    try {
      if ((await call(base, 'GET', '/status')).ready) return { driver, base };
    } catch (error) {
      if (attempt === 600 || driver.exitCode !== null) throw error;
    }
    await new Promise((resolve) => { setTimeout(resolve, 50); });
  }
}

// Puppeteer's key names as WebDriver's code points.
const keyCodes = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Escape: '\uE00C', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Delete: '\uE017', F2: '\uE032', F5: '\uE035', Meta: '\uE03D',
};
const keyValue = (key) => keyCodes[key] ?? (/^Key[A-Z]$/.test(key) ? key.slice(3).toLowerCase() : key);

// The page's errors, gathered by listeners: WebKitWebDriver keeps no log.
function watchErrors() {
  if (window.korveldErrors) return;
  window.korveldErrors = [];
  window.addEventListener('error', (event) => window.korveldErrors.push(event.message));
  window.addEventListener('unhandledrejection', (event) => window.korveldErrors.push(String(event.reason)));
}

class Page {
  constructor(browser) {
    this.browser = browser;
    this.listeners = { pageerror: [] };
    this.seenErrors = 0;
    this.beforeScripts = [];
    this.keyboard = {
      down: (key) => this.actions('key', [{ type: 'keyDown', value: keyValue(key) }]),
      up: (key) => this.actions('key', [{ type: 'keyUp', value: keyValue(key) }]),
      press: (key) => this.actions('key', [{ type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }]),
      type: (text) => this.actions('key', Array.from(text).flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }])),
      sendCharacter: (text) => this.keyboard.type(text),
    };
    this.mouse = {
      at: { x: 0, y: 0 },
      move: async (x, y, { steps = 1 } = {}) => {
        const { at } = this.mouse;
        const moves = Array.from({ length: steps }, (_, step) => ({ type: 'pointerMove', origin: 'viewport', duration: 0,
          x: Math.round(at.x + ((x - at.x) * (step + 1)) / steps), y: Math.round(at.y + ((y - at.y) * (step + 1)) / steps) }));
        this.mouse.at = { x, y };
        await this.actions('pointer', moves);
      },
      down: () => this.actions('pointer', [{ type: 'pointerDown', button: 0 }]),
      up: () => this.actions('pointer', [{ type: 'pointerUp', button: 0 }]),
      click: async (x, y, { count = 1 } = {}) => {
        await this.mouse.move(x, y);
        await this.actions('pointer', Array.from({ length: count }, () =>
          [{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]).flat());
      },
    };
  }

  on(event, listener) {
    if (!this.listeners[event]) throw new Error(`WebKitWebDriver reports no ${event} events`);
    this.listeners[event].push(listener);
  }

  call(method, path, body) { return this.browser.call(method, path, body); }

  actions(type, steps) {
    const source = type === 'key' ? { type: 'key', id: 'keys' } : { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' } };
    return this.call('POST', '/actions', { actions: [{ ...source, actions: steps }] });
  }

  // The function's value, awaited in the page, with its arguments; the
  // page's new errors go to the pageerror listeners.
  async evaluateSource(source, args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${source})(...Array.from(arguments).slice(0, -1)))
        .then((value) => done({ value: value === undefined ? null : value, errors: window.korveldErrors ?? [] }),
          (error) => done({ thrown: String(error && error.stack ? error.message + '\\n' + error.stack : error) }));`;
    const result = await this.call('POST', '/execute/async', { script, args });
    if (result.thrown !== undefined) throw new Error(`in the page: ${result.thrown}`);
    for (const message of result.errors.slice(this.seenErrors)) this.listeners.pageerror.forEach((listener) => listener({ message }));
    this.seenErrors = result.errors.length;
    return result.value ?? undefined;
  }

  evaluate(task, ...args) {
    if (typeof task === 'string') return this.evaluateSource('(source) => (0, eval)(source)', [task]);
    return this.evaluateSource(String(task), args);
  }

  $eval(selector, task, ...args) {
    return this.evaluateSource(`(selector, ...args) => (${task})(document.querySelector(selector), ...args)`, [selector, ...args]);
  }

  $$eval(selector, task, ...args) {
    return this.evaluateSource(`(selector, ...args) => (${task})(Array.from(document.querySelectorAll(selector)), ...args)`,
      [selector, ...args]);
  }

  waitForFunction(task, { timeout = 30000 } = {}, ...args) {
    return this.evaluateSource(`async (...args) => {
      const end = performance.now() + ${timeout};
      for (;;) {
        const value = await (${task})(...args);
        if (value) return value;
        if (performance.now() > end) throw new Error('waited ${timeout} ms for ' + ${JSON.stringify(String(task))});
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    }`, args);
  }

  waitForSelector(selector, { visible = false, hidden = false, timeout = 30000 } = {}) {
    return this.waitForFunction((chosen, wanted) => {
      const element = document.querySelector(chosen);
      const box = element?.getBoundingClientRect();
      const seen = Boolean(element && box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden');
      if (wanted.hidden) return !seen;
      return wanted.visible ? seen : Boolean(element);
    }, { timeout }, selector, { visible, hidden });
  }

  evaluateOnNewDocument(task, ...args) {
    this.beforeScripts.push(`(${task})(...${JSON.stringify(args)})`);
  }

  // A file with scripts to run first is opened as a copy with them at the
  // start of its head: WebDriver runs nothing before a page's own scripts.
  async goto(url) {
    let address = url;
    if (this.beforeScripts.length > 0 && url.startsWith('file:')) {
      const scripts = this.beforeScripts.map((source) => `<script>${source};</script>`).join('');
      const file = join(this.browser.profile, 'page.html');
      writeFileSync(file, readFileSync(fileURLToPath(url), 'utf8').replace('<head>', `<head>${scripts}`));
      address = pathToFileURL(file).href;
    }
    await this.call('POST', '/url', { url: address });
    await this.evaluate(watchErrors);
  }

  title() { return this.call('GET', '/title'); }

  async click(selector) {
    const { x, y } = await this.$eval(selector, (element) => {
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await this.mouse.click(x, y);
  }

  // The window sized so that the page's viewport is the size asked for.
  async setViewport({ width, height }) {
    for (let attempt = 0; attempt < 3; attempt += 1) {
      const inner = await this.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
      if (inner.width === width && inner.height === height) return;
      const outer = await this.call('GET', '/window/rect');
      await this.call('POST', '/window/rect', { x: 0, y: 0, width: outer.width + width - inner.width, height: outer.height + height - inner.height });
      await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    }
    const inner = await this.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
    if (inner.width !== width || inner.height !== height) throw new Error(`MiniBrowser's viewport stays ${inner.width}x${inner.height}`);
  }

  // The pixels of a box of the viewport as raw RGBA, base64.
  async screenshot({ clip }) {
    const { rows, channels } = pngRows(Buffer.from(await this.call('GET', '/screenshot'), 'base64'));
    const [left, top] = [Math.round(clip.x), Math.round(clip.y)];
    const [right, bottom] = [Math.round(clip.x + clip.width), Math.round(clip.y + clip.height)];
    return Buffer.concat(rows.slice(top, bottom).map((row) => row.subarray(left * channels, right * channels))).toString('base64');
  }

  async close() {
    if (this.browser.open !== this) return;
    await this.call('POST', '/url', { url: 'about:blank' });
    this.browser.open = null;
  }
}

// A browser of its own: its display, its driver and its session, with
// classic scroll bars that take room if scrollBars is set, as GTK's
// settings give them.
export async function launchWebKit({ scrollBars = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'korveld-webkit-'));
  mkdirSync(join(profile, 'gtk-3.0'));
  writeFileSync(join(profile, 'gtk-3.0', 'settings.ini'), `[Settings]\ngtk-overlay-scrolling = ${scrollBars ? 'false' : 'true'}\n`);
  const { server, display } = await startDisplay('3900x2300');
  const environment = { ...process.env, DISPLAY: display, XDG_CONFIG_HOME: profile, GTK_OVERLAY_SCROLLING: scrollBars ? '0' : '1' };
  const { driver, base } = await startDriver(environment);
  const { sessionId } = await call(base, 'POST', '/session', {
    capabilities: { alwaysMatch: { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
  });
  const sessionBase = `${base}/session/${sessionId}`;
  await call(sessionBase, 'POST', '/timeouts', { script: 600000, pageLoad: 60000 });
  const browser = {
    profile,
    open: null,
    call: (method, path, body) => call(sessionBase, method, path, body),
    // One page at a time, in the session's one window, at puppeteer's
    // default size: a new page takes the place of one left open.
    async newPage() {
      browser.open = new Page(browser);
      await browser.open.goto('about:blank');
      await browser.open.setViewport({ width: 800, height: 600 });
      return browser.open;
    },
    async close() {
      await call(sessionBase, 'DELETE', '').catch(() => {});
      driver.kill();
      server.kill();
      rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    },
  };
  return browser;
}
