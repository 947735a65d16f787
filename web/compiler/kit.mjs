#!/usr/bin/env node
// What the page's compiler needs besides itself, made in node by the same
// compiler: the layer's library for wasm32 in both line-end modes, the
// precompiled header of <con/console.hpp>, and the layer's headers, in
// build/page-compiler/ (made again only when a source of the layer, a
// command or the compiler's version changed). And, for the page's
// build, every lesson's modules by the same commands.
//
//   node web/compiler/kit.mjs            makes the kit
//   node web/compiler/kit.mjs --lessons  and the lessons' modules, into
//                                        build/page-wasm
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { headerDir, libraryFile, pchFile } from './commands.mjs';
import * as commands from './commands.mjs';
import { buildLayer, buildLesson, checksSource, headerTree, loadTools } from './build.mjs';
import { lessonList } from '../lessons.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const kitDir = path.join(root, 'build/page-compiler');
export const headersFile = 'headers.json';
export const compilerScript = 'web/node_modules/@yowasp/clang/gen/bundle.js';

// The compiler's version, as its package names it.
export function compilerVersion() {
  return JSON.parse(fs.readFileSync(path.join(root, 'web/node_modules/@yowasp/clang/package.json'), 'utf8')).version;
}

// A digest of everything the kit is made from.
function kitStamp() {
  const hash = crypto.createHash('sha256');
  hash.update(compilerVersion());
  hash.update(JSON.stringify([commands.layerFlags, commands.pchCommand(), commands.uncheckedText]));
  hash.update(fs.readFileSync(path.join(root, checksSource)));
  for (const dir of ['console', 'console/include/con']) {
    for (const file of fs.readdirSync(path.join(root, dir)).sort()) {
      const full = path.join(root, dir, file);
      if (fs.statSync(full).isFile()) hash.update(`${dir}/${file}\0`).update(fs.readFileSync(full));
    }
  }
  return hash.digest('hex');
}

let tools = null;
const theTools = async () => (tools = tools || (await loadTools()));
// The compiler's tools, loaded once: { runClang, runLLVM }.
export const pageTools = theTools;

// The kit's file tree for a lesson's compile and link, made where it is out of date.
export async function kit() {
  const stamp = kitStamp();
  const stampFile = path.join(kitDir, 'stamp');
  const names = [pchFile, libraryFile(false), libraryFile(true)];
  const headers = { ...nestHeaders(headerTree(root)) };
  if (!(fs.existsSync(stampFile) && fs.readFileSync(stampFile, 'utf8') === stamp)) {
    const { tree } = await buildLayer(root, await theTools());
    fs.rmSync(kitDir, { recursive: true, force: true });
    fs.mkdirSync(kitDir, { recursive: true });
    for (const name of names) fs.writeFileSync(path.join(kitDir, name), tree[name]);
    fs.writeFileSync(path.join(kitDir, headersFile), JSON.stringify(headers));
    fs.writeFileSync(stampFile, stamp);
  }
  const tree = { ...headers };
  for (const name of names) tree[name] = new Uint8Array(fs.readFileSync(path.join(kitDir, name)));
  return tree;
}

function nestHeaders(headers) {
  return headerDir.split('/').reduceRight((inner, part) => ({ [part]: inner }), headers);
}

// built(NAME, SOURCE, DIR): a lesson's modules from SOURCE, { lf, dos,
// debug } (the LF module linked with its debug information too, for the
// drawing's layout), kept in DIR as NAME.wasm, NAME.dos.wasm and
// NAME.debug.wasm and built again only when the source, the kit or a
// command changed.
export async function built(name, source, dir) {
  const tree = await kit();
  const files = { lf: `${name}.wasm`, dos: `${name}.dos.wasm`, debug: `${name}.debug.wasm` };
  const stamp = crypto
    .createHash('sha256')
    .update(kitStamp())
    .update(JSON.stringify([commands.compileCommand(name), commands.linkCommand(name, false), commands.linkCommand(name, true), commands.linkCommand(name, false, true)]))
    .update(source)
    .digest('hex');
  const stampFile = path.join(dir, `${name}.stamp`);
  const kept = fs.existsSync(stampFile) && fs.readFileSync(stampFile, 'utf8') === stamp && Object.values(files).every((file) => fs.existsSync(path.join(dir, file)));
  if (kept) return Object.fromEntries(Object.entries(files).map(([mode, file]) => [mode, fs.readFileSync(path.join(dir, file))]));
  const modules = await buildLesson(await theTools(), tree, name, source);
  fs.mkdirSync(dir, { recursive: true });
  for (const [mode, file] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), modules[mode]);
  fs.writeFileSync(stampFile, stamp);
  return modules;
}

export const modulesDir = path.join(root, 'build/page-wasm');

// lessonModules(LIST): each lesson's modules (built() of its own source), by its name.
export async function lessonModules(list = lessonList(root)) {
  const found = new Map();
  for (const program of list) found.set(program.name, await built(program.name, fs.readFileSync(program.source, 'utf8'), modulesDir));
  return found;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  try {
    await kit();
    console.log(`the page's compiler kit is in ${path.relative(process.cwd(), kitDir)}`);
    if (process.argv.includes('--lessons')) {
      await lessonModules();
      console.log(`the lessons' modules are in ${path.relative(process.cwd(), modulesDir)}`);
    }
  } catch (error) {
    console.error(`web/compiler/kit.mjs: ${error.message}`);
    process.exit(1);
  }
}
