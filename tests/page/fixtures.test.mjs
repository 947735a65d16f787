// Every program fixture, run through the page in both line-end modes, in
// each engine: the page's report must be the fixture's bytes (each LF as CR
// LF in the DOS mode), and the page must find that fixture as the expected
// report.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { besideSite, choose, fileUrl, fixtures, open, programs, run, site, useBrowser, withCrlf } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';

const shared = useBrowser();

for (const engine of engines) {
  describe(engine, () => {
    const inEngine = useEngine(engine);
    for (const lineEnds of ['lf', 'dos']) {
      describe(`fixtures, ${lineEnds} line ends`, () => {
        for (const program of programs) {
          test(program.name, async () => {
            const page = await inEngine.browser.newPage();
            const problems = await open(page, fileUrl(site, `#${program.name}`));
            await choose(page, { lineEnds, kind: program.reads ? 'bytes' : undefined });
            for (const fixture of fixtures(program.name)) {
              if (program.reads) await page.selectOption('#runner .preset', fixture.name);
              const got = await run(page);
              const want = lineEnds === 'dos' ? withCrlf(fixture.output) : fixture.output;
              assert.deepEqual(Buffer.from(got.output), want, `${program.name}/${fixture.name}: ${got.status}`);
              assert.deepEqual(Buffer.from(got.expected), want, `${program.name}/${fixture.name}: the expected report`);
              assert.match(got.status, /The report is the expected one, byte for byte/, fixture.name);
            }
            assert.deepEqual(problems, []);
            await page.close();
          });
        }
      });
    }
  });
}

// A DOS build further from the LF build than a few bytes travels whole after
// it: stepsum's script made so, from the kept one, runs alike.
test('a DOS build carried whole after the LF build', async () => {
  const dir = besideSite();
  fs.cpSync(site, dir, { recursive: true });
  const script = path.join(dir, 'programs/stepsum.js');
  const [, size, patch, hex] = fs
    .readFileSync(script, 'utf8')
    .match(/LessonPrograms\.add\("stepsum", (\d+), (\[.*\]),\n"(.*)"\);/);
  const lf = Buffer.from(hex, 'hex');
  assert.equal(lf.length, Number(size));
  const dos = Buffer.from(lf);
  for (const [offset, byte] of JSON.parse(patch)) dos[offset] = byte;
  const whole = Buffer.concat([lf, dos]).toString('hex');
  fs.writeFileSync(script, `LessonPrograms.add("stepsum", ${lf.length}, ${dos.length},\n"${whole}");\n`);
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(dir, '#stepsum'));
  for (const [lineEnds, report] of [['dos', '\r\n46'], ['lf', '\n46']]) {
    await choose(page, { lineEnds });
    const got = await run(page);
    assert.equal(Buffer.from(got.output).toString('latin1'), report, lineEnds);
  }
  assert.deepEqual(problems, []);
  await page.close();
  fs.rmSync(dir, { recursive: true });
});
