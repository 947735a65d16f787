// The page's toolchain run in node when the page is built: the layer's
// library for wasm32 (LF and DOS), the precompiled header of
// <con/console.hpp>, and each lesson's modules, all by @yowasp/clang.
//
//   const tools = await loadTools();
//   const layer = await buildLayer(root, tools);         // { tree, files }
//   const { lf, dos, debug } = await buildLesson(tools, layer.tree, name, source);
//
// layer.files holds what the page's worker loads: the headers' tree as
// JSON is made by layerFiles().
import fs from 'node:fs';
import path from 'node:path';

import { headerDir, layerDir, libraryFile, pchFile } from './commands.mjs';
import { buildLibraries, buildPch, compileLesson, linkLesson } from './compile.mjs';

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

// The layer's sources as console/CMakeLists.txt lists them, the one list:
// { shared, lf, dos }, the sources both libraries share (with the POSIX
// system calls, as WASI's are) and each library's line ends' file.
export function layerSources(root) {
  const cmake = fs.readFileSync(path.join(root, 'console/CMakeLists.txt'), 'utf8');
  const found = (pattern) => {
    const match = pattern.exec(cmake);
    if (!match) throw new Error(`console/CMakeLists.txt no longer holds ${pattern}`);
    return match[1];
  };
  const shared = found(/add_library\(console_objects OBJECT([^)]*)\)/)
    .split(/\s+/)
    .map((word) => (word === '${system_calls}' ? 'system_posix.cpp' : word))
    .filter((word) => word.endsWith('.cpp'));
  return { shared, lf: found(/con_layer\(console (\S+\.cpp)\)/), dos: found(/con_layer\(console_dos (\S+\.cpp)\)/) };
}

const nest = (where, leaf) => where.split('/').reduceRight((inner, part) => ({ [part]: inner }), leaf);

// Everything a lesson's compile and link need, as the compiler's file tree
// (flat names at the top; the headers nested below con/include).
// The library holds the page's own checks beside the layer: what a lesson's
// null-pointer and bounds checks call (stop_checks.cpp).
export const checksSource = 'web/compiler/stop_checks.cpp';
export async function buildLayer(root, tools) {
  const dir = path.join(root, 'console');
  const own = {};
  for (const file of fs.readdirSync(dir).sort()) if (/\.[ch]pp$/.test(file)) own[file] = fs.readFileSync(path.join(dir, file));
  own[path.basename(checksSource)] = fs.readFileSync(path.join(root, checksSource));
  const headers = headerTree(root);
  const sourceTree = { [layerDir]: { ...own, include: headers } };
  const headerOnly = nest(headerDir, headers);
  const sources = layerSources(root);
  sources.shared.push(path.basename(checksSource));
  const [{ lf, dos }, pch] = await Promise.all([buildLibraries(tools, sourceTree, sources), buildPch(tools, headerOnly)]);
  return { tree: { ...headerOnly, [pchFile]: pch, [libraryFile(false)]: lf, [libraryFile(true)]: dos } };
}

// Both modules of one lesson, and the LF one with its debug information
// ({ lf, dos, debug }); throws with the compiler's words where it does not build.
export async function buildLesson(tools, tree, name, source) {
  const { object, said } = await compileLesson(tools, tree, name, source);
  if (!object) throw new Error(`${name} does not compile:\n${said}`);
  const modules = {};
  for (const [mode, dos, debug] of [['lf', false, false], ['dos', true, false], ['debug', false, true]]) {
    const { module, said: linker } = await linkLesson(tools, tree, name, object, dos, debug);
    if (!module) throw new Error(`${name} does not link:\n${linker}`);
    modules[mode] = Buffer.from(module);
  }
  return { ...modules, said };
}
