// The lesson page's script, bundled by web/build.mjs from web/page/*.mjs: edit those.
(() => {
  // web/page/bytes.mjs
  function fromBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  function fromHex(text) {
    if (Uint8Array.fromHex) return Uint8Array.fromHex(text);
    if (text.length % 2 !== 0 || /[^0-9a-fA-F]/.test(text)) throw new SyntaxError("its text is not hex");
    const bytes = new Uint8Array(text.length >> 1);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(text.substr(2 * i, 2), 16);
    return bytes;
  }
  var sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
  var escapeHtml = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  var hex = (byte) => byte.toString(16).toUpperCase().padStart(2, "0");
  function withCrlf(bytes) {
    const out = [];
    for (const byte of bytes) {
      if (byte === 10) out.push(13);
      out.push(byte);
    }
    return Uint8Array.from(out);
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
  function lines(bytes) {
    const found = [];
    let start = 0;
    for (let i = 0; i < bytes.length; i++) {
      if (bytes[i] === 10) {
        found.push(bytes.subarray(start, i + 1));
        start = i + 1;
      }
    }
    if (start < bytes.length) found.push(bytes.subarray(start));
    return found;
  }

  // web/page/drawing.mjs
  var drawing = null;
  var current = () => drawing || window.lessonMemory || null;
  function showMemory(memory, name, frameReusedFrom) {
    current()?.show(memory, name, frameReusedFrom);
  }
  function clearMemory() {
    current()?.clear();
  }
  function frameRange(name) {
    const layout = window.lessonLayouts && window.lessonLayouts[name];
    return layout && layout.frameRange || null;
  }

  // web/page/input.mjs
  function parseEscapes(text) {
    const out = [];
    const encoder = new TextEncoder();
    for (let i = 0; i < text.length; i++) {
      const c = text[i];
      if (c !== "\\") {
        const code = c.charCodeAt(0);
        if (code < 128) out.push(code);
        else {
          const whole = text.codePointAt(i);
          if (whole > 65535) i++;
          out.push(...encoder.encode(String.fromCodePoint(whole)));
        }
        continue;
      }
      const next = text[i + 1];
      const simple = { n: 10, r: 13, t: 9, 0: 0, "\\": 92 }[next];
      if (simple !== void 0) {
        out.push(simple);
        i++;
      } else if (next === "x" && /^[0-9a-fA-F]{2}$/.test(text.slice(i + 2, i + 4))) {
        out.push(parseInt(text.slice(i + 2, i + 4), 16));
        i += 3;
      } else {
        throw new Error(
          `the exact bytes have an unknown escape at character ${i + 1}: "${text.slice(i, i + 4)}". Write \\\\ for a backslash, \\xHH with two hex digits for any byte.`
        );
      }
    }
    return Uint8Array.from(out);
  }
  function escapes(bytes) {
    let text = "";
    for (const byte of bytes) {
      if (byte === 10) text += "\n";
      else if (byte === 13) text += "\\r";
      else if (byte === 9) text += "\\t";
      else if (byte === 0) text += "\\0";
      else if (byte === 92) text += "\\\\";
      else if (byte < 32 || byte > 126) text += "\\x" + hex(byte).toLowerCase();
      else text += String.fromCharCode(byte);
    }
    return text;
  }
  function givenInput(runner2, reads) {
    if (!reads) return new Uint8Array();
    const kind2 = runner2.querySelector('input[name="input-kind"]:checked').value;
    if (kind2 === "bytes") return parseEscapes(runner2.querySelector(".bytes-text").value);
    return new TextEncoder().encode(runner2.querySelector(".typed-text").value);
  }

  // web/page/lessons.mjs
  var lessons = window.lessonData;
  var byName = new Map(lessons.map((program2) => [program2.name, program2]));
  function showLesson(name, runner2) {
    const chosen = byName.get(name) || lessons[0];
    for (const section of document.querySelectorAll(".lesson")) section.hidden = section.dataset.program !== chosen.name;
    for (const link of document.querySelectorAll("nav a")) {
      const here = link.dataset.program === chosen.name;
      link.classList.toggle("current", here);
      if (here) link.setAttribute("aria-current", "page");
      else link.removeAttribute("aria-current");
    }
    document.querySelector(`#lesson-${chosen.name} .runner-place`).append(runner2);
    document.title = `${chosen.name}: Console lessons`;
    return chosen;
  }
  function expectedReport(program2, given, lineEnds) {
    const fixture = program2.reads ? program2.fixtures.find((f) => sameBytes(fromBase64(f.input), given)) : program2.fixtures[0];
    if (!fixture) return null;
    const output = fromBase64(fixture.output);
    return { name: `tests/programs/${program2.name}/${fixture.name}.out`, output: lineEnds === "dos" ? withCrlf(output) : output };
  }

  // web/page/report.mjs
  var shownBytes = 64 * 1024;
  var mark = (text, kind2 = "") => `<span class="mark${kind2 ? " " + kind2 : ""}">${text}</span>`;
  function shown(byte) {
    if (byte === 10) return mark("LF") + "\n";
    if (byte === 13) return mark("CR");
    if (byte === 0) return mark("NUL");
    if (byte === 9) return mark("TAB");
    if (byte === 26) return mark("^Z");
    if (byte < 32 || byte > 126) return mark(hex(byte));
    return escapeHtml(String.fromCharCode(byte));
  }
  var byteHtml = Array.from({ length: 256 }, (_, byte) => shown(byte));
  function shownText(bytes) {
    let html = "";
    for (const byte of bytes) html += byteHtml[byte];
    return html;
  }
  function render(bytes, other, waiting = false) {
    const waits = waiting === true ? "waits for input" : waiting;
    if (bytes.length === 0) return mark(waiting ? "nothing written yet" : "nothing written", "end");
    const cut = bytes.length > shownBytes;
    const ours = lines(cut ? bytes.subarray(0, shownBytes) : bytes);
    const theirs = other ? lines(other) : null;
    const html = ours.map((line, i) => {
      const text = shownText(line);
      const differs = theirs && !(i < theirs.length && sameBytes(line, theirs[i]));
      return differs ? `<span class="differs">${text}</span>` : text;
    });
    if (cut) html.push(mark(`… and ${bytes.length - shownBytes} more bytes`, "end"));
    else if (waits) html.push(mark(waits, "end"));
    else if (bytes[bytes.length - 1] !== 10) html.push(mark("no line end", "end"));
    if (theirs && theirs.length > ours.length && !cut) html.push(`<span class="differs">${mark("the lines below are missing", "end")}</span>`);
    return html.join("");
  }
  function difference(got, expected) {
    let at = 0;
    while (at < got.length && at < expected.length && got[at] === expected[at]) at++;
    const line = 1 + got.subarray(0, at).filter((byte) => byte === 10).length;
    if (at === got.length) return `the report stops after byte ${at}, where the expected one goes on (line ${line})`;
    if (at === expected.length) return `the report goes on after the expected one's ${at} bytes (line ${line})`;
    return `they differ first at byte ${at + 1} (line ${line}): ${describe(got[at])} where ${describe(expected[at])} is expected`;
  }
  function describe(byte) {
    if (byte === 10) return "LF";
    if (byte === 13) return "CR";
    if (byte === 0) return "NUL";
    if (byte === 26) return "the Ctrl-Z byte";
    if (byte < 32 || byte > 126) return `the byte ${hex(byte)}`;
    return byte === 32 ? "a blank" : `"${String.fromCharCode(byte)}"`;
  }

  // web/page/wasi.mjs
  var errno = { SUCCESS: 0, BADF: 8, FAULT: 21, NOSYS: 52, SPIPE: 70 };
  var CHARACTER_DEVICE = 2;
  var RIGHT_FD_READ = 1n << 1n;
  var RIGHT_FD_WRITE = 1n << 6n;
  var RIGHT_POLL_FD_READWRITE = 1n << 27n;
  var IOVEC_SIZE = 8;
  var FDSTAT_SIZE = 24;
  var ProcExit = class extends Error {
    constructor(code) {
      super(`the program exited with status ${code}`);
      this.name = "ProcExit";
      this.code = code;
    }
  };
  var WaitsForInput = class extends Error {
  };
  var OutputTooLong = class extends Error {
  };
  function run(module, options) {
    const name = new TextEncoder().encode(options.name + "\0");
    const input = options.input;
    const limit = options.outputLimit || 4 * 1024 * 1024;
    const open = /* @__PURE__ */ new Map([
      [0, RIGHT_FD_READ | RIGHT_POLL_FD_READWRITE],
      [1, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE],
      [2, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE]
    ]);
    let read = 0;
    const output = [];
    const errors = [];
    let written2 = 0;
    let memory = null;
    const size = () => memory ? memory.buffer.byteLength : 0;
    const view = () => new DataView(memory.buffer);
    const bytes = () => new Uint8Array(memory.buffer);
    const inside = (pointer, length) => pointer + length <= size();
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
    const frameRange2 = options.frameRange;
    let reusedFrom = null;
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
        if (fd !== 1 && fd !== 2 || !open.has(fd)) return errno.BADF;
        const parts = iovecs(iovs, count);
        if (!parts || !inside(writtenPointer, 4)) return errno.FAULT;
        const kept = fd === 1 ? output : errors;
        let total = 0;
        for (const { base, length } of parts) {
          const room = Math.min(length, limit - written2);
          const piece = bytes().slice(base, base + room);
          kept.push(piece);
          if (options.onWrite) options.onWrite(fd, piece);
          written2 += room;
          if (room < length) throw new OutputTooLong();
          total += length;
        }
        view().setUint32(writtenPointer, total, true);
        for (const at of [iovs, writtenPointer]) {
          if (frameRange2 && at >= frameRange2[0] && at < frameRange2[1] && (reusedFrom === null || at < reusedFrom)) reusedFrom = at;
        }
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
        v.setUint16(pointer + 2, 0, true);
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
        return errno.SUCCESS;
      },
      proc_exit(code) {
        throw new ProcExit(code >>> 0);
      }
    };
    const result = { state: "exited", exitCode: 0, read: 0, failure: "", memory: null };
    let fuel = null;
    try {
      const wasi = {};
      for (const entry of WebAssembly.Module.imports(module)) {
        if (entry.module === "wasi_snapshot_preview1" && entry.kind === "function") {
          wasi[entry.name] = calls[entry.name] || (() => errno.NOSYS);
        }
      }
      const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });
      if (instance.exports.memory instanceof WebAssembly.Memory) memory = instance.exports.memory;
      fuel = instance.exports[FUEL] instanceof WebAssembly.Global ? instance.exports[FUEL] : null;
      if (fuel) fuel.value = options.fuel || 0;
      if (typeof instance.exports._start !== "function") throw new Error("the program has no _start to run");
      instance.exports._start();
    } catch (thrown) {
      if (thrown instanceof ProcExit) {
        result.exitCode = thrown.code;
      } else if (thrown instanceof WaitsForInput) {
        result.state = "waits";
      } else if (thrown instanceof OutputTooLong) {
        result.state = "too-long";
      } else {
        result.state = fuel && fuel.value === 0 ? "out-of-fuel" : "failed";
        result.failure = String(thrown);
        result.stack = thrown && thrown.stack ? String(thrown.stack) : "";
      }
    }
    result.read = read;
    result.memory = memory ? new Uint8Array(memory.buffer) : null;
    result.frameReusedFrom = reusedFrom;
    result.output = join(output);
    result.errors = join(errors);
    return result;
  }
  function meter(bytes) {
    try {
      return metered(bytes);
    } catch {
      return null;
    }
  }
  var FUEL = "__lesson_fuel";
  function metered(program2) {
    let bytes = program2;
    let at = 8;
    const u32 = () => {
      let value = 0;
      for (let shift = 0; ; shift += 7) {
        const byte = bytes[at++];
        value += (byte & 127) * 2 ** shift;
        if (!(byte & 128)) return value;
      }
    };
    const skipBytes = () => {
      const count2 = u32();
      at += count2;
    };
    const skip = () => {
      while (bytes[at++] & 128) ;
    };
    const uleb = (value) => {
      const out2 = [];
      do {
        let byte = value % 128;
        value = Math.floor(value / 128);
        if (value > 0) byte |= 128;
        out2.push(byte);
      } while (value > 0);
      return out2;
    };
    const sections = [];
    while (at < bytes.length) {
      const id = bytes[at++];
      const size = u32();
      sections.push({ id, start: at, end: at + size });
      at += size;
    }
    const find = (id) => sections.find((section) => section.id === id);
    let imported = 0;
    const imports = find(2);
    if (imports) {
      at = imports.start;
      for (let n = u32(); n > 0; n--) {
        skipBytes();
        skipBytes();
        const kind2 = bytes[at++];
        if (kind2 === 0) skip();
        else if (kind2 === 1 || kind2 === 2) {
          if (kind2 === 1) at++;
          const flags = bytes[at++];
          skip();
          if (flags & 1) skip();
        } else if (kind2 === 3) {
          at += 2;
          imported++;
        } else throw new Error("an import of an unknown kind");
      }
    }
    const empty = Uint8Array.of(0);
    for (const id of [6, 7]) {
      if (find(id)) continue;
      const later = sections.findIndex((section) => [7, 8, 9, 10, 11, 12].includes(section.id) && section.id > id);
      sections.splice(later < 0 ? sections.length : later, 0, { id, start: 0, end: 1, bytes: empty });
    }
    const globals = find(6);
    const exports = find(7);
    const code = find(10);
    if (!code) throw new Error("no code");
    const of = (section) => section.bytes || bytes;
    at = globals.start;
    const read = (section) => {
      const saved = bytes;
      bytes = of(section);
      at = section.start;
      const count2 = u32();
      const rest = bytes.subarray(at, section.end);
      bytes = saved;
      return [count2, rest];
    };
    const [defined, definedRest] = read(globals);
    const fuel = imported + defined;
    const fuelIndex = uleb(fuel);
    const check = [35, ...fuelIndex, 69, 4, 64, 0, 11, 35, ...fuelIndex, 65, 1, 107, 36, ...fuelIndex];
    const rewritten = /* @__PURE__ */ new Map();
    rewritten.set(6, [...uleb(defined + 1), ...definedRest, 127, 1, 65, 0, 11]);
    const [exportCount, exportRest] = read(exports);
    const name = new TextEncoder().encode(FUEL);
    rewritten.set(7, [...uleb(exportCount + 1), ...exportRest, ...uleb(name.length), ...name, 3, ...fuelIndex]);
    at = code.start;
    const bodies = [];
    let bodiesSize = 0;
    const checkBytes = Uint8Array.from(check);
    for (let n = u32(); n > 0; n--) {
      const size = u32();
      const end2 = at + size;
      const body = [];
      let bodySize = 0;
      const put = (piece) => {
        body.push(piece);
        bodySize += piece.length;
      };
      let from = at;
      for (let locals = u32(); locals > 0; locals--) {
        skip();
        at++;
      }
      put(bytes.subarray(from, at));
      put(checkBytes);
      from = at;
      while (at < end2) {
        const op = bytes[at++];
        if (op === 2 || op === 3 || op === 4) {
          if (bytes[at] === 64 || bytes[at] >= 111 && bytes[at] <= 127) at++;
          else skip();
          if (op === 3) {
            put(bytes.subarray(from, at));
            put(checkBytes);
            from = at;
          }
        } else if (op === 12 || op === 13 || op === 16 || op >= 32 && op <= 38 || op === 63 || op === 64 || op === 210) {
          skip();
        } else if (op === 14) {
          for (let targets = u32() + 1; targets > 0; targets--) skip();
        } else if (op === 17 || op >= 40 && op <= 62) {
          skip();
          skip();
        } else if (op === 28) {
          skipBytes();
        } else if (op === 65 || op === 66) {
          skip();
        } else if (op === 67) {
          at += 4;
        } else if (op === 68) {
          at += 8;
        } else if (op === 208) {
          at++;
        } else if (op === 252) {
          const sub = u32();
          const immediates = [0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1][sub];
          if (immediates === void 0) throw new Error("an unknown 0xfc instruction");
          for (let i = 0; i < immediates; i++) skip();
        } else if (!(op <= 1 || op === 5 || op === 11 || op === 15 || op === 26 || op === 27 || op >= 69 && op <= 196 || op === 209)) {
          throw new Error(`an instruction this reader has no table for, ${op}`);
        }
      }
      put(bytes.subarray(from, end2));
      const sizeBytes = Uint8Array.from(uleb(bodySize));
      bodies.push(sizeBytes, ...body);
      bodiesSize += sizeBytes.length + bodySize;
      at = end2;
    }
    at = code.start;
    const count = Uint8Array.from(uleb(u32()));
    rewritten.set(10, { pieces: [count, ...bodies], size: count.length + bodiesSize });
    const out = [bytes.subarray(0, 8)];
    for (const section of sections) {
      const kept = rewritten.get(section.id);
      const content = !kept ? { pieces: [bytes.subarray(section.start, section.end)], size: section.end - section.start } : kept.pieces ? kept : { pieces: [Uint8Array.from(kept)], size: kept.length };
      out.push(Uint8Array.from([section.id, ...uleb(content.size)]), ...content.pieces);
    }
    return join(out);
  }

  // web/page/runner.mjs
  var timeLimit = 5e3;
  var outputLimit = 4 * 1024 * 1024;
  var pageTurns = 1e6;
  var unfinished = (state, failure = "") => ({
    state,
    exitCode: 0,
    output: new Uint8Array(),
    errors: new Uint8Array(),
    read: 0,
    failure,
    memory: null,
    frameReusedFrom: null
  });
  var url = null;
  var worker = null;
  var current2 = null;
  var ids = 0;
  var starts = [];
  function startWorker() {
    const at = performance.now();
    let made;
    try {
      url = url || URL.createObjectURL(new Blob(['(() => {\n  // web/page/bytes.mjs\n  function join(parts) {\n    const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));\n    let at = 0;\n    for (const part of parts) {\n      all.set(part, at);\n      at += part.length;\n    }\n    return all;\n  }\n\n  // web/page/wasi.mjs\n  var errno = { SUCCESS: 0, BADF: 8, FAULT: 21, NOSYS: 52, SPIPE: 70 };\n  var CHARACTER_DEVICE = 2;\n  var RIGHT_FD_READ = 1n << 1n;\n  var RIGHT_FD_WRITE = 1n << 6n;\n  var RIGHT_POLL_FD_READWRITE = 1n << 27n;\n  var IOVEC_SIZE = 8;\n  var FDSTAT_SIZE = 24;\n  var ProcExit = class extends Error {\n    constructor(code) {\n      super(`the program exited with status ${code}`);\n      this.name = "ProcExit";\n      this.code = code;\n    }\n  };\n  var WaitsForInput = class extends Error {\n  };\n  var OutputTooLong = class extends Error {\n  };\n  function run(module, options) {\n    const name = new TextEncoder().encode(options.name + "\\0");\n    const input = options.input;\n    const limit = options.outputLimit || 4 * 1024 * 1024;\n    const open = /* @__PURE__ */ new Map([\n      [0, RIGHT_FD_READ | RIGHT_POLL_FD_READWRITE],\n      [1, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE],\n      [2, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE]\n    ]);\n    let read = 0;\n    const output = [];\n    const errors = [];\n    let written = 0;\n    let memory = null;\n    const size = () => memory ? memory.buffer.byteLength : 0;\n    const view = () => new DataView(memory.buffer);\n    const bytes = () => new Uint8Array(memory.buffer);\n    const inside = (pointer, length) => pointer + length <= size();\n    function iovecs(iovs, count) {\n      if (!inside(iovs, count * IOVEC_SIZE)) return null;\n      const v = view();\n      const found = [];\n      for (let i = 0; i < count; i++) {\n        const base = v.getUint32(iovs + IOVEC_SIZE * i, true);\n        const length = v.getUint32(iovs + IOVEC_SIZE * i + 4, true);\n        if (!inside(base, length)) return null;\n        found.push({ base, length });\n      }\n      return found;\n    }\n    const frameRange = options.frameRange;\n    let reusedFrom = null;\n    const calls = {\n      fd_read(fd, iovs, count, readPointer) {\n        [fd, iovs, count, readPointer] = [fd >>> 0, iovs >>> 0, count >>> 0, readPointer >>> 0];\n        if (fd !== 0 || !open.has(fd)) return errno.BADF;\n        const parts = iovecs(iovs, count);\n        if (!parts || !inside(readPointer, 4)) return errno.FAULT;\n        const wanted = parts.reduce((sum, part) => sum + part.length, 0);\n        if (wanted > 0 && read === input.length && !options.ended) throw new WaitsForInput();\n        let total = 0;\n        for (const { base, length } of parts) {\n          const part = input.subarray(read, read + length);\n          bytes().set(part, base);\n          read += part.length;\n          total += part.length;\n          if (part.length < length) break;\n        }\n        view().setUint32(readPointer, total, true);\n        return errno.SUCCESS;\n      },\n      fd_write(fd, iovs, count, writtenPointer) {\n        [fd, iovs, count, writtenPointer] = [fd >>> 0, iovs >>> 0, count >>> 0, writtenPointer >>> 0];\n        if (fd !== 1 && fd !== 2 || !open.has(fd)) return errno.BADF;\n        const parts = iovecs(iovs, count);\n        if (!parts || !inside(writtenPointer, 4)) return errno.FAULT;\n        const kept = fd === 1 ? output : errors;\n        let total = 0;\n        for (const { base, length } of parts) {\n          const room = Math.min(length, limit - written);\n          const piece = bytes().slice(base, base + room);\n          kept.push(piece);\n          if (options.onWrite) options.onWrite(fd, piece);\n          written += room;\n          if (room < length) throw new OutputTooLong();\n          total += length;\n        }\n        view().setUint32(writtenPointer, total, true);\n        for (const at of [iovs, writtenPointer]) {\n          if (frameRange && at >= frameRange[0] && at < frameRange[1] && (reusedFrom === null || at < reusedFrom)) reusedFrom = at;\n        }\n        return errno.SUCCESS;\n      },\n      fd_close(fd) {\n        return open.delete(fd >>> 0) ? errno.SUCCESS : errno.BADF;\n      },\n      fd_seek(fd) {\n        return open.has(fd >>> 0) ? errno.SPIPE : errno.BADF;\n      },\n      fd_fdstat_get(fd, pointer) {\n        [fd, pointer] = [fd >>> 0, pointer >>> 0];\n        if (!open.has(fd)) return errno.BADF;\n        if (!inside(pointer, FDSTAT_SIZE)) return errno.FAULT;\n        const v = view();\n        v.setUint8(pointer, CHARACTER_DEVICE);\n        v.setUint8(pointer + 1, 0);\n        v.setUint16(pointer + 2, 0, true);\n        v.setUint32(pointer + 4, 0, true);\n        v.setBigUint64(pointer + 8, open.get(fd), true);\n        v.setBigUint64(pointer + 16, 0n, true);\n        return errno.SUCCESS;\n      },\n      // No folders are given to the program.\n      fd_prestat_get() {\n        return errno.BADF;\n      },\n      fd_prestat_dir_name() {\n        return errno.BADF;\n      },\n      path_readlink() {\n        return errno.BADF;\n      },\n      args_sizes_get(countPointer, sizePointer) {\n        [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];\n        if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;\n        view().setUint32(countPointer, 1, true);\n        view().setUint32(sizePointer, name.length, true);\n        return errno.SUCCESS;\n      },\n      args_get(argvPointer, bufferPointer) {\n        [argvPointer, bufferPointer] = [argvPointer >>> 0, bufferPointer >>> 0];\n        if (!inside(argvPointer, 4) || !inside(bufferPointer, name.length)) return errno.FAULT;\n        view().setUint32(argvPointer, bufferPointer, true);\n        bytes().set(name, bufferPointer);\n        return errno.SUCCESS;\n      },\n      environ_sizes_get(countPointer, sizePointer) {\n        [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];\n        if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;\n        view().setUint32(countPointer, 0, true);\n        view().setUint32(sizePointer, 0, true);\n        return errno.SUCCESS;\n      },\n      environ_get() {\n        return errno.SUCCESS;\n      },\n      proc_exit(code) {\n        throw new ProcExit(code >>> 0);\n      }\n    };\n    const result = { state: "exited", exitCode: 0, read: 0, failure: "", memory: null };\n    let fuel = null;\n    try {\n      const wasi = {};\n      for (const entry of WebAssembly.Module.imports(module)) {\n        if (entry.module === "wasi_snapshot_preview1" && entry.kind === "function") {\n          wasi[entry.name] = calls[entry.name] || (() => errno.NOSYS);\n        }\n      }\n      const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });\n      if (instance.exports.memory instanceof WebAssembly.Memory) memory = instance.exports.memory;\n      fuel = instance.exports[FUEL] instanceof WebAssembly.Global ? instance.exports[FUEL] : null;\n      if (fuel) fuel.value = options.fuel || 0;\n      if (typeof instance.exports._start !== "function") throw new Error("the program has no _start to run");\n      instance.exports._start();\n    } catch (thrown) {\n      if (thrown instanceof ProcExit) {\n        result.exitCode = thrown.code;\n      } else if (thrown instanceof WaitsForInput) {\n        result.state = "waits";\n      } else if (thrown instanceof OutputTooLong) {\n        result.state = "too-long";\n      } else {\n        result.state = fuel && fuel.value === 0 ? "out-of-fuel" : "failed";\n        result.failure = String(thrown);\n        result.stack = thrown && thrown.stack ? String(thrown.stack) : "";\n      }\n    }\n    result.read = read;\n    result.memory = memory ? new Uint8Array(memory.buffer) : null;\n    result.frameReusedFrom = reusedFrom;\n    result.output = join(output);\n    result.errors = join(errors);\n    return result;\n  }\n  var FUEL = "__lesson_fuel";\n\n  // web/page/worker.mjs\n  var every = 50;\n  var atOnce = 16;\n  self.postMessage({ ready: true });\n  self.onmessage = ({ data }) => {\n    const { id, options } = data;\n    let pieces = { 1: [], 2: [] };\n    let since = -Infinity;\n    let sends = 0;\n    const onWrite = (fd, bytes) => {\n      pieces[fd].push(bytes);\n      const now = performance.now();\n      if (now - since >= every) [since, sends] = [now, 0];\n      if (sends === atOnce) return;\n      sends++;\n      self.postMessage({ id, output: pieces[1], errors: pieces[2] });\n      pieces = { 1: [], 2: [] };\n    };\n    const result = run(data.module, { ...options, onWrite });\n    if (result.memory) result.memory = result.memory.slice();\n    const moved = [result.output.buffer, result.errors.buffer];\n    if (result.memory) moved.push(result.memory.buffer);\n    self.postMessage({ id, result }, moved);\n  };\n})();\n'], { type: "text/javascript" }));
      made = new Worker(url);
    } catch {
      worker = null;
      return;
    }
    worker = made;
    made.onmessage = ({ data }) => {
      if (made !== worker) return;
      if (data.ready) starts.push(performance.now() - at);
      else if (current2 && current2.id === data.id) {
        if (data.result) finish(data.result);
        else written(data);
      }
    };
    made.onerror = (event) => {
      event.preventDefault();
      if (made !== worker) return;
      if (!current2) {
        made.terminate();
        worker = null;
        return;
      }
      const failure = event.message || "the worker running the program failed";
      restart();
      finish(unfinished("failed", failure));
    };
  }
  function restart() {
    if (worker) worker.terminate();
    startWorker();
  }
  function written({ output, errors }) {
    const run3 = current2;
    run3.output.push(...output);
    run3.errors.push(...errors);
    if (!run3.onOutput || run3.drawing) return;
    run3.drawing = true;
    requestAnimationFrame(() => {
      run3.drawing = false;
      if (current2 === run3) run3.onOutput(join(run3.output), join(run3.errors));
    });
  }
  function finish(result) {
    const run3 = current2;
    if (!run3) return;
    current2 = null;
    clearTimeout(run3.timer);
    run3.resolve(result);
  }
  function run2(module, given) {
    const { onOutput, ...rest } = given;
    const options = { ...rest, outputLimit };
    stop();
    const bounded = boundedOf(module);
    if (bounded) {
      const result = run(bounded, { ...options, fuel: pageTurns });
      if (result.state !== "out-of-fuel") return Promise.resolve(result);
    }
    if (!worker) return Promise.resolve(run(module, options));
    return new Promise((resolve) => {
      const id = ++ids;
      const timer = setTimeout(() => {
        restart();
        finish(unfinished("stopped"));
      }, timeLimit);
      current2 = { id, resolve, timer, onOutput, output: [], errors: [] };
      try {
        worker.postMessage({ id, module, options });
      } catch (error) {
        finish(unfinished("failed", `the program could not be handed to its worker: ${error.message}`));
      }
    });
  }
  function stop() {
    if (!current2) return;
    restart();
    finish(unfinished("replaced"));
  }
  var programBytes = /* @__PURE__ */ new WeakMap();
  var bounds = /* @__PURE__ */ new WeakMap();
  async function programOf(bytes) {
    let module;
    try {
      module = new WebAssembly.Module(bytes);
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
      module = await WebAssembly.compile(bytes);
    }
    programBytes.set(module, bytes);
    return module;
  }
  function boundedOf(module) {
    if (!bounds.has(module)) {
      const bytes = programBytes.get(module);
      const metered2 = bytes && meter(bytes);
      let bounded = null;
      try {
        bounded = metered2 ? new WebAssembly.Module(metered2) : null;
      } catch {
        bounded = null;
      }
      bounds.set(module, bounded);
    }
    return bounds.get(module);
  }
  startWorker();
  var guarded = () => worker !== null;
  var runner = { run: run2, stop, programOf, timeLimit, outputLimit, starts, guarded };

  // web/page/outcome.mjs
  var mib = (bytes) => `${bytes / (1024 * 1024)} MiB`;
  var limitSeconds = runner.timeLimit / 1e3;
  function ending(program2, result) {
    const name = program2.name;
    if (result.state === "waits") return `${name} waits for more input (its reads have taken ${result.read} bytes).`;
    if (result.state === "too-long")
      return `${name} wrote more than ${mib(runner.outputLimit)} on its standard output and error together, and was stopped there.`;
    if (result.state === "stopped")
      return `${name} was still running after ${limitSeconds} seconds, and was stopped (the page is ready for another run).`;
    if (result.state === "failed") return `${name} stopped with an error: ${result.failure}.`;
    return `${name} ended with exit status ${result.exitCode}.`;
  }
  var hasReport = (result) => result.state !== "waits" && result.state !== "stopped";
  function inputSaid(program2, result, given) {
    if (!program2.reads || !hasReport(result)) return "";
    if (given.length === 0) return "The input was empty: every read found its end at once.";
    if (result.read < given.length)
      return `Its reads took ${result.read} of the ${given.length} bytes given; the rest was never read.`;
    return `It was given ${given.length} bytes.`;
  }
  function expectedSaid(program2, result, wanted) {
    if (!hasReport(result)) return "";
    if (!wanted) {
      if (!program2.reads) return "No expected report is kept for this program.";
      const kept = program2.fixtures.length;
      return kept > 0 ? `No expected report is kept for this input; each of the ${kept} fixture presets under exact bytes has one.` : "No expected report is kept for this input.";
    }
    if (sameBytes(result.output, wanted.output)) return `The report is the expected one, byte for byte (${result.output.length} bytes).`;
    return `The report is not the expected one: ${difference(result.output, wanted.output)}.`;
  }
  var wentWrong = (result, wanted) => ["failed", "too-long", "stopped"].includes(result.state) || Boolean(wanted && !sameBytes(result.output, wanted.output));

  // web/page/programs.mjs
  var packed = /* @__PURE__ */ new Map();
  window.LessonPrograms = {
    add(name, lfSize, dos, hex2) {
      packed.set(name, { lfSize, dos, hex: hex2 });
    }
  };
  var loading = /* @__PURE__ */ new Map();
  var loadTimes = {};
  var timed = (name, step, ms) => loadTimes[name] = { ...loadTimes[name], [step]: ms };
  var scripts = /* @__PURE__ */ new Map();
  function loadScript(name) {
    if (!scripts.has(name)) {
      const started = performance.now();
      const loaded2 = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = `programs/${name}.js`;
        script.onload = () => {
          timed(name, "script", performance.now() - started);
          resolve();
        };
        script.onerror = () => {
          scripts.delete(name);
          script.remove();
          reject(new Error(`programs/${name}.js, which carries it, is missing or cannot be read`));
        };
        document.head.append(script);
      });
      scripts.set(name, loaded2);
    }
    return scripts.get(name);
  }
  async function unpack(name) {
    let at = performance.now();
    const lap = (step) => {
      const now = performance.now();
      timed(name, step, now - at);
      at = now;
    };
    await loadScript(name);
    lap("waited");
    const program2 = packed.get(name);
    if (!program2) throw new Error(`programs/${name}.js does not hold the program`);
    const whole = typeof program2.dos === "number";
    const both = fromHex(program2.hex);
    if (both.length !== program2.lfSize + (whole ? program2.dos : 0)) throw new Error(`programs/${name}.js is cut short`);
    const lf = both.subarray(0, program2.lfSize);
    let dos;
    if (whole) {
      dos = both.subarray(program2.lfSize);
    } else {
      dos = lf.slice();
      for (const [offset, byte] of program2.dos) dos[offset] = byte;
    }
    lap("unpack");
    return { lf, dos };
  }
  function builds(name) {
    if (!loading.has(name)) loading.set(name, unpack(name));
    return loading.get(name);
  }
  function load(name, lineEnds) {
    const key = `${name} ${lineEnds}`;
    if (!loading.has(key)) {
      const promise = builds(name).then(async (both) => {
        const at = performance.now();
        const module = await runner.programOf(both[lineEnds]);
        timed(name, "compile", performance.now() - at);
        return module;
      }).catch((error) => {
        loading.delete(name);
        loading.delete(key);
        throw new Error(`could not load ${name}.wasm: ${error.message}`);
      });
      loading.set(key, promise);
    }
    return loading.get(key);
  }

  // web/page/session.mjs
  function interactive(page) {
    const { $: $2 } = page;
    let session2 = null;
    function start() {
      const run3 = page.start();
      session2 = { run: run3, lineEnds: page.mode(), input: new Uint8Array(), ended: false, echo: [], queued: [] };
      $2(".line").value = "";
      $2(".line").disabled = false;
      step(session2);
    }
    const live = (current3) => current3 === session2 && page.current(current3.run);
    async function step(current3, started = performance.now()) {
      const program2 = page.program();
      current3.result = null;
      let module;
      try {
        module = await load(program2.name, current3.lineEnds);
      } catch (error) {
        if (current3 === session2) {
          page.end(current3.run);
          current3.failure = error.message;
          page.status(error.message, "error");
        }
        return;
      }
      if (!live(current3)) return;
      page.loaded();
      const onOutput = (output) => {
        if (!live(current3)) return;
        transcript(current3, { output, state: "runs" });
        page.showWriting(output);
      };
      const result = await runner.run(module, {
        name: program2.name,
        input: current3.input,
        ended: current3.ended,
        frameRange: frameRange(program2.name),
        onOutput
      });
      if (!live(current3)) return;
      page.end(current3.run);
      if (page.replaced(result)) {
        current3.failure = "its run was stopped by another";
        return;
      }
      current3.result = result;
      transcript(current3, result);
      page.report(result, current3.input);
      if (result.state === "waits") page.status(`${program2.name} waits for the next line (${current3.input.length} bytes typed so far).`);
      page.timings.push({ program: program2.name, mode: current3.lineEnds, kind: "enter to next read", ms: performance.now() - started });
      if (result.state === "waits" && current3.queued.length > 0) send(...current3.queued.shift());
      else if (result.state !== "waits") {
        $2(".line").disabled = true;
        const unsent = current3.queued.length;
        current3.queued = [];
        if (unsent > 0) {
          const lines2 = unsent === 1 ? "One line typed before it waited was" : `${unsent} lines typed before it waited were`;
          $2(".status").textContent += ` ${lines2} not sent, as it had ended.`;
        }
      }
    }
    function transcript(current3, result) {
      const html = [];
      let at = 0;
      for (const { after, bytes, label } of current3.echo) {
        const upTo = Math.min(after, result.output.length);
        html.push(shownText(result.output.subarray(at, upTo)));
        at = upTo;
        const typed = bytes.length > 200 ? `${shownText(bytes.subarray(0, 200))}… (${bytes.length} bytes)` : shownText(bytes);
        html.push(`<span class="echo">${typed}${label ? mark(label) : ""}</span>`);
      }
      html.push(shownText(result.output.subarray(at)));
      if (result.state === "runs") html.push(mark(`${page.program().name} still runs`, "end"));
      else if (result.state !== "waits") html.push(mark(`${page.program().name} has ended`, "end"));
      $2(".transcript").innerHTML = html.join("");
    }
    function send(bytes, { end: ends = false, label = "" } = {}) {
      const current3 = session2;
      const name = page.program().name;
      if (current3 && current3.failure) {
        page.status(`The line was not sent: ${current3.failure}`, "error");
        return;
      }
      if (current3 && !current3.ended && !current3.result) {
        current3.queued.push([bytes, { end: ends, label }]);
        $2(".line").value = "";
        page.status(`${name} is not waiting for input yet: the line is kept, and sent when it is.`);
        return;
      }
      if (!current3 || current3.ended || current3.result.state !== "waits") {
        page.status(current3 && current3.result ? `${name} has ended: Start again for another run.` : "The program is not waiting for input.");
        return;
      }
      const started = performance.now();
      const joined = new Uint8Array(current3.input.length + bytes.length);
      joined.set(current3.input);
      joined.set(bytes, current3.input.length);
      current3.echo.push({ after: current3.result.output.length, bytes, label });
      current3.input = joined;
      current3.ended = ends;
      page.resumed(current3.run);
      $2(".line").value = "";
      step(current3, started);
    }
    const lineBytes = (suffix) => {
      const typed = new TextEncoder().encode($2(".line").value);
      const all = new Uint8Array(typed.length + suffix.length);
      all.set(typed);
      all.set(suffix, typed.length);
      return all;
    };
    const endOfInput = () => send(lineBytes([]), { end: true, label: "end of input" });
    $2(".send").addEventListener("click", () => send(lineBytes([10])));
    $2(".ctrl-z").addEventListener("click", () => send(lineBytes([26])));
    $2(".end").addEventListener("click", endOfInput);
    $2(".line").addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        send(lineBytes([10]));
      } else if (event.ctrlKey && (event.key === "d" || event.key === "D") && $2(".line").value === "") {
        event.preventDefault();
        endOfInput();
      } else if (event.ctrlKey && (event.key === "z" || event.key === "Z")) {
        event.preventDefault();
        send(lineBytes([26]));
      }
    });
    return { start, drop: () => session2 = null };
  }

  // web/page/tryit.mjs
  function edited(base, steps) {
    return join(steps.map((step) => typeof step === "string" ? fromHex(step) : base.subarray(step[0], step[0] + step[1])));
  }
  function diffHtml(diff) {
    return diff.split("\n").map((line) => {
      const kind2 = line.startsWith("+++") || line.startsWith("---") ? "file" : line[0] === "+" ? "added" : line[0] === "-" ? "removed" : line.startsWith("@@") ? "hunk" : "";
      return kind2 ? `<span class="${kind2}">${escapeHtml(line)}</span>` : escapeHtml(line);
    }).join("\n");
  }
  function said(name, result, edit, same, onSample) {
    if (result.state === "stopped") return `The edited ${name} was still running after ${runner.timeLimit / 1e3} seconds, and was stopped.`;
    if (result.state === "too-long") return `The edited ${name} wrote more than the page keeps, and was stopped there.`;
    if (result.state === "failed") return `The edited ${name} stopped with an error: ${result.failure}.`;
    if (same) return `The edited ${name}'s report is the guide's${edit.expected.whole ? "" : " (as far as the guide shows it)"}, byte for byte.`;
    if (onSample) return `The edited ${name}'s report is not the guide's.`;
    return `The guide's report is for ${edit.expected && edit.expected.input ? edit.expected.input : "its own input"}; this run had another input.`;
  }
  function editToTry(page) {
    const { runnerBox: runnerBox2 } = page;
    const modules = /* @__PURE__ */ new Map();
    const state = { last: null };
    let runs2 = 0;
    function panel() {
      let found = runnerBox2.querySelector(".tryit");
      if (!found) {
        found = document.createElement("section");
        found.className = "tryit";
        found.setAttribute("aria-label", "the edit to try");
        runnerBox2.querySelector(".reports").before(found);
      }
      return found;
    }
    async function run3() {
      const number = ++runs2;
      const program2 = page.lesson();
      const name = program2.name;
      const edit = window.lessonTries && window.lessonTries[name];
      const shown2 = panel();
      if (!edit) {
        shown2.innerHTML = `<p>This lesson's module came without its edit to try.</p>`;
        return null;
      }
      const mode2 = page.mode();
      const key = `${name} ${mode2}`;
      if (!modules.has(key)) {
        const both = await page.builds(name);
        modules.set(key, await runner.programOf(edited(both[mode2], edit[mode2])));
      }
      const given = givenInput(runnerBox2, program2.reads);
      const heading = `<h4>Try this: the guide's edit of <code>${name}/${name}.cpp</code></h4><pre class="tryit-diff">${diffHtml(edit.diff)}</pre>`;
      const onOutput = (output) => {
        if (number !== runs2) return;
        shown2.innerHTML = `${heading}<p class="tryit-status" role="status">The edited ${escapeHtml(name)} runs…</p><div class="reports"><div><h4>The edited program's report</h4><pre class="tryit-got byte-view">${render(output, null, "still running")}</pre></div></div>`;
      };
      const result = await runner.run(modules.get(key), { name, input: given, ended: true, frameRange: page.frameRange(name), onOutput });
      if (number !== runs2 || result.state === "replaced") return null;
      const wanted = edit.expected && (mode2 === "dos" ? withCrlf(fromBase64(edit.expected.output)) : fromBase64(edit.expected.output));
      const got = wanted && !edit.expected.whole ? result.output.subarray(0, wanted.length) : result.output;
      const same = wanted ? sameBytes(got, wanted) : null;
      const onSample = !program2.sample || sameBytes(given, fromBase64(program2.sample));
      shown2.innerHTML = heading + `<p class="tryit-status" role="status">${escapeHtml(said(name, result, edit, same, onSample))}</p><div class="reports"><div><h4>The edited program's report</h4><pre class="tryit-got byte-view">${render(result.output, wanted)}</pre></div><div><h4>The guide's report for it</h4><pre class="tryit-guide">${escapeHtml(edit.report)}</pre></div></div>`;
      state.last = { name, mode: mode2, output: Array.from(result.output), expected: wanted && Array.from(wanted), same, state: result.state };
      return state.last;
    }
    const button = document.createElement("button");
    button.type = "button";
    button.className = "try";
    button.textContent = "Try this";
    button.title = "Runs the lesson's edit to try on the same input";
    button.addEventListener("click", () => run3().catch((error) => panel().textContent = `The edit could not be run: ${error.message}`));
    runnerBox2.querySelector(".run").after(" ", button);
    const clear = () => {
      runs2++;
      runnerBox2.querySelector(".tryit")?.remove();
    };
    return { state, run: run3, clear };
  }

  // web/page/workbench.mjs
  var loading2 = null;
  function editorScript() {
    if (!loading2) {
      loading2 = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "editor.js";
        script.onload = () => resolve(window.lessonEditor);
        script.onerror = () => {
          loading2 = null;
          reject(new Error("the editor could not be loaded"));
        };
        document.head.append(script);
      });
    }
    return loading2;
  }
  function control() {
    const runner2 = document.getElementById("runner");
    if (!runner2 || runner2.querySelector(".workbench")) return;
    const place = document.createElement("section");
    place.className = "workbench";
    place.setAttribute("aria-label", "edit the source");
    place.innerHTML = '<p><button type="button" class="edit">Edit the source</button></p>';
    runner2.querySelector(".reports").before(place);
    place.querySelector(".edit").addEventListener("click", async () => {
      const name = runner2.closest(".lesson").dataset.program;
      const editor = await editorScript();
      editor.attach(place, name).view.focus();
    });
  }
  function workbench() {
    window.addEventListener("hashchange", () => {
      const place = document.querySelector("#runner .workbench");
      if (place) place.remove();
      control();
    });
    control();
    return { editor: editorScript };
  }

  // web/page/page.mjs
  var runnerBox = document.getElementById("runner");
  var $ = (selector) => runnerBox.querySelector(selector);
  var program = null;
  var runs = 0;
  var unfinished2 = null;
  var timings = [];
  var last = { output: null, expected: null };
  $(".run").insertAdjacentHTML(
    "afterend",
    ` <span class="run-help">A run still going after ${limitSeconds} seconds is stopped.</span>`
  );
  $(".reports").insertAdjacentHTML(
    "afterend",
    '<div class="errors-part" hidden><h4>What it wrote on its standard error</h4><pre class="errors byte-view"></pre></div>'
  );
  var mode = () => $('input[name="line-ends"]:checked').value;
  var kind = () => program.reads ? $('input[name="input-kind"]:checked').value : "none";
  function status(text, kind2 = "") {
    const line = $(".status");
    line.textContent = text;
    line.className = `status ${kind2}`;
  }
  function show(name) {
    const chosen = showLesson(name, runnerBox);
    if (program === chosen) return;
    program = chosen;
    loadScript(program.name).catch(() => {
    });
    runs++;
    unfinished2 = null;
    session.drop();
    $(".input-part").hidden = !program.reads;
    $(".sample-name").textContent = `samples/${program.name}.in`;
    $(".sample").innerHTML = program.reads ? render(fromBase64(program.sample)) : "";
    $(".typed-text").value = program.reads ? new TextDecoder().decode(fromBase64(program.sample)) : "";
    $(".bytes-text").value = program.reads ? escapes(fromBase64(program.sample)) : "";
    const preset = $(".preset");
    preset.innerHTML = '<option value="">(your own)</option>';
    if (program.reads) {
      preset.append(new Option(`the sample, samples/${program.name}.in`, "sample"));
      for (const fixture of program.fixtures) preset.append(new Option(`${fixture.name}.in`, fixture.name));
    }
    clearReports(program.reads ? `${program.name} reads its input: give it, then Run.` : `${program.name} reads nothing: Run starts it.`);
    chooseKind();
  }
  function clearReports(text) {
    clearMemory();
    $(".got").innerHTML = "";
    $(".expected").innerHTML = "";
    $(".transcript").innerHTML = "";
    $(".errors").innerHTML = "";
    $(".errors-part").hidden = true;
    last.output = null;
    last.expected = null;
    $(".expected-title").textContent = "The expected report";
    status(text);
  }
  function chooseKind() {
    const chosen = kind();
    for (const part of runnerBox.querySelectorAll(".kind")) part.hidden = !part.classList.contains(chosen);
    $(".eof-help").textContent = "Enter sends the line with a line feed (LF, byte 10) at its end. Ctrl-Z, the key or the button, sends the byte 26, which ends the input as text mode reads it. End of input, or Ctrl-D at the start of a line, closes the input without a byte.";
    $(".run").textContent = chosen === "interactive" ? "Start again" : "Run";
    if (chosen === "interactive") session.start();
    else session.drop();
  }
  function begin(number) {
    const before = unfinished2;
    unfinished2 = { number, lesson: program.name, loading: true };
    if (!before || before.lesson !== program.name) return "";
    return before.loading ? ` The run before this one, started while ${program.name} was still loading, was dropped.` : " The run before this one was still going, and was stopped.";
  }
  function loaded() {
    if (unfinished2) unfinished2.loading = false;
    unguardedSaid();
  }
  function end(number) {
    if (unfinished2 && unfinished2.number === number) unfinished2 = null;
  }
  function showWriting(output) {
    $(".got").innerHTML = render(output, null, "still running");
    status(`${program.name} runs… (${output.length} bytes written so far)`);
  }
  async function runOnce(edited2 = null) {
    const number = ++runs;
    session.drop();
    let given;
    try {
      given = givenInput(runnerBox, program.reads);
    } catch (error) {
      clearReports(error.message);
      $(".status").classList.add("error");
      return null;
    }
    const note = begin(number);
    clearReports(`loading ${program.name}.wasm…`);
    const started = performance.now();
    const lineEnds = mode();
    const first = !loadedOnce.has(`${program.name} ${lineEnds}`);
    let module;
    try {
      module = edited2 || await load(program.name, lineEnds);
    } catch (error) {
      if (number === runs) {
        end(number);
        status(error.message, "error");
      }
      return null;
    }
    if (number !== runs) return null;
    if (!edited2) loadedOnce.add(`${program.name} ${lineEnds}`);
    loaded();
    status(`${program.name} runs…`);
    const ran = performance.now();
    const onOutput = (output) => number === runs && showWriting(output);
    const result = await runner.run(module, { name: program.name, input: given, ended: true, frameRange: frameRange(program.name), onOutput });
    if (number !== runs) return null;
    end(number);
    if (replaced(result)) return null;
    const run3 = performance.now() - ran;
    report(result, given, note);
    const said2 = edited2 ? "edited run" : first ? "first run" : "later run";
    timings.push({ program: program.name, mode: lineEnds, kind: said2, ms: performance.now() - started, run: run3 });
    return { result, input: given };
  }
  var loadedOnce = /* @__PURE__ */ new Set();
  function replaced(result) {
    if (result.state !== "replaced") return false;
    status(`${program.name}'s run was stopped: another run took its place.`, "error");
    return true;
  }
  function unguardedSaid() {
    if (!runner.guarded()) $(".run-help").textContent = "This browser cannot run programs apart from the page: a run that never ends holds it.";
  }
  function report(result, given, note = "") {
    showMemory(result.memory, program.name, result.frameReusedFrom);
    const wanted = hasReport(result) ? expectedReport(program, given, mode()) : null;
    last.output = Array.from(result.output);
    last.expected = wanted && Array.from(wanted.output);
    $(".got").innerHTML = result.state === "stopped" ? mark("nothing shown: the run was stopped", "end") : render(result.output, wanted && wanted.output, result.state === "waits");
    $(".expected").innerHTML = wanted ? render(wanted.output, result.output) : result.state === "waits" ? mark("looked for once the program has ended", "end") : "";
    $(".expected-title").textContent = wanted ? `The expected report, ${wanted.name}` : "The expected report";
    $(".errors").innerHTML = result.errors.length > 0 ? render(result.errors) : "";
    $(".errors-part").hidden = result.errors.length === 0;
    const said2 = [ending(program, result)];
    if (result.errors.length > 0) said2.push("It wrote on its standard error too, shown below the reports.");
    said2.push(inputSaid(program, result, given), expectedSaid(program, result, wanted));
    status(said2.filter(Boolean).join(" ") + note, wentWrong(result, wanted) ? "error" : result.state === "waits" ? "" : "good");
  }
  var session = interactive({
    $,
    program: () => program,
    mode,
    start: () => {
      const number = ++runs;
      begin(number);
      clearReports(`loading ${program.name}.wasm…`);
      return number;
    },
    current: (number) => number === runs,
    resumed: (number) => begin(number),
    loaded,
    end,
    replaced,
    report,
    status,
    showWriting,
    timings
  });
  $(".run").addEventListener("click", () => kind() === "interactive" ? session.start() : runOnce());
  var runEdited = (module) => runOnce(module);
  for (const radio of runnerBox.querySelectorAll('input[name="input-kind"], input[name="line-ends"]')) {
    radio.addEventListener("change", () => {
      runs++;
      clearReports(program.reads ? "Give the input, then Run." : "Run starts it.");
      chooseKind();
    });
  }
  $(".preset").addEventListener("change", () => {
    const chosen = $(".preset").value;
    if (!chosen) return;
    const bytes = fromBase64(chosen === "sample" ? program.sample : program.fixtures.find((f) => f.name === chosen).input);
    $(".bytes-text").value = escapes(bytes);
  });
  $(".bytes-text").addEventListener("input", () => $(".preset").value = "");
  $(".bytes-file").addEventListener("change", async () => {
    const file = $(".bytes-file").files[0];
    if (!file) return;
    $(".bytes-text").value = escapes(new Uint8Array(await file.arrayBuffer()));
    $(".preset").value = "";
  });
  document.addEventListener("click", (event) => {
    if (!event.target.closest(".to-runner a")) return;
    event.preventDefault();
    runnerBox.scrollIntoView({ block: "start" });
    $(".run").focus({ preventScroll: true });
  });
  var tryThis = editToTry({ runnerBox, lesson: () => program, mode, builds, frameRange });
  window.addEventListener("hashchange", () => {
    tryThis.clear();
    show(location.hash.slice(1));
  });
  window.lessonPage = { timings, loadTimes, last, parseEscapes, escapes, render, runner, tryThis, runEdited };
  window.lessonTry = tryThis;
  show(location.hash.slice(1));
  window.lessonWorkbench = workbench();
})();
