// An edit compiled in the page is the program every run of the lesson runs
// from then on, in the line-end mode it was compiled for, and its report is
// compared with none but the guide's for its edit to try; a run stopped by
// a check keeps the lines it wrote before, and says where it stopped. In
// chromium: the compiler is loaded once per engine.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { choose, compileAndRun, open, report, root, run, serve, site } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';

const source = (name) => fs.readFileSync(path.join(root, name, `${name}.cpp`), 'utf8');
const lineOf = (text, piece) => text.slice(0, text.indexOf(piece)).split('\n').length;
const text = (bytes) => Buffer.from(bytes).toString('latin1');

async function editing(page, url, name) {
  await page.goto('about:blank');
  await open(page, `${url}index.html#${name}`);
  await page.click('#runner .workbench .edit');
  await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
}

// Each edit that a check stops, after the lines its lesson writes first.
const stops = [
  { lesson: 'reclist', from: '} while (p != nullptr);', to: '} while (1);', at: 'con::printf("%ld', what: 'a null pointer used' },
  { lesson: 'tally', from: 'for (i = 0; i < 3; i++) con::printf', to: 'for (i = 0; i <= 3; i++) con::printf', at: 'for (i = 0; i < 3; i++) con::printf', what: 'an index past its array' },
];

describe('in chromium', { skip: !engines.includes('chromium') && 'ENGINES leaves chromium out' }, () => {
  const shared = useEngine('chromium');
  let server;
  let page;
  before(async () => {
    server = await serve(site);
    page = await shared.browser.newPage();
  });
  after(async () => server && (await server.close()));

  test('the edit compiled last is what Run and the interactive run run; in the other line-end mode the status says the lesson as written ran', async () => {
    await editing(page, server.url, 'tally');
    await choose(page, { kind: 'typed' });
    const compiled = await compileAndRun(page, source('tally').replace('con::printf("\\n");', 'con::printf("EDITED\\n");'));
    assert.match(compiled.output, /EDITED/);

    const again = await run(page);
    assert.match(text(again.output), /^EDITED\n/, 'Run runs the edit');
    assert.equal(again.expected, null);
    assert.match(again.status, /An edited program has no expected report to compare with\./);
    assert.doesNotMatch(again.status, /expected one/);

    await choose(page, { kind: 'interactive' });
    await page.click('#runner .end');
    await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
    assert.match(await page.textContent('#runner .transcript'), /EDITED/, 'the interactive run runs the edit');

    await choose(page, { kind: 'typed', lineEnds: 'dos' });
    const other = await run(page);
    assert.doesNotMatch(text(other.output), /EDITED/);
    assert.match(other.status, /The report is the expected one.* This was tally as written: your edit was compiled for LF line ends/);

    await choose(page, { lineEnds: 'lf' });
    assert.match(text((await run(page)).output), /^EDITED\n/, 'back in its mode, the edit runs again');
    await page.click('#runner .workbench .reset');
    assert.doesNotMatch(text((await run(page)).output), /EDITED/, 'after Reset, the lesson runs');
  });

  test("the editor's Try this and the runner's give the guide's edit the same verdict", async () => {
    await editing(page, server.url, 'recinit');
    await page.evaluate(async () => {
      window.lessonEditor.state.last = null;
      document.querySelector('#runner .workbench .try-edit').click();
      while (!window.lessonEditor.state.last) await new Promise((resolve) => setTimeout(resolve, 20));
    });
    const edited = await report(page);
    assert.match(edited.status, /The report is the guide's for this edit.*, byte for byte/);
    assert.equal(await page.getAttribute('#runner .status', 'class'), 'status good');
    const tried = await page.evaluate(() => window.lessonTry.run());
    assert.equal(tried.same, true);
    assert.deepEqual(tried.output, edited.output);
  });

  for (const { lesson, from, to, at, what } of stops) {
    test(`${lesson} stopped at a check (${what}) shows the lines it wrote first, and where it stopped`, async () => {
      await editing(page, server.url, lesson);
      const written = await run(page); // the lesson's own run, whose lines come before the stop
      const got = await compileAndRun(page, source(lesson).replace(from, to));
      const line = lineOf(source(lesson), at);
      assert.equal(got.line, line);
      const shown = await report(page);
      assert.equal(text(shown.output), text(written.output));
      assert.match(shown.status, new RegExp(`^${lesson} stopped at line ${line}: ${what}\\.`));
    });
  }
});
