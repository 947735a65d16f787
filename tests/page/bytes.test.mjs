// How the page reads exact bytes and shows a report, byte by byte.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fileUrl, open, site, useBrowser } from './browser.mjs';

let page;
useBrowser({
  then: async ({ browser }) => {
    page = await browser.newPage();
    await open(page, fileUrl(site, '#tally'));
  },
});

const parse = (text) => page.evaluate((given) => Array.from(window.lessonPage.parseEscapes(given)), text);
const shown = (bytes) =>
  page.evaluate((given) => {
    const box = document.createElement('pre');
    box.innerHTML = window.lessonPage.render(Uint8Array.from(given));
    return box.textContent;
  }, bytes);

const escapeCases = [
  ['each escape', 'a\\r\\n\\t\\0\\\\\\x1a\\xE9', [97, 13, 10, 9, 0, 92, 26, 0xe9]],
  ['a line break is a LF', 'a\nb', [97, 10, 98]],
  ['a letter beyond ASCII goes as UTF-8', 'é€', [0xc3, 0xa9, 0xe2, 0x82, 0xac]],
  ['nothing is nothing', '', []],
];
for (const [name, text, bytes] of escapeCases) {
  test(`exact bytes: ${name}`, async () => assert.deepEqual(await parse(text), bytes));
}

for (const bad of ['\\q', '\\x4', '\\xg0', 'end\\']) {
  test(`exact bytes: "${bad}" is refused`, async () => {
    const message = await page.evaluate((given) => {
      try {
        window.lessonPage.parseEscapes(given);
        return 'taken';
      } catch (error) {
        return error.message;
      }
    }, bad);
    assert.match(message, /unknown escape at character \d+/);
  });
}

test('every byte, shown in the field and read back, is itself', async () => {
  const all = Array.from({ length: 256 }, (_, i) => i);
  const back = await page.evaluate(
    (given) => Array.from(window.lessonPage.parseEscapes(window.lessonPage.escapes(Uint8Array.from(given)))),
    all,
  );
  assert.deepEqual(back, all);
});

const renderCases = [
  ['LF and CR marked, each LF a line', [75, 13, 10, 111, 10], 'KCRLF\noLF\n'],
  ['a missing final line end is marked', [52, 54], '46no line end'],
  ['NUL, high bytes, Ctrl-Z and other control bytes', [0, 0xe9, 0x80, 26, 7, 9, 127], 'NULE980^Z07TAB7Fno line end'],
  ['blanks stay blanks', [32, 32, 10], '  LF\n'],
  ['an empty report says so', [], 'nothing written'],
  ['HTML in a report is text', [60, 98, 62, 38, 10], '<b>&LF\n'],
];
for (const [name, bytes, text] of renderCases) {
  test(`report: ${name}`, async () => assert.equal(await shown(bytes), text));
}

test('report: the lines that differ from the other report are marked', async () => {
  const marked = await page.evaluate(() => {
    const box = document.createElement('pre');
    const encode = (text) => new TextEncoder().encode(text);
    box.innerHTML = window.lessonPage.render(encode('same\nmine\nsame\n'), encode('same\ntheirs\nsame\nmore\n'));
    return Array.from(box.querySelectorAll('.differs'), (line) => line.textContent);
  });
  assert.deepEqual(marked, ['mineLF\n', 'the lines below are missing']);
});
