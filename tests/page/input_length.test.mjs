// Input of every length around the 128 KiB blocks the console layer reads
// reaches the program whole, by each of the page's ways of giving it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { choose, fileUrl, open, report, run, site, useBrowser } from './browser.mjs';
import { siteWith } from './injected.mjs';
import { catModule } from './wasm_module.mjs';

const shared = useBrowser();
const block = 128 * 1024;
const lengths = [block - 2, block - 1, block, block + 1, block + 2, 2 * block - 1, 2 * block, 2 * block + 1];

// LENGTH bytes of text: lines of letters and blanks, no two blocks alike at
// the same place, so that a byte lost or doubled anywhere shows.
function text(length) {
  let made = '';
  for (let line = 0; made.length < length; line++) made += `${line} ${'abcdefghij'.repeat(1 + (line % 7))}\n`;
  return made.slice(0, length);
}

let copy;
before(() => (copy = siteWith({ tally: catModule() })));
after(() => copy.remove());

// A field given TEXT at once, as a paste gives it (typing it key by key
// would take minutes).
const paste = (page, selector, text) =>
  page.evaluate(([selector, text]) => {
    const field = document.querySelector(selector);
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }, [selector, text]);

// The page's input, given to a program that writes back each byte it reads.
describe('every length, through a program that copies its input', () => {
  for (const kind of ['typed', 'bytes']) {
    test(`as ${kind} text`, async () => {
      const page = await shared.browser.newPage();
      await open(page, fileUrl(copy.dir, '#tally'));
      await choose(page, { kind });
      for (const length of lengths) {
        const given = text(length);
        await paste(page, kind === 'typed' ? '#runner .typed-text' : '#runner .bytes-text', given);
        const got = await run(page);
        assert.equal(got.output.length, length, `${length} bytes given: ${got.status}`);
        assert.ok(Buffer.from(got.output).equals(Buffer.from(given)), `${length} bytes come back as given`);
      }
      await page.close();
    });
  }

  test('as one interactive line, then the end of input', async () => {
    const page = await shared.browser.newPage();
    await open(page, fileUrl(copy.dir, '#tally'));
    for (const length of lengths) {
      await choose(page, { kind: 'typed' });
      await choose(page, { kind: 'interactive' });
      await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
      const line = text(length - 1).replace(/\n/g, ' ');
      await paste(page, '#runner .line', line);
      await page.press('#runner .line', 'Enter');
      await page.waitForFunction((n) => new RegExp(`\\(${n} bytes typed`).test(document.querySelector('#runner .status').textContent), length);
      await page.evaluate(() => (window.lessonPage.last.output = null));
      await page.click('#runner .end');
      await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
      const output = await page.evaluate(() => window.lessonPage.last.output);
      assert.ok(Buffer.from(output).equals(Buffer.from(`${line}\n`)), `${length} bytes typed come back as typed`);
    }
    await page.close();
  });
});

// tally's sixth word is the input's last: it ends at, or crosses, the end of a block.
test('tally reads its sixth word whole wherever a block ends in it', async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#tally'));
  for (const length of lengths) {
    const words = 'Ko Ko Ko Ko Ko';
    await paste(page, '#runner .typed-text', words + ' '.repeat(length - words.length - 3) + 'Dag');
    const got = await run(page);
    assert.equal(Buffer.from(got.output).toString('latin1'), '\n   Ko:5\nOrlun:0\n  Dag:1\n', `${length} bytes`);
  }
  await page.close();
});

// What the page shows of a run, all of it: the report, the expected one,
// standard error, the transcript and the status.
const everything = () => {
  const runner = document.querySelector('#runner');
  return ['.got', '.expected', '.errors', '.transcript', '.status'].map((part) => runner.querySelector(part).textContent).join('\n');
};

// A long first run, then a short one: nothing of the first is left, neither
// once the second has started nor once it has ended.
describe('a second run leaves no byte of the first', () => {
  const first = 'FIRST '.repeat(40000);
  for (const kind of ['typed', 'bytes']) {
    test(`as ${kind} text`, async () => {
      const page = await shared.browser.newPage();
      await open(page, fileUrl(copy.dir, '#tally'));
      await choose(page, { kind });
      const field = kind === 'typed' ? '#runner .typed-text' : '#runner .bytes-text';
      await paste(page, field, first);
      assert.equal((await run(page)).output.length, first.length);
      await paste(page, field, 'second');
      // The second run, just started: the first's report is gone from the page.
      const started = await page.evaluate((everything) => {
        window.lessonPage.last.output = null;
        document.querySelector('#runner .run').click();
        return eval(`(${everything})`)();
      }, everything.toString());
      assert.doesNotMatch(started, /FIRST|240000/);
      await page.waitForFunction(() => window.lessonPage.last.output !== null);
      const got = await report(page);
      assert.equal(Buffer.from(got.output).toString('latin1'), 'second');
      const shown = await page.evaluate(everything);
      assert.doesNotMatch(shown, /FIRST|240000/);
      assert.match(got.status, /It was given 6 bytes\./);
      await page.close();
    });
  }

  test('interactive, after a run of typed text', async () => {
    const page = await shared.browser.newPage();
    await open(page, fileUrl(copy.dir, '#tally'));
    await paste(page, '#runner .typed-text', first);
    await run(page);
    await choose(page, { kind: 'interactive' });
    await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
    assert.doesNotMatch(await page.evaluate(everything), /FIRST|240000/);
    await paste(page, '#runner .line', 'second');
    await page.press('#runner .line', 'Enter');
    await page.click('#runner .end');
    await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
    assert.equal(Buffer.from((await report(page)).output).toString('latin1'), 'second\n');
    assert.doesNotMatch(await page.evaluate(everything), /FIRST|240000/);
    await page.close();
  });
});
