// The LEB128 numbers of a WebAssembly module: its sizes, counts and indices
// unsigned, its i32.const values signed.

// VALUE's bytes, unsigned.
export function uleb(value) {
  const out = [];
  do {
    let byte = value % 128;
    value = Math.floor(value / 128);
    if (value > 0) byte |= 0x80;
    out.push(byte);
  } while (value > 0);
  return out;
}

// VALUE's bytes, signed (a 32-bit integer).
export function sleb(value) {
  const out = [];
  for (;;) {
    const byte = value & 0x7f;
    value >>= 7;
    if ((value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40)) return [...out, byte];
    out.push(byte | 0x80);
  }
}

// The number in BYTES at AT, and the place after it: [value, next].
// SIGNED: the last byte's 0x40 bit is its sign.
export function readLeb(bytes, at, signed = false) {
  let value = 0;
  for (let shift = 7; ; shift += 7) {
    const byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** (shift - 7);
    if (!(byte & 0x80)) return [signed && byte & 0x40 ? value - 2 ** shift : value, at];
  }
}

// The unsigned number in BYTES at AT, and the place after it: [value, next].
export function readUleb(bytes, at) {
  return readLeb(bytes, at);
}
