// The edited modules travel as the parts in which they differ from the
// lesson's module: every difference, put back together, is the edited
// module byte for byte, and one that copies nothing is the module whole.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { difference, patched } from '../../web/tryit.mjs';

const counting = (n, from = 0) => Buffer.from(Array.from({ length: n }, (_, i) => (from + i * 7) % 251));
const base = counting(4000);
const cases = [
  { name: 'the same bytes', bytes: base, copiesOnly: true },
  { name: 'nothing', bytes: Buffer.alloc(0) },
  { name: 'one byte changed', bytes: Buffer.concat([base.subarray(0, 100), Buffer.from([0xee]), base.subarray(101)]), small: true },
  { name: 'bytes put in, so the rest shifts', bytes: Buffer.concat([base.subarray(0, 900), Buffer.from('new code'), base.subarray(900)]), small: true },
  { name: 'bytes taken out, and a part moved', bytes: Buffer.concat([base.subarray(3000), base.subarray(0, 1200)]), small: true },
  { name: 'the last bytes changed, fewer than a run', bytes: Buffer.concat([base.subarray(0, 3995), Buffer.from([1, 2, 3])]), small: true },
  { name: 'nothing in common', bytes: Buffer.alloc(300, 0x5a), whole: true },
];

test('every difference rebuilds the edited bytes exactly, and is small where they share runs', () => {
  for (const { name, bytes, copiesOnly, small, whole } of cases) {
    const steps = difference(base, bytes);
    assert.deepEqual(patched(base, steps), bytes, name);
    const size = JSON.stringify(steps).length;
    assert.ok(size <= 2 * bytes.length + 4, `${name}: never larger than the bytes whole (${size})`);
    if (copiesOnly) assert.ok(steps.every((step) => Array.isArray(step)), name);
    if (small) assert.ok(size < 100, `${name}: ${size} characters`);
    if (whole) assert.deepEqual(steps, [bytes.toString('hex')], name);
  }
});
