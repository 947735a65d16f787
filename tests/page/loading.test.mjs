// When a program's script is loaded: once its lesson is shown and drawn,
// before any Run, so that the first run does not wait for it; once only;
// and again at Run when that load failed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { open, run, useBrowser } from './browser.mjs';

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

// Edit pressed before the lesson's script has come: the editor still
// offers the lesson's edit to try, which that script carries.
test("Edit pressed before the lesson's script has come offers its Try this all the same", async () => {
  const page = await shared.browser.newPage();
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/programs/recptr.js', async (route) => {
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
