// The drawing of each lesson's data, read from the program's own memory:
// for inputs of the tests' own, the bytes drawn are those of the values
// typed, the pointers point where the program linked them, the union's
// reading is the one its job letter means, and a module without its layout
// still runs and says so.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { choose, fileUrl, open, run, site, useBrowser } from './browser.mjs';

const shared = useBrowser();

// Every drawn field of the lesson: { 'OBJECT FIELD': { offset, hex, value, meant } }.
const drawn = async (page) => {
  await page.waitForFunction(() => !window.lessonMemory.pending && document.querySelector('.memory h3'));
  return page.evaluate(() => {
    const fields = {};
    for (const section of document.querySelectorAll('.memory .memory-object')) {
      for (const row of section.querySelectorAll('tr[data-field]')) {
        const cells = row.querySelectorAll('td');
        fields[`${section.dataset.object} ${row.dataset.field}`] = {
          offset: Number(cells[1].textContent),
          hex: row.querySelector('.hex').textContent,
          value: cells[cells.length - 1].textContent,
          meant: row.classList.contains('meant-row'),
        };
      }
    }
    return fields;
  });
};

const hexOf = (text) => Array.from(Buffer.from(text, 'latin1'), (b) => b.toString(16).toUpperCase().padStart(2, '0')).join(' ');
const le16 = (n) => hexOf(String.fromCharCode(n & 0xff, (n >> 8) & 0xff));

async function typeLine(page, text) {
  await page.fill('#runner .line', text);
  await page.press('#runner .line', 'Enter');
}

// What each lesson's drawing must show after its run, on its own input.
const lessons = [
  {
    name: 'staffreg',
    // Typed line by line: the first row is drawn at the pause before the second.
    steps: [
      {
        line: '4660 Abc m s 777',
        want: {
          'person person[0].num': { offset: 0, hex: le16(4660) },
          'person person[0].cat.class_': { offset: 14, hex: le16(777), meant: true },
          'person person[0].cat.po': { offset: 14, meant: false },
        },
      },
      {
        line: '-2 Zed f t lecturer',
        want: {
          'person person[0].cat.class_': { hex: le16(777), meant: true },
          'person person[1].num': { offset: 24, hex: le16(-2) },
          'person person[1].cat.po': { offset: 38, hex: `${hexOf('lecturer')} 00 00`, meant: true },
          'person person[1].cat.class_': { meant: false },
        },
      },
    ],
  },
  {
    name: 'reclist',
    want: {
      'b next': { offset: 8, value: /→ c$/ },
      'c next': { hex: '00 00 00 00', value: 'null' },
    },
  },
  { name: 'staticnt', want: { 'c c': { hex: '06 00', value: '6' } } },
];

// The text form (for screen readers and copying) holds the same bytes.
async function checkText(page, want, where) {
  const text = await page.textContent('.memory-text pre');
  for (const [key, expected] of Object.entries(want)) {
    if (expected.hex) assert.ok(text.includes(`\t${expected.hex}`), `${where}: ${key}'s bytes in the text form`);
  }
}

function check(fields, want, where) {
  for (const [key, expected] of Object.entries(want)) {
    assert.ok(fields[key], `${where}: ${key} is drawn (drawn: ${Object.keys(fields).join(', ')})`);
    for (const [what, value] of Object.entries(expected)) {
      if (value instanceof RegExp) assert.match(fields[key][what], value, `${where}: ${key} ${what}`);
      else if (what === 'hex') assert.ok(fields[key].hex.startsWith(value), `${where}: ${key} hex ${fields[key].hex}, wanted ${value}`);
      else assert.equal(fields[key][what], value, `${where}: ${key} ${what}`);
    }
  }
}

for (const lesson of lessons) {
  test(`${lesson.name}'s data are drawn from its memory`, async () => {
    const page = await shared.browser.newPage();
    const problems = await open(page, fileUrl(site, `#${lesson.name}`));
    if (lesson.steps) {
      await choose(page, { kind: 'interactive' });
      for (const [i, step] of lesson.steps.entries()) {
        await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
        await typeLine(page, step.line);
        await page.waitForFunction((n) => document.querySelector('#runner .transcript').textContent.split('LF').length > n, i + 1);
        await page.waitForTimeout(50);
        check(await drawn(page), step.want, `${lesson.name} after "${step.line}"`);
        await checkText(page, step.want, lesson.name);
      }
    } else {
      await run(page);
      check(await drawn(page), lesson.want, lesson.name);
      await checkText(page, lesson.want, lesson.name);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// The shipped build is optimised: a local the compiler keeps out of memory is
// listed with the reason, and nothing is drawn for it.
test("main's locals kept out of memory are said to be so", async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#reclist'));
  await run(page);
  await drawn(page);
  const elsewhere = await page.evaluate(() => Array.from(document.querySelectorAll('.memory-elsewhere li'), (li) => li.dataset.object));
  assert.deepEqual(elsewhere.sort(), ['a', 'head', 'p']);
  assert.match(await page.textContent('.memory-elsewhere'), /not in memory/);
  await page.close();
});

test('a module without its layout still runs, and the drawing says it has none', async () => {
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(site, '#reclist'));
  await page.waitForFunction(() => window.lessonLayouts && window.lessonLayouts.reclist);
  await page.evaluate(() => delete window.lessonLayouts.reclist);
  const got = await run(page);
  assert.match(got.status, /expected one, byte for byte/);
  await page.waitForFunction(() => !window.lessonMemory.pending && document.querySelector('.memory p'));
  assert.match(await page.textContent('.memory'), /carries no layout information/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a 1 MiB paste with NUL and high bytes: the drawing shows what memory holds', async () => {
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(site, '#staffreg'));
  await choose(page, { kind: 'bytes' });
  await page.evaluate(() => {
    document.querySelector('#runner .bytes-text').value = `1 ${'\\xff\\x00'.repeat(8)}${'x'.repeat(1 << 20)} m t ${'\\xe9'.repeat(30)}\\n`;
  });
  await run(page);
  const fields = await drawn(page);
  assert.ok(fields['person person[0].name'].hex.split(' ').length === 10, 'the name is its ten bytes, never more');
  assert.deepEqual(problems, []);
  await page.close();
});

// Each lesson's edit to try, run on the lesson's sample in both line-end
// modes, gives the guide's report for it.
test('the drawing stands after the run\'s reports, also when Try this ran first', async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#reclist'));
  await page.click('#runner .try');
  await page.waitForFunction(() => window.lessonTry.state.last);
  await run(page);
  await drawn(page);
  assert.ok(await page.evaluate(() => document.querySelector('#runner .got').closest('.reports').nextElementSibling.classList.contains('memory')));
  await page.close();
});

test("each lesson's Try this run gives the guide's report, in both line-end modes", async () => {
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(site, '#tally'));
  const names = await page.evaluate(() => window.lessonData.map((p) => p.name));
  for (const name of names) {
    for (const lineEnds of ['lf', 'dos']) {
      await page.goto(fileUrl(site, `#${name}`));
      await choose(page, { lineEnds });
      await page.evaluate(() => (window.lessonTry.state.last = null));
      await page.click('#runner .try');
      await page.waitForFunction(() => window.lessonTry.state.last || /could not/.test(document.querySelector('#runner .tryit')?.textContent || ''));
      const last = await page.evaluate(() => window.lessonTry.state.last);
      assert.ok(last && last.same, `${name} ${lineEnds}: ${await page.textContent('#runner .tryit')}`);
      assert.match(await page.textContent('#runner .tryit-diff'), /^--- a\//);
    }
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// The page's tables of fields show the page's build, wasm32, read from its
// debug information: reclist's pointer is 4 bytes there, and the record 12.
test("the page's tables of fields show the page's build", async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#reclist'));
  const table = await page.evaluate(() => Array.from(document.querySelectorAll('#lesson-reclist pre'), (pre) => pre.textContent).find((t) => /whole record/.test(t)));
  assert.match(table, /the page's build \(wasm32\)/);
  assert.match(table, /student \*next\s+2\s+8\s+4\s+8\n/);
  assert.match(table, /whole record\s+10\s+12$/);
  await page.close();
});

// A pointer holding no known object's address is drawn as its value with no
// arrow; an object beyond the end of the memory given is not read at all.
test('a stray pointer draws no arrow, and nothing is read outside the memory', async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#reclist'));
  await page.waitForFunction(() => window.lessonLayouts && window.lessonLayouts.reclist);
  const got = await page.evaluate(() => {
    const layout = window.lessonLayouts.reclist;
    const b = layout.objects.find((o) => o.name === 'b');
    const memory = new Uint8Array(b.address + 64);
    new DataView(memory.buffer).setUint32(b.address + 8, 12345, true);
    const stray = window.lessonMemory.draw(memory, 'reclist', layout).text;
    const short = window.lessonMemory.draw(new Uint8Array(b.address + 4), 'reclist', layout).text;
    return { stray, short };
  });
  assert.match(got.stray, / next\tstudent \*\t8\t4\t8, 2\t39 30 00 00\t12345 \(0x3039\), the address of no object drawn here\n/);
  assert.doesNotMatch(got.stray, /12345.*->/);
  assert.match(got.short, /it lies outside the module's memory/);
  await page.close();
});
