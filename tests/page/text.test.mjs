// The guide and the README as the site's pages show them: their tables are
// tables, and no Markdown is left as text.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { lessonPageHtml, site } from './browser.mjs';

// The lesson page with every lesson's guide in (each comes in a script of its own).
const page = (file) => (file === 'index.html' ? lessonPageHtml() : fs.readFileSync(path.join(site, file), 'utf8'));

test("the guide's table of this source and the C you know is a table", () => {
  const table = /<table>\s*<thead>\s*<tr>\s*<th>in the C you know<\/th>\s*<th>in these sources<\/th>/;
  assert.match(page('index.html'), table);
});

for (const file of ['index.html', 'readme.html']) {
  test(`${file} shows no Markdown as text`, () => {
    // A table's rule line, a fence, or a link's brackets left in the text.
    const left = page(file)
      .replace(/<pre[\s\S]*?<\/pre>|<code>[\s\S]*?<\/code>/g, '')
      .match(/\|\s*:?-{3,}|^```|\]\([^)\s]+\)/m);
    assert.equal(left, null);
  });
}
