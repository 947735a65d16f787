// Every program fixture, run through the page in both line-end modes: the
// page's report must be the fixture's bytes (each LF as CR LF in the DOS
// mode), and the page must find that fixture as the expected report.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { choose, fileUrl, fixtures, launch, open, programs, run, site, withCrlf } from './browser.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

for (const lineEnds of ['lf', 'dos']) {
  describe(`fixtures, ${lineEnds} line ends`, () => {
    for (const program of programs) {
      test(program.name, async () => {
        const page = await browser.newPage();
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
