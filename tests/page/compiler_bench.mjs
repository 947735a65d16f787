#!/usr/bin/env node
// Measures the page's compiler; it checks nothing. In headless chromium,
// from a static server of the clone on 127.0.0.1, with a fresh profile (no
// cache): the first edit (Edit pressed to the edited program's report
// shown, the compiler and its kit downloaded on the way), then an edit of
// each lesson compiled, linked and run, from Compile and run to the report
// shown (the page's own timing, performance.now()): each, and the median;
// and the editor's size, gzip'd (-9), which Edit loads.
// Run: node tests/page/compiler_bench.mjs   (SITE names another site folder)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { compileAndRun, launch, programs, root, serve, site } from './browser.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;

// A lesson's first view, what it loads before the learner edits, is
// measured by first_view_bench.mjs; the editor is what Edit adds to it.
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
console.log(`the editor, loaded at Edit: ${kib(gz(path.join(site, 'editor.js')))}`);

const server = await serve(site);
const browser = await launch();
const page = await browser.newPage();
const edited = (name) => `${fs.readFileSync(path.join(root, name, `${name}.cpp`), 'utf8')}\n// an edit\n`;
// The first lesson opened afresh; each later one in the same page, by its
// address's fragment, as a learner goes on, the compiler loaded.
async function editing(name, fresh = false) {
  if (fresh) await page.goto(`${server.url}index.html#${name}`);
  else if (await page.evaluate((name) => !document.querySelector(`#lesson-${name} .workbench .cm-content`) && (location.hash = name), name)) {
    // shown anew: its editor is asked for below
  } else return Date.now(); // the lesson in the editor already
  await page.waitForFunction((name) => document.querySelector(`#lesson-${name} #runner .workbench .edit`), name);
  const started = Date.now();
  await page.click('#runner .workbench .edit');
  await page.waitForFunction((name) => window.lessonEditor && window.lessonEditor.state.current && document.querySelector(`#lesson-${name} .workbench .cm-content`), name);
  return started;
}
const started = await editing('cardprint', true);
const first = await compileAndRun(page, edited('cardprint'));
console.log(`first edit, Edit to report, the compiler downloaded: ${((Date.now() - started) / 1000).toFixed(2)} s (${first.state})`);
const times = [];
for (const program of programs) {
  await editing(program.name);
  const got = await compileAndRun(page, edited(program.name));
  times.push(got.ms);
  console.log(`${program.name.padEnd(10)} ${(got.ms / 1000).toFixed(2)} s  ${got.state}`);
}
console.log(`median over ${times.length} lessons, compiled, linked and the report shown: ${(median(times) / 1000).toFixed(2)} s`);
await browser.close();
await server.close();
