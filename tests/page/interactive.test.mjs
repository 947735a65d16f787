// Interactive runs, typed key by key, in each engine: each line goes to the
// program at Enter, and what it writes before its next read shows at once.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { choose, compileAndRun, fileUrl, open, report, root, serve, site, useBrowser, withCrlf } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';

// The tests after the engines' own: Chromium alone, as they say nothing of an engine.
const shared = useBrowser();

const transcript = (page) => page.textContent('#runner .transcript');
const status = (page) => page.textContent('#runner .status');

async function typeLine(page, text) {
  await page.focus('#runner .line');
  await page.keyboard.type(text, { delay: 5 });
  await page.keyboard.press('Enter');
}

for (const engine of engines) {
  describe(engine, () => {
    const inEngine = useEngine(engine);

    test('staffreg says "input" before its second row is typed', async () => {
      const page = await inEngine.browser.newPage({ viewport: { width: 1400, height: 1100 } });
      const problems = await open(page, fileUrl(site, '#staffreg'));
      await choose(page, { kind: 'interactive' });
      await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
      assert.equal(await transcript(page), '', 'nothing is written before the first read');

      await typeLine(page, '1001 Ko f x');
      await page.waitForFunction(() => /input/.test(document.querySelector('#runner .transcript').textContent));
      assert.equal(await transcript(page), '1001 Ko f xLF\ninput');
      assert.match(await status(page), /waits for the next line/);
      assert.equal(await page.textContent('#runner .got'), 'inputwaits for input', 'a report not yet ended is not said to lack a line end');

      await typeLine(page, '1002 Vek m t prof');
      await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
      // Each typed line stands where it was typed: the second after "input".
      assert.ok((await transcript(page)).startsWith('1001 Ko f xLF\ninput1002 Vek m t profLF\nLF\nno'), await transcript(page));
      const got = await report(page);
      const fixture = fs.readFileSync(path.join(root, 'tests/programs/staffreg/job_letter_x_first.out'));
      assert.deepEqual(Buffer.from(got.output), fixture);
      assert.match(got.status, /The report is the expected one, byte for byte/);
      assert.ok(await page.isDisabled('#runner .line'), 'the line is closed once the program has ended');
      fs.mkdirSync(path.join(root, 'build'), { recursive: true });
      await page.screenshot({ path: path.join(root, `build/page-staffreg${engine === 'chromium' ? '' : `-${engine}`}.png`), fullPage: true });
      assert.deepEqual(problems, []);
      await page.close();
    });

    // How the input is ended, in each line-end mode: the bytes the program gets,
    // and its report.
    const endings = [
      {
        name: 'LF mode, Ctrl-D at the start of a line ends the input',
        lineEnds: 'lf',
        keys: async (page) => {
          await typeLine(page, 'Ko Dag');
          await page.keyboard.press('Control+D');
        },
        report: '\n   Ko:1\nOrlun:0\n  Dag:5\n',
      },
      {
        name: 'LF mode, the End of input button',
        lineEnds: 'lf',
        keys: async (page) => {
          await typeLine(page, 'Orlun');
          await page.click('#runner .end');
        },
        report: '\n   Ko:0\nOrlun:6\n  Dag:0\n',
      },
      {
        // Ctrl-Z is the byte 26, which ends the input in DOS text mode; what
        // was typed on its line before it is read.
        name: 'DOS mode, Ctrl-Z is a byte that ends the input',
        lineEnds: 'dos',
        keys: async (page) => {
          await page.focus('#runner .line');
          await page.keyboard.type('Ko Dag');
          await page.keyboard.press('Control+Z');
        },
        report: '\r\n   Ko:1\r\nOrlun:0\r\n  Dag:5\r\n',
        transcript: 'Ko Dag^Z',
      },
      {
        // The same byte ends the input in the LF build's text mode too; the key
        // sends it rather than undoing what was typed.
        name: 'LF mode, Ctrl-Z is the same byte, not the browser undoing the typing',
        lineEnds: 'lf',
        keys: async (page) => {
          await page.focus('#runner .line');
          await page.keyboard.type('Ko Dag');
          await page.keyboard.press('Control+Z');
        },
        report: '\n   Ko:1\nOrlun:0\n  Dag:5\n',
        transcript: 'Ko Dag^Z',
      },
      {
        name: 'LF mode, the Ctrl-Z button',
        lineEnds: 'lf',
        keys: async (page) => {
          await page.fill('#runner .line', 'Orlun');
          await page.click('#runner .ctrl-z');
        },
        report: '\n   Ko:0\nOrlun:6\n  Dag:0\n',
        transcript: 'Orlun^Z',
      },
      {
        name: 'DOS mode, Ctrl-D at the start of a line ends the input',
        lineEnds: 'dos',
        keys: async (page) => {
          await typeLine(page, 'Ko Dag');
          await page.keyboard.press('Control+D');
        },
        report: '\r\n   Ko:1\r\nOrlun:0\r\n  Dag:5\r\n',
      },
    ];

    for (const ending of endings) {
      test(`tally: ${ending.name}`, async () => {
        const page = await inEngine.browser.newPage();
        const problems = await open(page, fileUrl(site, '#tally'));
        await choose(page, { lineEnds: ending.lineEnds, kind: 'interactive' });
        await page.waitForFunction(() => /waits/.test(document.querySelector('#runner .status').textContent));
        await ending.keys(page);
        await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
        const got = await report(page);
        assert.equal(Buffer.from(got.output).toString('latin1'), ending.report);
        if (ending.transcript) assert.ok((await transcript(page)).startsWith(ending.transcript), await transcript(page));
        assert.deepEqual(problems, []);
        await page.close();
      });
    }

    test('a line typed after the program has ended is refused with a word', async () => {
      const page = await inEngine.browser.newPage();
      await open(page, fileUrl(site, '#tally'));
      await choose(page, { kind: 'interactive' });
      await page.waitForFunction(() => /waits/.test(document.querySelector('#runner .status').textContent));
      await typeLine(page, 'Ko Ko Ko Ko Ko Ko');
      await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
      await page.click('#runner .send');
      assert.match(await status(page), /has ended: Start again/);
      await page.click('#runner .run');
      await page.waitForFunction(() => /waits/.test(document.querySelector('#runner .status').textContent));
      assert.equal(await transcript(page), '', 'Start again begins a new run with nothing of the old one');
      await typeLine(page, 'Dag');
      await page.waitForFunction(() => /4 bytes typed/.test(document.querySelector('#runner .status').textContent));
      assert.equal(await transcript(page), 'DagLF\n');
      await page.close();
    });

    test('the DOS mode is the DOS build, and an interactive run in it', async () => {
      const page = await inEngine.browser.newPage();
      await open(page, fileUrl(site, '#staffreg'));
      await choose(page, { lineEnds: 'dos', kind: 'interactive' });
      await page.waitForFunction(() => /waits/.test(document.querySelector('#runner .status').textContent));
      await typeLine(page, '1001 Ko f x');
      await typeLine(page, '1002 Vek m t prof');
      await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
      const got = await report(page);
      const fixture = fs.readFileSync(path.join(root, 'tests/programs/staffreg/job_letter_x_first.out'));
      assert.deepEqual(Buffer.from(got.output), withCrlf(fixture));
      await page.close();
    });
  });
}

test('the help says what Enter, Ctrl-Z and End of input send, in both modes', async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#tally'));
  for (const lineEnds of ['lf', 'dos']) {
    await choose(page, { lineEnds, kind: 'interactive' });
    const help = await page.textContent('#runner .eof-help');
    assert.match(help, /Enter sends the line with a line feed \(LF, byte 10\)/);
    assert.match(help, /Ctrl-Z, the key or the button, sends the byte 26/);
    assert.ok(await page.isVisible('#runner .ctrl-z'), `the Ctrl-Z button in ${lineEnds} mode`);
  }
  await page.close();
});

// Each run of the program held until the test lets it go, as a slow machine
// would hold it: the page's runner wrapped, as the page calls it.
function holdRuns() {
  const { runner } = window.lessonPage;
  const run = runner.run;
  window.heldRuns = [];
  runner.run = (...args) => new Promise((resolve) => window.heldRuns.push(() => run(...args).then(resolve)));
}
const letGo = (page) => page.evaluate(() => window.heldRuns.splice(0).forEach((go) => go()));

test('lines typed before the program waits are kept, sent in turn, and any it ends before are said to be unsent', async () => {
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(site, '#tally'));
  await page.evaluate(holdRuns);
  await choose(page, { kind: 'interactive' });
  await typeLine(page, 'Ko Orlun');
  assert.match(await status(page), /tally is not waiting for input yet: the line is kept, and sent when it is\./);
  assert.equal(await page.inputValue('#runner .line'), '');
  await typeLine(page, 'Dag Dag Dag Dag');
  await typeLine(page, 'Orlun');
  // Each run let go as it comes: the first run, then one for each line sent.
  await page.waitForFunction(() => window.heldRuns.length > 0);
  for (let i = 0; i < 3; i++) {
    await letGo(page);
    await page.waitForTimeout(50);
  }
  await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
  assert.equal(Buffer.from((await report(page)).output).toString('latin1'), '\n   Ko:1\nOrlun:1\n  Dag:4\n');
  assert.ok((await transcript(page)).startsWith('Ko OrlunLF\nDag Dag Dag DagLF\n'), await transcript(page));
  assert.match(await status(page), /One line typed before it waited was not sent, as it had ended\.$/);
  assert.deepEqual(problems, []);
  await page.close();
});

// After an edit compiled in the page, Start again runs the edit again (its
// own words before the first read), in the line-end mode it was compiled
// for, till Reset brings back the lesson's source; then the lesson's own.
test('Start again runs the edit compiled last, till Reset', async () => {
  const server = await serve(site);
  try {
    const page = await shared.browser.newPage();
    const problems = await open(page, `${server.url}index.html#staffreg`);
    await choose(page, { kind: 'interactive' });
    await page.click('#runner .workbench .edit');
    await page.waitForFunction(() => window.lessonEditor && window.lessonEditor.state.current);
    const edited = fs.readFileSync(path.join(root, 'staffreg/staffreg.cpp'), 'utf8').replace('con::printf("input");', 'con::printf("EDITED");');
    const got = await compileAndRun(page, edited);
    assert.equal(got.state, 'waits', JSON.stringify(got));
    // The words before its second read: the edit's, or the lesson's.
    const firstRow = async () => {
      await page.waitForFunction(() => /waits for the next line \(0 bytes/.test(document.querySelector('#runner .status').textContent));
      await typeLine(page, '1001 Ko f x');
      await page.waitForFunction(() => /waits for the next line \(12 bytes/.test(document.querySelector('#runner .status').textContent));
      return transcript(page);
    };
    const startAgain = async () => {
      await page.click('#runner .run');
      return firstRow();
    };
    assert.equal(await firstRow(), '1001 Ko f xLF\nEDITED', 'the edit compiled');
    assert.equal(await startAgain(), '1001 Ko f xLF\nEDITED', 'Start again: the edit once more');
    assert.equal(await startAgain(), '1001 Ko f xLF\nEDITED', 'and again');
    // The DOS mode, for which the edit was not compiled, runs the lesson's DOS build.
    await choose(page, { lineEnds: 'dos' });
    assert.equal(await firstRow(), '1001 Ko f xLF\ninput', 'the DOS mode: the lesson');
    await choose(page, { lineEnds: 'lf' });
    assert.equal(await firstRow(), '1001 Ko f xLF\nEDITED', 'back in the LF mode: the edit');
    await page.click('#runner .workbench .reset');
    assert.equal(await startAgain(), '1001 Ko f xLF\ninput', 'after Reset: the lesson');
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    await server.close();
  }
});
