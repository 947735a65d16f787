// The parts of a WebAssembly module's binary that the page's build reads:
// its sections, the number of functions it imports, and the start value of
// its first global (the stack pointer, which wasm-ld puts first), and the
// calls a function makes.
import { afterLocals, instructionEnd } from './page/instructions.mjs';
import { readLeb, readUleb } from './page/leb.mjs';

function reader(bytes, at = 0) {
  // A LEB128 number at the reading place, read past.
  const leb = (signed) => {
    let value;
    [value, at] = readLeb(bytes, at, signed);
    return value;
  };
  return {
    get at() {
      return at;
    },
    set at(value) {
      at = value;
    },
    byte: () => bytes[at++],
    uleb: () => leb(false),
    sleb: () => leb(true),
    name() {
      const length = this.uleb();
      const text = new TextDecoder().decode(bytes.subarray(at, at + length));
      at += length;
      return text;
    },
  };
}

// Every section as { id, name (custom sections only), bytes }.
export function sections(bytes) {
  const found = [];
  const r = reader(bytes, 8);
  while (r.at < bytes.length) {
    const id = r.byte();
    const size = r.uleb();
    const start = r.at;
    const name = id === 0 ? r.name() : '';
    found.push({ id, name, bytes: bytes.subarray(start, start + size) });
    r.at = start + size;
  }
  return found;
}

// Whether two modules hold the same program: every section but the custom
// ones (names, debug information, producers) byte for byte.
export function sameProgram(a, b) {
  const kept = (bytes) => sections(bytes).filter((section) => section.id !== 0);
  const x = kept(a);
  const y = kept(b);
  return x.length === y.length && x.every((section, i) => section.id === y[i].id && Buffer.from(section.bytes).equals(Buffer.from(y[i].bytes)));
}

// The functions the module imports, in the order of their indices: ['module.name'].
export function functionImports(bytes) {
  const section = sections(bytes).find((s) => s.id === 2);
  if (!section) return [];
  const r = reader(section.bytes);
  const functions = [];
  for (let count = r.uleb(); count > 0; count--) {
    const from = r.name();
    const name = r.name();
    const kind = r.byte();
    if (kind === 0) {
      functions.push(`${from}.${name}`);
      r.uleb();
    } else if (kind === 1) {
      r.byte();
      const flags = r.byte();
      r.uleb();
      if (flags & 1) r.uleb();
    } else if (kind === 2) {
      const flags = r.byte();
      r.uleb();
      if (flags & 1) r.uleb();
    } else {
      r.byte();
      r.byte();
    }
  }
  return functions;
}

export const importedFunctions = (bytes) => functionImports(bytes).length;

// The index among the module's own functions of the one whose code holds
// AT, an offset in the code section, or -1.
export function definedAt(bytes, at) {
  const code = sections(bytes).find((s) => s.id === 10);
  if (!code) return -1;
  const r = reader(code.bytes);
  for (let index = 0, count = r.uleb(); index < count; index++) {
    const size = r.uleb();
    if (at >= r.at && at < r.at + size) return index;
    r.at += size;
  }
  return -1;
}

// The calls made by the function whose code holds AT, an offset in the
// code section: [{ at, index }], each call's offset there and the index of
// the function it calls; null where no function holds AT, or its code has
// an instruction instructions.mjs does not know.
export function callsIn(bytes, at) {
  const code = sections(bytes).find((s) => s.id === 10);
  if (!code) return null;
  const r = reader(code.bytes);
  for (let count = r.uleb(); count > 0; count--) {
    const size = r.uleb();
    const end = r.at + size;
    if (at >= r.at && at < end) {
      const calls = [];
      try {
        for (let place = afterLocals(code.bytes, r.at); place < end; place = instructionEnd(code.bytes, place)) {
          if (code.bytes[place] === 0x10) calls.push({ at: place, index: readUleb(code.bytes, place + 1)[0] });
        }
      } catch {
        return null;
      }
      return calls;
    }
    r.at = end;
  }
  return null;
}

// The first global's start value, if it is a mutable i32 set by i32.const.
export function stackStart(bytes) {
  const section = sections(bytes).find((s) => s.id === 6);
  if (!section) return null;
  const r = reader(section.bytes);
  if (r.uleb() === 0) return null;
  const type = r.byte();
  const mutable = r.byte();
  if (type !== 0x7f || mutable !== 1 || r.byte() !== 0x41) return null;
  return r.sleb();
}
