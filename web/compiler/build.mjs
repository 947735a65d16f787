// The page's toolchain run in node when the page is built: the layer's
// library for wasm32 (LF and DOS), the precompiled header of
// <con/console.hpp>, and each lesson's modules, all by @yowasp/clang.
//
//   const tools = await loadTools();
//   const layer = await buildLayer(root, tools);         // { tree, files }
//   const { lf, dos } = await buildLesson(tools, layer.tree, name, source);
//
// layer.files holds what the page's worker loads: the headers' tree as
// JSON is made by layerFiles().
import fs from 'node:fs';
import path from 'node:path';

import { headerDir, layerDir, libraryFile, pchFile } from './commands.mjs';
import { buildLibrary, buildPch, compileLesson, linkLesson } from './compile.mjs';

export async function loadTools() {
  const { runClang, runLLVM } = await import('@yowasp/clang');
  // Its files fetched once here, quietly: the compiler's driver asks for them without the caller's options.
  await runLLVM(['wasm-ld', '--version'], {}, { fetchProgress: () => {}, stdout: () => {} });
  return { runClang, runLLVM };
}

// The layer's public headers, as a tree below con/include.
export function headerTree(root) {
  const dir = path.join(root, 'console/include/con');
  const con = {};
  for (const file of fs.readdirSync(dir).sort()) con[file] = fs.readFileSync(path.join(dir, file), 'utf8');
  return { con };
}

const nest = (where, leaf) => where.split('/').reduceRight((inner, part) => ({ [part]: inner }), leaf);

// Everything a lesson's compile and link need, as the compiler's file tree
// (flat names at the top; the headers nested below con/include).
export async function buildLayer(root, tools) {
  const dir = path.join(root, 'console');
  const own = {};
  for (const file of fs.readdirSync(dir).sort()) if (/\.[ch]pp$/.test(file)) own[file] = fs.readFileSync(path.join(dir, file));
  const headers = headerTree(root);
  const sourceTree = { [layerDir]: { ...own, include: headers } };
  const sources = fs
    .readFileSync(path.join(dir, 'CMakeLists.txt'), 'utf8')
    .match(/add_library\(\$\{target\} STATIC([^)]*)\)/)[1]
    .split(/\s+/)
    .filter((word) => word.endsWith('.cpp'))
    .concat(['system_posix.cpp']);
  const headerOnly = nest(headerDir, headers);
  const [lf, dos, pch] = await Promise.all([
    buildLibrary(tools, sourceTree, sources, false),
    buildLibrary(tools, sourceTree, sources, true),
    buildPch(tools, headerOnly),
  ]);
  return { tree: { ...headerOnly, [pchFile]: pch, [libraryFile(false)]: lf, [libraryFile(true)]: dos } };
}

// Both modules of one lesson; throws with the compiler's words where it does not build.
export async function buildLesson(tools, tree, name, source) {
  const { object, said } = await compileLesson(tools, tree, name, source);
  if (!object) throw new Error(`${name} does not compile:\n${said}`);
  const modules = {};
  for (const [mode, dos] of [['lf', false], ['dos', true]]) {
    const { module, said: linker } = await linkLesson(tools, tree, name, object, dos);
    if (!module) throw new Error(`${name} does not link:\n${linker}`);
    modules[mode] = Buffer.from(module);
  }
  return { ...modules, said };
}
