// The plain sentence beside the page compiler's message for each format the
// layer refuses: every case of the layer's own tables of bad formats,
// compiled by the page's compiler in node, must name its directive (its
// place and its text) or the type it was given, as the case's line says.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { root } from './browser.mjs';
import { compileLesson } from '../../web/compiler/compile.mjs';
import { kit, pageTools } from '../../web/compiler/kit.mjs';
import { diagnostics } from '../../web/compiler/messages.mjs';

const ordinal = (n) => `${n}${['th', 'st', 'nd', 'rd'][n] ?? 'th'}`;

// { file, number, expected }: each refused case of FILE, with the name (and
// its template arguments) the layer's own test expects in its message.
function cases(file) {
  const text = fs.readFileSync(path.join(root, 'tests/console', file), 'utf8');
  return [...text.matchAll(/^#elif CASE == (\d+)\s*\/\/ (\w+(?:<.*?>(?=:|\s*$))?)/gm)].map(([, number, expected]) => ({ file, text, number, expected }));
}

// What the sentence must hold for a case whose message is EXPECTED.
function wanted(expected) {
  const [, name, args] = /^(\w+)(?:<(.*)>)?$/.exec(expected);
  const want = [];
  const letterPlace = args && /^'(.)'\[\^0-9\]\*(\d)$/.exec(args);
  if (letterPlace) {
    const letter = letterPlace[1] === '%' ? '' : letterPlace[1]; // a lone % is its own directive
    want.push(new RegExp(`its ${ordinal(Number(letterPlace[2]))} directive, %[^ ,:]*${letter}[^ ,:]*:`));
  }
  const scanPlace = args && /^its_(\d)\w\w_directive/.exec(args);
  if (scanPlace) want.push(new RegExp(`its ${ordinal(Number(scanPlace[1]))} directive, %`));
  if (args?.startsWith('a_directive_after_its_6th')) want.push(/its \d+th directive, %/);
  const letter = /^(?:printf|scanf)_([a-zA-Z]{1,2}|set)_(?:takes|stores|into|with)/.exec(name);
  if (letter && !letterPlace) want.push(new RegExp(`directive, %[^ ,]*${letter[1] === 'set' ? '\\[' : letter[1]}[^ ,]*,`));
  const type = args && !/^'|^its_|^a_directive/.test(args) ? args.split('.*')[0] : '';
  if (type) want.push(new RegExp(`given an? ${type}`));
  if (/the_platform_long_is_32_bits/.test(expected)) want.push(/a long on this 16-bit platform is 32 bits.*std::int32_t/);
  return want;
}

const tree = await kit();
const tools = await pageTools();
async function sentence(source) {
  const { said } = await compileLesson(tools, tree, 'edit', source);
  return diagnostics(said, 'edit.cpp').find((d) => d.severity === 'error');
}

test("each format the layer refuses gets a sentence naming its directive or the type given", async () => {
  for (const { file, text, number, expected } of [...cases('bad_formats.cpp'), ...cases('bad_scan_formats.cpp')]) {
    if (expected === 'buffer_below_least_capacity') continue; // a static assertion's own words, no format's
    const error = await sentence(`#define CASE ${number}\n${text}`);
    const where = `${file} case ${number} (${expected})`;
    assert.ok(error?.plain, `${where}: a plain sentence, beside "${error?.text}"`);
    for (const want of wanted(expected)) assert.match(error.plain, want, where);
  }
});

// Edits a learner makes, beyond the layer's tables.
const edits = [
  ['  con::printf("%5s:%q", word, n);', /^printf's format, at its 2nd directive, %q: has no such conversion\.$/],
  ['  con::printf("%lX\\n", 1.5);', /^printf's 1st directive, %lX, takes an unsigned long, and is given a double\.$/],
  ['  con::printf("%E %G", 1.5, n);', /^printf's 2nd directive, %G, takes a float or double, and is given a short\.$/],
  ['  long price;\n  con::scanf("%d %ld", &n, &price);', /^scanf's 2nd directive, %ld, takes a pointer to std::int32_t, and is given a long \*: a long on this 16-bit platform is 32 bits/],
];
test("a learner's edits: the directive's letter, capitals too, and its place", async () => {
  for (const [line, want] of edits) {
    const error = await sentence(`#include <cstdint>\n#include <con/console.hpp>\nint main() {\n  std::int16_t n = 0;\n  char word[4] = "ab";\n${line}\n}\n`);
    assert.match(error?.plain ?? `none, beside ${error?.text}`, want, line);
  }
});
