// The lesson's layout for the page: a build of the programs with -g, into
// build/wasm-layout (never shipped: its code is the wasm preset's, checked
// by layout()), read into programs/PROGRAM.js beside the module.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { layout } from './layout.mjs';
import { withUnionTags } from './layout_tree.mjs';

// The wasm preset's build once more, with debug information and its names
// kept; with FOLDERS, of a teacher's lessons from outside the clone too.
// Makefiles, as the preset's: another generator orders the layer's objects
// in its library otherwise, and so the functions in the module.
export function layoutBuild(root, list, folders = []) {
  const dir = path.join(root, 'build', folders.length > 0 ? 'lesson-wasm-layout' : 'wasm-layout');
  const cmake = (...args) => {
    const result = spawnSync('cmake', args, { cwd: root, stdio: ['ignore', 2, 2] });
    if (result.error || result.status !== 0) throw new Error(`cmake ${args.join(' ')} failed (the layout's build with -g)`);
  };
  if (!fs.existsSync(path.join(dir, 'CMakeCache.txt')) || folders.length > 0) cmake(
    '-S', root, '-B', dir, '-G', 'Unix Makefiles',
    '--toolchain', path.join(root, 'cmake/wasm32-wasi.cmake'),
    '-DCMAKE_BUILD_TYPE=MinSizeRel', '-DCMAKE_CXX_FLAGS=-g', '-DCMAKE_EXE_LINKER_FLAGS=-O0', '-DCON_BUILD_TESTS=OFF',
    `-DCON_LESSONS=${folders.join(';')}`,
  );
  cmake('--build', dir, '-j3', '--target', ...list.map((program) => program.name));
  return dir;
}

// Each program's layout, read once (the page's tables and its script both use it).
const read = new Map();
export function layoutOf(dir, name, shipped, guide) {
  if (!read.has(name)) read.set(name, layout(path.join(dir, `${name}.wasm`), shipped, name, guide));
  return read.get(name);
}

// The guide's tables of fields as the page shows them: the column of this
// build's sizeof and offsetof holds the page's build's (wasm32), from its
// debug information, in place of x86-64's. LAYOUT_OF(PROGRAM) gives a layout.
export function pageTables(markdown, layoutOf) {
  const lines = markdown.split('\n');
  for (let i = 0; i < lines.length; i++) {
    const marker = /^<!-- sizes of (\w+)(\[\d+\])? in ([a-z]+) -->$/.exec(lines[i]);
    if (!marker) continue;
    const object = layoutOf(marker[3]).objects.find((o) => o.name === marker[1]);
    if (!object) throw new Error(`the layout of ${marker[3]} has no ${marker[1]}, whose sizes the guide gives`);
    const record = marker[2] ? object.type.of : object.type;
    const stack = []; // [indent, field, offset in the record]
    for (let j = i + 2; j < lines.length && lines[j] !== '```'; j++) {
      lines[j] = lines[j].replace('this build (x86-64)', "the page's build (wasm32)");
      const whole = /^(whole record\s+\d+\s+)\d+$/.exec(lines[j]);
      if (whole) lines[j] = `${whole[1]}${record.size}`;
      const row = /^(\s+)(.*?)(\s+\d+\s+\d+\s+)(\d+)(\s+)(\d+)\s*$/.exec(lines[j]);
      if (!row) continue;
      const name = /(\w+)(\[\d+\])?$/.exec(row[2])[1];
      while (stack.length > 0 && stack[stack.length - 1][0] >= row[1].length) stack.pop();
      const within = stack.length > 0 ? stack[stack.length - 1] : [0, record, 0];
      const field = within[1].type ? within[1].type.fields.find((f) => f.name === name) : within[1].fields.find((f) => f.name === name);
      if (!field) throw new Error(`${marker[3]}'s ${marker[1]} has no field ${name}, which the guide's table names`);
      const offset = within[2] + field.offset;
      const size = String(field.type.size);
      lines[j] = `${row[1]}${row[2]}${row[3]}${size.padEnd(row[4].length + row[5].length)}${offset}`;
      stack.push([row[1].length, field, offset]);
    }
  }
  return lines.join('\n');
}

// The script's line that hands the page the layout of NAME.
export function layoutScript(dir, name, shipped, guide) {
  const found = structuredClone(layoutOf(dir, name, shipped, guide));
  withUnionTags(name, found.objects);
  return `(window.lessonLayouts = window.lessonLayouts || {})[${JSON.stringify(name)}] = ${JSON.stringify(found)};\n`;
}
