#!/usr/bin/env node
// Measures the lesson page; it checks nothing.
//   size:  each file of the site gzip'd (-9), as a static host sends it, summed;
//   speed: inside the page, with performance.now(), in headless chromium:
//          a lesson's first run, from the Run click to its report shown: the
//          program's script waited for (its load starts when the lesson is
//          shown, half a second before the click, as a learner reads first),
//          unpacked and compiled, and run; a later run; and Enter to the
//          program's next read. The script's own load is shown beside, from
//          the lesson shown to the script's arrival, and the worker's start,
//          from its making as the page loads to its first message (a lesson
//          runs on the page, its loops counted, and needs no worker; a
//          program that goes on past the count is run in the worker, made
//          before the click). Last, what any answer from a worker would cost
//          after a click: an empty task, and an empty worker's reply.
// Run: node tests/page/measure.mjs   (SITE names another site folder; ROUNDS
// how many first runs, each in a fresh page, give the median: 5)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { listed } from '../../web/build.mjs';
import { fileUrl, launch, lessonPageHtml, programs, site } from './browser.mjs';

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const part = (file) =>
  file.startsWith('programs/') ? 'programs' : file.startsWith('guides/') ? 'guides' : file.endsWith('.svg') ? 'pictures' : 'page';
// The site's files, and the page's code, style and pictures, which it uses from web/ and docs/pictures/.
const used = [...lessonPageHtml().matchAll(/<(?:script|img|link)\b[^>]*\s(?:src|href)="(\.\.\/[^"#]*)"/g)];
const sizes = {};
let total = 0;
for (const file of new Set([...listed(site), ...used.map((match) => match[1])])) {
  const gzipped = zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
  sizes[part(file)] = (sizes[part(file)] || 0) + gzipped;
  total += gzipped;
}
console.log(`size, gzip -9 file by file: ${kb(total)} in all`);
for (const [name, bytes] of Object.entries(sizes)) console.log(`  ${name.padEnd(9)} ${kb(bytes)}`);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => `${value.toFixed(2)} ms`;

// Open the lesson in a page of its own, so that its first run loads the
// program, and run it; the timings of that run and of the loading's steps.
async function firstRun(page, program) {
  await page.goto(fileUrl(site, `#${program.name}`));
  await page.waitForTimeout(500); // as a learner reads before Run: the page's own loading is done
  await page.evaluate(() => (window.lessonPage.last.output = null));
  await page.click('#runner .run');
  await page.waitForFunction(() => window.lessonPage.last.output !== null);
  const [timing] = await page.evaluate(() => window.lessonPage.timings);
  const worker = await page.evaluate(() => window.lessonPage.runner.starts[0]);
  return { ...timing, worker, ...(await page.evaluate((name) => window.lessonPage.loadTimes[name], program.name)) };
}

// A first run on a machine busy with other work varies: the median of several, each in a fresh page.
const rounds = Number(process.env.ROUNDS || 5);
const browser = await launch();
const later = 25;
const rows = [];
const phases = [];
for (const program of programs) {
  const firsts = [];
  for (let round = 1; round < rounds; round++) {
    const page = await browser.newPage();
    firsts.push(await firstRun(page, program));
    await page.close();
  }
  const page = await browser.newPage();
  firsts.push(await firstRun(page, program));
  for (let i = 0; i < later; i++) {
    await page.evaluate(() => (window.lessonPage.last.output = null));
    await page.click('#runner .run');
    await page.waitForFunction(() => window.lessonPage.last.output !== null);
  }
  const timings = await page.evaluate(() => window.lessonPage.timings);
  const of = (step) => median(firsts.map((timing) => timing[step]));
  const first = `${ms(of('ms'))} (most ${ms(Math.max(...firsts.map((timing) => timing.ms)))})`;
  phases.push([program.name, ...['script', 'worker', 'waited', 'unpack', 'compile', 'run'].map((step) => ms(of(step)))]);
  const next = timings.filter((t) => t.kind === 'later run').map((t) => t.ms);
  const nextRun = median(timings.filter((t) => t.kind === 'later run').map((t) => t.run));
  let enter = '';
  if (program.reads) {
    await page.check('#runner input[name="input-kind"][value="interactive"]');
    await page.waitForFunction(() => /waits/.test(document.querySelector('#runner .status').textContent));
    for (let i = 0; i < 8; i++) {
      const before = await page.evaluate(() => window.lessonPage.timings.length);
      await page.fill('#runner .line', program.name === 'staffreg' ? '1001 Ko f x' : 'Ko');
      await page.press('#runner .line', 'Enter');
      await page.waitForFunction((n) => window.lessonPage.timings.length > n, before);
      if (await page.isDisabled('#runner .line')) {
        await page.click('#runner .run');
        await page.waitForFunction(() => /waits/.test(document.querySelector('#runner .status').textContent));
      }
    }
    const enters = (await page.evaluate(() => window.lessonPage.timings))
      .slice(timings.length)
      .filter((t) => t.kind === 'enter to next read')
      .map((t) => t.ms);
    enter = `${ms(median(enters))} (most ${ms(Math.max(...enters))})`;
  }
  rows.push([program.name, first, `${ms(median(next))} (run ${ms(nextRun)})`, enter]);
  await page.close();
}

// The least any answer from a worker costs after a click, on the lesson
// page: a task set for at once, and an empty worker's reply.
const page = await browser.newPage();
await page.goto(fileUrl(site, '#stepsum'));
await page.evaluate(() => {
  const worker = new Worker(URL.createObjectURL(new Blob(['onmessage = (event) => postMessage(event.data);'])));
  const probe = document.createElement('button');
  probe.id = 'probe';
  probe.textContent = 'probe';
  document.body.prepend(probe);
  window.probes = { task: [], worker: [] };
  // Each from a click of its own: the odd clicks the task, the even ones the worker.
  let clicks = 0;
  probe.addEventListener('click', async () => {
    const at = performance.now();
    const toWorker = clicks++ % 2 === 1;
    await new Promise((resolve) => {
      if (!toWorker) setTimeout(resolve, 0);
      else {
        worker.onmessage = resolve;
        worker.postMessage(0);
      }
    });
    window.probes[toWorker ? 'worker' : 'task'].push(performance.now() - at);
  });
});
for (let i = 0; i < 2 * later; i++) {
  await page.click('#probe');
  await page.waitForTimeout(50);
}
const probes = await page.evaluate(() => window.probes);
await browser.close();

console.log(
  `speed, headless chromium, file:; a first run: the median of ${rounds}, each in a fresh page; ` +
    `a later run: the median of ${later}, and of the program's run alone in it:`,
);
console.log(['program', 'first run', 'later run', 'Enter to next read'].map((h) => h.padEnd(26)).join(''));
for (const row of rows) console.log(row.map((cell) => cell.padEnd(26)).join(''));
console.log(
  "the program's script loaded, from the lesson shown; the worker's start, at the page's load; the first run's steps: the script waited for, " +
    `the program unpacked (from hex), compiled; the run itself; each the median of ${rounds}`,
);
console.log(['program', 'script', 'worker', 'waited', 'unpack', 'compile', 'run'].map((h) => h.padEnd(12)).join(''));
for (const row of phases) console.log(row.map((cell) => cell.padEnd(12)).join(''));
console.log(
  `after a click, the median of ${later}: a task set for at once runs after ${ms(median(probes.task))}, ` +
    `an empty worker's reply comes after ${ms(median(probes.worker))}`,
);
