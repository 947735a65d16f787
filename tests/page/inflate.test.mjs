// The page's own unpacking of a raw deflate stream, against node's zlib.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { root } from './browser.mjs';

await import('../../web/inflate.js');
const inflate = globalThis.LessonInflate;

const inputs = {
  nothing: Buffer.alloc(0),
  'one byte': Buffer.from('a'),
  'random bytes (stored blocks at level 0, long codes)': crypto.randomBytes(70000),
  'zeros, copies at distance 1': Buffer.alloc(70000),
  'a short period, over the 32 KiB window': Buffer.from('abc'.repeat(30000)),
  'a program': fs.readFileSync(path.join(root, 'site/programs/staffreg.js')),
};
const settings = {
  'level 0': { level: 0 },
  'level 1': { level: 1 },
  'level 9': { level: 9 },
  'fixed codes': { level: 9, strategy: zlib.constants.Z_FIXED },
  'Huffman only': { level: 9, strategy: zlib.constants.Z_HUFFMAN_ONLY },
};
for (const [inputName, input] of Object.entries(inputs)) {
  test(`inflate: ${inputName}`, () => {
    for (const [name, setting] of Object.entries(settings)) {
      const packed = zlib.deflateRawSync(input, setting);
      assert.ok(Buffer.from(inflate(packed, input.length)).equals(input), name);
    }
  });
}

// A stored block after a compressed one, which read bits ahead of it: a
// sync flush ends the first part on a whole byte with an empty stored block.
test('inflate: stored blocks after compressed ones', () => {
  const second = crypto.randomBytes(5000);
  // How many bits the decoder holds ahead at the stored block depends on
  // where the first part ends: many lengths, so that some hold a whole byte.
  for (let length = 1; length < 200; length += 7)
  for (const level of [0, 9]) {
    const first = Buffer.from('Ko Orlun Dag '.repeat(40)).subarray(0, length);
    const packed = Buffer.concat([
      zlib.deflateRawSync(first, { level: 9, finishFlush: zlib.constants.Z_SYNC_FLUSH }),
      zlib.deflateRawSync(second, { level }),
    ]);
    const both = Buffer.concat([first, second]);
    assert.ok(Buffer.from(inflate(packed, both.length)).equals(both), `${length} bytes, then level ${level}`);
  }
});

// A block whose codes run to 15 bits while its end code has 1, then a
// stored block: the decoder holds more than a whole byte ahead when the
// stored block begins, and must give it back. Written bit by bit, as zlib
// makes no such block.
test('inflate: a stored block after a block with long codes', () => {
  const out = [];
  let byte = 0;
  let used = 0;
  const put = (value, count) => {
    for (let i = 0; i < count; i++) {
      byte |= ((value >> i) & 1) << used;
      if (++used === 8) (out.push(byte), (byte = 0), (used = 0));
    }
  };
  const putCode = (code, length) => {
    for (let i = length - 1; i >= 0; i--) put((code >> i) & 1, 1);
  };
  put(0, 1); // not the last block
  put(2, 2); // codes of its own
  put(0, 5); // 257 literal and length codes
  put(0, 5); // one distance code
  put(15, 4); // all 19 code length codes
  const order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  const used3 = [0, 1, 2, 15, 18]; // each 3 bits: 000, 001, 010, 011, 100
  for (const symbol of order) put(used3.includes(symbol) ? 3 : 0, 3);
  const length = (symbol) => putCode(used3.indexOf(symbol), 3);
  const zeros = (count) => (length(18), put(count - 11, 7));
  zeros(97); // 0-96
  length(2); // 'a'
  length(15); // 'b'
  zeros(138);
  zeros(19); // 99-255
  length(1); // the end of the block
  length(0); // the one distance code, not used
  putCode(0b10, 2); // 'a'
  putCode(0, 1); // the end of the block
  put(1, 1); // the last block
  put(0, 2); // stored
  if (used) (out.push(byte), (byte = 0), (used = 0));
  out.push(3, 0, 0xfc, 0xff, ...Buffer.from('xyz'));
  assert.equal(Buffer.from(inflate(Uint8Array.from(out), 4)).toString(), 'axyz');
});

test('inflate: a stream cut short says so', () => {
  const input = Buffer.from('Ko Orlun Dag '.repeat(1000));
  for (const setting of Object.values(settings)) {
    const packed = zlib.deflateRawSync(input, setting);
    for (const keep of [1, packed.length >> 1, packed.length - 1]) {
      assert.throws(() => inflate(packed.subarray(0, keep), input.length), /it ends too early/, `${keep} bytes kept`);
    }
  }
});

test('inflate: a damaged stream is refused with a word, never read past', () => {
  const input = Buffer.from('Ko Orlun Dag '.repeat(1000));
  const packed = zlib.deflateRawSync(input, { level: 9 });
  const damaged = [
    [packed.subarray(0, packed.length >> 1), input.length],
    [packed, input.length + 1],
    [packed, input.length - 1],
    [Buffer.from([0xff, 0xff, 0xff]), 10],
  ];
  for (const [bytes, size] of damaged) assert.throws(() => inflate(bytes, size), /the packed program is damaged/);
});
