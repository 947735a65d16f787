// A lesson's own site (samples/lesson FOLDER --site SITE): each of the
// lesson's fixtures, run through the page in both line-end modes, must give
// the fixture's bytes (each LF as CR LF in the DOS mode), found by the page
// as the expected report.
//
//   SITE=DIR LESSON=FOLDER node --test tests/lessons/page_test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { choose, fileUrl, open, run, serve, site, useBrowser, withCrlf } from '../page/browser.mjs';

const folder = process.env.LESSON;
const name = path.basename(folder);
const reads = fs.existsSync(path.join(folder, `${name}.in`));
const reports = path.join(folder, 'reports');
const fixtures = fs
  .readdirSync(reports)
  .filter((file) => file.endsWith('.out'))
  .sort()
  .map((file) => ({ name: file.slice(0, -4), output: fs.readFileSync(path.join(reports, file)) }));

const shared = useBrowser();

for (const lineEnds of ['lf', 'dos']) {
  test(`${name}'s fixtures on its own site, ${lineEnds} line ends`, async () => {
    const page = await shared.browser.newPage();
    const problems = await open(page, fileUrl(site, `#${name}`));
    await choose(page, { lineEnds, kind: reads ? 'bytes' : undefined });
    for (const fixture of fixtures) {
      if (reads) await page.selectOption('#runner .preset', fixture.name);
      const got = await run(page);
      const want = lineEnds === 'dos' ? withCrlf(fixture.output) : fixture.output;
      assert.deepEqual(Buffer.from(got.output), want, `${fixture.name}: ${got.status}`);
      assert.deepEqual(Buffer.from(got.expected), want, `${fixture.name}: the expected report`);
      assert.match(got.status, /The report is the expected one, byte for byte/, fixture.name);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// The page names the lesson's own files, from the folder that holds it, and
// offers no edit to try where its guide gives none.
test(`${name}'s own site names its files and offers no edit it has not`, async () => {
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(site, `#${name}`));
  if (reads) await choose(page, { kind: 'typed' });
  await run(page);
  const shown = await page.evaluate(() => ({
    sample: document.querySelector('#runner .sample-name').textContent,
    expected: document.querySelector('#runner .expected-title').textContent,
    tryHidden: document.querySelector('#runner .try').hidden,
  }));
  if (reads) assert.equal(shown.sample, `${name}/${name}.in`);
  assert.match(shown.expected, new RegExp(`^The expected report, ${name}/reports/\\w+\\.out$`));
  assert.equal(shown.tryHidden, true);
  assert.deepEqual(problems, []);
  await page.close();
});

// The site holds only what fits its own lessons: none of the project's
// guide's opening or README, no link to a lesson it has not, no request for
// an edit to try the lesson lacks; from disk, the editor says to serve this
// folder.
test(`${name}'s own site holds only its own lessons, and says how to serve it`, async () => {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  for (const file of ['readme.html', 'guides/the-lessons.js']) assert.equal(fs.existsSync(path.join(site, file)), false, `${file} is not in the site`);
  const places = new Set([...index.matchAll(/ id="([^"]+)"/g)].map((found) => found[1]).concat(name));
  for (const [, place] of index.matchAll(/href="#([^"]+)"/g)) assert.ok(places.has(place), `a link to #${place}, which the site has not`);
  const page = await shared.browser.newPage();
  const asked = [];
  page.on('request', (request) => asked.push(request.url()));
  const problems = await open(page, fileUrl(site, `#${name}`));
  assert.equal(await page.$('details.preface'), null, "no box of the project's guide's opening");
  await page.click('#runner .workbench .edit');
  await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
  assert.equal(
    await page.textContent('#runner .workbench .compile-status'),
    "Your browser will not load the compiler into a page opened from disk: in this site's own folder, run python3 -m http.server and open http://localhost:8000/ instead (the lessons still run here).",
  );
  assert.deepEqual(asked.filter((url) => url.endsWith('.try.js')), [], 'no edit to try is asked for');
  assert.deepEqual(problems, []);
  await page.close();
});

// The lesson's source in its site's editor, compiled in the page and run on its sample input.
test(`${name} compiled in the page of its own site`, async () => {
  const server = await serve(site);
  try {
    const page = await shared.browser.newPage();
    await open(page, `${server.url}index.html#${name}`);
    await page.click('#runner .workbench .edit');
    await page.waitForFunction(() => window.lessonEditor && window.lessonEditor.state.current);
    const got = await page.evaluate(async () => {
      document.querySelector('#runner .workbench .compile').click();
      while (!window.lessonEditor.state.last) await new Promise((resolve) => setTimeout(resolve, 50));
      return window.lessonEditor.state.last;
    });
    assert.equal(got.state, 'exited', JSON.stringify(got));
    assert.ok(got.output.length > 0, 'it wrote its report');
    await page.close();
  } finally {
    await server.close();
  }
});
