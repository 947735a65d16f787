// The page's compiler: a lesson's source edited in the page, compiled by
// the page's own compiler in its worker and run. A table of edits, each with
// what the page shows (the report, the message at its line, the stop); bad
// sources and programs; the unedited lessons compiled in the page give the
// shipped modules, and node's build of the same toolchain, byte for byte;
// an edit and a stop at a null pointer in each engine; and the one sentence
// of a page opened from disk.
// The compiler is loaded once per engine (it is 100 MB), so most of it runs
// in chromium alone.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { compileAndRun, fileUrl, open, programs, root, serve, site } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';
import { buildLesson, loadTools } from '../../web/compiler/build.mjs';
import { kit } from '../../web/compiler/kit.mjs';
import { applyDiff } from '../../web/diff.mjs';
import { patched } from '../../web/tryit.mjs';

const source = (name) => fs.readFileSync(path.join(root, name, `${name}.cpp`), 'utf8');
const lineOf = (text, piece) => text.slice(0, text.indexOf(piece)).split('\n').length;

// Opens lesson NAME, asks to edit it, and waits for the editor.
async function editing(page, url, name) {
  await page.goto('about:blank');
  await open(page, `${url}index.html#${name}`);
  await page.click('#runner .workbench .edit');
  await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
}

const staffreg = source('staffreg');
const edits = [
  {
    name: 'a changed value',
    lesson: 'cardprint',
    edit: (text) => text.replace(/= \{?(\d+)/, (whole, number) => whole.replace(number, '4242')),
    shows: (got) => assert.match(got.output, /4242/),
  },
  {
    name: 'a forgotten & is its message at its line, with a plain sentence',
    lesson: 'staffreg',
    edit: (text) => text.replace('&person[i].num', 'person[i].num'),
    shows: (got) => {
      assert.equal(got.compiled, false);
      const wanted = lineOf(staffreg, '&person[i].num');
      assert.equal(got.diagnostics.find((d) => d.severity === 'error').line, wanted);
      assert.match(got.status, new RegExp(`^It does not compile: line ${wanted}: scanf's 1st directive, %d, stores what it reads through a pointer: write & before the variable's name \\(it is given a short\\)\\.$`));
      assert.ok(got.marked > 0, 'the line is marked in the editor');
    },
  },
  {
    name: 'a loop for ever is stopped at the time limit',
    lesson: 'cardprint',
    edit: (text) => text.replace('int main() {', 'int main() {\n  for (volatile int forever = 1; forever;) {\n  }'),
    shows: (got) => assert.match(got.status, /was stopped: it ran past the page's time limit/),
  },
  {
    name: 'a null pointer stops the program at its line',
    lesson: 'cardprint',
    edit: (text) => text.replace('int main() {', 'int main() {\n  std::int16_t* volatile nowhere = nullptr;\n  con::printf("%d\\n", *nowhere);'),
    shows: (got) => {
      const line = lineOf(source('cardprint'), 'int main() {') + 2;
      assert.match(got.status, new RegExp(`was stopped at line ${line} of cardprint\\.cpp: a null pointer used`));
      assert.ok(got.marked > 0, 'the line is marked in the editor');
    },
  },
  {
    name: 'an index past its array stops the program at its line',
    lesson: 'recinit',
    edit: (text) => text.replace('int main() {', 'int main() {\n  std::int16_t few[3] = {1, 2, 3};\n  volatile std::int16_t at = 5;\n  con::printf("%d\\n", few[at]);'),
    shows: (got) => assert.match(got.status, new RegExp(`was stopped at line ${lineOf(source('recinit'), 'int main() {') + 3} of recinit\\.cpp: an index past its array\\.$`)),
  },
];

// Bad sources and programs: each ends with a clear message, and the tab answers after.
const main = (body) => `#include <cstdint>\n#include <con/console.hpp>\n${body}\n`;
const bad = [
  {
    name: 'a source of 1 MiB',
    text: `${main('int main() {}')}//${'x'.repeat(1 << 20)}`,
    status: /^Not compiled: the source is 1025 KiB, and the page compiles sources of up to 256 KiB\.$/,
  },
  {
    name: 'letters beyond ASCII and a lone surrogate, which go as UTF-8',
    text: main('int main() {\n  con::printf("caf\u00e9 \ud800\\n");\n}'),
    status: /^(The edited cardprint ran|It does not compile)/,
  },
  { name: 'an #include of a file that is not there', text: `#include <nowhere.hpp>\n${main('int main() {}')}`, status: /^It does not compile: line 1: 'nowhere.hpp' file not found$/ },
  {
    name: 'an array of 1 GiB',
    text: main('char big[1 << 30];\nint main() {\n  big[12345] = 1;\n  con::printf("%d\\n", big[12345]);\n}'),
    // The compiler writes the array's zero bytes into its object file, for ever: it is stopped.
    status: /^Not compiled: it took the compiler more than 20 s, and it was stopped\.$/,
  },
  {
    name: 'a recursion without end',
    text: main('std::int16_t deeper(std::int16_t n) {\n  return deeper(n + 1) + 1;\n}\nint main() {\n  con::printf("%d\\n", deeper(0));\n}'),
    status: /^The edited cardprint was stopped/,
  },
  {
    name: 'a program that writes without end',
    text: main('int main() {\n  for (;;) con::printf("more\\n");\n}'),
    status: /^The edited cardprint was stopped: it (wrote more than the page keeps|ran past the page's time limit)/,
  },
];

// Where ENGINES leaves chromium out, so is the part run in it alone.
describe('in chromium', { skip: !engines.includes('chromium') && 'ENGINES leaves chromium out' }, () => {
  const shared = useEngine('chromium');
  let server;
  before(async () => {
    server = await serve(site);
    shared.page = await shared.browser.newPage();
    await editing(shared.page, server.url, 'cardprint');
  });
  after(async () => server && (await server.close()));

  test("each unedited lesson compiled in the page is the shipped module and node's, byte for byte, in both line-end modes", async () => {
    const [tools, tree] = await Promise.all([loadTools(), kit()]);
    for (const program of programs) {
      const node = await buildLesson(tools, tree, program.name, source(program.name));
      const got = await shared.page.evaluate(
        async ({ name, text }) => {
          const shipped = await window.lessonPage.builds(name); // as the page unpacks programs/NAME.js
          const compiled = async (dos) => Array.from((await window.lessonEditor.compile(name, text, dos)).module);
          return { lf: await compiled(false), dos: await compiled(true), shipped: { lf: Array.from(shipped.lf), dos: Array.from(shipped.dos) } };
        },
        { name: program.name, text: source(program.name) },
      );
      for (const mode of ['lf', 'dos']) {
        const built = Buffer.from(got[mode]);
        assert.ok(built.equals(Buffer.from(got.shipped[mode])), `${program.name} ${mode}: the page's module differs from the shipped one in site/`);
        assert.ok(built.equals(node[mode]), `${program.name} ${mode}: the page's module differs from node's`);
      }
    }
  });

  test("each lesson's edit to try compiled in the page is the shipped edit's module, byte for byte", async () => {
    for (const program of programs) {
      const got = await shared.page.evaluate(async (name) => {
        const shipped = await window.lessonPage.builds(name);
        await window.lessonPage.loadTry(name).catch(() => {}); // a lesson without one has no script of it
        const edit = window.lessonTries && window.lessonTries[name];
        return edit && { diff: edit.diff, steps: edit.lf, base: Array.from(shipped.lf) };
      }, program.name);
      if (!got) continue;
      const text = applyDiff(source(program.name), got.diff.split('\n'));
      const built = await shared.page.evaluate(async ({ name, text }) => Array.from((await window.lessonEditor.compile(name, text, false)).module), { name: program.name, text });
      assert.ok(Buffer.from(built).equals(patched(Buffer.from(got.base), got.steps)), `${program.name}: the page's module of the edit differs from the shipped one`);
    }
    // The compiler's first load was counted, its bytes to the last.
    const { done, total } = await shared.page.evaluate(() => window.lessonEditor.state.progress);
    assert.ok(done === total && total > 50e6, `the progress bar counted ${done} of ${total} bytes`);
  });

  test("Try this puts the guide's edit in, shows its diff and runs it to the guide's report; Reset brings the source back", async () => {
    await editing(shared.page, server.url, 'recptr');
    const got = await shared.page.evaluate(async () => {
      window.lessonEditor.state.last = null;
      document.querySelector('#runner .workbench .try-edit').click();
      while (!window.lessonEditor.state.last) await new Promise((resolve) => setTimeout(resolve, 50));
      const edit = window.lessonTries.recptr;
      const shown = window.lessonEditor.state.current.view.state.doc.toString();
      document.querySelector('#runner .workbench .reset').click();
      return {
        output: window.lessonEditor.state.last.output,
        wanted: atob(edit.expected.output),
        whole: edit.expected.whole,
        diff: document.querySelector('#runner .workbench .try-edit-diff').textContent === edit.diff,
        edited: shown !== window.lessonSources.recptr,
        reset: window.lessonEditor.state.current.view.state.doc.toString() === window.lessonSources.recptr,
      };
    });
    assert.ok(got.edited && got.diff && got.reset, JSON.stringify(got));
    assert.equal(got.whole ? got.output : got.output.slice(0, got.wanted.length), got.wanted);
  });

  for (const { name, lesson, edit, shows } of edits) {
    test(name, async () => {
      await editing(shared.page, server.url, lesson);
      shows(await compileAndRun(shared.page, edit(source(lesson))));
    });
  }

  test("an edited reclist with a fourth record is drawn from its own debug information, the new record in the list", async () => {
    await editing(shared.page, server.url, 'reclist');
    const edited = source('reclist')
      .replace('student a, b, c,', 'student a, b, c, d,')
      .replace('c.next = nullptr;', 'c.next = &d;\n  d.num = 99109;\n  d.score = 70;\n  d.next = nullptr;');
    const got = await compileAndRun(shared.page, edited);
    assert.match(got.output, /99109/);
    const drawn = await shared.page.evaluate(async () => {
      while (window.lessonMemory.pending) await new Promise((resolve) => setTimeout(resolve, 20));
      const list = document.querySelector('.memory .chain[data-chain="head"]');
      return { list: list && list.textContent, about: document.querySelector('.memory .memory-about').textContent, d: document.querySelector('.memory #memory-d')?.textContent };
    });
    assert.equal(drawn.list, 'head \u2192 a \u2192 b \u2192 c \u2192 d \u2192 null');
    assert.match(drawn.about, /after main's last line \(line \d+\)/);
    assert.match(drawn.d, /99109/);
  });

  test("by keyboard alone, at a phone's width: edit, compile, the message at its line; axe-core finds nothing serious", async () => {
    const page = await shared.browser.newPage({ viewport: { width: 390, height: 800 } });
    await open(page, `${server.url}index.html#cardprint`);
    await page.focus('#runner .workbench .edit');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement && document.activeElement.classList.contains('cm-content'));
    await page.keyboard.press('Control+End');
    await page.keyboard.type('x');
    await page.keyboard.press('Tab'); // the editor keeps no Tab: it moves on, to Compile and run
    assert.equal(await page.evaluate(() => document.activeElement.className), 'compile');
    await page.evaluate(() => (window.lessonEditor.state.last = null));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.lessonEditor.state.last);
    const status = await page.textContent('#runner .workbench .compile-status');
    assert.match(status, new RegExp(`^It does not compile: line ${source('cardprint').split('\n').length}: `));
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390), 'nothing wider than the phone');
    await page.evaluate((axe) => (0, eval)(axe), fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8'));
    const found = await page.evaluate(async () =>
      (await window.axe.run(document.querySelector('#runner .workbench'), { resultTypes: ['violations'] })).violations
        .filter((violation) => ['serious', 'critical'].includes(violation.impact))
        .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`),
    );
    assert.deepEqual(found, []);
    await page.close();
  });

  for (const { name, text, status } of bad) {
    test(`${name}: a clear message, and the tab answers`, async () => {
      await editing(shared.page, server.url, 'cardprint');
      const got = await compileAndRun(shared.page, text);
      assert.match(got.status, status);
      assert.equal(await shared.page.evaluate(() => 6 * 7), 42, 'the tab answers');
    });
  }
});

// In each of the other engines, an edit compiled and run, and one stopped
// at its line by a check (the line comes from the check, not from the
// engine's stack, which names no place in WebKit).
const everywhere = [edits[0], edits.find((edit) => edit.name.startsWith('a null pointer'))];
for (const name of engines.filter((engine) => engine !== 'chromium')) {
  describe(`in ${name}`, () => {
    const shared = useEngine(name);
    test('an edit is compiled and run; a null pointer stops it at its line', async () => {
      const server = await serve(site);
      try {
        const page = await shared.browser.newPage();
        for (const { lesson, edit, shows } of everywhere) {
          await editing(page, server.url, lesson);
          shows(await compileAndRun(page, edit(source(lesson))));
        }
      } finally {
        await server.close();
      }
    });
  });
}

// From disk the lessons run, and the editor says in one sentence what to do instead.
describe('from disk', () => {
  const shared = useEngine(engines[0]);
  test('the editor says to serve the clone (the tree\'s site uses web/ beside it)', async () => {
    const page = await shared.browser.newPage();
    await open(page, fileUrl(site, '#cardprint'));
    await page.click('#runner .workbench .edit');
    await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
    assert.match(await page.textContent('#runner .workbench .compile-status'), /^Your browser will not load the compiler into a page opened from disk: in the folder of the clone, run python3 -m http\.server and open http:\/\/localhost:8000\/site\/ instead \(the lessons still run here\)\.$/);
    assert.equal(await page.isDisabled('#runner .workbench .compile'), true);
  });
});
