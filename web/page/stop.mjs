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
// The same call with another count just past main's start hands main's
// frame out and lets the run go on (MAIN_FRAME).
import { join } from './bytes.mjs';
import { readUleb, sleb, uleb } from './leb.mjs';

export const MAIN_END = 0xffffffff; // 2^32 - 1: the stop's descriptor and its count of iovecs
// The same descriptor with this count: main's frame handed out just past
// main's start (STOP.begin), where the run goes on, so that a run paused at
// a read draws main's locals too.
export const MAIN_FRAME = 0xfffffffe;

// fd_write(MAIN_END, frame, COUNT, 0), its answer dropped.
const handOut = (stop, count) => Uint8Array.from([0x41, ...sleb(MAIN_END | 0), 0x20, ...uleb(stop.frameLocal), 0x41, ...sleb(count | 0), 0x41, 0, 0x10, ...uleb(stop.call), 0x1a]);

// withStop(BYTES, STOP): the module with the call at STOP.at (an offset in
// its code section), and at STOP.begin where given, or null where no
// function body holds those places.
export function withStop(bytes, stop) {
  const calls = [[stop.at, handOut(stop, MAIN_END)]];
  if (stop.begin !== undefined) calls.unshift([stop.begin, handOut(stop, MAIN_FRAME)]);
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
      const places = calls.map(([offset]) => start + offset);
      if (places.every((place) => place > from && place < from + bodySize) && places.every((place, i) => i === 0 || place > places[i - 1])) {
        const added = calls.reduce((sum, [, call]) => sum + call.length, 0);
        const pieces = [];
        let upTo = from;
        calls.forEach(([, call], i) => {
          pieces.push(bytes.subarray(upTo, places[i]), call);
          upTo = places[i];
        });
        return join([
          bytes.subarray(0, at + 1),
          Uint8Array.from(uleb(size + added + uleb(bodySize + added).length - (from - body))),
          bytes.subarray(start, body),
          Uint8Array.from(uleb(bodySize + added)),
          ...pieces,
          bytes.subarray(upTo),
        ]);
      }
      body = from + bodySize;
    }
    return null;
  }
  return null;
}

// placed(BYTES, LAYOUT): the module with its stop, where LAYOUT (the
// lesson's, or none) gives one and the copy is a valid module (else with
// the stop at main's end alone); else BYTES as they are.
export function placed(bytes, layout) {
  if (!layout || !layout.stop) return bytes;
  const valid = (stopped) => stopped && WebAssembly.validate(stopped);
  const stopped = withStop(bytes, layout.stop);
  if (valid(stopped)) return stopped;
  const atEnd = layout.stop.begin !== undefined && withStop(bytes, { ...layout.stop, begin: undefined });
  return valid(atEnd) ? atEnd : bytes;
}
