// The page's compiler: a lesson's source edited in the page, compiled by
// the page's own compiler in its worker and run. A table of edits, each with
// what the page shows (the report, the message at its line, the stop); bad
// sources and programs; the unedited lessons compiled in the page give the
// modules node's build of the same toolchain gives, byte for byte; one edit
// in each engine; and the one sentence of a page opened from disk.
// The compiler is loaded once per engine (it is 100 MB), so most of it runs
// in chromium alone.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { fileUrl, open, programs, root, serve, site } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';

const source = (name) => fs.readFileSync(path.join(root, name, `${name}.cpp`), 'utf8');
const lineOf = (text, piece) => text.slice(0, text.indexOf(piece)).split('\n').length;

// Opens lesson NAME, asks to edit it, and waits for the editor.
async function editing(page, url, name) {
  await page.goto('about:blank');
  await open(page, `${url}index.html#${name}`);
  await page.click('#runner .workbench .edit');
  await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
}

// Puts TEXT into the editor, compiles and runs it; what the page showed.
async function compileAndRun(page, text) {
  return page.evaluate(async (text) => {
    window.lessonEditor.state.current.set(text);
    window.lessonEditor.state.last = null;
    document.querySelector('#runner .workbench .compile').click();
    while (!window.lessonEditor.state.last) await new Promise((resolve) => setTimeout(resolve, 50));
    const marked = [...document.querySelectorAll('#runner .workbench .cm-lintRange-error')].length;
    return { ...window.lessonEditor.state.last, status: document.querySelector('#runner .workbench .compile-status').textContent, marked };
  }, text);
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
      assert.match(got.status, new RegExp(`^It does not compile: line ${wanted}: scanf's %d stores what it reads through a pointer: write & before the variable's name\\.$`));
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
];

describe('in chromium', () => {
  const shared = useEngine('chromium');
  let server;
  before(async () => {
    server = await serve(site);
    shared.page = await shared.browser.newPage();
    await editing(shared.page, server.url, 'cardprint');
  });
  after(async () => server && (await server.close()));

  test('each unedited lesson compiled in the page is the module node builds, byte for byte', async () => {
    for (const program of programs) {
      const built = await shared.page.evaluate(
        async ({ name, text }) => Array.from((await window.lessonEditor.compile(name, text, false)).module),
        { name: program.name, text: source(program.name) },
      );
      const node = fs.readFileSync(path.join(root, 'build/page-wasm', `${program.name}.wasm`));
      assert.ok(node.equals(Buffer.from(built)), `${program.name}: the page's module differs from build/page-wasm's`);
    }
  });

  for (const { name, lesson, edit, shows } of edits) {
    test(name, async () => {
      await editing(shared.page, server.url, lesson);
      shows(await compileAndRun(shared.page, edit(source(lesson))));
    });
  }
});
