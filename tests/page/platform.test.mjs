// The 16-bit platform's sizes and offsets that the drawing sets beside this
// build's, by the platform's layout rule read from a module's own types:
// the guide's tables of every lesson are exactly the rule's numbers, and a
// learner's edit, compiled by the page's compiler (here in node), gets the
// numbers of its own types: a field added, an int made long, a pointer
// added, a bare int, a typedef of a fixed-width type, a plain enumeration.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { root } from './browser.mjs';
import { compileLesson, linkLesson } from '../../web/compiler/compile.mjs';
import { lessonFile } from '../../web/compiler/commands.mjs';
import { editedLayout } from '../../web/compiler/layout.mjs';
import { kit, lessonModules, pageTools } from '../../web/compiler/kit.mjs';
import { layoutOf } from '../../web/layout_build.mjs';
import { platformMismatches, platformSizes } from '../../web/layout.mjs';
import { lessonInFolder } from '../../web/lessons.mjs';

const guide = fs.readFileSync(path.join(root, 'docs/lessons.md'), 'utf8');
const source = (name) => fs.readFileSync(path.join(root, name, `${name}.cpp`), 'utf8');

test("the guide's tables of the 16-bit platform are the platform's rule, number for number", async () => {
  const tables = guide.match(/^<!-- sizes of .+ in [a-z]+ -->$/gm);
  let checked = 0;
  for (const [name, modules] of await lessonModules()) {
    const { objects } = await layoutOf(name, modules, guide);
    const found = platformSizes(guide, name);
    assert.deepEqual(platformMismatches(objects, found), [], name);
    checked += Object.keys(found).length;
  }
  assert.equal(checked, tables.length, 'every table of the guide is checked');
  // A table that says otherwise is found, number by number.
  const { objects } = await layoutOf('reclist', (await lessonModules()).get('reclist'), guide);
  const wrong = platformSizes(guide.replace(/(student \*next\s+)2(\s+)8/, '$14$28'), 'reclist');
  assert.deepEqual(platformMismatches(objects, wrong), ["a.next's size: the guide's table says 4, the platform's rule 2"]);
});

// A teacher's lesson (samples/lesson) gets the same rule: its own guide's
// table is checked against it, and a guide with no table still has the
// platform's numbers drawn (price at 19 there, at 20 here).
test("a teacher's lesson gets the platform's sizes, with its guide's table or without one", async () => {
  const program = lessonInFolder(root, path.join(root, 'tests/lessons/bookshelf'));
  const modules = (await lessonModules([program])).get(program.name);
  const own = fs.readFileSync(program.guide, 'utf8');
  const withoutTable = own.replace(/<!-- sizes of [^\n]*\n```\n[^`]*```\n/, '');
  assert.deepEqual(platformSizes(withoutTable, program.name), {}, 'the second guide has no table');
  for (const text of [own, withoutTable]) {
    const { objects } = await layoutOf(program.name, modules, text);
    assert.deepEqual(platformMismatches(objects, platformSizes(own, program.name)), []);
    const b = objects.find((o) => o.name === 'b');
    const price = b.type.fields.find((f) => f.name === 'price');
    assert.deepEqual([b.type.platformSize, price.platform, price.offset], [23, { offset: 19, size: 4 }, 20]);
  }
});

// The edit, and each field's { offset, size } on the platform and here,
// with the record's whole size: [platform, here] (null: none shown).
const edits = [
  {
    name: 'a field added',
    lesson: 'cardprint',
    edit: (text) => text.replace('  char name[20];\n', '  char name[20];\n  char grade;\n'),
    object: 'stu',
    fields: { num: [[0, 2], [0, 2]], name: [[2, 20], [2, 20]], grade: [[22, 1], [22, 1]], score: [[23, 12], [24, 12]] },
    whole: [35, 36],
  },
  {
    name: 'an int made long',
    lesson: 'cardprint',
    edit: (text) => text.replace('std::int16_t num;', 'long num;').replace('"%d\\n%s', '"%ld\\n%s'),
    object: 'stu',
    fields: { num: [[0, 4], [0, 4]], name: [[4, 20], [4, 20]], score: [[24, 12], [24, 12]] },
    whole: [36, 36],
  },
  {
    name: 'a pointer added',
    lesson: 'recptr',
    edit: (text) => text.replace('    float score;\n', '    float score;\n    student* next;\n'),
    object: 'stu_1',
    fields: { sex: [[24, 1], [24, 1]], score: [[25, 4], [28, 4]], next: [[29, 2], [32, 4]] },
    whole: [31, 36],
  },
  {
    name: "a bare int, the platform's 2 bytes",
    lesson: 'reclist',
    edit: (text) => text.replace('struct student {\n', 'struct student {\n  int code;\n'),
    object: 'a',
    fields: { code: [[0, 2], [0, 4]], num: [[2, 4], [4, 4]], score: [[6, 4], [8, 4]], next: [[10, 2], [12, 4]] },
    whole: [12, 16],
  },
  {
    name: 'a typedef of std::int32_t, and a bare int through a typedef',
    lesson: 'reclist',
    edit: (text) => text.replace('struct student {\n  std::int32_t num;', 'typedef std::int32_t number;\ntypedef int small;\nstruct student {\n  number num;\n  small code;'),
    object: 'a',
    fields: { num: [[0, 4], [0, 4]], code: [[4, 2], [4, 4]], score: [[6, 4], [8, 4]] },
    whole: [12, 16],
  },
  // No number rather than a wrong one: a type of no size there, a class whose base's place there is not known.
  {
    name: 'a long double, of no size there',
    lesson: 'cardprint',
    edit: (text) => text.replace('  char name[20];\n', '  char name[20];\n  long double mean;\n'),
    object: 'stu',
    fields: { num: [[0, 2], [0, 2]], name: [[2, 20], [2, 20]] },
    whole: [null, 64],
  },
  {
    name: 'a class derived from another',
    lesson: 'reclist',
    edit: (text) => text.replace('int main() {\n', 'struct tagged : student {\n  char tag;\n};\n\nint main() {\n  tagged t{};\n'),
    object: 't',
    whole: [null, 16],
  },
  {
    name: 'a plain enumeration',
    lesson: 'colordraw',
    edit: (text) => text.replace('enum color : std::int16_t {', 'enum color {'),
    object: 'pri',
    whole: [2, 4],
  },
];

test("an edit's own types get the platform's sizes and offsets", async () => {
  const tools = await pageTools();
  const tree = await kit();
  for (const { name, lesson, edit, object, fields = {}, whole } of edits) {
    const text = edit(source(lesson));
    assert.notEqual(text, source(lesson), `${name}: the edit changes ${lesson}`);
    const { object: compiled, said } = await compileLesson(tools, tree, lesson, text);
    assert.ok(compiled, `${name}: ${said}`);
    const [module, debug] = await Promise.all([false, true].map(async (withDebug) => (await linkLesson(tools, tree, lesson, compiled, false, withDebug)).module));
    const layout = editedLayout(debug, module, lessonFile(lesson), lesson);
    const drawn = layout.objects.find((o) => o.name === object);
    assert.ok(drawn, `${name}: ${object} is drawn`);
    assert.deepEqual([drawn.type.platformSize, drawn.type.size], whole, `${name}: ${object}'s whole size, on the platform and here`);
    const got = Object.fromEntries(
      Object.keys(fields).map((field) => {
        const found = drawn.type.fields.find((f) => f.name === field);
        return [field, found && [[found.platform.offset, found.platform.size], [found.offset, found.type.size]]];
      }),
    );
    assert.deepEqual(got, fields, name);
  }
});
