// The page's workbench in the site: editor.js, the editor and its glue
// (web/editor.mjs) bundled by esbuild, with each lesson's source and where
// the compiler, its worker and its kit are from the site's folder. Loaded
// by web/workbench.js only when a learner asks to edit.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { buildSync } from 'esbuild';

import { compilerScript } from './kit.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const editorFile = 'editor.js';

// editorScript(LIST, FROM): the bytes of editor.js; FROM(FILE) is the
// address of a file of the project from the site's folder.
export function editorScript(list, from) {
  const bundle = buildSync({
    entryPoints: [path.join(root, 'web/editor.mjs')],
    bundle: true,
    format: 'iife',
    minify: true,
    write: false,
    target: 'es2020',
    legalComments: 'eof',
  }).outputFiles[0].text;
  const sources = Object.fromEntries(list.map((program) => [program.name, fs.readFileSync(program.source, 'utf8')]));
  const where = { worker: from('web/compiler/worker.mjs'), compiler: from(compilerScript), kit: from('build/page-compiler') };
  const data = `window.lessonSources = ${JSON.stringify(sources)};\nwindow.lessonCompiler = ${JSON.stringify(where)};\n`;
  return Buffer.from(`// The lesson page's editor, made by web/build.mjs from web/editor.mjs and CodeMirror.\n${data.replace(/</g, '\\u003c')}${bundle}`);
}
