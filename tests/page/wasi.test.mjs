// The page's WASI shim, in node (no browser): small modules of the tests'
// own call each system call as a program should and as it should not, and
// the answer of each call is kept in the module's memory for the test to read.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { catModule, le32, op, wasmModule } from './wasm_module.mjs';

import * as LessonWasi from '../../web/page/wasi.mjs';
const { BADF, FAULT, NOSYS, SPIPE, SUCCESS } = LessonWasi.errno;

const PAGE = 65536;
const RESULTS = 1024; // each call's answer, 4 bytes apiece, from here
// In memory from the start: an iovec at 16 for the 5 bytes "hello" at 32,
// and at 48 an iovec for 8 bytes of room at 64.
const data = [
  [16, [32, 0, 0, 0, 5, 0, 0, 0]],
  [32, [...Buffer.from('hello')]],
  [48, [64, 0, 0, 0, 8, 0, 0, 0]],
];

// Runs a module that makes CALLS, [name, ...arguments], in order, keeping
// each answer; returns the run's result and the answers.
function runCalls(calls, options = {}) {
  const imports = [...new Set(calls.map(([name]) => name))];
  const start = calls.flatMap(([name, ...args], i) => {
    const pushed = args.flatMap((arg, at) => (name === 'fd_seek' && at === 1 ? op.i64(arg) : op.i32(arg)));
    const call = [...pushed, ...op.call(imports.indexOf(name))];
    return name === 'proc_exit' ? call : op.keep(RESULTS + 4 * i, call);
  });
  const module = new WebAssembly.Module(wasmModule({ imports, data, start }));
  const result = LessonWasi.run(module, { name: 'probe', input: new Uint8Array(), ended: true, ...options });
  const view = result.memory && new DataView(result.memory.buffer);
  const answers = view ? calls.map((_, i) => view.getInt32(RESULTS + 4 * i, true)) : null;
  return { result, answers, view };
}
const text = (bytes) => Buffer.from(bytes).toString('latin1');

// [what, calls, answers, and what else must hold of the run].
const cases = [
  ['a write to standard output and to standard error', [['fd_write', 1, 16, 1, 8], ['fd_write', 2, 16, 1, 12]], [SUCCESS, SUCCESS],
    ({ result, view }) => {
      assert.equal(text(result.output), 'hello');
      assert.equal(text(result.errors), 'hello');
      assert.equal(view.getUint32(8, true), 5, 'the count written');
    }],
  ['an iovec array past the memory end', [['fd_write', 1, PAGE - 4, 1, 8]], [FAULT], ({ result }) => assert.equal(result.output.length, 0)],
  ['an iovec whose bytes run past the memory end', [['fd_write', 1, 400, 1, 8], ['fd_read', 0, 400, 1, 8]], [FAULT, FAULT],
    ({ result }) => assert.deepEqual([result.output.length, result.read], [0, 0]),
    { data: [[400, [...le32(PAGE - 3), ...le32(8)]]] }],
  ['an iovec array that wraps past 2^32', [['fd_write', 1, -8, 2, 8]], [FAULT], ({ result }) => assert.equal(result.output.length, 0)],
  ['a count of written bytes kept outside the memory', [['fd_write', 1, 16, 1, PAGE - 2]], [FAULT], ({ result }) => assert.equal(result.output.length, 0)],
  ['descriptor 2^31, which is no standard descriptor', [['fd_write', 0x80000000 | 0, 16, 1, 8], ['fd_close', 0x80000001 | 0]], [BADF, BADF],
    ({ result }) => assert.equal(result.output.length, 0)],
  ['descriptor 2^32 - 1', [['fd_write', -1, 16, 1, 8], ['fd_read', -1, 48, 1, 8], ['fd_fdstat_get', -1, 200]], [BADF, BADF, BADF], null],
  ['writing to standard input, reading from standard output', [['fd_write', 0, 16, 1, 8], ['fd_read', 1, 48, 1, 8]], [BADF, BADF], null],
  ['a closed descriptor stays closed', [['fd_close', 1], ['fd_write', 1, 16, 1, 8], ['fd_close', 1], ['fd_fdstat_get', 1, 200], ['fd_seek', 1, 0, 0, 8], ['fd_write', 2, 16, 1, 8]],
    [SUCCESS, BADF, BADF, BADF, BADF, SUCCESS],
    ({ result }) => {
      assert.equal(result.output.length, 0, 'nothing reaches a closed standard output');
      assert.equal(text(result.errors), 'hello');
    }],
  ['standard input closed', [['fd_close', 0], ['fd_read', 0, 48, 1, 8]], [SUCCESS, BADF], ({ result }) => assert.equal(result.read, 0)],
  ['a read into an iovec past the memory end, or its count kept there', [['fd_read', 0, PAGE - 4, 1, 8], ['fd_read', 0, 48, 1, PAGE - 2]], [FAULT, FAULT],
    ({ result }) => assert.equal(result.read, 0, 'no input is taken by a read refused')],
  ['a read whose size is 2^31, unsigned, so past the memory end', [['fd_read', 0, 300, 1, 8]], [FAULT], ({ result }) => assert.equal(result.read, 0),
    { data: [[300, [...le32(0), ...le32(2 ** 31)]]] }],
  ['the state of a descriptor', [['fd_fdstat_get', 0, 200], ['fd_fdstat_get', 1, PAGE - 8]], [SUCCESS, FAULT],
    ({ view }) => {
      assert.equal(view.getUint8(200), 2, 'a character device');
      assert.equal(view.getBigUint64(208, true) & (1n << 1n), 1n << 1n, 'standard input may be read');
    }],
  ['seeking a standard descriptor', [['fd_seek', 0, 0, 0, 8], ['fd_seek', 3, 0, 0, 8]], [SPIPE, BADF], null],
  ['no folder is given', [['fd_prestat_get', 3, 200]], [BADF], null],
  ['the program name, and pointers outside the memory', [['args_sizes_get', 200, 204], ['args_get', 208, 216], ['args_sizes_get', PAGE, 0], ['args_get', 208, PAGE - 3], ['environ_sizes_get', 0, -4]],
    [SUCCESS, SUCCESS, FAULT, FAULT, FAULT],
    ({ view }) => {
      assert.deepEqual([view.getUint32(200, true), view.getUint32(204, true)], [1, 6]);
      assert.equal(view.getUint32(208, true), 216);
      assert.equal(text(new Uint8Array(view.buffer, 216, 6)), 'probe\0');
    }],
  ['a call the shim does not answer', [['sock_accept', 3, 0, 8]], [NOSYS], null],
];

for (const [what, calls, answers, more, extra] of cases) {
  test(`WASI: ${what}`, () => {
    const saved = data.length;
    if (extra) data.push(...extra.data);
    try {
      const got = runCalls(calls);
      assert.equal(got.result.state, 'exited', got.result.failure);
      assert.deepEqual(got.answers, answers);
      if (more) more(got);
    } finally {
      data.length = saved;
    }
  });
}

test('WASI: a read gives the input, and stops the run where the input given so far is used up', () => {
  const reads = [['fd_read', 0, 48, 1, 8], ['fd_read', 0, 48, 1, 8]];
  const ended = runCalls(reads, { input: Buffer.from('abc') });
  assert.deepEqual(ended.answers, [SUCCESS, SUCCESS]);
  assert.equal(ended.result.read, 3);
  assert.equal(ended.view.getUint32(8, true), 0, 'the second read finds the end');
  assert.equal(text(new Uint8Array(ended.view.buffer, 64, 3)), 'abc');
  const waits = runCalls(reads, { input: Buffer.from('abc'), ended: false });
  assert.equal(waits.result.state, 'waits');
  assert.equal(waits.result.read, 3);
});

test('WASI: proc_exit ends the run with its status, read unsigned, as its own kind of error', () => {
  assert.equal(runCalls([['proc_exit', 7]]).result.exitCode, 7);
  assert.equal(runCalls([['proc_exit', -1]]).result.exitCode, 2 ** 32 - 1);
  assert.ok(new LessonWasi.ProcExit(3) instanceof Error);
  assert.equal(new LessonWasi.ProcExit(3).name, 'ProcExit');
});

test('WASI: the output limit holds for standard output and error together', () => {
  const calls = [['fd_write', 1, 16, 1, 8], ['fd_write', 2, 16, 1, 8], ['fd_write', 1, 16, 1, 8]];
  const { result } = runCalls(calls, { outputLimit: 12 });
  assert.equal(result.state, 'too-long');
  assert.equal(text(result.output), 'hellohe', 'kept up to the limit');
  assert.equal(text(result.errors), 'hello');
});

test('WASI: a trap ends the run as failed, with its memory', () => {
  const module = new WebAssembly.Module(wasmModule({ start: op.trap }));
  const result = LessonWasi.run(module, { name: 'probe', input: new Uint8Array(), ended: true });
  assert.equal(result.state, 'failed');
  assert.match(result.failure, /unreachable/);
  assert.equal(result.memory.length, PAGE);
});

test('WASI: a module that cannot be started fails with no memory', () => {
  // It asks for a call of another module than WASI's.
  const bytes = wasmModule({ imports: ['fd_close'] });
  const other = Buffer.from(bytes).toString('latin1').replace('wasi_snapshot_preview1', 'wasi_snapshot_preview9');
  const module = new WebAssembly.Module(Buffer.from(other, 'latin1'));
  const result = LessonWasi.run(module, { name: 'probe', input: new Uint8Array(), ended: true });
  assert.equal(result.state, 'failed');
  assert.match(result.failure, /wasi_snapshot_preview9/);
  assert.equal(result.memory, null);
});

// A metered module: each turn of a loop takes one of options.fuel, and the
// run is cut short when none is left; all else runs as before.
const meteredRun = (module, fuel, input = new Uint8Array()) =>
  LessonWasi.run(new WebAssembly.Module(LessonWasi.meter(module)), { name: 'metered', input, ended: true, fuel });

// A call to _start, then its loop's ten turns: eleven in all.
test('WASI meter: a call and a loop of ten turns run on eleven, and are cut short on ten', () => {
  const tenTurns = wasmModule({ start: op.repeat(10, []) });
  assert.equal(meteredRun(tenTurns, 11).state, 'exited');
  assert.equal(meteredRun(tenTurns, 10).state, 'out-of-fuel');
  assert.equal(meteredRun(wasmModule({ start: op.forever }), 1000).state, 'out-of-fuel');
  assert.equal(meteredRun(wasmModule({ start: op.call(0) }), 1000).state, 'out-of-fuel', '_start calling itself');
});

test('WASI meter: a metered program reads, writes and traps as it did', () => {
  const input = new TextEncoder().encode('every byte of this comes back\n'.repeat(9000));
  const copied = meteredRun(catModule(), 1e6, input);
  assert.equal(copied.state, 'exited');
  assert.deepEqual(Buffer.from(copied.output), Buffer.from(input));
  const trapped = meteredRun(wasmModule({ start: op.trap }), 1e6);
  assert.equal(trapped.state, 'failed');
  assert.match(trapped.failure, /unreachable/);
});

test('WASI meter: a module with an instruction it has no table for is left to run unmetered', () => {
  const v128 = [0xfd, 12, ...new Array(16).fill(0), 0x1a]; // v128.const 0, drop
  assert.equal(LessonWasi.meter(wasmModule({ start: v128 })), null);
});
