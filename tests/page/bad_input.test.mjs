// Input the page must survive: it stays responsive, says what happened, and
// never mixes one run's report into another's.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { besideSite, choose, fileUrl, open, root, run, site, useBrowser } from './browser.mjs';

const shared = useBrowser({ serving: true });

const tallyReport = (ko, orlun, dag) => `\n   Ko:${ko}\nOrlun:${orlun}\n  Dag:${dag}\n`;
const text = (bytes) => Buffer.from(bytes).toString('latin1');

test('a 1 MiB paste: six words are read, the rest is said to be unread, and the page answers at once', async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#tally'));
  const paste = 'Ko Orlun '.repeat(Math.ceil((1 << 20) / 9)).slice(0, 1 << 20);
  await page.fill('#runner .typed-text', paste);
  const got = await run(page);
  assert.equal(text(got.output), tallyReport(3, 3, 0));
  assert.match(got.status, /Its reads took \d+ of the 1048576 bytes given; the rest was never read/);
  assert.match(got.status, /No expected report is kept for this input/);
  // Still answering: a second run, on other input, shows its own report alone.
  await page.fill('#runner .typed-text', 'Dag');
  const next = await run(page);
  assert.equal(text(next.output), tallyReport(0, 0, 6));
  await page.close();
});

// Input the page takes as exact bytes, and what it must show of the report.
const exact = [
  {
    name: 'NUL and bytes above 127 go to the program as they are, and are shown as marks',
    program: 'tallyx',
    bytes: '\\0 \\xe9t \\xe9t Ko Ko Ko\n',
    output: '\n   Ko:3\nOrlun:0\n  Dag:0\n  fei:15\n2',
    shown: 'LF\n   Ko:3LF\nOrlun:0LF\n  Dag:0LF\n  fei:15LF\n2no line end',
    status: /It was given 17 bytes\./,
  },
  {
    name: 'a fixture with NUL and high bytes finds its expected report',
    program: 'staffreg',
    preset: 'nul_and_high_bytes_in_words',
    status: /The report is the expected one, byte for byte/,
    shownMarks: ['E9', '80'],
  },
  {
    name: 'no input at all: every read finds the end, and the empty-input fixture is expected',
    program: 'staffreg',
    bytes: '',
    status: /The input was empty: every read found its end at once\..*The report is the expected one/,
    shownMarks: ['NUL'],
  },
  {
    name: 'CR and Ctrl-Z given as escapes',
    program: 'tally',
    bytes: 'Ko Dag\\x1aOrlun Orlun',
    output: tallyReport(1, 0, 5),
    status: /It was given 18 bytes\./,
  },
  {
    name: 'an unknown escape is refused before the run, with where it is',
    program: 'tally',
    bytes: 'Ko \\q',
    status: /unknown escape at character 4: "\\q"/,
  },
];

for (const item of exact) {
  test(item.name, async () => {
    const page = await shared.browser.newPage();
    const problems = await open(page, fileUrl(site, `#${item.program}`));
    await choose(page, { kind: 'bytes' });
    if (item.preset) await page.selectOption('#runner .preset', item.preset);
    else await page.fill('#runner .bytes-text', item.bytes);
    const got = await run(page);
    assert.match(got.status, item.status);
    if (item.output !== undefined) assert.equal(text(got.output), item.output);
    if (item.shown !== undefined) assert.equal(got.shown, item.shown);
    const marks = await page.$$eval('#runner .got .mark', (found) => found.map((mark) => mark.textContent));
    for (const mark of item.shownMarks || []) assert.ok(marks.includes(mark), `${mark} among ${marks}`);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('a run started while another is still loading: only the later run is shown, and the page says so', async () => {
  const page = await shared.browser.newPage();
  // The program's script arrives late, so that the first run is still loading at the second.
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/programs/tally.js', async (route) => {
    await held;
    await route.continue();
  });
  // The page's load waits for the lesson's program, which is held.
  await open(page, `${shared.server.url}#tally`, { waitUntil: 'domcontentloaded' });
  await page.fill('#runner .typed-text', 'Ko');
  await page.click('#runner .run');
  await page.waitForFunction(() => /loading tally\.wasm/.test(document.querySelector('#runner .status').textContent));
  await page.fill('#runner .typed-text', 'Dag');
  await page.evaluate(() => {
    window.lessonPage.last.output = null;
  });
  await page.click('#runner .run');
  release();
  await page.waitForFunction(() => window.lessonPage.last.output !== null);
  await page.waitForTimeout(100); // time for the first run to show itself, if it wrongly would
  const shown = await page.textContent('#runner .got');
  assert.equal(shown, 'LF\n   Ko:0LF\nOrlun:0LF\n  Dag:6LF\n');
  assert.match(await page.textContent('#runner .status'), /\. The run before this one, started while tally was still loading, was dropped\.$/);
  assert.equal(await page.evaluate(() => window.lessonPage.timings.length), 1, 'one run was shown');
  await page.close();
});

test('a run started in the middle of an interactive one starts afresh', async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#tally'));
  await choose(page, { kind: 'interactive' });
  await page.waitForFunction(() => /waits/.test(document.querySelector('#runner .status').textContent));
  await page.fill('#runner .line', 'Ko Ko Ko');
  await page.press('#runner .line', 'Enter');
  await page.waitForFunction(() => /9 bytes typed/.test(document.querySelector('#runner .status').textContent));
  await choose(page, { kind: 'typed' });
  await page.fill('#runner .typed-text', 'Dag');
  const got = await run(page);
  assert.equal(text(got.output), tallyReport(0, 0, 6));
  assert.equal(await page.textContent('#runner .transcript'), '');
  await page.close();
});

// A program that cannot be loaded: the message names its .wasm and why, and
// the lesson stays on the page.
const unloadable = [
  {
    name: 'its script is missing',
    spoil: (dir) => fs.rmSync(path.join(dir, 'programs/tally.js')),
    message: /^could not load tally\.wasm: programs\/tally\.js, which carries it, is missing or cannot be read/,
  },
  {
    name: 'its bytes are not a program',
    spoil: (dir) =>
      fs.writeFileSync(
        path.join(dir, 'programs/tally.js'),
        `LessonPrograms.add("tally", 13, [], "${Buffer.from('not a program').toString('hex')}");\n`,
      ),
    message: /^could not load tally\.wasm: WebAssembly\.Module\(\)/,
  },
  {
    name: 'its script is cut short',
    spoil: (dir) => {
      const script = path.join(dir, 'programs/tally.js');
      fs.writeFileSync(script, fs.readFileSync(script, 'utf8').replace(/"\);\n$/, '').slice(0, -100) + '");\n');
    },
    message: /^could not load tally\.wasm: programs\/tally\.js is cut short/,
  },
  {
    name: 'its text is not hex',
    spoil: (dir) => {
      const script = path.join(dir, 'programs/tally.js');
      fs.writeFileSync(script, fs.readFileSync(script, 'utf8').replace(/"\);\n$/, 'zz");\n'));
    },
    message: /^could not load tally\.wasm: /,
  },
  {
    name: 'its script holds another program',
    spoil: (dir) => fs.copyFileSync(path.join(dir, 'programs/stepsum.js'), path.join(dir, 'programs/tally.js')),
    message: /^could not load tally\.wasm: programs\/tally\.js does not hold the program/,
  },
];

for (const item of unloadable) {
  test(`a program that cannot be loaded: ${item.name}`, async () => {
    const dir = besideSite();
    fs.cpSync(site, dir, { recursive: true });
    item.spoil(dir);
    const page = await shared.browser.newPage();
    const problems = await open(page, fileUrl(dir, '#tally'));
    const got = await run(page);
    assert.match(got.status, item.message);
    assert.equal(got.output, null);
    assert.ok(await page.isVisible('#lesson-tally .guide figure img'), 'the lesson is still shown');
    // Another lesson still runs.
    await page.goto(fileUrl(dir, '#stepsum'));
    const other = await run(page);
    assert.equal(text(other.output), '\n46');
    assert.deepEqual(problems, []);
    await page.close();
    fs.rmSync(dir, { recursive: true });
  });
}
