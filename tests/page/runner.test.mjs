// Programs that misbehave, run on the page: each is a module of the tests'
// own in place of a lesson's program. Each run ends with a status that says
// what happened, the page answers all along, and a real lesson runs after.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, describe, test } from 'node:test';

import { choose, fileUrl, open, report, root, run, site, useBrowser } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';
import { siteWith } from './injected.mjs';
import { run as runInNode } from '../../web/page/wasi.mjs';
import { catModule, le32, op, wasmModule } from './wasm_module.mjs';

const shared = useBrowser();

// An iovec at 16 for the first 32 KiB of the memory.
const iovec = [[16, [...le32(0), ...le32(32768)]]];
const write = (fd, index = 0) => [...op.i32(fd), ...op.i32(16), ...op.i32(1), ...op.i32(8), ...op.call(index)];

const misbehaving = [
  {
    name: 'a program that never ends is stopped at the time limit',
    lesson: 'cardprint',
    module: wasmModule({ start: op.forever }),
    status: /^cardprint was still running after 5 seconds, and was stopped \(the page is ready for another run\)\./,
    shown: 'nothing shown: the run was stopped',
  },
  {
    name: 'a trap',
    lesson: 'recptr',
    module: wasmModule({ start: op.trap }),
    status: /^recptr stopped with an error: RuntimeError: unreachable\./,
  },
  {
    name: 'a program that writes 1 GiB, half on each stream, is stopped at 4 MiB of both',
    lesson: 'recinit',
    module: wasmModule({
      imports: ['fd_write'],
      data: iovec,
      start: op.repeat(16384, [...write(1), ...op.drop, ...write(2), ...op.drop]),
    }),
    status: /^recinit wrote more than 4 MiB on its standard output and error together, and was stopped there\. It wrote on its standard error too/,
    output: 2 * 1024 * 1024,
    errors: true,
  },
  {
    name: 'a program that closes its descriptors, then writes',
    lesson: 'roster',
    module: wasmModule({
      imports: ['fd_close', 'fd_write', 'proc_exit'],
      data: iovec,
      start: [...[0, 1, 2].flatMap((fd) => [...op.i32(fd), ...op.call(0), ...op.drop]), ...write(1, 1), ...op.call(2)],
    }),
    status: /^roster ended with exit status 8\./, // BADF, the write's answer
    output: 0,
  },
  {
    name: 'a pointer outside the memory',
    lesson: 'reclist',
    module: wasmModule({
      imports: ['fd_write', 'proc_exit'],
      // fd_write(1, 2^32 - 16, 1, 8): its iovecs would run past the end.
      start: [...op.i32(1), ...op.i32(-16), ...op.i32(1), ...op.i32(8), ...op.call(0), ...op.call(1)],
    }),
    status: /^reclist ended with exit status 21\./, // FAULT, the write's answer
    output: 0,
  },
  {
    name: 'a module that cannot be started',
    lesson: 'colordraw',
    module: (() => {
      const bytes = Buffer.from(wasmModule({ imports: ['fd_close'] })).toString('latin1');
      return Buffer.from(bytes.replace('wasi_snapshot_preview1', 'wasi_snapshot_preview9'), 'latin1');
    })(),
    status: /^colordraw stopped with an error: .*wasi_snapshot_preview9/,
  },
];

for (const item of misbehaving) {
  test(`bad input: ${item.name}`, async () => {
    const copy = siteWith({ [item.lesson]: item.module });
    const page = await shared.browser.newPage();
    const problems = await open(page, fileUrl(copy.dir, `#${item.lesson}`));
    await page.evaluate(() => (window.lessonPage.last.output = null));
    await page.click('#runner .run');
    // The page answers while the program runs, and says it runs.
    assert.match(await page.evaluate(() => document.querySelector('#runner .status').textContent), /runs…|loading|stopped|ended|wrote/);
    await page.waitForFunction(() => window.lessonPage.last.output !== null, null, { timeout: 15000 });
    const status = await page.textContent('#runner .status');
    assert.match(status, item.status);
    assert.ok(await page.$('#runner .status.error') || /exit status/.test(status), 'a failure is shown as one');
    if (item.shown) assert.equal(await page.textContent('#runner .got'), item.shown);
    if (item.output !== undefined) assert.equal(await page.evaluate(() => window.lessonPage.last.output.length), item.output);
    assert.equal(await page.isVisible('#runner .errors-part'), Boolean(item.errors), 'standard error shown apart, where written');
    // The page goes on: a real lesson runs on it, in its own report.
    await page.evaluate(() => (location.hash = '#stepsum'));
    const next = await run(page);
    assert.equal(Buffer.from(next.output).toString('latin1'), '\n46');
    assert.match(next.status, /The report is the expected one/);
    assert.deepEqual(problems, []);
    await page.close();
    copy.remove();
  });
}

test('a run asked for while a program still runs takes its place at once', async () => {
  const copy = siteWith({ cardprint: wasmModule({ start: op.forever }) });
  const page = await shared.browser.newPage();
  await open(page, fileUrl(copy.dir, '#cardprint'));
  await page.click('#runner .run');
  await page.waitForFunction(() => /runs…/.test(document.querySelector('#runner .status').textContent));
  await page.click('#runner .run');
  await page.waitForFunction(() => /runs…/.test(document.querySelector('#runner .status').textContent));
  await page.evaluate(() => (location.hash = '#stepsum'));
  const started = Date.now();
  const next = await run(page);
  assert.equal(Buffer.from(next.output).toString('latin1'), '\n46');
  assert.ok(Date.now() - started < 4000, 'not held until the looping program is stopped');
  await page.close();
  copy.remove();
});

test("the page hands each result's memory to the memory view, where the page has one", async () => {
  const page = await shared.browser.newPage();
  // Each memory the page hands to the view, noted on its way there.
  await page.addInitScript(() => {
    window.shownMemory = [];
    let view;
    Object.defineProperty(window, 'lessonMemory', {
      get: () => view,
      set(real) {
        const show = real.show.bind(real);
        real.show = (result, name, ...rest) => {
          window.shownMemory.push({ bytes: result.memory instanceof Uint8Array ? result.memory.length : result.memory, name });
          return show(result, name, ...rest);
        };
        view = real;
      },
    });
  });
  await open(page, fileUrl(site, '#tally'));
  await run(page);
  await page.check('#runner input[name="input-kind"][value="interactive"]');
  await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
  const shown = await page.evaluate(() => window.shownMemory);
  assert.equal(shown.length, 2, 'at the end of the run, and at the pause for input');
  for (const { bytes, name } of shown) {
    assert.equal(name, 'tally');
    assert.ok(bytes >= 65536 && bytes % 65536 === 0, `a whole memory, ${bytes} bytes`);
  }
  await page.close();
});

test('a run that replaces a running one says so in one sentence, on its own lesson only', async () => {
  const copy = siteWith({ cardprint: wasmModule({ start: op.forever }) });
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(copy.dir, '#cardprint'));
  const status = () => page.textContent('#runner .status');
  await page.click('#runner .run');
  await page.waitForFunction(() => /runs…/.test(document.querySelector('#runner .status').textContent));
  await page.evaluate(() => (window.lessonPage.last.output = null));
  await page.click('#runner .run');
  await page.waitForFunction(() => window.lessonPage.last.output !== null, null, { timeout: 15000 });
  assert.match(
    await status(),
    /^cardprint was still running after 5 seconds, and was stopped \(the page is ready for another run\)\. The run before this one was still going, and was stopped\.$/,
  );
  // A run left going on one lesson is not told of on the next.
  await page.click('#runner .run');
  await page.waitForFunction(() => /runs…/.test(document.querySelector('#runner .status').textContent));
  await page.evaluate(() => (location.hash = '#stepsum'));
  const next = await run(page);
  assert.equal(next.status, 'stepsum ended with exit status 0. The report is the expected one, byte for byte (3 bytes).');
  assert.deepEqual(problems, []);
  await page.close();
  copy.remove();
});

test('where no worker can be made, the programs run on the page, and its help says what that costs', async () => {
  const page = await shared.browser.newPage();
  await page.addInitScript(() => delete window.Worker);
  const problems = await open(page, fileUrl(site, '#stepsum'));
  const next = await run(page);
  assert.equal(Buffer.from(next.output).toString('latin1'), '\n46');
  assert.match(await page.textContent('#runner .run-help'), /cannot run programs apart from the page: a run that never ends holds it/);
  assert.deepEqual(problems, []);
  await page.close();
});

test("an edited program runs as the lesson's run does, on the lesson's input", async () => {
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(site, '#tally'));
  const edited = Array.from(catModule());
  await page.evaluate(async (bytes) => {
    const { runner, runEdited } = window.lessonPage;
    await runEdited(await runner.programOf(Uint8Array.from(bytes)));
  }, edited);
  const got = await report(page);
  assert.match(got.status, /^tally ended with exit status 0\. It was given \d+ bytes\. An edited program has no expected report to compare with\.$/);
  const sample = fs.readFileSync(path.join(root, 'samples/tally.in'));
  assert.deepEqual(Buffer.from(got.output), sample, 'the copying program copies the sample given');
  assert.deepEqual(problems, []);
  await page.close();
});

// Counts what the page hands to a worker.
function countPosts() {
  window.posts = 0;
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (...args) {
    window.posts++;
    return post.apply(this, args);
  };
}

test('a lesson runs on the page, its loops counted; a program that goes on past the count runs in the worker', async () => {
  const copy = siteWith({ cardprint: wasmModule({ start: op.forever }) });
  const page = await shared.browser.newPage();
  await page.addInitScript(countPosts);
  const problems = await open(page, fileUrl(copy.dir, '#stepsum'));
  for (let i = 0; i < 2; i++) assert.match((await run(page)).status, /The report is the expected one/);
  await page.evaluate(() => (location.hash = '#tally'));
  await page.check('#runner input[name="input-kind"][value="interactive"]');
  await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
  assert.equal(await page.evaluate(() => window.posts), 0, 'no lesson run went to the worker');
  await page.evaluate(() => (location.hash = '#cardprint'));
  await page.click('#runner .run');
  await page.waitForFunction(() => /runs…/.test(document.querySelector('#runner .status').textContent));
  assert.equal(await page.evaluate(() => window.posts), 1, 'the loop, cut short on the page, runs again in the worker');
  assert.deepEqual(problems, []);
  await page.close();
  copy.remove();
});

// In each engine, programs that go on past the page's count, and so run in
// the worker: one that ends there, one that waits there for input typed
// line by line, one that writes a line and never ends, and a lesson given
// long fields line by line.
const statusOf = (page) => page.textContent('#runner .status');
const iovecOf = (text) => [[16, [...le32(32), ...le32(text.length)]], [32, [...Buffer.from(text)]]];
// A loop far past the page's count (a million turns), then LAST.
const longThen = (text, last) =>
  wasmModule({
    imports: ['fd_write', 'proc_exit'],
    data: iovecOf(text),
    start: [...op.repeat(300_000_000, []), ...write(1), ...op.drop, ...last],
  });
const longEnds = longThen('done\n', [...op.i32(0), ...op.call(1)]);
const writesThenForever = wasmModule({
  imports: ['fd_write'],
  data: iovecOf('first line\n'),
  start: [...write(1), ...op.drop, ...op.forever],
});
const longThenCat = catModule({ before: op.repeat(3_000_000, []) });
// After TURNS loop turns, main's data (1 at 300) set, the stop at main's end
// called as the page's copy of a lesson calls it (descriptor and count
// 2^32 - 1, main's frame 200), then the exit code's write over those data.
const stopThenReused = (turns) =>
  wasmModule({
    imports: ['fd_write', 'proc_exit'],
    data: iovecOf('done\n'),
    start: [
      ...(turns ? op.repeat(turns, []) : []),
      ...op.keep(300, op.i32(1)),
      ...[-1, 200, -1, 0].flatMap(op.i32), ...op.call(0), ...op.drop,
      ...op.keep(300, op.i32(2)),
      ...write(1), ...op.drop, ...op.i32(0), ...op.call(1),
    ],
  });

// Counts the workers the page ends; the page's own worker answers to its prototype.
const countEnded = (page) =>
  page.evaluate(() => {
    window.ended = 0;
    const terminate = Worker.prototype.terminate;
    Worker.prototype.terminate = function () {
      window.ended++;
      return terminate.call(this);
    };
  });

// The LF build of a lesson, as its script carries it.
function lessonModule(name) {
  const script = fs.readFileSync(path.join(site, `programs/${name}.js`), 'utf8');
  const [, size, hex] = /LessonPrograms\.add\("\w+", (\d+), .*,\n"([0-9a-f]*)"\);\n$/.exec(script);
  return new WebAssembly.Module(Buffer.from(hex, 'hex').subarray(0, Number(size)));
}

for (const engine of engines) {
  describe(engine, () => {
    const inEngine = useEngine(engine);
    let copy;
    const lessons = { recinit: longEnds, cardprint: writesThenForever, tally: longThenCat, recptr: stopThenReused(0), reclist: stopThenReused(300_000_000) };
    const opened = async (lesson) => {
      copy = copy || siteWith(lessons);
      const page = await inEngine.browser.newPage();
      const problems = await open(page, fileUrl(copy.dir, `#${lesson}`));
      return { page, problems };
    };

    test('a program that ends in the worker: its report, and its memory drawn', async () => {
      const { page, problems } = await opened('recinit');
      await page.evaluate(() => {
        window.drawn = [];
        const show = window.lessonMemory.show.bind(window.lessonMemory);
        window.lessonMemory.show = (result, ...rest) => (window.drawn.push(result.memory && result.memory.length), show(result, ...rest));
      });
      await page.evaluate(() => (window.lessonPage.last.output = null));
      await page.click('#runner .run');
      await page.waitForFunction(() => window.lessonPage.last.output !== null);
      const got = await report(page);
      assert.match(got.status, /^recinit ended with exit status 0\./);
      assert.equal(Buffer.from(got.output).toString('latin1'), 'done\n');
      assert.deepEqual(await page.evaluate(() => window.drawn), [65536], "the run's whole memory, handed back from the worker");
      assert.deepEqual(problems, []);
      await page.close();
    });

    for (const [where, lesson] of [['on the page', 'recptr'], ['in the worker', 'reclist']]) {
      test(`a run that stops at main's end ${where}: its memory as it stood there, not as the exit code left it`, async () => {
        const { page, problems } = await opened(lesson);
        await page.evaluate(() => {
          window.kept = [];
          const show = window.lessonMemory.show.bind(window.lessonMemory);
          window.lessonMemory.show = (result, ...rest) => (window.kept.push({ mainEnd: result.mainEnd, held: result.memory[300] }), show(result, ...rest));
        });
        await page.evaluate(() => (window.lessonPage.last.output = null));
        await page.click('#runner .run');
        await page.waitForFunction(() => window.lessonPage.last.output !== null);
        assert.match(await statusOf(page), new RegExp(`^${lesson} ended with exit status 0\\.`));
        assert.deepEqual(await page.evaluate(() => window.kept), [{ mainEnd: { frame: 200 }, held: 1 }]);
        assert.deepEqual(problems, []);
        await page.close();
      });
    }

    test('a program that waits for input in the worker, typed line by line', async () => {
      const { page, problems } = await opened('tally');
      await choose(page, { kind: 'interactive' });
      await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
      for (const line of ['one', 'two']) {
        await page.fill('#runner .line', line);
        await page.click('#runner .send');
        await page.waitForFunction((typed) => document.querySelector('#runner .transcript').textContent.endsWith(`${typed}LF\n`), `${line}LF\n${line}`);
      }
      await page.click('#runner .end');
      await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
      assert.equal(Buffer.from((await report(page)).output).toString('latin1'), 'one\ntwo\n');
      assert.match(await statusOf(page), /^tally ended with exit status 0\./);
      assert.deepEqual(problems, []);
      await page.close();
    });

    test('a run stopped at the time limit shows what it wrote as it ran, ends its worker, and the next long run is not stopped with it', async () => {
      const { page, problems } = await opened('cardprint');
      await countEnded(page);
      await page.click('#runner .run');
      // Its line shows while it runs, as a terminal shows it.
      await page.waitForFunction(() => /first line/.test(document.querySelector('#runner .got').textContent));
      assert.match(await statusOf(page), /^cardprint runs… \(11 bytes written so far\)$/);
      await page.waitForFunction(() => /was stopped/.test(document.querySelector('#runner .status').textContent));
      assert.equal(await page.evaluate(() => window.ended), 1, 'its worker is ended');
      await page.evaluate(() => (location.hash = '#recinit'));
      await page.evaluate(() => (window.lessonPage.last.output = null));
      await page.click('#runner .run');
      await page.waitForFunction(() => window.lessonPage.last.output !== null);
      assert.match(await statusOf(page), /^recinit ended with exit status 0\./);
      assert.equal(await page.evaluate(() => window.ended), 1, 'the fresh worker runs it to its end');
      assert.deepEqual(problems, []);
      await page.close();
    });

    test('staffreg given fields of 2 KB, line by line', async () => {
      const { page, problems } = await opened('staffreg');
      await choose(page, { kind: 'interactive' });
      await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
      const long = 'x'.repeat(2048);
      const lines = ['1001 Ko f x', `1002 ${long} m t ${long}`];
      for (const line of lines) {
        await page.fill('#runner .line', line);
        await page.click('#runner .send');
      }
      await page.waitForFunction(() => /has ended/.test(document.querySelector('#runner .transcript').textContent));
      const input = new TextEncoder().encode(lines.map((line) => `${line}\n`).join(''));
      const expected = runInNode(lessonModule('staffreg'), { name: 'staffreg', input, ended: false });
      assert.equal(expected.state, 'exited');
      assert.deepEqual(Buffer.from((await report(page)).output), Buffer.from(expected.output));
      assert.deepEqual(problems, []);
      await page.close();
    });

    after(() => copy && copy.remove());
  });
}
