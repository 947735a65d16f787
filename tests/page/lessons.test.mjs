// Each lesson shows its program's real source, once, its picture and its text from
// the guide, and its sample input, from disk and from a plain static server.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { fileUrl, open, programs, root, site, useBrowser } from './browser.mjs';

const shared = useBrowser({ serving: true });

// The guide's words that open each program's section, as the page shows them.
const opening = (name) => {
  const guide = fs.readFileSync(path.join(root, 'docs/lessons.md'), 'utf8');
  const section = guide.split(/^## /m).find((part) => part.startsWith(`${name}\n`));
  return section.split('\n').find((line) => line.startsWith('**The idea.**')).replace(/\*\*|`/g, '');
};

for (const [where, url] of [['from disk', (hash) => fileUrl(site, hash)], ['from a server', (hash) => `${shared.server.url}${hash}`]]) {
  describe(`every lesson, ${where}`, () => {
    for (const program of programs) {
      test(program.name, async () => {
        const page = await shared.browser.newPage();
        const problems = await open(page, url(`#${program.name}`));
        const lesson = `#lesson-${program.name}`;
        assert.ok(await page.isVisible(lesson));
        const source = fs.readFileSync(path.join(root, program.name, `${program.name}.cpp`), 'utf8');
        assert.equal(await page.textContent(`${lesson} .source`), source);
        assert.equal((await page.textContent(lesson)).split(source).length - 1, 1, 'the source is shown once');
        assert.ok((await page.textContent(`${lesson} .guide`)).includes(opening(program.name)));
        const picture = await page.$eval(`${lesson} figure img`, (img) =>
          img.complete ? img.naturalWidth : new Promise((done) => (img.onload = () => done(img.naturalWidth))),
        );
        assert.ok(picture > 0, 'the picture is drawn');
        if (program.reads) {
          const sample = fs.readFileSync(path.join(root, 'samples', `${program.name}.in`), 'latin1');
          assert.equal(await page.textContent(`${lesson} .sample`), sample.replace(/\n/g, 'LF\n'));
        } else {
          assert.ok(!(await page.isVisible(`${lesson} .sample`)), 'a program that reads nothing shows no input');
        }
        // Only this lesson is shown.
        assert.equal(await page.$$eval('.lesson:not([hidden])', (shown) => shown.length), 1);
        assert.deepEqual(problems, []);
        await page.close();
      });
    }
  });
}
