// What the page's tests share: the project's folders, headless chromium, a
// static server on the loopback address, and the program fixtures.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';

import { chromium } from 'playwright-core';

import { programs as listPrograms } from '../../web/build.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The site under test: the one kept in the tree, unless SITE names another.
export const site = path.resolve(process.env.SITE || path.join(root, 'site'));

// Debian's chromium; CHROMIUM names another. Playwright's own browsers cannot
// be downloaded here, and the network is closed, so chromium is kept from
// reaching for it.
export function launch() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  if (!fs.existsSync(executablePath)) {
    throw new Error(`no chromium at ${executablePath}: install Debian's chromium, or set CHROMIUM`);
  }
  return chromium.launch({
    executablePath,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// useBrowser({ serving, then }): in a test file, chromium started before its
// tests and closed after them, with serving a static server of the site too,
// and then(shared) run once they are up. Returns { browser, server }, filled
// in once the tests start.
export function useBrowser({ serving = false, then = async () => {} } = {}) {
  const shared = {};
  before(async () => {
    shared.browser = await launch();
    if (serving) shared.server = await serve(site);
    await then(shared);
  });
  after(async () => {
    await shared.browser.close();
    if (shared.server) await shared.server.close();
  });
  return shared;
}

// A fresh folder for a copy of the site, beside it: the pages use web/ and
// docs/pictures/ by paths relative to the site's folder, which hold there.
export const besideSite = () => fs.mkdtempSync(path.join(path.dirname(site), '.site-copy-'));

export const fileUrl = (dir, hash = '') => `${pathToFileURL(path.join(dir, 'index.html')).href}${hash}`;

// The folder that holds both A and B.
function holding(a, b) {
  let top = a;
  while (top !== path.dirname(top) && !`${b}${path.sep}`.startsWith(`${top}${path.sep}`)) top = path.dirname(top);
  return top;
}

// serve(SITE): a plain static server on 127.0.0.1, as a host that publishes
// the clone serves the site: the folder holding both SITE and the project,
// whose web/ and docs/pictures/ the pages use (or, alone, SITE and nothing
// around it); no special headers. Returns { url (the site's), close }.
export async function serve(site, { alone = false } = {}) {
  const dir = alone ? site : holding(site, root);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css', '.svg': 'image/svg+xml' };
  const server = http.createServer((request, response) => {
    const file = path.join(dir, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const target = file.endsWith('/') ? path.join(file, 'index.html') : file;
    if (!target.startsWith(dir) || !fs.existsSync(target) || fs.statSync(target).isDirectory()) {
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(target)] || 'application/octet-stream' });
    response.end(fs.readFileSync(target));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/${path.relative(dir, site).split(path.sep).filter(Boolean).map((part) => `${encodeURIComponent(part)}/`).join('')}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export const programs = listPrograms();

// The lesson page's text as it shows every lesson: index.html with the HTML
// each lesson's guide script (guides/NAME.js) puts into its section, and
// the guide's opening (guides/the-lessons.js) in its place in the header.
export function lessonPageHtml(dir = site) {
  const guides = path.join(dir, 'guides');
  const found = {};
  const LessonGuides = { add: (name, data, html) => (found[name] = html) };
  // Each lesson's guide, and the opening (which sets LessonGuides.preface).
  for (const file of fs.readdirSync(guides).sort()) vm.runInNewContext(fs.readFileSync(path.join(guides, file), 'utf8'), { LessonGuides });
  return fs
    .readFileSync(path.join(dir, 'index.html'), 'utf8')
    .replace('<div class="preface-text"></div>', () => `<div class="preface-text">${LessonGuides.preface}</div>`)
    .replace(/(<section class="lesson" id="lesson-([^"]+)"[^>]*>)(<\/section>)/g, (whole, open, name, close) => (name in found ? open + found[name] + close : whole));
}

// Each fixture of PROGRAM: { name, input (a Buffer, or null), output (a Buffer) }.
export function fixtures(program) {
  // A lesson kept in a folder of its own has them there (web/lessons.mjs).
  const dir = programs.find((listed) => listed.name === program).reports;
  return fs
    .readdirSync(dir)
    .filter((file) => file.endsWith('.out'))
    .sort()
    .map((file) => {
      const name = file.slice(0, -4);
      const input = path.join(dir, `${name}.in`);
      return {
        name,
        input: fs.existsSync(input) ? fs.readFileSync(input) : null,
        output: fs.readFileSync(path.join(dir, file)),
      };
    });
}

// The DOS build's report: each line feed written as CR LF.
export const withCrlf = (bytes) => Buffer.from(bytes.toString('latin1').replace(/\n/g, '\r\n'), 'latin1');

// Page steps the tests share.
export async function open(page, url, options = {}) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url, options);
  return problems;
}

export async function choose(page, { lineEnds, kind }) {
  if (lineEnds) await page.check(`#runner input[name="line-ends"][value="${lineEnds}"]`);
  if (kind) await page.check(`#runner input[name="input-kind"][value="${kind}"]`);
}

// Runs the program shown and waits for its report; returns the status line
// and the report's bytes.
export async function run(page) {
  await page.evaluate(() => {
    window.lessonPage.last.output = null;
  });
  await page.click('#runner .run');
  await page.waitForFunction(
    () => window.lessonPage.last.output !== null || document.querySelector('#runner .status.error'),
  );
  return report(page);
}

export async function report(page) {
  return page.evaluate(() => ({
    status: document.querySelector('#runner .status').textContent,
    output: window.lessonPage.last.output && Array.from(window.lessonPage.last.output),
    expected: window.lessonPage.last.expected && Array.from(window.lessonPage.last.expected),
    shown: document.querySelector('#runner .got').textContent,
  }));
}

// Puts TEXT into the lesson's open editor, compiles and runs it: the run's
// outcome, the compile's status line and how many lines the editor marks.
export async function compileAndRun(page, text) {
  return page.evaluate(async (text) => {
    window.lessonEditor.state.current.set(text);
    window.lessonEditor.state.last = null;
    document.querySelector('#runner .workbench .compile').click();
    while (!window.lessonEditor.state.last) await new Promise((resolve) => setTimeout(resolve, 20));
    const marked = [...document.querySelectorAll('#runner .workbench .cm-lintRange-error')].length;
    return { ...window.lessonEditor.state.last, status: document.querySelector('#runner .workbench .compile-status').textContent, marked };
  }, text);
}
