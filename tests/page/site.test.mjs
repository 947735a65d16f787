// The site kept in the tree is what a fresh build makes, and the check says
// which file is not and the one command that makes it again; a new release
// of the toolchain is told apart from a change of ours. --out writes a whole
// site or nothing, and never into a folder of other files, and the folder
// holds everything its pages load, so that it is published alone.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { listed } from '../../web/build.mjs';
import { launch, open, root, run, serve } from './browser.mjs';

const buildIn = (cwd, ...args) => spawnSync(process.execPath, [path.join(root, 'web/build.mjs'), ...args], { cwd, encoding: 'utf8' });
const build = (...args) => buildIn(root, ...args);
const made = [];
const scratch = () => made[made.push(fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-site-'))) - 1];
after(() => made.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));
const regenerate = /Regenerate it with: node web\/build\.mjs$/m;

test('site/ is what a fresh build makes', () => {
  const result = build('--check');
  assert.equal(result.status, 0, result.stderr);
});

describe('the check, on a fresh build spoilt in each way', () => {
  let fresh;
  before(() => {
    fresh = path.join(scratch(), 'site');
    const result = build('--out', fresh);
    assert.equal(result.status, 0, result.stderr);
  });
  const record = (dir) => path.join(dir, 'toolchain.txt');
  const olderClang = (dir) => fs.writeFileSync(record(dir), fs.readFileSync(record(dir), 'utf8').replace(/^@yowasp\/clang .*$/m, '@yowasp/clang 21.1.0-1'));
  const changedProgram = (dir) => fs.appendFileSync(path.join(dir, 'programs/tally.js'), '\n');
  const spoilt = [
    { name: 'a changed file', spoil: (dir) => fs.appendFileSync(path.join(dir, 'index.html'), '\n'), says: ['index.html differs'] },
    { name: 'a missing file', spoil: (dir) => fs.rmSync(path.join(dir, 'programs/tally.js')), says: ['programs/tally.js is missing'] },
    { name: 'a file too many', spoil: (dir) => fs.writeFileSync(path.join(dir, 'old.html'), ''), says: ['old.html is not made by the build'] },
    { name: "a program's bytes, with the same toolchain", spoil: changedProgram, says: ['programs/tally.js differs'], not: /toolchain/ },
    {
      name: "a program's bytes from another release of clang",
      spoil: (dir) => (changedProgram(dir), olderClang(dir)),
      says: ['programs/tally.js differs', "Only the programs' bytes differ", '@yowasp/clang: 21.1.0-1, now ', 'A new release of these packages'],
    },
    {
      name: 'another file besides, from another release of clang',
      spoil: (dir) => (changedProgram(dir), olderClang(dir), fs.appendFileSync(path.join(dir, 'index.html'), '\n')),
      says: ['index.html differs', 'is not the one', '@yowasp/clang: 21.1.0-1, now '],
      not: /A new release/,
    },
  ];
  for (const item of spoilt) {
    test(`finds ${item.name}`, () => {
      const dir = path.join(scratch(), 'site');
      fs.cpSync(fresh, dir, { recursive: true });
      assert.equal(build('--check', '--out', dir).status, 0);
      item.spoil(dir);
      const result = build('--check', '--out', dir);
      assert.equal(result.status, 1);
      for (const words of item.says) assert.ok(result.stderr.includes(words), `says "${words}":\n${result.stderr}`);
      if (item.not) assert.doesNotMatch(result.stderr, item.not);
      assert.match(result.stderr, regenerate);
    });
  }

  test('passes the same programs from another release of clang, and says so', () => {
    const dir = path.join(scratch(), 'site');
    fs.cpSync(fresh, dir, { recursive: true });
    olderClang(dir);
    const result = build('--check', '--out', dir);
    assert.equal(result.status, 0, result.stderr);
    assert.match(result.stdout, /is what a fresh build makes/);
    assert.match(result.stdout, /@yowasp\/clang: 21\.1\.0-1, now /);
  });

  test('--out replaces a site it made, whole, and leaves nothing beside it', () => {
    const parent = scratch();
    const dir = path.join(parent, 'site');
    fs.cpSync(fresh, dir, { recursive: true });
    fs.writeFileSync(path.join(dir, 'old.html'), '');
    const result = build('--out', dir);
    assert.equal(result.status, 0, result.stderr);
    assert.deepEqual(listed(dir).sort(), listed(fresh).sort());
    assert.deepEqual(fs.readdirSync(parent), ['site']);
  });

  test('--out writes into an empty folder, or a new one', () => {
    const parent = scratch();
    assert.equal(build('--out', parent).status, 0);
    assert.deepEqual(listed(parent).sort(), listed(fresh).sort());
    assert.equal(build('--out', path.join(parent, 'new/site')).status, 0);
    assert.ok(fs.existsSync(path.join(parent, 'new/site/index.html')));
  });
});

describe('--out refuses what no build made', () => {
  const refused = [
    ['a folder of other files (as the checkout itself)', (dir) => fs.writeFileSync(path.join(dir, 'README.md'), 'mine'), (dir) => dir],
    ['a file', (dir) => fs.writeFileSync(path.join(dir, 'notes'), 'mine'), (dir) => path.join(dir, 'notes')],
  ];
  for (const [name, make, out] of refused) {
    test(name, () => {
      const dir = scratch();
      make(dir);
      const before = listed(dir);
      const result = build('--out', out(dir));
      assert.equal(result.status, 1);
      assert.match(result.stderr, /not written/);
      assert.deepEqual(listed(dir), before);
      assert.equal(fs.readFileSync(path.join(dir, before[0]), 'utf8'), 'mine');
    });
  }
  // As from the top of a checkout; run in a copy of its kind, not in the checkout itself.
  test('--out . in a folder of other files', () => {
    const dir = scratch();
    fs.mkdirSync(path.join(dir, 'web'));
    fs.writeFileSync(path.join(dir, 'web/build.mjs'), 'mine');
    const result = buildIn(dir, '--out', '.');
    assert.equal(result.status, 1);
    assert.match(result.stderr, /holds files that no build made/);
    assert.deepEqual(listed(dir), ['web/build.mjs']);
  });
});

describe('--out writes a folder to publish', () => {
  let published;
  let browser;
  before(async () => {
    const fresh = path.join(scratch(), 'site');
    const result = build('--out', fresh);
    assert.equal(result.status, 0, result.stderr);
    // Copied alone, where nothing of the clone is around it.
    published = path.join(scratch(), 'published');
    fs.cpSync(fresh, published, { recursive: true });
    browser = await launch();
  });
  after(() => browser && browser.close());

  test('it is served as it is: GitHub Pages runs no Jekyll on it, which would leave out web/node_modules', () => {
    assert.ok(fs.existsSync(path.join(published, '.nojekyll')));
    assert.ok(fs.existsSync(path.join(published, 'web/node_modules/@yowasp/clang/gen/bundle.js')));
  });

  test('every file its pages use or link to is inside it', () => {
    for (const file of listed(published).filter((name) => name.endsWith('.html'))) {
      const text = fs.readFileSync(path.join(published, file), 'utf8');
      const addresses = [...text.matchAll(/\s(?:href|src)="([^"#:]+)(?:#[^"]*)?"/g)].map((match) => match[1]);
      assert.ok(addresses.some((address) => address.endsWith('.css')), `${file} has its styles`);
      for (const address of addresses) {
        const where = path.resolve(path.dirname(path.join(published, file)), decodeURIComponent(address));
        assert.ok(where.startsWith(published + path.sep) && fs.existsSync(where), `${file}: ${address} is in the folder`);
      }
    }
  });

  // Opened from disk and from a static server of the folder alone: every
  // file loads, the styles and the pictures apply, and a lesson runs.
  for (const how of ['file', 'server']) {
    test(`it works alone, from ${how === 'file' ? 'disk' : 'a static server of it'}`, async (t) => {
      const server = how === 'server' ? await serve(published, { alone: true }) : null;
      if (server) t.after(() => server.close());
      const page = await browser.newPage();
      const failed = [];
      page.on('requestfailed', (request) => failed.push(request.url()));
      page.on('response', (response) => response.status() >= 400 && failed.push(response.url()));
      const problems = await open(page, `${server ? server.url : `file://${published}/`}index.html#tally`);
      const got = await run(page);
      assert.match(got.status, /The report is the expected one/);
      assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('nav')).display), 'flex', 'the styles apply');
      await page.waitForFunction(() => document.querySelector('#lesson-tally img').complete);
      assert.ok(await page.evaluate(() => document.querySelector('#lesson-tally img').naturalWidth > 0), 'the picture shows');
      assert.deepEqual(failed, []);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});
