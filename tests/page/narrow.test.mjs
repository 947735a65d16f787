// At a phone's width (390 px) no element of the page is wider than the
// screen, with each lesson run and its data drawn, the drawing's details
// and its text form open, in each engine: a box that is wider than its
// place scrolls inside it (a source, a report, the text form), and the
// page itself never scrolls sideways.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { fileUrl, open, programs, run, site } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';

const phone = { width: 390, height: 844 };

// The elements that reach past the screen's edges, outside any box that scrolls.
const outside = (page) =>
  page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const scrolls = (element) => /auto|scroll|hidden/.test(getComputedStyle(element).overflowX);
    const found = [];
    for (const element of document.querySelectorAll('body *')) {
      if (!element.checkVisibility()) continue;
      let up = element.parentElement;
      while (up && up !== document.body && !scrolls(up)) up = up.parentElement;
      if (up && up !== document.body) continue; // inside a box that scrolls, which is checked itself
      const { left, right } = element.getBoundingClientRect();
      if (left < -1 || right > width + 1) found.push(`${element.tagName.toLowerCase()}.${element.className} ${Math.round(left)}..${Math.round(right)}`);
    }
    return { found, page: document.documentElement.scrollWidth, width };
  });

for (const engine of engines) {
  describe(engine, () => {
    const inEngine = useEngine(engine);

    test('at 390 px no element is wider than the screen, the data drawn', async () => {
      const page = await inEngine.browser.newPage({ viewport: phone });
      const problems = await open(page, fileUrl(site, `#${programs[0].name}`));
      for (const program of programs) {
        await page.evaluate((name) => (location.hash = `#${name}`), program.name);
        await page.waitForFunction((name) => document.querySelector(`#lesson-${name} #runner`), program.name);
        await run(page);
        await page.waitForFunction(() => !window.lessonMemory.pending && document.querySelector('.memory h3'));
        await page.evaluate(() => document.querySelectorAll('.memory details').forEach((details) => (details.open = true)));
        const { found, page: wide, width } = await outside(page);
        assert.deepEqual(found, [], `${program.name}: elements past the screen`);
        assert.ok(width <= phone.width, `${program.name}: the page was shown ${width} px wide, not at the phone's ${phone.width}`);
        assert.ok(wide <= width, `${program.name}: the page is ${wide} px wide at ${width} px`);
      }
      assert.deepEqual(problems, []);
      await page.close();
    });
  });
}
