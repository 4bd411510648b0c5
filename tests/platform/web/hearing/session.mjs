// A blind user's session, as the hearing test drives it: an X display of its
// own (Xvfb), Orca with settings of its own, speech-dispatcher writing each
// utterance to a file instead of a sound card, and a browser showing the
// page, all on the D-Bus session that dbus-run-session gave the test; keys
// are typed with xdotool. What is heard is read back from Orca's log.
import { spawn, execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { startDisplay } from '../display.mjs';

// How long without an utterance means that the screen reader has finished.
const quietFor = 1500;
// Deadlines, generous for a slow machine: they fail a step, never pass one.
const startDeadline = 120000;
const stepDeadline = 60000;
const stopDeadline = 10000;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, check, deadline) {
  const end = Date.now() + deadline;
  for (;;) {
    const found = check();
    if (found) return found;
    if (Date.now() > end) throw new Error(`no ${what} within ${deadline / 1000} s`);
    await pause(100);
  }
}

// Speech-dispatcher's own configuration for the session: one output module,
// sd_generic, whose synthesis appends the text to the file, and ALSA's null
// device for the audio it insists on opening.
function speechConfig(config, heardFile) {
  mkdirSync(join(config, 'speech-dispatcher', 'modules'), { recursive: true });
  writeFileSync(join(config, 'speech-dispatcher', 'speechd.conf'), [
    'AddModule "record" "sd_generic" "record.conf"', 'DefaultModule record',
    'AudioOutputMethod "alsa"', 'AudioALSADevice "null"', ''].join('\n'));
  writeFileSync(join(config, 'speech-dispatcher', 'modules', 'record.conf'), [
    `GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> ${heardFile}"`,
    'AddVoice "en" "MALE1" "record"', 'GenericLanguage "en" "en" "utf-8"', ''].join('\n'));
}

// Orca's settings: character echo rather than key echo, in the general
// settings and in the default profile, which it reads at start.
function orcaSettings(folder) {
  mkdirSync(folder, { recursive: true });
  const echo = { enableKeyEcho: false, enableEchoByCharacter: true, enableEchoByWord: false };
  writeFileSync(join(folder, 'user-settings.conf'), JSON.stringify({
    general: { ...echo, activeProfile: ['Default', 'default'], startingProfile: ['Default', 'default'] },
    profiles: { default: { profile: ['Default', 'default'], ...echo } },
    keybindings: {},
    pronunciations: {},
  }));
}

function firefoxProfile(folder) {
  mkdirSync(folder, { recursive: true });
  const preferences = {
    'browser.shell.checkDefaultBrowser': false,
    'browser.aboutwelcome.enabled': false,
    'browser.startup.homepage_override.mstone': '"ignore"',
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'browser.tabs.warnOnClose': false,
    // Its own tab of recent pages, first in the tab strip, which Orca was
    // heard reading in place of the page on a busy machine.
    'browser.tabs.firefox-view': false,
    'browser.tabs.firefox-view-next': false,
  };
  writeFileSync(join(folder, 'user.js'),
    Object.entries(preferences).map(([name, value]) => `user_pref("${name}", ${value});\n`).join(''));
}

const browsers = {
  chromium: (folder, url) => ['chromium', [
    ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
    '--force-renderer-accessibility', '--no-first-run', '--no-default-browser-check', '--disable-gpu',
    `--user-data-dir=${folder}`, '--window-position=0,0', '--window-size=1200,1000', url]],
  firefox: (folder, url) => {
    firefoxProfile(folder);
    return ['firefox-esr', ['--no-remote', '--profile', folder, '--width', '1200', '--height', '1000', url]];
  },
};

// Ends a process by its pid: asked first, told after a deadline, as Orca
// may let SIGTERM wait for seconds.
async function end(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const ended = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  const stopped = await Promise.race([ended.then(() => true), pause(stopDeadline).then(() => false)]);
  if (!stopped) {
    child.kill('SIGKILL');
    await ended;
  }
}

// Orca runs once per user: a run waits for any other to end first.
const otherOrca = () => {
  try {
    return execFileSync('pgrep', ['-u', `${process.getuid()}`, '-x', 'orca'], { encoding: 'utf8' }).trim() !== '';
  } catch {
    return false;
  }
};

// The session's folder, and the environment its programs share: a home and
// a runtime folder of their own, with speech-dispatcher's and Orca's
// settings.
function sessionFolder() {
  const folder = mkdtempSync(join(tmpdir(), 'korveld-hearing-'));
  const home = join(folder, 'home');
  const runtime = join(folder, 'runtime');
  mkdirSync(runtime, { recursive: true });
  chmodSync(runtime, 0o700);
  const env = {
    ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DATA_HOME: join(home, '.local', 'share'),
    XDG_CACHE_HOME: join(home, '.cache'), XDG_RUNTIME_DIR: runtime, GNOME_ACCESSIBILITY: '1',
  };
  speechConfig(env.XDG_CONFIG_HOME, join(folder, 'heard'));
  orcaSettings(join(folder, 'orca'));
  return { folder, env };
}

// One of the session's programs, what it writes to stderr read and dropped.
function started(env, command, args, options = {}) {
  const child = spawn(command, args, { env, stdio: ['ignore', 'ignore', 'pipe'], ...options });
  child.stderr?.resume();
  return child;
}

// Orca, once any other has ended, started and heard saying that it is on;
// with its log and the utterances read from it.
async function startOrca(folder, env) {
  const logFile = join(folder, 'orca.log');
  await until('end of another Orca', () => !otherOrca(), 10 * 60000);
  const orca = started(env, 'orca', ['-u', join(folder, 'orca'), '--debug-file', logFile], {
    env: { ...env, PYTHONPATH: fileURLToPath(new URL('orca_python', import.meta.url)), KORVELD_ORCA_LOG: logFile },
  });
  // Each utterance as Orca gave it to speech-dispatcher, from its log. The
  // module's file has them as spoken, but sd_generic was seen to write a
  // long one twice, the second time with a piece of an earlier one.
  const log = () => (existsSync(logFile) ? readFileSync(logFile, 'utf8') : '');
  const lines = () => [...log().matchAll(/SPEECH OUTPUT: '([^]*?)' ?\{'established'/g)].map((found) => found[1]);
  await until('"Screen reader on" from Orca', () => lines().some((line) => /screen reader on/i.test(line)), startDeadline);
  return { orca, log, lines };
}

// The steps of a session whose programs run, what is heard read from Orca's
// log; its programs in the order in which they are stopped.
function sessionOf({ folder, env, log, lines, programs }) {
  let mark = 0;
  const session = {
    folder,
    // Utterances since the last step began.
    heard: () => lines().slice(mark),
    // Until the live region has let its last announcement go: the last
    // event from it in Orca's log is a deletion.
    regionEmptied: () => until('emptied live region',
      () => /delete|remove/.test(log().match(/EVENT MANAGER: object:\S+ for \[status bar/g)?.at(-1) ?? ''),
      stepDeadline),
    // Waits until check(heard) holds, then until no utterance has come for
    // a while, and gives what was heard since the step began; the next step
    // begins after it.
    async heardOnce(check) {
      await until('utterance expected', () => check(session.heard()), stepDeadline).catch((error) => {
        error.message += `; heard: ${JSON.stringify(session.heard())}`;
        throw error;
      });
      let count = lines().length;
      let since = Date.now();
      await until('quiet', () => {
        const now = lines().length;
        if (now !== count) [count, since] = [now, Date.now()];
        return Date.now() - since >= quietFor;
      }, stepDeadline);
      const heard = session.heard();
      mark = count;
      return heard;
    },
    // Keys as xdotool names them, a delay in milliseconds between them.
    keys(names, delay = 150) {
      execFileSync('xdotool', ['key', '--delay', `${delay}`, ...names], { env });
    },
    // Stops the browser before Orca, and both before the buses that
    // dbus-run-session ends once the test has; the session's folder, with
    // what was heard and Orca's log, is kept when asked.
    async close(keep) {
      for (const program of programs) await end(program);
      if (keep) console.log(`# what was heard, and Orca's log: ${folder}`);
      else rmSync(folder, { recursive: true, force: true });
    },
  };
  return session;
}

export async function openSession(browserName, url) {
  const { folder, env } = sessionFolder();
  const { server: xvfb, display } = await startDisplay('1280x1024');
  env.DISPLAY = display;
  const { orca, log, lines } = await startOrca(folder, env);
  const [command, args] = browsers[browserName](join(folder, 'browser'), url);
  const browser = started(env, command, args);
  // The pointer over the window, which has the keyboard where no window
  // manager gives it the focus.
  execFileSync('xdotool', ['mousemove', '600', '500'], { env });
  return sessionOf({ folder, env, log, lines, programs: [browser, orca, xvfb] });
}
