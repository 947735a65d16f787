// The stop at main's end: the page runs a copy of each lesson's module with
// one call added where main's closing brace begins (the place, read from
// the debug information when the site is built, is the lesson's layout's
// `stop`): a call of the module's own import of fd_write with a descriptor
// and a count of iovecs no program's call has (2^32 - 1 each) and main's
// frame address in place of the iovecs, which web/wasi.js takes as the
// moment to keep the memory. So the page draws the data as main's last
// statement left them, as a debugger stopped at that brace shows them, and
// not after the exit code has reused main's frame. The call takes nothing
// from the stack of values and leaves nothing on it, so it is valid at any
// statement's start; the rest of the module is the lesson's, byte for byte.
'use strict';

(function (global) {
  const MAIN_END = -1; // as an i32.const: 0xffffffff, the descriptor and the count

  const uleb = (value) => {
    const out = [];
    do {
      let byte = value % 128;
      value = Math.floor(value / 128);
      if (value > 0) byte |= 0x80;
      out.push(byte);
    } while (value > 0);
    return out;
  };
  const sleb = (value) => {
    const out = [];
    for (;;) {
      const byte = value & 0x7f;
      value >>= 7;
      if ((value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40)) return [...out, byte];
      out.push(byte | 0x80);
    }
  };
  // The unsigned number at AT, and the place after it.
  function readUleb(bytes, at) {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (!(byte & 0x80)) return [value, at];
    }
  }

  // with(BYTES, STOP): the module with the call at STOP.at (an offset in its
  // code section), or null where no function body holds that place.
  function withStop(bytes, stop) {
    let at = 8;
    while (at < bytes.length) {
      const id = bytes[at];
      const [size, start] = readUleb(bytes, at + 1);
      if (id !== 10) {
        at = start + size;
        continue;
      }
      let [count, body] = readUleb(bytes, start);
      for (; count > 0; count--) {
        const [bodySize, from] = readUleb(bytes, body);
        const place = start + stop.at;
        if (place > from && place < from + bodySize) {
          // fd_write(MAIN_END, frame, MAIN_END, 0), its answer dropped.
          const call = Uint8Array.from([0x41, ...sleb(MAIN_END), 0x20, ...uleb(stop.frameLocal), 0x41, ...sleb(MAIN_END), 0x41, 0, 0x10, ...uleb(stop.call), 0x1a]);
          const parts = [
            bytes.subarray(0, at + 1),
            Uint8Array.from(uleb(size + call.length + uleb(bodySize + call.length).length - (from - body))),
            bytes.subarray(start, body),
            Uint8Array.from(uleb(bodySize + call.length)),
            bytes.subarray(from, place),
            call,
            bytes.subarray(place),
          ];
          const out = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
          let put = 0;
          for (const part of parts) {
            out.set(part, put);
            put += part.length;
          }
          return out;
        }
        body = from + bodySize;
      }
      return null;
    }
    return null;
  }

  global.LessonStop = {
    withStop,
    // placed(BYTES, NAME): NAME's module with its stop, where its layout
    // gives one and the copy is a valid module; else BYTES as they are.
    placed(bytes, name) {
      const layout = global.lessonLayouts && global.lessonLayouts[name];
      if (!layout || !layout.stop) return bytes;
      const stopped = withStop(bytes, layout.stop);
      return stopped && WebAssembly.validate(stopped) ? stopped : bytes;
    },
  };
})(typeof window !== 'undefined' ? window : globalThis);
