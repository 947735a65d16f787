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
