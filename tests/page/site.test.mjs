// The site kept in the tree is what a fresh build makes, and the check says
// which file is not and the one command that makes it again.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { root } from './browser.mjs';

const build = (...args) =>
  spawnSync(process.execPath, [path.join(root, 'web/build.mjs'), ...args], { cwd: root, encoding: 'utf8' });

test('site/ is what a fresh build makes', () => {
  const result = build('--check');
  assert.equal(result.status, 0, result.stderr);
});

// The check itself, on a copy made fresh and then spoilt in each way.
const spoilt = [
  { name: 'a changed file', spoil: (dir) => fs.appendFileSync(path.join(dir, 'page.js'), '\n'), says: 'page.js differs' },
  { name: 'a missing file', spoil: (dir) => fs.rmSync(path.join(dir, 'programs/tally.js')), says: 'programs/tally.js is missing' },
  { name: 'a file too many', spoil: (dir) => fs.writeFileSync(path.join(dir, 'old.html'), ''), says: 'old.html is not made by the build' },
];
for (const item of spoilt) {
  test(`the check finds ${item.name}`, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-site-'));
    assert.equal(build('--out', dir).status, 0);
    assert.equal(build('--check', '--out', dir).status, 0);
    item.spoil(dir);
    const result = build('--check', '--out', dir);
    assert.equal(result.status, 1);
    assert.match(result.stderr, new RegExp(item.says.replace(/[.]/g, '\\.')));
    assert.match(result.stderr, /Regenerate it with: node web\/build\.mjs$/m);
    fs.rmSync(dir, { recursive: true });
  });
}
