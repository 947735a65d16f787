// What a lesson's first view loads, as the browser asks for it: every file
// from the opening of index.html#NAME, in a fresh profile (nothing cached),
// to its first Run's report and drawing shown, by its address from the
// site's folder (the kept site's styles and pictures as ../web/..., as the
// page names them). The loading test checks which files these are; the
// first view's benchmark adds up their sizes.
import path from 'node:path';
import zlib from 'node:zlib';

import { run } from './browser.mjs';

// firstView(BROWSER, SITE_URL, NAME): { files (a Map of each address to its
// bytes, in the order asked for), page (open, for more steps), close() }.
export async function firstView(browser, siteUrl, name) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const files = new Map();
  const bodies = [];
  const from = new URL(siteUrl).pathname;
  const address = (url) => path.posix.relative(from, decodeURIComponent(new URL(url).pathname)) || 'index.html';
  // Each file the page asks for, while it is open; a file asked for twice is one.
  const seen = (request) => {
    if (!/^https?:/.test(request.url())) return; // the runner's worker, made from a Blob
    const file = address(request.url());
    if (!files.has(file)) files.set(file, null);
    bodies.push(request.response().then(async (response) => files.set(file, response ? await response.body() : null)));
  };
  page.on('requestfinished', seen);
  page.on('requestfailed', (request) => files.set(address(request.url()), null));
  await page.goto(`${siteUrl}index.html#${name}`);
  const got = await run(page);
  await page.waitForFunction(() => !window.lessonMemory || !window.lessonMemory.pending);
  await Promise.all(bodies);
  const loaded = async () => {
    await Promise.all(bodies);
    return files;
  };
  return { files, loaded, got, page, close: () => context.close() };
}

// A file's size as a host's gzip sends it (-9, file by file).
export const gzipped = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;
