#!/usr/bin/env node
// Measures the drawing of each lesson's data; it checks nothing.
//   in headless chromium, from file:, inside the page with performance.now():
//   the drawing after a run (window.lessonMemory.drawTimes): the first, and
//   the median and the most of the ROUNDS - 1 later runs per lesson; for a
//   lesson that reads, the drawing at a read (interactive, a line typed
//   ROUNDS times: the median and the most); the whole run with
//   its drawing, first and later (the page's own timings); the Try this
//   run's first and later time; and the site's size, each file gzip'd (-9)
//   (each lesson's first view: first_view_bench.mjs).
//   Then, served, a lesson that reads compiled in the page from its own
//   source and drawn by its own layout: the drawing after a run and at a
//   read (median and most of ROUNDS each).
// Run: node tests/page/memory_bench.mjs   (SITE names another site folder;
// ROUNDS how many runs: 25)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { listed } from '../../web/build.mjs';
import { fileUrl, launch, programs, serve, site } from './browser.mjs';

const rounds = Number(process.env.ROUNDS || 25);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(3)} ms`;

let total = 0;
for (const file of listed(site)) total += zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
console.log(`site, gzip -9 file by file: ${(total / 1024).toFixed(1)} KiB (${total} bytes)`);
// Each lesson's first view, as the browser loads it: first_view_bench.mjs.

const browser = await launch();
console.log(['program', 'drawing (first)', 'drawing (median)', 'drawing (most)', 'at a read (med)', 'at a read (most)', 'first run', 'later run', 'Try this first', 'Try this later'].map((h) => h.padEnd(17)).join(''));
for (const program of programs) {
  const page = await browser.newPage();
  await page.goto(fileUrl(site, `#${program.name}`));
  await page.waitForTimeout(500); // the page's own loading done, as a learner reads first
  for (let i = 0; i < rounds; i++) {
    await page.evaluate(() => (window.lessonPage.last.output = null));
    await page.click('#runner .run');
    await page.waitForFunction(() => window.lessonPage.last.output !== null && !window.lessonMemory.pending);
  }
  const tries = [];
  for (let i = 0; i < 5; i++) {
    tries.push(
      await page.evaluate(async () => {
        const started = performance.now();
        await window.lessonTry.run();
        return performance.now() - started;
      }),
    );
  }
  const draws = (await page.evaluate(() => window.lessonMemory.drawTimes)).map((t) => t.ms);
  const atRead = [];
  if (program.reads) {
    await page.check('#runner input[name="input-kind"][value="interactive"]');
    const line = fs.readFileSync(program.sample, 'latin1').split('\n')[0];
    for (let i = 0; i < rounds; i++) {
      if (await page.isDisabled('#runner .line')) {
        // The program has ended: a fresh interactive run reads from the start.
        await page.check('#runner input[name="input-kind"][value="typed"]');
        await page.check('#runner input[name="input-kind"][value="interactive"]');
      }
      const before = await page.evaluate(() => window.lessonMemory.drawTimes.length);
      await page.fill('#runner .line', line);
      await page.press('#runner .line', 'Enter');
      await page.waitForFunction((n) => window.lessonMemory.drawTimes.length > n && !window.lessonMemory.pending, before);
      atRead.push(await page.evaluate(() => window.lessonMemory.drawTimes.at(-1).ms));
    }
  }
  const timings = await page.evaluate(() => window.lessonPage.timings);
  const first = timings.find((t) => t.kind === 'first run');
  const later = timings.filter((t) => t.kind === 'later run').map((t) => t.ms);
  console.log(
    [program.name, ms(draws[0]), ms(median(draws.slice(1))), ms(Math.max(...draws.slice(1))), atRead.length ? ms(median(atRead)) : '-', atRead.length ? ms(Math.max(...atRead)) : '-', ms(first.ms), ms(median(later)), ms(tries[0]), ms(median(tries.slice(1)))]
      .map((cell) => cell.padEnd(17))
      .join(''),
  );
  await page.close();
}
// An edit's drawing: the lesson's own source compiled in the page.
const server = await serve(site);
console.log(['edited', 'drawing (median)', 'drawing (most)', 'at a read (med)', 'at a read (most)'].map((h) => h.padEnd(17)).join(''));
for (const program of programs.filter((p) => p.reads)) {
  const page = await browser.newPage();
  await page.goto(`${server.url}index.html#${program.name}`);
  await page.click('#runner .workbench .edit');
  await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
  const compiled = async () => {
    const before = await page.evaluate(() => window.lessonMemory.drawTimes.length);
    await page.evaluate(async () => {
      window.lessonEditor.state.last = null;
      document.querySelector('#runner .workbench .compile').click();
      while (!window.lessonEditor.state.last) await new Promise((resolve) => setTimeout(resolve, 20));
    });
    await page.waitForFunction((n) => window.lessonMemory.drawTimes.length > n && !window.lessonMemory.pending, before);
    return page.evaluate(() => window.lessonMemory.drawTimes.at(-1).ms);
  };
  const after = [];
  for (let i = 0; i < rounds; i++) after.push(await compiled());
  await page.check('#runner input[name="input-kind"][value="interactive"]');
  const line = fs.readFileSync(program.sample, 'latin1').split('\n')[0];
  const atRead = [];
  while (atRead.length < rounds) {
    await compiled(); // a fresh interactive run of the edit, waiting at its first read
    const before = await page.evaluate(() => window.lessonMemory.drawTimes.length);
    await page.fill('#runner .line', line);
    await page.press('#runner .line', 'Enter');
    await page.waitForFunction((n) => window.lessonMemory.drawTimes.length > n && !window.lessonMemory.pending, before);
    atRead.push(await page.evaluate(() => window.lessonMemory.drawTimes.at(-1).ms));
  }
  console.log([program.name, ms(median(after)), ms(Math.max(...after)), ms(median(atRead)), ms(Math.max(...atRead))].map((cell) => cell.padEnd(17)).join(''));
  await page.close();
}
await server.close();
await browser.close();
