// The stop at main's end: the page runs a copy of each lesson's module with
// one call added where main's closing brace begins (the place, read from
// the debug information when the site is built, is the lesson's layout's
// `stop`): a call of the module's own import of fd_write with a descriptor
// and a count of iovecs no program's call has (MAIN_END each) and main's
// frame address in place of the iovecs, which wasi.mjs takes as the moment
// to keep the memory. So the page draws the data as main's last statement
// left them, as a debugger stopped at that brace shows them, and not after
// the exit code has reused main's frame. The call takes nothing from the
// stack of values and leaves nothing on it, so it is valid at any
// statement's start; the rest of the module is the lesson's, byte for byte.
import { join } from './bytes.mjs';
import { readUleb, sleb, uleb } from './leb.mjs';

export const MAIN_END = 0xffffffff; // 2^32 - 1: the stop's descriptor and its count of iovecs

// withStop(BYTES, STOP): the module with the call at STOP.at (an offset in
// its code section), or null where no function body holds that place.
export function withStop(bytes, stop) {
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
        const end = sleb(MAIN_END | 0);
        const call = Uint8Array.from([0x41, ...end, 0x20, ...uleb(stop.frameLocal), 0x41, ...end, 0x41, 0, 0x10, ...uleb(stop.call), 0x1a]);
        return join([
          bytes.subarray(0, at + 1),
          Uint8Array.from(uleb(size + call.length + uleb(bodySize + call.length).length - (from - body))),
          bytes.subarray(start, body),
          Uint8Array.from(uleb(bodySize + call.length)),
          bytes.subarray(from, place),
          call,
          bytes.subarray(place),
        ]);
      }
      body = from + bodySize;
    }
    return null;
  }
  return null;
}

// placed(BYTES, LAYOUT): the module with its stop, where LAYOUT (the
// lesson's, or none) gives one and the copy is a valid module; else BYTES
// as they are.
export function placed(bytes, layout) {
  if (!layout || !layout.stop) return bytes;
  const stopped = withStop(bytes, layout.stop);
  return stopped && WebAssembly.validate(stopped) ? stopped : bytes;
}
