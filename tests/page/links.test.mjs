// Every link of every page of the site resolves inside the site: to a file
// it holds, and, with a fragment, to a place on that page (an id, or on the
// lesson page a lesson's name, which the page shows), so a reader never
// meets a missing page. What a page uses, its code, its style and its
// pictures, resolves to the file's one home in the clone, web/ or
// docs/pictures/, so site/index.html opened from a clone works.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { listed } from '../../web/build.mjs';
import { lessonPageHtml, root, site } from './browser.mjs';

const unescape = (text) => text.replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
const pages = listed(site).filter((file) => file.endsWith('.html'));
// The lesson page with every lesson's guide in (each comes in a script of its own).
const html = new Map(pages.map((file) => [file, file === 'index.html' ? lessonPageHtml() : fs.readFileSync(path.join(site, file), 'utf8')]));

// The places of a page a fragment may name.
function places(file) {
  const text = html.get(file);
  const named = [...text.matchAll(/\sid="([^"]*)"/g)].map((match) => unescape(match[1]));
  if (file === 'index.html') named.push(...[...text.matchAll(/\sdata-program="([^"]*)"/g)].map((match) => unescape(match[1])));
  return new Set(named);
}

// The homes outside the site of the files a page uses.
const homes = ['web', 'docs/pictures'].map((dir) => path.join(root, dir) + path.sep);

// What is wrong with ADDRESS, given on page FROM as a link (USED false) or
// as a file the page uses (USED true), or null when it resolves.
function fault(from, address, used) {
  if (/^https?:\/\//i.test(address)) return null;
  if (/^[a-z][a-z+.-]*:/i.test(address)) return 'names neither a file of the site nor a web address';
  const at = address.indexOf('#');
  const file = at < 0 ? address : address.slice(0, at);
  const fragment = at < 0 ? null : decodeURIComponent(address.slice(at + 1));
  const target = file === '' ? from : path.posix.normalize(path.posix.join(path.posix.dirname(from), decodeURIComponent(file)));
  const where = path.resolve(site, target);
  if (!fs.existsSync(where) || fs.statSync(where).isDirectory()) return `names ${target}, which is no file`;
  if (target.startsWith('../')) {
    if (!used) return `names ${target}, outside the site`;
    if (!homes.some((home) => where.startsWith(home))) return `names ${target}, which is neither in the site nor in web/ or docs/pictures/`;
  }
  if (fragment !== null && (!html.has(target) || !places(target).has(fragment))) return `names #${fragment}, which ${target} does not have`;
  return null;
}

// Each address of a page: [address, used], used for a script, a style or a
// picture, and for a link to a picture the page shows (at full size).
function addresses(text) {
  const found = [...text.matchAll(/<(\w+)\b([^>]*)>/g)].flatMap(([, tag, attributes]) =>
    [...attributes.matchAll(/\s(href|src)="([^"]*)"/g)].map(([, name, value]) => [
      unescape(value),
      name === 'src' || (tag.toLowerCase() === 'link' && /\srel="stylesheet"/.test(attributes)),
    ]),
  );
  const shown = new Set(found.filter(([address, used]) => used && address.endsWith('.svg')).map(([address]) => address));
  return found.map(([address, used]) => [address, used || shown.has(address)]);
}

test('the site has its pages', () => {
  assert.ok(pages.includes('index.html'));
  assert.ok(pages.length > 1, 'the pages the guide links to');
});

for (const page of pages) {
  test(`every link and src of ${page} resolves`, () => {
    const found = addresses(html.get(page));
    assert.ok(page !== 'index.html' || found.length > 0);
    const faults = found.map(([address, used]) => [address, fault(page, address, used)]).filter(([, says]) => says);
    assert.deepEqual(faults.map(([address, says]) => `${address} ${says}`), []);
  });
}
