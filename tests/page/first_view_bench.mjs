#!/usr/bin/env node
// Measures each lesson's first view; it checks nothing. In headless
// chromium, from a static server on 127.0.0.1, with a fresh profile for
// each lesson: every file the page loads from its opening at
// index.html#NAME to its first Run's report and drawing shown
// (first_view.mjs), each gzip'd (-9, file by file, as a host sends it),
// added up, with its parts. The goal: under 64 KB (64,000 bytes) for every
// lesson. Then a teacher's lesson (tests/lessons/bookshelf, or LESSON), on
// its own site, built for it into a fresh folder, measured the same way.
// Run: node tests/page/first_view_bench.mjs   (SITE names another site folder)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, programs, root, serve, site } from './browser.mjs';
import { firstView, gzipped } from './first_view.mjs';

const goal = 64000;
const parts = [
  ['index.html', (file) => file === 'index.html'],
  ['page.js', (file) => file.endsWith('page.js')],
  ['styles', (file) => file.endsWith('.css')],
  ['picture', (file) => file.endsWith('.svg')],
  ['guide', (file) => file.startsWith('guides/')],
  ['program', (file) => /^programs\/\w+\.js$/.test(file)],
  ['other', () => true],
];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

const browser = await launch();
console.log(`each lesson's first view, to its first report and drawing, gzip -9 file by file (the goal: under ${goal} bytes)`);
console.log(['lesson', 'in all', ...parts.map(([name]) => name)].map((h, i) => h.padStart(i === 0 ? 0 : 16).padEnd(i === 0 ? 10 : 0)).join(''));
async function measure(siteUrl, name) {
  const view = await firstView(browser, siteUrl, name);
  const sizes = new Map(parts.map(([part]) => [part, 0]));
  for (const [file, bytes] of await view.loaded()) {
    const [part] = parts.find(([, holds]) => holds(file));
    sizes.set(part, sizes.get(part) + (bytes ? gzipped(bytes) : 0));
  }
  await view.close();
  const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
  console.log([name.padEnd(10), `${total} B`.padStart(16), ...[...sizes.values()].map((size) => kib(size).padStart(16))].join(''));
  return total;
}

const server = await serve(site);
const totals = [];
for (const program of programs) totals.push(await measure(server.url, program.name));
await server.close();

// A teacher's lesson, on a site of its own.
const lesson = path.resolve(process.env.LESSON || path.join(root, 'tests/lessons/bookshelf'));
const own = fs.mkdtempSync(path.join(os.tmpdir(), 'first-view-'));
const built = spawnSync(process.execPath, [path.join(root, 'web/build.mjs'), '--lesson', lesson, '--out', path.join(own, 'site')], { encoding: 'utf8' });
if (built.status !== 0) throw new Error(`the teacher's site: ${built.stderr}`);
const ownServer = await serve(path.join(own, 'site'), { alone: true });
totals.push(await measure(ownServer.url, path.basename(lesson)));
await ownServer.close();
fs.rmSync(own, { recursive: true, force: true });
await browser.close();

const most = Math.max(...totals);
console.log(`the largest first view: ${most} bytes (${kib(most)}); ${totals.filter((total) => total >= goal).length} of ${totals.length} at or over ${goal} bytes`);
