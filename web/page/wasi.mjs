// The few system calls a lesson program makes, answered as WASI preview1
// answers them: its standard input from a byte array, its standard output
// and error into byte arrays, its name as its only argument, and nothing else
// (no files, no clock, no environment). Descriptors 0, 1 and 2 are open until
// the program closes them; every number is read unsigned, and a pointer or an
// iovec that reaches outside the memory is refused with FAULT, before any
// byte moves. A program that asks to read when the input given so far is used
// up, and the input has not been ended, is stopped there: the page runs it
// again from the start once more input is typed, which gives the same bytes,
// as the programs read nothing but their input.
//
// The page runs it on its own thread and in its worker (runner.mjs, worker.mjs).
import { join } from './bytes.mjs';
import { afterLocals, instructionEnd } from './instructions.mjs';
import { readUleb, uleb } from './leb.mjs';
import { MAIN_END, MAIN_FRAME } from './stop.mjs';

export const errno = { SUCCESS: 0, BADF: 8, FAULT: 21, NOSYS: 52, SPIPE: 70 };
const CHARACTER_DEVICE = 2;
const RIGHT_FD_READ = 1n << 1n;
const RIGHT_FD_WRITE = 1n << 6n;
const RIGHT_POLL_FD_READWRITE = 1n << 27n;
const IOVEC_SIZE = 8;
const FDSTAT_SIZE = 24;

// Thrown through the program's frames to end its run.
export class ProcExit extends Error {
  constructor(code) {
    super(`the program exited with status ${code}`);
    this.name = 'ProcExit';
    this.code = code;
  }
}
class WaitsForInput extends Error {}
// Deep enough for a read's stack to reach back to main (the drawing names main's line there).
if (typeof Error.stackTraceLimit === 'number') Error.stackTraceLimit = Math.max(Error.stackTraceLimit, 64);
class OutputTooLong extends Error {}

// run(module, options): runs the compiled program once, from the start.
//   options.name: the program's name (its argument 0);
//   options.input: a Uint8Array, the input so far;
//   options.ended: whether the input ends after those bytes;
//   options.outputLimit: the most bytes of output, standard output and
//     error together, kept before the run is stopped;
//   options.onWrite(fd, bytes): told of each write as it is made.
// Returns { state: 'exited' | 'waits' | 'too-long' | 'failed' | 'out-of-fuel'
//   (options.fuel loop turns of a metered module used up), exitCode,
//   output, errors (Uint8Array each), read (input bytes the program's reads
//   took), failure (the text of a trap), memory (the program's whole memory
//   as it stands at the end or the pause, or null where there was none),
//   mainEnd ({ frame: main's frame address } where the run passed main's
//   closing brace, and memory is then a copy as it stood there), mainFrame
//   (main's frame address as main handed it out past its start, or null), waitedAt
//   (at a pause for input: the stack of calls that read, as the engine
//   tells it) }.
export function run(module, options) {
  const name = new TextEncoder().encode(options.name + '\0');
  const input = options.input;
  const limit = options.outputLimit || 4 * 1024 * 1024;
  const open = new Map([
    [0, RIGHT_FD_READ | RIGHT_POLL_FD_READWRITE],
    [1, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE],
    [2, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE],
  ]);
  let read = 0;
  const output = [];
  const errors = [];
  let written = 0;
  let memory = null;
  const size = () => (memory ? memory.buffer.byteLength : 0);
  const view = () => new DataView(memory.buffer);
  const bytes = () => new Uint8Array(memory.buffer);
  // Whether the SIZE bytes at POINTER are all inside the memory.
  const inside = (pointer, length) => pointer + length <= size();

  // The iovecs at IOVS, [{ base, length }], or null if any of them, or the
  // array itself, reaches outside the memory.
  function iovecs(iovs, count) {
    if (!inside(iovs, count * IOVEC_SIZE)) return null;
    const v = view();
    const found = [];
    for (let i = 0; i < count; i++) {
      const base = v.getUint32(iovs + IOVEC_SIZE * i, true);
      const length = v.getUint32(iovs + IOVEC_SIZE * i + 4, true);
      if (!inside(base, length)) return null;
      found.push({ base, length });
    }
    return found;
  }
  // The page's copy of a lesson's module (stop.mjs) calls fd_write at
  // main's closing brace with a descriptor and a count of iovecs that no
  // program's call has (MAIN_END each: such a call answers BADF), and
  // main's frame address in place of the iovecs: memory is kept as it
  // stands there, before the exit code reuses main's frame.
  // The same call with the count MAIN_FRAME, just past main's start, hands
  // main's frame out and the run goes on: a run paused at a read draws
  // main's locals there.
  let mainEnd = null;
  let mainFrame = null;

  const calls = {
    fd_read(fd, iovs, count, readPointer) {
      [fd, iovs, count, readPointer] = [fd >>> 0, iovs >>> 0, count >>> 0, readPointer >>> 0];
      if (fd !== 0 || !open.has(fd)) return errno.BADF;
      const parts = iovecs(iovs, count);
      if (!parts || !inside(readPointer, 4)) return errno.FAULT;
      const wanted = parts.reduce((sum, part) => sum + part.length, 0);
      if (wanted > 0 && read === input.length && !options.ended) throw new WaitsForInput();
      let total = 0;
      for (const { base, length } of parts) {
        const part = input.subarray(read, read + length);
        bytes().set(part, base);
        read += part.length;
        total += part.length;
        if (part.length < length) break;
      }
      view().setUint32(readPointer, total, true);
      return errno.SUCCESS;
    },
    fd_write(fd, iovs, count, writtenPointer) {
      [fd, iovs, count, writtenPointer] = [fd >>> 0, iovs >>> 0, count >>> 0, writtenPointer >>> 0];
      if (fd === MAIN_END && count === MAIN_END) {
        mainEnd = { frame: iovs, memory: bytes().slice() };
        return errno.SUCCESS;
      }
      if (fd === MAIN_END && count === MAIN_FRAME) {
        mainFrame = iovs;
        return errno.SUCCESS;
      }
      if ((fd !== 1 && fd !== 2) || !open.has(fd)) return errno.BADF;
      const parts = iovecs(iovs, count);
      if (!parts || !inside(writtenPointer, 4)) return errno.FAULT;
      const kept = fd === 1 ? output : errors;
      let total = 0;
      for (const { base, length } of parts) {
        // What fits below the limit is kept, so the report shows up to it.
        const room = Math.min(length, limit - written);
        const piece = bytes().slice(base, base + room);
        kept.push(piece);
        if (options.onWrite) options.onWrite(fd, piece);
        written += room;
        if (room < length) throw new OutputTooLong();
        total += length;
      }
      view().setUint32(writtenPointer, total, true);
      return errno.SUCCESS;
    },
    fd_close(fd) {
      return open.delete(fd >>> 0) ? errno.SUCCESS : errno.BADF;
    },
    fd_seek(fd) {
      return open.has(fd >>> 0) ? errno.SPIPE : errno.BADF;
    },
    fd_fdstat_get(fd, pointer) {
      [fd, pointer] = [fd >>> 0, pointer >>> 0];
      if (!open.has(fd)) return errno.BADF;
      if (!inside(pointer, FDSTAT_SIZE)) return errno.FAULT;
      const v = view();
      v.setUint8(pointer, CHARACTER_DEVICE);
      v.setUint8(pointer + 1, 0);
      v.setUint16(pointer + 2, 0, true); // no flags
      v.setUint32(pointer + 4, 0, true);
      v.setBigUint64(pointer + 8, open.get(fd), true);
      v.setBigUint64(pointer + 16, 0n, true);
      return errno.SUCCESS;
    },
    // No folders are given to the program.
    fd_prestat_get() {
      return errno.BADF;
    },
    fd_prestat_dir_name() {
      return errno.BADF;
    },
    path_readlink() {
      return errno.BADF;
    },
    args_sizes_get(countPointer, sizePointer) {
      [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];
      if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;
      view().setUint32(countPointer, 1, true);
      view().setUint32(sizePointer, name.length, true);
      return errno.SUCCESS;
    },
    args_get(argvPointer, bufferPointer) {
      [argvPointer, bufferPointer] = [argvPointer >>> 0, bufferPointer >>> 0];
      if (!inside(argvPointer, 4) || !inside(bufferPointer, name.length)) return errno.FAULT;
      view().setUint32(argvPointer, bufferPointer, true);
      bytes().set(name, bufferPointer);
      return errno.SUCCESS;
    },
    environ_sizes_get(countPointer, sizePointer) {
      [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];
      if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;
      view().setUint32(countPointer, 0, true);
      view().setUint32(sizePointer, 0, true);
      return errno.SUCCESS;
    },
    environ_get() {
      return errno.SUCCESS; // no variables: nothing to write
    },
    proc_exit(code) {
      throw new ProcExit(code >>> 0);
    },
  };

  const result = { state: 'exited', exitCode: 0, read: 0, failure: '', memory: null };
  let fuel = null;
  try {
    // Whatever else the program imports answers that it is not there.
    const wasi = {};
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.module === 'wasi_snapshot_preview1' && entry.kind === 'function') {
        wasi[entry.name] = calls[entry.name] || (() => errno.NOSYS);
      }
    }
    const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });
    if (instance.exports.memory instanceof WebAssembly.Memory) memory = instance.exports.memory;
    fuel = instance.exports[FUEL] instanceof WebAssembly.Global ? instance.exports[FUEL] : null;
    if (fuel) fuel.value = options.fuel || 0;
    if (typeof instance.exports._start !== 'function') throw new Error('the program has no _start to run');
    instance.exports._start();
  } catch (thrown) {
    if (thrown instanceof ProcExit) {
      result.exitCode = thrown.code;
    } else if (thrown instanceof WaitsForInput) {
      result.state = 'waits';
      result.waitedAt = String(thrown.stack || '');
    } else if (thrown instanceof OutputTooLong) {
      result.state = 'too-long';
    } else {
      // A metered run whose count ran out was cut short, not failed.
      result.state = fuel && fuel.value === 0 ? 'out-of-fuel' : 'failed';
      result.failure = String(thrown);
    }
  }
  result.read = read;
  // For the drawing of the data: this run's own memory, which no later run touches (each has its own).
  result.memory = mainEnd ? mainEnd.memory : memory ? new Uint8Array(memory.buffer) : null;
  result.mainEnd = mainEnd && { frame: mainEnd.frame };
  result.mainFrame = mainFrame;
  result.output = join(output);
  result.errors = join(errors);
  return result;
}

// meter(bytes): the program's bytes with a count of loop turns and calls
// added, so that a run on the page's own thread can be bounded: each
// loop's start and each function's takes one from an exported global,
// __lesson_fuel, and traps at 0. Only a loop or a call goes back in the
// code, so the count bounds the run. Null for a module this reader does not know
// (an instruction instructions.mjs has no table for), which then runs unbounded only in
// the worker.
export function meter(bytes) {
  try {
    return metered(bytes);
  } catch {
    return null;
  }
}
const FUEL = '__lesson_fuel';
function metered(program) {
  let bytes = program;
  let at = 8;
  const u32 = () => {
    let value;
    [value, at] = readUleb(bytes, at);
    return value;
  };
  const skipBytes = () => {
    const count = u32(); // read first: at += u32() would add to the at before the count
    at += count;
  };
  const skip = () => {
    [, at] = readUleb(bytes, at);
  };
  const sections = [];
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = u32();
    sections.push({ id, start: at, end: at + size });
    at += size;
  }
  const find = (id) => sections.find((section) => section.id === id);
  // The globals imported come first in the index space.
  let imported = 0;
  const imports = find(2);
  if (imports) {
    at = imports.start;
    for (let n = u32(); n > 0; n--) {
      skipBytes();
      skipBytes();
      const kind = bytes[at++];
      if (kind === 0) skip();
      else if (kind === 1 || kind === 2) {
        if (kind === 1) at++;
        const flags = bytes[at++];
        skip();
        if (flags & 1) skip();
      } else if (kind === 3) {
        at += 2;
        imported++;
      } else throw new Error('an import of an unknown kind');
    }
  }
  // A module with no globals or no exports is given an empty section of
  // each, in its place: before the first section that follows it.
  const empty = Uint8Array.of(0);
  for (const id of [6, 7]) {
    if (find(id)) continue;
    const later = sections.findIndex((section) => [7, 8, 9, 10, 11, 12].includes(section.id) && section.id > id);
    sections.splice(later < 0 ? sections.length : later, 0, { id, start: 0, end: 1, bytes: empty });
  }
  const globals = find(6);
  const exports = find(7);
  const code = find(10);
  if (!code) throw new Error('no code');
  const of = (section) => section.bytes || bytes;
  at = globals.start;
  const read = (section) => {
    const saved = bytes;
    bytes = of(section);
    at = section.start;
    const count = u32();
    const rest = bytes.subarray(at, section.end);
    bytes = saved;
    return [count, rest];
  };
  const [defined, definedRest] = read(globals);
  const fuel = imported + defined;
  const fuelIndex = uleb(fuel);
  const check = [0x23, ...fuelIndex, 0x45, 0x04, 0x40, 0x00, 0x0b, 0x23, ...fuelIndex, 0x41, 0x01, 0x6b, 0x24, ...fuelIndex];
  const rewritten = new Map();
  rewritten.set(6, [...uleb(defined + 1), ...definedRest, 0x7f, 0x01, 0x41, 0x00, 0x0b]);
  const [exportCount, exportRest] = read(exports);
  const name = new TextEncoder().encode(FUEL);
  rewritten.set(7, [...uleb(exportCount + 1), ...exportRest, ...uleb(name.length), ...name, 0x03, ...fuelIndex]);
  at = code.start;
  // Kept as pieces (views of the program's bytes, and the few added), joined once at the end.
  const bodies = [];
  let bodiesSize = 0;
  const checkBytes = Uint8Array.from(check);
  for (let n = u32(); n > 0; n--) {
    const size = u32();
    const end = at + size;
    const body = [];
    let bodySize = 0;
    const put = (piece) => {
      body.push(piece);
      bodySize += piece.length;
    };
    let from = at;
    at = afterLocals(bytes, at);
    // Each call counts too: a program may recurse for ever with no loop.
    put(bytes.subarray(from, at));
    put(checkBytes);
    from = at;
    while (at < end) {
      const op = bytes[at];
      at = instructionEnd(bytes, at);
      if (op === 0x03) {
        put(bytes.subarray(from, at));
        put(checkBytes);
        from = at;
      }
    }
    put(bytes.subarray(from, end));
    const sizeBytes = Uint8Array.from(uleb(bodySize));
    bodies.push(sizeBytes, ...body);
    bodiesSize += sizeBytes.length + bodySize;
    at = end;
  }
  at = code.start;
  const count = Uint8Array.from(uleb(u32()));
  rewritten.set(10, { pieces: [count, ...bodies], size: count.length + bodiesSize });
  const out = [bytes.subarray(0, 8)];
  for (const section of sections) {
    const kept = rewritten.get(section.id);
    const content = !kept ? { pieces: [bytes.subarray(section.start, section.end)], size: section.end - section.start }
      : kept.pieces ? kept : { pieces: [Uint8Array.from(kept)], size: kept.length };
    out.push(Uint8Array.from([section.id, ...uleb(content.size)]), ...content.pieces);
  }
  return join(out);
}
