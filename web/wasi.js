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
// The whole file is one function, install(global), so that the page can hand
// its text to a worker (web/runner.js) as well as run it itself.
'use strict';

(function install(global) {
  'use strict';
  const errno = { SUCCESS: 0, BADF: 8, FAULT: 21, NOSYS: 52, SPIPE: 70 };
  const CHARACTER_DEVICE = 2;
  const RIGHT_FD_READ = 1n << 1n;
  const RIGHT_FD_WRITE = 1n << 6n;
  const RIGHT_POLL_FD_READWRITE = 1n << 27n;
  const IOVEC_SIZE = 8;
  const FDSTAT_SIZE = 24;

  // Thrown through the program's frames to end its run.
  class ProcExit extends Error {
    constructor(code) {
      super(`the program exited with status ${code}`);
      this.name = 'ProcExit';
      this.code = code;
    }
  }
  class WaitsForInput extends Error {}
  class OutputTooLong extends Error {}

  // run(module, options): runs the compiled program once, from the start.
  //   options.name: the program's name (its argument 0);
  //   options.input: a Uint8Array, the input so far;
  //   options.ended: whether the input ends after those bytes;
  //   options.outputLimit: the most bytes of output, standard output and
  //     error together, kept before the run is stopped.
  // Returns { state: 'exited' | 'waits' | 'too-long' | 'failed', exitCode,
  //   output, errors (Uint8Array each), read (input bytes the program's reads
  //   took), failure (the text of a trap), memory (a copy of the program's
  //   whole memory as it was left, or null where there was none) }.
  function run(module, options) {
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
        if ((fd !== 1 && fd !== 2) || !open.has(fd)) return errno.BADF;
        const parts = iovecs(iovs, count);
        if (!parts || !inside(writtenPointer, 4)) return errno.FAULT;
        const kept = fd === 1 ? output : errors;
        let total = 0;
        for (const { base, length } of parts) {
          // What fits below the limit is kept, so the report shows up to it.
          const room = Math.min(length, limit - written);
          kept.push(bytes().slice(base, base + room));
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
      if (typeof instance.exports._start !== 'function') throw new Error('the program has no _start to run');
      instance.exports._start();
    } catch (thrown) {
      if (thrown instanceof ProcExit) {
        result.exitCode = thrown.code;
      } else if (thrown instanceof WaitsForInput) {
        result.state = 'waits';
      } else if (thrown instanceof OutputTooLong) {
        result.state = 'too-long';
      } else {
        result.state = 'failed';
        result.failure = String(thrown);
      }
    }
    result.read = read;
    result.output = join(output);
    result.errors = join(errors);
    if (memory) result.memory = new Uint8Array(memory.buffer.slice(0));
    return result;
  }

  function join(parts) {
    const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
      all.set(part, at);
      at += part.length;
    }
    return all;
  }

  global.LessonWasi = { run, ProcExit, errno, install };
})(typeof window !== 'undefined' ? window : globalThis);
