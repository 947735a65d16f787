// The page for a keyboard, a screen reader and a phone: axe-core finds no
// serious or critical fault on any lesson at a desktop's, a tablet's and a
// phone's width, with its reports filled; every box that scrolls is reached
// by Tab and scrolled by the arrow keys, in each engine (WebKit lets no pre
// take the focus by itself); at a phone's width the two reports stack and
// the runner is one step from the lesson's top.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';

import { fileUrl, open, programs, run, site } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const widths = [1280, 768, 390];
const phone = { width: 390, height: 844 };
// axe runs in chromium; AXE_ENGINES (a comma list) runs it in others too.
const axeEngines = (process.env.AXE_ENGINES || 'chromium').split(',');

// The lesson of PROGRAM shown, its program run once so that its reports are filled.
async function showAndRun(page, program) {
  await page.evaluate((name) => (location.hash = `#${name}`), program.name);
  await page.waitForFunction((name) => document.querySelector(`#lesson-${name} #runner`), program.name);
  await run(page);
}

// The boxes of the page shown that scroll, each tagged data-box=N: [{ box, across, down, what }].
const scrollBoxes = (page) =>
  page.evaluate(() => {
    for (const tagged of document.querySelectorAll('[data-box]')) delete tagged.dataset.box;
    return [...document.querySelectorAll('body *')]
      .filter((element) => {
        const style = getComputedStyle(element);
        const across = element.scrollWidth > element.clientWidth && /auto|scroll/.test(style.overflowX);
        const down = element.scrollHeight > element.clientHeight && /auto|scroll/.test(style.overflowY);
        return (across || down) && element.checkVisibility();
      })
      .map((element, box) => {
        element.dataset.box = box;
        return {
          box: String(box),
          across: element.scrollWidth > element.clientWidth,
          down: element.scrollHeight > element.clientHeight,
          what: `${element.tagName.toLowerCase()}.${element.className}`,
        };
      });
  });

for (const engine of engines) {
  describe(engine, () => {
    const inEngine = useEngine(engine);

    if (axeEngines.includes(engine)) {
      for (const width of widths) {
        test(`axe-core finds nothing serious on any lesson at ${width} px`, async () => {
          const page = await inEngine.browser.newPage({ viewport: { width, height: 900 } });
          const problems = await open(page, fileUrl(site, `#${programs[0].name}`));
          await page.evaluate((source) => (0, eval)(source), axeSource);
          for (const program of programs) {
            await showAndRun(page, program);
            const found = await page.evaluate(async () => {
              const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
              return violations
                .filter((violation) => ['serious', 'critical'].includes(violation.impact))
                .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
            });
            assert.deepEqual(found, [], `${program.name} at ${width} px`);
            // The lesson is the current page for a screen reader, and its picture opens at full size.
            const marks = await page.evaluate(() => ({
              current: [...document.querySelectorAll('nav a[aria-current="page"]')].map((link) => link.dataset.program),
              picture: [...document.querySelectorAll('.lesson:not([hidden]) figure')].map((figure) => [
                figure.querySelector('img').src,
                figure.querySelector('figcaption a').href,
              ]),
            }));
            assert.deepEqual(marks.current, [program.name]);
            assert.equal(marks.picture.length, 1, program.name);
            assert.match(marks.picture[0][1], /\.svg$/);
            assert.equal(marks.picture[0][1], marks.picture[0][0], 'the link opens the picture itself');
          }
          assert.deepEqual(problems, []);
          await page.close();
        });
      }
    }

    test('at a phone width the reports stack and the runner is one step from the top', async () => {
      const page = await inEngine.browser.newPage({ viewport: phone });
      const problems = await open(page, fileUrl(site, '#staffreg'));
      await page.focus('#lesson-staffreg .to-runner a');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.activeElement === document.querySelector('#runner .run'));
      const where = await page.evaluate(() => {
        // Plain numbers: not every driver hands a DOMRect back.
        const [got, expected] = [...document.querySelectorAll('#runner .reports > div')].map((part) => {
          const { top, bottom, width } = part.getBoundingClientRect();
          return { top, bottom, width };
        });
        const runner = document.querySelector('#runner').getBoundingClientRect();
        return { got, expected, runner: runner.top, height: innerHeight, hash: location.hash };
      });
      assert.ok(where.runner >= -1 && where.runner < where.height / 2, `the runner at ${where.runner} px`);
      assert.equal(where.hash, '#staffreg', 'the lesson stays the one shown');
      assert.ok(where.got.bottom <= where.expected.top, 'the expected report below the program\'s');
      assert.ok(where.got.width > phone.width * 0.8, `the report is ${where.got.width} px wide`);
      assert.deepEqual(problems, []);
      await page.close();
    });

    test('a differing line is marked by a sign, not by its shade alone', async () => {
      const page = await inEngine.browser.newPage();
      await open(page, fileUrl(site, '#tally'));
      const sign = await page.evaluate(() => {
        const got = document.querySelector('#runner .got');
        const bytes = (text) => new TextEncoder().encode(text);
        got.innerHTML = window.lessonPage.render(bytes('same\nours\n'), bytes('same\ntheirs\n'));
        const [line] = got.querySelectorAll('.differs');
        return getComputedStyle(line, '::before').content;
      });
      assert.equal(sign, '"≠"');
      await page.close();
    });

    test('every box that scrolls is reached by Tab and scrolled by the arrow keys', async () => {
      const page = await inEngine.browser.newPage({ viewport: phone });
      const problems = await open(page, fileUrl(site, `#${programs[0].name}`));
      for (const program of programs) {
        await showAndRun(page, program);
        const boxes = await scrollBoxes(page);
        assert.ok(boxes.some((box) => box.what.includes('source')), `${program.name}: its source box scrolls at 390 px`);
        const left = new Map(boxes.map((box) => [box.box, box]));
        await page.focus(`#lesson-${program.name} .to-runner a`);
        for (let presses = 0; left.size > 0 && presses < 150; presses++) {
          await page.keyboard.press('Tab');
          const box = await page.evaluate(() => document.activeElement.dataset.box);
          if (!left.has(box)) continue;
          const { across, what } = left.get(box);
          left.delete(box);
          await page.keyboard.press(across ? 'ArrowRight' : 'ArrowDown');
          await page
            .waitForFunction(
              ([chosen, sideways]) => {
                const element = document.querySelector(`[data-box="${chosen}"]`);
                return sideways ? element.scrollLeft > 0 : element.scrollTop > 0;
              },
              [box, across],
            )
            .catch(() => assert.fail(`${program.name}: ${what} did not scroll ${across ? 'sideways' : 'down'}`));
        }
        assert.deepEqual([...left.values()].map((box) => box.what), [], `${program.name}: not reached by Tab`);
      }
      assert.deepEqual(problems, []);
      await page.close();
    });
  });
}
