// The drawing of each lesson's data, read from the program's own memory:
// for inputs of the tests' own, the bytes drawn are those of the values
// typed, the pointers point where the program linked them, the union's
// reading is the one its job letter means, and a module without its layout
// still runs and says so.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { choose, compileAndRun, fileUrl, open, root, run, serve, site, useBrowser } from './browser.mjs';
import { engines, useEngine } from './engines.mjs';

const shared = useBrowser();

// Every drawn field of the lesson: { 'OBJECT FIELD': { offset, hex, value, meant, target, where } },
// and the lists drawn from a pointer: { POINTER: 'head → a → b → c → null' }.
const drawn = async (page) => {
  await page.waitForFunction(() => !window.lessonMemory.pending && document.querySelector('.memory h3'));
  return page.evaluate(() => {
    const fields = {};
    for (const section of document.querySelectorAll('.memory .memory-object')) {
      for (const field of section.querySelectorAll('[data-field]')) {
        const arrow = field.querySelector('.value .arrow');
        fields[`${section.dataset.object} ${field.dataset.field}`] = {
          offset: Number(field.dataset.offset),
          hex: field.dataset.hex,
          value: field.querySelector('.value').textContent,
          meant: field.classList.contains('meant-row'),
          where: field.querySelector(':scope > .where').textContent,
          // The box an arrow points at, as the page finds it by the arrow's link.
          target: arrow && document.querySelector(arrow.getAttribute('href')).dataset.object,
        };
      }
    }
    for (const chain of document.querySelectorAll('.memory .chain')) fields[`list ${chain.dataset.chain}`] = { value: chain.textContent };
    return {
      fields,
      about: document.querySelector('.memory-about').textContent,
    };
  });
};

const hexOf = (text) => Array.from(Buffer.from(text, 'latin1'), (b) => b.toString(16).toUpperCase().padStart(2, '0')).join(' ');
const le16 = (n) => hexOf(String.fromCharCode(n & 0xff, (n >> 8) & 0xff));

async function typeLine(page, text) {
  await page.fill('#runner .line', text);
  await page.focus('#runner .line');
  await page.keyboard.press('Enter');
}

// What each lesson's drawing must show, after its run (after main's last
// line) or at each read, on its own input.
const lessons = [
  {
    name: 'staffreg',
    // Typed line by line: the first row is drawn at the pause before the second.
    steps: [
      {
        line: '4660 Abc m s 777',
        about: /^staffreg's data while it waits for input at line 23, as they stand at that read/,
        want: {
          'person person[0].num': { offset: 0, hex: le16(4660) },
          'person person[0].cat.class_': { offset: 14, hex: le16(777), meant: true },
          'person person[0].cat.po': { offset: 14, meant: false },
        },
      },
      {
        line: '-2 Zed f t lecturer',
        about: /^staffreg's data after main's last line \(line \d+\)/,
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
      'list head': { value: 'head → a → b → c → null' },
      'a a.num': { value: '99101' },
      'a a.score': { value: '89.5' },
      'a a.next': { value: /^→ b/, target: 'b', where: /^offset 8, 4 bytes; 16-bit: offset 8, 2 bytes$/ },
      'b b.num': { value: '99103' },
      'b b.next': { offset: 8, value: /^→ c/, target: 'c' },
      'c c.num': { value: '99107' },
      'c c.score': { value: '85' },
      'c c.next': { hex: '00 00 00 00', value: 'null' },
      // A pointer is 2 bytes on the platform: the rule's 16-bit size of a local, which no table of the guide gives.
      'head head': { target: 'a', where: /^offset 0, 4 bytes; 16-bit: offset 0, 2 bytes$/ },
    },
  },
  {
    name: 'cardprint',
    want: {
      'stu stu.num': { hex: le16(12345), value: '12345' },
      'stu stu.name': { value: /^Ko Ko, then NUL/ },
      'stu stu.score[0]': { value: '67.5' },
      // The platform's 16-bit int puts the scores 2 bytes nearer the record's start.
      'stu stu.score[1]': { offset: 28, where: /16-bit: offset 26, 4 bytes/ },
      'stu stu.score[2]': { value: '78.6' },
    },
  },
  {
    name: 'recptr',
    want: {
      'stu_1 stu_1.num': { value: '89101' },
      'stu_1 stu_1.name': { value: /^Ko Vek/ },
      // One byte is "1 byte".
      'stu_1 stu_1.sex': { value: "'M' (77)", where: /^offset \d+, 1 byte$/ },
      'p p': { value: /^→ stu_1/, target: 'stu_1' },
    },
  },
  // After the walk, p holds the place just past the table's last row.
  { name: 'roster', want: { 'p p': { value: /^→ stu \+ 3 just past its last row/, target: 'stu' }, 'stu stu[2].num': { value: '10104' } } },
  { name: 'stepsum', want: { 'x x': { hex: le16(6), value: '6' }, 'y y': { hex: le16(4), value: '4' } } },
  {
    name: 'colordraw',
    want: { 'pri pri': { value: '2 (blue)' }, 'i i': { value: '5 (no value of color)' }, 'k k': { value: '5 (no value of color)' }, 'n n': { value: '60' } },
  },
  { name: 'staticnt', want: { 'c c': { hex: '06 00', value: '6' } } },
];

// The text form (for screen readers and copying) holds the same bytes.
async function checkText(page, want, where) {
  const text = await page.textContent('.memory-text pre');
  for (const [key, expected] of Object.entries(want)) {
    if (expected.hex) assert.ok(text.includes(`\t${expected.hex}`), `${where}: ${key}'s bytes in the text form`);
    if (expected.row) assert.match(text, expected.row, `${where}: ${key}'s row in the text form`);
  }
}

function check({ fields, about }, when, want, where) {
  for (const [key, expected] of Object.entries(want)) {
    assert.ok(fields[key], `${where}: ${key} is drawn (drawn: ${Object.keys(fields).join(', ')})`);
    for (const [what, value] of Object.entries(expected)) {
      if (what === 'row') continue; // the text form's (checkText)
      if (value instanceof RegExp) assert.match(fields[key][what], value, `${where}: ${key} ${what}`);
      else if (what === 'hex') assert.ok(fields[key].hex.startsWith(value), `${where}: ${key} hex ${fields[key].hex}, wanted ${value}`);
      else assert.equal(fields[key][what], value, `${where}: ${key} ${what}`);
    }
  }
  assert.match(about, when || /after main's last line \(line \d+\)/, `${where}: when the data were taken`);
}

// Types each of STEPS' lines into the interactive run and checks its drawing.
async function typeSteps(page, name, steps) {
  for (const [i, step] of steps.entries()) {
    await page.waitForFunction(() => /waits for the next line/.test(document.querySelector('#runner .status').textContent));
    await typeLine(page, step.line);
    await page.waitForFunction((n) => document.querySelector('#runner .transcript').textContent.split('LF').length > n, i + 1);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
    check(await drawn(page), step.about, step.want, `${name} after "${step.line}"`);
    await checkText(page, step.want, name);
  }
}

for (const lesson of lessons) {
  test(`${lesson.name}'s data are drawn from its memory`, async () => {
    const page = await shared.browser.newPage();
    const problems = await open(page, fileUrl(site, `#${lesson.name}`));
    if (lesson.steps) {
      await choose(page, { kind: 'interactive' });
      await typeSteps(page, lesson.name, lesson.steps);
    } else {
      await run(page);
      check(await drawn(page), null, lesson.want, lesson.name);
      await checkText(page, lesson.want, lesson.name);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
}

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
  const { fields } = await drawn(page);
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
// arrow; each field's place is checked against its record and the memory
// before a byte is read, and one that fails draws nothing and says why.
test('a stray pointer draws no arrow, and no field is read outside its record or the memory', async () => {
  const page = await shared.browser.newPage();
  await open(page, fileUrl(site, '#reclist'));
  await page.waitForFunction(() => window.lessonLayouts && window.lessonLayouts.reclist);
  const got = await page.evaluate(() => {
    const layout = window.lessonLayouts.reclist;
    const b = layout.objects.find((o) => o.name === 'b');
    const memory = new Uint8Array(b.address + 64);
    new DataView(memory.buffer).setUint32(b.address + 8, 12345, true);
    const draw = (changed, size = memory.length) => {
      const copy = structuredClone(layout);
      const object = copy.objects.find((o) => o.name === 'b');
      changed(object, object.type.fields.find((f) => f.name === 'next'));
      const place = document.createElement('div');
      window.lessonMemory.put(place, window.lessonMemory.draw(memory.subarray(0, size), 'reclist', copy));
      const section = place.querySelector('[data-object="b"]');
      return { text: place.querySelector('pre').textContent, b: section.textContent, fields: Array.from(section.querySelectorAll('[data-field]'), (f) => f.dataset.field) };
    };
    return {
      stray: draw(() => {}),
      pastRecord: draw((object, next) => (next.offset = 10)),
      noSize: draw((object, next) => (next.type = { ...next.type, size: NaN })),
      negative: draw((object) => (object.frameOffset = -object.address - 4)),
      noAddress: draw((object) => (object.frameOffset = NaN)),
      pastMemory: draw(() => {}, b.address + 4),
    };
  });
  assert.match(got.stray.text, / b\.next\tstudent \*\t8\t4\t8, 2\t39 30 00 00\t12345 \(0x3039\), the address of no object drawn here\n/);
  assert.doesNotMatch(got.stray.text, /12345.*->/);
  // next moved to 10 of a 12-byte record would read 2 bytes of its neighbour.
  assert.match(got.pastRecord.b, /next its bytes 10 to 13 would lie past the end of its 12-byte record: nothing is read/);
  assert.doesNotMatch(got.pastRecord.text, /b\.next\t[^\n]*\t[0-9A-F]{2} /);
  assert.match(got.noSize.b, /next its place is no count of bytes \(offset 8, size NaN\): nothing is read/);
  assert.deepEqual(got.noSize.fields, ['b.num', 'b.score', 'b.next']);
  for (const drawn of [got.negative, got.noAddress, got.pastMemory]) {
    assert.match(drawn.b, /nothing is read/);
    assert.deepEqual(drawn.fields, []);
  }
  assert.match(got.pastMemory.b, /outside the module's memory/);
  await page.close();
});

// The text form is set as text: a value with markup's characters in it is
// shown as those characters, in the drawing and in the text form alike.
test("the text form holds text only: a name's < & and ' are shown as typed", async () => {
  const page = await shared.browser.newPage();
  const problems = await open(page, fileUrl(site, '#staffreg'));
  await choose(page, { kind: 'typed' });
  await page.fill('#runner .typed-text', "7 <b>&'i m s 1\n");
  await run(page);
  const { fields } = await drawn(page);
  assert.match(fields['person person[0].name'].value, /^<b>&'i, then NUL/);
  const form = await page.evaluate(() => {
    const pre = document.querySelector('.memory-text pre');
    return { text: pre.textContent, children: pre.children.length };
  });
  assert.equal(form.children, 0, 'no element inside the text form');
  assert.match(form.text, /person\[0\]\.name\tchar\[10\]\t2\t10\t\t[0-9A-F ]+\t"<b>&'i", then NUL/);
  assert.deepEqual(problems, []);
  await page.close();
});

// A learner's edit compiled in the page is drawn from its own module's debug
// information, typed into line by line: at each read its line in the
// edited source and main's locals, the union's reading its job letter
// means, and the edit's own types (a table of four rows, not three), with
// the 16-bit platform's sizes and offsets of those types.
const source = (name) => fs.readFileSync(path.join(root, name, `${name}.cpp`), 'utf8');
const edits = [
  {
    name: 'staffreg',
    // A line more at the top: each read is a line further down than in the lesson.
    edit: (text) => `// my register\n${text}`,
    steps: [
      {
        line: '4660 Abc m s 777',
        about: /^staffreg's data while it waits for input at line 24, as they stand at that read/,
        want: {
          'i i': { value: '1' },
          'person person[0].num': { offset: 0, hex: le16(4660) },
          'person person[0].cat.class_': { offset: 14, hex: le16(777), meant: true },
          'person person[0].cat.po': { offset: 14, meant: false },
        },
      },
      {
        line: '-2 Zed f t lecturer',
        about: /^staffreg's data after main's last line \(line 43\)/,
        want: {
          'i i': { value: '2' },
          'person person[1].cat.po': { offset: 38, hex: `${hexOf('lecturer')} 00 00`, meant: true },
          'person person[1].cat.class_': { meant: false },
        },
      },
    ],
  },
  {
    name: 'tally',
    edit: (text) => text.replace('piao leader[3] = {{"Ko", 0}, {"Orlun", 0}, {"Dag", 0}};', 'piao leader[4] = {{"Ko", 0}, {"Orlun", 0}, {"Dag", 0}, {"Zed", 0}};').replace('j < 3', 'j < 4'),
    steps: [
      {
        line: 'Zed',
        about: /^tally's data while it waits for input at line 19, as they stand at that read/,
        want: { 'i i': { value: '2' }, 'j j': { value: '4' }, 'leader_name leader_name': { value: /^Zed, then NUL/ }, 'leader leader[3].count': { offset: 86, hex: le16(1) } },
      },
    ],
  },
  // The edit's own 16-bit sizes and offsets: a bare int is 2 bytes on the
  // platform and 4 here, and the fields after it move on both.
  {
    name: 'reclist',
    edit: (text) => text.replace('struct student {\n', 'struct student {\n  int code;\n'),
    want: {
      'a a.code': { offset: 0, where: /^offset 0, 4 bytes; 16-bit: offset 0, 2 bytes$/, row: /^ {2}a\.code\tint\t0\t4\t0, 2\t/m },
      'a a.num': { where: /^offset 4, 4 bytes; 16-bit: offset 2, 4 bytes$/, value: '99101' },
      'b b.next': { where: /^offset 12, 4 bytes; 16-bit: offset 10, 2 bytes$/, target: 'c', row: /^ {2}b\.next\tstudent \*\t12\t4\t10, 2\t/m },
    },
    heading: /^a, struct student: main's local, 16 bytes; 12 on the 16-bit platform$/,
  },
];

// In chromium each edit, in the other engines the first.
for (const engine of engines) {
  describe(`an edit compiled in the page, in ${engine}`, () => {
    const browser = engine === 'chromium' ? shared : useEngine(engine);
    let server;
    before(async () => (server = await serve(site)));
    after(async () => server && (await server.close()));
    for (const { name, edit, steps, want, heading } of engine === 'chromium' ? edits : edits.slice(0, 1)) {
      test(`an edited ${name}${steps ? ', typed into line by line,' : ''} is drawn from its own debug information`, async () => {
        const page = await browser.browser.newPage();
        const problems = await open(page, `${server.url}index.html#${name}`);
        if (steps) await choose(page, { kind: 'interactive' });
        await page.click('#runner .workbench .edit');
        await page.waitForFunction(() => document.querySelector('#runner .workbench .cm-content'));
        const got = await compileAndRun(page, edit(source(name)));
        if (steps) {
          assert.equal(got.state, 'waits', JSON.stringify(got));
          assert.match(await page.textContent('#runner .workbench .compile-status'), /runs, and waits for a line of input/);
          await typeSteps(page, name, steps);
        } else {
          check(await drawn(page), null, want, `the edited ${name}`);
          await checkText(page, want, `the edited ${name}`);
          assert.match(await page.textContent('.memory [data-object="a"] h4'), heading);
        }
        assert.match(await page.textContent('.memory-detail'), /your edit, drawn from its own module's debug information/);
        assert.deepEqual(problems, []);
        await page.close();
      });
    }
  });
}
