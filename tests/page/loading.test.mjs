// When a program's script is loaded: once its lesson is shown and drawn,
// before any Run, so that the first run does not wait for it; once only;
// and again at Run when that load failed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import fs from 'node:fs';
import path from 'node:path';

import { fileUrl, lessonPageHtml, open, programs, run, site, useBrowser } from './browser.mjs';
import { firstView } from './first_view.mjs';

const shared = useBrowser({ serving: true });

// The program scripts the page asks for, in order, by name.
function asked(page) {
  const names = [];
  page.on('request', (request) => {
    const found = /\/programs\/(\w+)\.js$/.exec(request.url());
    if (found) names.push(found[1]);
  });
  return names;
}

test("a lesson shown loads its program's script before Run, and only its own", async () => {
  const page = await shared.browser.newPage();
  const names = asked(page);
  await open(page, `${shared.server.url}#tally`);
  await page.waitForFunction(() => window.lessonPage.loadTimes.tally?.script !== undefined);
  assert.deepEqual(names, ['tally'], 'asked for with no Run');
  await page.evaluate(() => (location.hash = '#stepsum'));
  await page.waitForFunction(() => window.lessonPage.loadTimes.stepsum?.script !== undefined);
  assert.deepEqual(names, ['tally', 'stepsum']);
  // Back to a lesson whose script is there: neither it nor its first run asks again.
  await page.evaluate(() => (location.hash = '#tally'));
  const got = await run(page);
  assert.match(got.status, /exit status 0/);
  assert.deepEqual(names, ['tally', 'stepsum']);
  await page.close();
});

test('a script whose load failed when its lesson was shown is loaded again at Run', async () => {
  const page = await shared.browser.newPage();
  const names = asked(page);
  let failures = 1;
  const failed = new Promise((resolve) => page.on('requestfailed', resolve));
  await page.route('**/programs/tally.js', (route) => (failures-- > 0 ? route.abort() : route.continue()));
  const problems = await open(page, `${shared.server.url}#tally`);
  await failed;
  const got = await run(page);
  assert.match(got.status, /exit status 0/);
  assert.deepEqual(names, ['tally', 'tally']);
  assert.deepEqual(problems, []);
  await page.close();
});

// The page's own decoders, where the browser has none: the program (hex) and
// its sample and fixtures (base64) come out the same.
test('a browser without its own hex and base64 decoders runs the program all the same', async () => {
  const page = await shared.browser.newPage();
  await page.addInitScript(() => {
    delete Uint8Array.fromHex;
    delete Uint8Array.fromBase64;
  });
  const problems = await open(page, `${shared.server.url}#tally`);
  assert.deepEqual(await page.evaluate(() => [typeof Uint8Array.fromHex, typeof Uint8Array.fromBase64]), ['undefined', 'undefined']);
  const got = await run(page);
  assert.match(got.status, /exit status 0/);
  assert.match(got.status, /The report is the expected one/, 'the sample found its fixture');
  assert.deepEqual(problems, []);
  await page.close();
});

test('without its own hex decoder, a program whose text is not hex is refused', async () => {
  const page = await shared.browser.newPage();
  await page.addInitScript(() => delete Uint8Array.fromHex);
  await page.route('**/programs/tally.js', async (route) => {
    const body = (await (await route.fetch()).text()).replace(/"\);\n$/, 'zz");\n');
    await route.fulfill({ body, contentType: 'text/javascript' });
  });
  await open(page, `${shared.server.url}#tally`);
  const got = await run(page);
  assert.match(got.status, /^could not load tally\.wasm: its text is not hex/);
  await page.close();
});

// Edit pressed before the lesson's edit to try has come: the editor still
// offers it, once its script is in.
test("Edit pressed before the lesson's edit to try has come offers its Try this all the same", async () => {
  const page = await shared.browser.newPage();
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/programs/recptr.try.js', async (route) => {
    await held;
    await route.continue();
  });
  // The page's load waits for the held script, where the page asks for it
  // before its load has ended: so not for the load.
  await open(page, `${shared.server.url}#recptr`, { waitUntil: 'domcontentloaded' });
  await page.click('#runner .workbench .edit');
  setTimeout(release, 300);
  await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
  assert.equal(await page.evaluate(() => Boolean(window.lessonTries && window.lessonTries.recptr)), true);
  assert.equal(await page.isVisible('#runner .workbench .try-edit'), true);
  await page.close();
});

// A lesson's first view loads the page, its script and styles, and of the
// lessons that lesson's own guide, picture and program alone: no other
// lesson's guide, no edit to try, no editor. Try this loads its edit then,
// and a link to another lesson that lesson's guide, picture and program.
test("a lesson's first view loads its own guide and program alone; its edit to try only at Try this", async () => {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const shell = ['index.html', ...[...index.matchAll(/<(?:script|link)\b[^>]*\s(?:src|href)="([^"]+\.(?:js|css))"/g)].map((match) => match[1])];
  const html = lessonPageHtml();
  const lessonFiles = (name) => {
    const section = new RegExp(`<section class="lesson" id="lesson-${name}"[\\s\\S]*?</section>`).exec(html)[0];
    return [...[...section.matchAll(/<img src="([^"]+)"/g)].map((match) => match[1]), `guides/${name}.js`, `programs/${name}.js`];
  };
  const sorted = (files) => [...files].sort();
  for (const [i, program] of programs.entries()) {
    const view = await firstView(shared.browser, shared.server.url, program.name);
    assert.match(view.got.status, /exit status 0/, program.name);
    assert.deepEqual(sorted((await view.loaded()).keys()), sorted([...shell, ...lessonFiles(program.name)]), `${program.name}'s first view`);
    const tries = await view.page.evaluate((name) => window.lessonData.find((lesson) => lesson.name === name).tryThis, program.name);
    if (tries) {
      await view.page.click('#runner .try');
      await view.page.waitForFunction(() => window.lessonTry.state.last);
    }
    const next = programs[(i + 1) % programs.length].name;
    await view.page.click(`nav a[data-program="${next}"]`);
    await view.page.waitForFunction((name) => document.querySelector(`#lesson-${name} #runner`) && window.lessonPage.loadTimes[name]?.script !== undefined, next);
    const more = [...(tries ? [`programs/${program.name}.try.js`] : []), ...lessonFiles(next)];
    assert.deepEqual(sorted((await view.loaded()).keys()), sorted([...shell, ...lessonFiles(program.name), ...more]), `${program.name}: Try this, then ${next}`);
    await view.close();
  }
});

// The guide's opening, in the header, comes when it is first opened, from
// disk as from a server.
test("the guide's opening is shown when it is opened, from disk and from a server", async () => {
  for (const url of [fileUrl(site, '#tally'), `${shared.server.url}#tally`]) {
    const page = await shared.browser.newPage();
    const problems = await open(page, url);
    assert.equal(await page.textContent('details.preface .preface-text'), '', 'not on the first view');
    await page.click('details.preface summary');
    await page.waitForFunction(() => document.querySelector('details.preface table'));
    assert.match(await page.textContent('details.preface'), /in the C you know/);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

// A lesson's guide that cannot be loaded: the lesson says so, another
// lesson shows, and the guide is asked for again when the lesson is shown next.
test("a guide that cannot be loaded is told, and loaded again when its lesson is shown next", async () => {
  const page = await shared.browser.newPage();
  let failures = 1;
  await page.route('**/guides/tally.js', (route) => (failures-- > 0 ? route.abort() : route.continue()));
  const problems = await open(page, `${shared.server.url}#tally`);
  await page.waitForFunction(() => document.querySelector('#lesson-tally .status.error'));
  assert.match(await page.textContent('#lesson-tally'), /This lesson could not be shown: guides\/tally\.js, which carries its guide, is missing or cannot be read/);
  assert.equal(await page.isVisible('#runner'), false, 'no runner for a lesson not shown');
  await page.evaluate(() => (location.hash = '#stepsum'));
  await page.waitForFunction(() => document.querySelector('#lesson-stepsum #runner'));
  assert.match((await run(page)).status, /exit status 0/);
  await page.evaluate(() => (location.hash = '#tally'));
  await page.waitForFunction(() => document.querySelector('#lesson-tally #runner'));
  assert.match((await run(page)).status, /The report is the expected one/);
  assert.deepEqual(problems, []);
  await page.close();
});
