// The page's workbench in the site: editor.js, the editor and its glue
// (web/editor.mjs) bundled by esbuild, with each lesson's source and where
// the compiler's worker (compiler_worker.js, web/compiler/worker.mjs
// bundled), the compiler and its kit are from the site's folder. The page
// loads editor.js only when a learner first edits (web/page/workbench.mjs).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { buildSync } from 'esbuild';

import { compilerScript, kitDir } from './kit.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const editorFile = 'editor.js';
export const workerFile = 'compiler_worker.js';

const bundle = (entry, format) =>
  buildSync({
    entryPoints: [path.join(root, entry)],
    bundle: true,
    format,
    minify: true,
    write: false,
    target: 'es2020',
    legalComments: 'eof',
  }).outputFiles[0].text;

// The compiler's worker, one module script (a module worker, as it imports the compiler).
export const workerScript = () => Buffer.from(`// The lesson page's compiler worker, made by web/build.mjs from web/compiler/worker.mjs.\n${bundle('web/compiler/worker.mjs', 'esm')}`);

// editorScript(LIST, FROM, KEPT): the bytes of editor.js; FROM(FILE) is the
// address of a file of the project from the site's folder. Where the site
// is not KEPT (the tree's own, which uses them where they are), the
// compiler's files and its kit are copied in, file by file.
export function editorScript(list, from, kept) {
  const folder = (dir) => {
    if (kept) return from(dir);
    const files = fs.readdirSync(path.join(root, dir)).filter((file) => fs.statSync(path.join(root, dir, file)).isFile());
    return path.posix.dirname(files.map((file) => from(`${dir}/${file}`))[0]);
  };
  const compiler = path.posix.dirname(compilerScript);
  const sources = Object.fromEntries(list.map((program) => [program.name, fs.readFileSync(program.source, 'utf8')]));
  const where = { worker: workerFile, compiler: `${folder(compiler)}/${path.posix.basename(compilerScript)}`, kit: folder(path.relative(root, kitDir)) };
  const data = `window.lessonSources = ${JSON.stringify(sources)};\nwindow.lessonCompiler = ${JSON.stringify(where)};\n`;
  return Buffer.from(`// The lesson page's editor, made by web/build.mjs from web/editor.mjs and CodeMirror.\n${data.replace(/</g, '\\u003c')}${bundle('web/editor.mjs', 'iife')}`);
}
