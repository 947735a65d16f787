// The few system calls a lesson program makes, answered inside the page: its
// standard input from a byte array, its standard output and error into byte
// arrays, its name as its only argument, and nothing else (no files, no
// clock, no environment). A program that asks to read when the input given
// so far is used up, and the input has not been ended, is stopped there: the
// page runs it again from the start once more input is typed, which gives
// the same bytes, as the programs read nothing but their input.
'use strict';

(function (global) {
  const SUCCESS = 0;
  const BADF = 8;
  const NOSYS = 52;
  const SPIPE = 70;
  const CHARACTER_DEVICE = 2;

  // Thrown through the program's frames to end its run.
  class Exit {
    constructor(code) {
      this.code = code;
    }
  }
  class WaitsForInput {}
  class OutputTooLong {}

  // run(module, options): runs the compiled program once, from the start.
  //   options.name: the program's name (its argument 0);
  //   options.input: a Uint8Array, the input so far;
  //   options.ended: whether the input ends after those bytes;
  //   options.outputLimit: the most bytes of output kept before the run is stopped.
  // Returns { state: 'exited' | 'waits' | 'too-long' | 'failed', exitCode,
  //   output, errors (Uint8Array each), read (input bytes the program took),
  //   failure (the text of a trap), memory (the program's whole memory
  //   as it stands at the end or the pause), frameReusedFrom (the
  //   lowest address of main's frame the exit code wrote through, or null) }.
  function run(module, options) {
    const name = new TextEncoder().encode(options.name + '\0');
    const input = options.input;
    const limit = options.outputLimit || 4 * 1024 * 1024;
    let read = 0;
    const output = [];
    const errors = [];
    let outputSize = 0;
    let memory = null;
    const view = () => new DataView(memory.buffer);
    const bytes = () => new Uint8Array(memory.buffer);
    // Where main's frame lies (from the page's layout): a write handed
    // addresses inside it comes from the exit code, after main returned, and
    // the frame's bytes from the lowest of them up are the exit code's now.
    const layout = global.lessonLayouts && global.lessonLayouts[options.name];
    const frameRange = layout && layout.frameRange;
    let reusedFrom = null;

    // Calls with fd_ take a descriptor: only 0, 1 and 2 are open.
    const calls = {
      fd_read(fd, iovs, count, readPointer) {
        if (fd !== 0) return BADF;
        if (read === input.length && !options.ended) throw new WaitsForInput();
        const v = view();
        let total = 0;
        for (let i = 0; i < count; i++) {
          const base = v.getUint32(iovs + 8 * i, true);
          const size = v.getUint32(iovs + 8 * i + 4, true);
          const part = input.subarray(read, read + size);
          bytes().set(part, base);
          read += part.length;
          total += part.length;
          if (part.length < size) break;
        }
        v.setUint32(readPointer, total, true);
        return SUCCESS;
      },
      fd_write(fd, iovs, count, writtenPointer) {
        if (fd !== 1 && fd !== 2) return BADF;
        const v = view();
        let total = 0;
        for (let i = 0; i < count; i++) {
          const base = v.getUint32(iovs + 8 * i, true);
          const size = v.getUint32(iovs + 8 * i + 4, true);
          const part = bytes().slice(base, base + size);
          if (fd === 1) {
            outputSize += size;
            if (outputSize > limit) throw new OutputTooLong();
            output.push(part);
          } else {
            errors.push(part);
          }
          total += size;
        }
        v.setUint32(writtenPointer, total, true);
        for (const at of [iovs, writtenPointer]) {
          if (frameRange && at >= frameRange[0] && at < frameRange[1] && (reusedFrom === null || at < reusedFrom)) reusedFrom = at;
        }
        return SUCCESS;
      },
      fd_close(fd) {
        return fd <= 2 ? SUCCESS : BADF;
      },
      fd_seek(fd) {
        return fd <= 2 ? SPIPE : BADF;
      },
      fd_fdstat_get(fd, pointer) {
        if (fd > 2) return BADF;
        const v = view();
        for (let i = 0; i < 24; i += 4) v.setUint32(pointer + i, 0, true);
        v.setUint8(pointer, CHARACTER_DEVICE);
        return SUCCESS;
      },
      // No folders are given to the program.
      fd_prestat_get() {
        return BADF;
      },
      fd_prestat_dir_name() {
        return BADF;
      },
      path_readlink() {
        return BADF;
      },
      args_sizes_get(countPointer, sizePointer) {
        view().setUint32(countPointer, 1, true);
        view().setUint32(sizePointer, name.length, true);
        return SUCCESS;
      },
      args_get(argvPointer, bufferPointer) {
        view().setUint32(argvPointer, bufferPointer, true);
        bytes().set(name, bufferPointer);
        return SUCCESS;
      },
      environ_sizes_get(countPointer, sizePointer) {
        view().setUint32(countPointer, 0, true);
        view().setUint32(sizePointer, 0, true);
        return SUCCESS;
      },
      environ_get() {
        return SUCCESS;
      },
      proc_exit(code) {
        throw new Exit(code);
      },
    };

    // Whatever else the program imports answers that it is not there.
    const wasi = {};
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.kind !== 'function') continue;
      wasi[entry.name] = calls[entry.name] || (() => NOSYS);
    }
    const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });
    memory = instance.exports.memory;

    const result = { state: 'exited', exitCode: 0, read: 0, failure: '' };
    try {
      instance.exports._start();
    } catch (thrown) {
      if (thrown instanceof Exit) {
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
    // For the drawing of the data: this run's own memory, which no later run touches (each has its own).
    result.memory = new Uint8Array(memory.buffer);
    result.frameReusedFrom = reusedFrom;
    result.output = join(output);
    result.errors = join(errors);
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

  global.LessonWasi = { run };
})(typeof window !== 'undefined' ? window : globalThis);
