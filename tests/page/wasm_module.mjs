// Small WebAssembly modules of the tests' own, put together byte by byte:
// each imports a few WASI calls, has one memory and a _start made of the
// instructions given. Enough to misuse each call on purpose.
//
//   wasmModule({ imports: ['fd_write', ...], pages: 1, data: [[offset, bytes]], start: [...] })
//
// start is the body of _start, built from the helpers below; an import's
// index is its place in imports. Every import is typed by the table below.

// The WASI calls' types: [parameters, results], i for i32, I for i64.
const types = {
  fd_read: ['iiii', 'i'],
  fd_write: ['iiii', 'i'],
  fd_close: ['i', 'i'],
  fd_seek: ['iIii', 'i'],
  fd_fdstat_get: ['ii', 'i'],
  fd_prestat_get: ['ii', 'i'],
  args_sizes_get: ['ii', 'i'],
  args_get: ['ii', 'i'],
  environ_sizes_get: ['ii', 'i'],
  proc_exit: ['i', ''],
  sock_accept: ['iii', 'i'],
};

const valueType = { i: 0x7f, I: 0x7e };

export function uleb(value) {
  const out = [];
  let rest = BigInt(value);
  do {
    let byte = Number(rest & 0x7fn);
    rest >>= 7n;
    if (rest !== 0n) byte |= 0x80;
    out.push(byte);
  } while (rest !== 0n);
  return out;
}

export function sleb(value) {
  const out = [];
  let rest = BigInt(value);
  for (;;) {
    const byte = Number(rest & 0x7fn);
    rest >>= 7n;
    const done = (rest === 0n && !(byte & 0x40)) || (rest === -1n && byte & 0x40);
    out.push(done ? byte : byte | 0x80);
    if (done) return out;
  }
}

const text = (string) => {
  const bytes = [...Buffer.from(string)];
  return [...uleb(bytes.length), ...bytes];
};
const section = (id, body) => [id, ...uleb(body.length), ...body];
const vector = (items) => [...uleb(items.length), ...items.flat()];

// Instructions.
export const op = {
  i32: (value) => [0x41, ...sleb(value)],
  i64: (value) => [0x42, ...sleb(value)],
  call: (index) => [0x10, ...uleb(index)],
  drop: [0x1a],
  // The result of a call kept at ADDRESS, for the test to read in the memory.
  keep: (address, call) => [0x41, ...sleb(address), ...call, 0x36, 2, 0],
  load: (address) => [0x41, ...sleb(address), 0x28, 2, 0],
  forever: [0x03, 0x40, 0x0c, 0x00, 0x0b], // loop br 0 end
  trap: [0x00],
  // BODY repeated COUNT times, with local 0 as the counter.
  repeat: (count, body) => [
    ...[0x41, ...sleb(count), 0x21, 0], // local.set 0
    ...[0x03, 0x40], // loop
    ...body,
    ...[0x20, 0, 0x41, 1, 0x6b, 0x22, 0], // local.tee 0 (local 0 - 1)
    ...[0x0d, 0], // br_if 0
    0x0b,
  ],
};

export function wasmModule({ imports = [], pages = 1, data = [], start = [] }) {
  const signatures = imports.map((name) => {
    if (!types[name]) throw new Error(`no type for ${name}`);
    const [parameters, results] = types[name];
    return [0x60, ...vector([...parameters].map((t) => [valueType[t]])), ...vector([...results].map((t) => [valueType[t]]))];
  });
  signatures.push([0x60, 0, 0]); // _start
  const startType = signatures.length - 1;
  const importEntries = imports.map((name, i) => [...text('wasi_snapshot_preview1'), ...text(name), 0x00, ...uleb(i)]);
  const body = [...vector([[1, 0x7f]]), ...start, 0x0b]; // one i32 local
  const dataEntries = data.map(([offset, bytes]) => [0, 0x41, ...sleb(offset), 0x0b, ...uleb(bytes.length), ...bytes]);
  const bytes = [
    ...[0x00, 0x61, 0x73, 0x6d, 1, 0, 0, 0],
    ...section(1, vector(signatures)),
    ...section(2, vector(importEntries)),
    ...section(3, vector([uleb(startType)])),
    ...section(5, vector([[0x00, ...uleb(pages)]])),
    ...section(7, vector([
      [...text('memory'), 0x02, 0],
      [...text('_start'), 0x00, ...uleb(imports.length)],
    ])),
    ...section(10, vector([[...uleb(body.length), ...body]])),
    ...section(11, vector(dataEntries)),
  ];
  return Uint8Array.from(bytes);
}

export const le32 = (value) => [0, 8, 16, 24].map((shift) => (value >>> shift) & 0xff);

// A program that copies its standard input to its standard output, in reads
// of 128 KiB, as the console layer reads; it ends at the end of its input.
// BEFORE runs first (a long loop, say).
export function catModule({ before = [] } = {}) {
  const [read, write] = [0, 1];
  return wasmModule({
    imports: ['fd_read', 'fd_write'],
    pages: 3,
    // Reads into 64 KiB on through the iovec at 16; the count read goes
    // straight into the length of the write's iovec, at 24.
    data: [[16, [...le32(65536), ...le32(131072), ...le32(65536), ...le32(0)]]],
    start: [
      ...before,
      ...[0x02, 0x40, 0x03, 0x40], // block loop
      ...op.i32(0), ...op.i32(16), ...op.i32(1), ...op.i32(28), ...op.call(read), ...op.drop,
      ...op.load(28), 0x45, 0x0d, 1, // the end of input leaves the block
      ...op.i32(1), ...op.i32(24), ...op.i32(1), ...op.i32(8), ...op.call(write), ...op.drop,
      ...[0x0c, 0, 0x0b, 0x0b], // br 0, end, end
    ],
  });
}
