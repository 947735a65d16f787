// The instructions of a WebAssembly function body, read one at a time: the
// page's count of loop turns (wasi.mjs) puts its check after each loop's
// start, and the drawing's layout finds the calls main makes (the line a
// run waits at). Only the instructions a C++ compiler for wasm32 emits
// without SIMD: any other throws, and its reader then does without.
import { readUleb } from './leb.mjs';

// The immediates of each 0xfc instruction (saturating truncations, bulk
// memory and tables), as counts of LEB128 numbers.
const prefixed = [0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1];

// The place after the LEB128 number at AT (signed or not: the same bytes).
const past = (bytes, at) => readUleb(bytes, at)[1];

// The place after the instruction that starts at AT.
export function instructionEnd(bytes, at) {
  const op = bytes[at++];
  if (op === 0x02 || op === 0x03 || op === 0x04) return past(bytes, at); // block type: a value type's byte, or a type index
  if (op === 0x0c || op === 0x0d || op === 0x10 || (op >= 0x20 && op <= 0x26) || op === 0x3f || op === 0x40 || op === 0xd2 || op === 0x41 || op === 0x42) return past(bytes, at);
  if (op === 0x0e) {
    let [targets, next] = readUleb(bytes, at);
    for (targets++; targets > 0; targets--) next = past(bytes, next);
    return next;
  }
  if (op === 0x11 || (op >= 0x28 && op <= 0x3e)) return past(bytes, past(bytes, at));
  if (op === 0x1c) {
    const [types, next] = readUleb(bytes, at);
    return next + types;
  }
  if (op === 0x43) return at + 4;
  if (op === 0x44) return at + 8;
  if (op === 0xd0) return at + 1;
  if (op === 0xfc) {
    const [sub, next] = readUleb(bytes, at);
    if (prefixed[sub] === undefined) throw new Error('an unknown 0xfc instruction');
    let end = next;
    for (let i = 0; i < prefixed[sub]; i++) end = past(bytes, end);
    return end;
  }
  if (op <= 0x01 || op === 0x05 || op === 0x0b || op === 0x0f || op === 0x1a || op === 0x1b || (op >= 0x45 && op <= 0xc4) || op === 0xd1) return at;
  throw new Error(`an instruction this reader has no table for, ${op}`);
}

// The place after a function body's declarations of locals, AT its first.
export function afterLocals(bytes, at) {
  let [groups, next] = readUleb(bytes, at);
  for (; groups > 0; groups--) next = past(bytes, next) + 1;
  return next;
}
