// The WebAssembly build's side of tests/harness/web_trace.cpp: the same runs through
// the machine the page uses, the same lines. Run on its own it prints them:
//   node --no-experimental-fetch trace.mjs RUNS [--full]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { compileModule, fromCompiled } from '../../../src/platform/web/web_loader.js';
import { startKorveld } from '../../../src/platform/web/web_machine.js';
import { hex } from './key_runs.mjs';

const require = createRequire(import.meta.url);

const webDir = process.env.KORVELD_WEB_DIR ?? fileURLToPath(new URL('../../../build/web', import.meta.url));

// The machine as the page has it: every run a new instance of the one
// compiled module.
export async function startMachine() {
  const createKorveld = require(`${webDir}/korveld.js`);
  return startKorveld(fromCompiled(createKorveld, compileModule(readFileSync(`${webDir}/korveld.wasm`))));
}

// The native build's lines for the same runs, from tests/harness/web_trace.cpp
// (KORVELD_WEB_TRACE).
export function nativeTrace(runs) {
  const directory = mkdtempSync(join(tmpdir(), 'korveld-runs-'));
  try {
    const file = join(directory, 'runs');
    writeFileSync(file, runs.map((run) => `${run}\n`).join(''));
    return execFileSync(process.env.KORVELD_WEB_TRACE, [file], { encoding: 'utf8', maxBuffer: 1 << 30 }).split('\n');
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// One row's cells, each its code and then its attribute.
function rowText(cells, row, columns, full) {
  const rowCells = cells.slice(row * columns, (row + 1) * columns);
  if (full) return hex(rowCells.flatMap((cell) => [cell & 255, cell >> 8]));
  let hash = 2166136261;
  for (const cell of rowCells) {
    hash = Math.imul(hash ^ (cell & 255), 16777619);
    hash = Math.imul(hash ^ (cell >> 8), 16777619);
  }
  return (hash >>> 0).toString(16).padStart(8, '0');
}

// One wait's line: the screen's rows, the cursor, the border and the output.
export function snapshot(machine, run, wait, full) {
  const cells = machine.cells();
  const { rows, columns } = machine.geometry;
  const rowTexts = Array.from({ length: rows }, (_, row) => rowText(cells, row, columns, full));
  const { row, column, visible } = machine.cursor();
  const output = machine.output();
  const outputText = output === '' ? '-' : hex(Array.from(output, (character) => character.charCodeAt(0)));
  return `${run} ${wait} ${rowTexts.join('.')} ${row} ${column} ${visible ? 1 : 0} ${machine.border()} ${outputText}`;
}

export function batchesOf(line) {
  return line.split(' ').filter((word) => word !== '').map((word) => Array.from(word.match(/../g) ?? [], (pair) => parseInt(pair, 16)));
}

// The lines of one run; the machine is between runs when it is called.
export async function traceRun(machine, run, line, full = false) {
  const lines = [];
  const batches = batchesOf(line);
  await machine.run();
  for (let wait = 0; ; wait += 1) {
    if (machine.ended() !== null) {
      lines.push(snapshot(machine, run, wait, full), `${run} end ${machine.ended().status}`);
      return lines;
    }
    lines.push(snapshot(machine, run, wait, full));
    if (batches.length === 0) {
      lines.push(`${run} open`);
      return lines;
    }
    const idle = machine.idle();
    machine.press(batches.shift());
    await idle;
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [runsFile, option] = process.argv.slice(2);
  const machine = await startMachine();
  const runs = readFileSync(runsFile, 'utf8').split('\n');
  if (runs.at(-1) === '') runs.pop();
  for (const [run, line] of runs.entries()) {
    for (const text of await traceRun(machine, run, line, option === '--full')) console.log(text);
  }
}
