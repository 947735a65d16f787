// The lesson's layout for the page: a build of the programs with -g, into
// build/wasm-layout (never shipped: its code is the wasm preset's, checked
// by layout()), read into programs/PROGRAM.js beside the module.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { layout } from './layout.mjs';

// The union whose reading a field of its record chooses, by lesson: the
// job letter of a staff row says which member holds its data.
const unionTags = {
  staffreg: { person: [{ union: 'cat', by: 'job', members: { s: 'class_', t: 'po' } }] },
};

// The wasm preset's build once more, with debug information and its names kept.
export function layoutBuild(root, list) {
  const dir = path.join(root, 'build', 'wasm-layout');
  const cmake = (...args) => {
    const result = spawnSync('cmake', args, { cwd: root, stdio: ['ignore', 2, 2] });
    if (result.error || result.status !== 0) throw new Error(`cmake ${args.join(' ')} failed (the layout's build with -g)`);
  };
  if (!fs.existsSync(path.join(dir, 'CMakeCache.txt'))) cmake(
    '-S', root, '-B', dir,
    '--toolchain', path.join(root, 'cmake/wasm32-wasi.cmake'),
    '-DCMAKE_BUILD_TYPE=MinSizeRel', '-DCMAKE_CXX_FLAGS=-g', '-DCMAKE_EXE_LINKER_FLAGS=-O0', '-DCON_BUILD_TESTS=OFF',
  );
  cmake('--build', dir, '-j3', '--target', ...list.map((program) => program.name));
  return dir;
}

// The script's line that hands the page the layout of NAME.
export function layoutScript(dir, name, shipped, guide) {
  const found = layout(path.join(dir, `${name}.wasm`), shipped, name, guide);
  for (const object of found.objects) {
    const tags = unionTags[name] && unionTags[name][object.name];
    if (tags) object.unionTags = tags;
  }
  return `(window.lessonLayouts = window.lessonLayouts || {})[${JSON.stringify(name)}] = ${JSON.stringify(found)};\n`;
}
