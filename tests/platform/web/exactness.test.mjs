// The WebAssembly build against the native one: the same runs of keys give
// the same screen, cursor, standard output and exit status at every wait.
// Needs KORVELD_WEB_TRACE, the native tests/harness/web_trace program.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { keyRuns } from './key_runs.mjs';
import { nativeTrace, startMachine, traceRun } from './trace.mjs';

const randomRuns = 3000;

test('every wait of every run looks the same in both builds', async () => {
  const runs = keyRuns(randomRuns);
  const native = nativeTrace(runs);
  const machine = await startMachine();
  let line = 0;
  for (const [run, keys] of runs.entries()) {
    for (const web of await traceRun(machine, run, keys)) {
      assert.equal(web, native[line], `run ${run} (keys ${keys}) differs: compare with --full`);
      line += 1;
    }
  }
  assert.equal(native[line], '', 'the native build traced more');

  assert.ok(native.some((text) => text.endsWith(' open')) && native.some((text) => text.endsWith(' end 0')));
});
