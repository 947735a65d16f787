// The steps that make a module from a lesson's source, given the compiler
// (the runClang and runLLVM of @yowasp/clang) and a file tree holding the
// layer's headers, its library and the precompiled header: the same steps
// in node (build.mjs) and in the page's worker.
import { compileCommand, libraryFile, linkCommand, lessonFile, layerDir, layerFlags, pchCommand, uncheckedFile, uncheckedText } from './commands.mjs';

// run(TOOL, ARGS, TREE): the files after the command, and what it said on
// standard error; { files: null } where it failed.
export async function run(tool, args, tree, options = {}) {
  let said = '';
  const decoder = new TextDecoder();
  const stderr = (bytes) => {
    if (bytes) said += decoder.decode(bytes, { stream: true });
  };
  try {
    const files = await tool(args, tree, { stdout: stderr, stderr, fetchProgress: () => {}, ...options });
    return { files, said };
  } catch (error) {
    if (typeof error.code !== 'number') throw error;
    return { files: null, said: said || error.message };
  }
}

const failed = (step, said) => Object.assign(new Error(`${step} failed:\n${said}`), { said });

// The layer's libraries, { lf, dos }, each an archive's bytes, from the
// layer's sources in TREE (under con/): SOURCES.shared compiled once, and
// each library those objects and its own line ends' file (SOURCES.lf or
// SOURCES.dos).
export async function buildLibraries({ runClang, runLLVM }, tree, sources) {
  const compiled = async (source) => {
    const object = source.replace(/\.cpp$/, '.o');
    const { files, said } = await run(runClang, ['clang++', ...layerFlags, '-c', `${layerDir}/${source}`, '-o', object], tree);
    if (!files) throw failed(`compiling ${source}`, said);
    return [object, files[object]];
  };
  const shared = [];
  for (const source of sources.shared) shared.push(await compiled(source));
  const archive = async (dos) => {
    const objects = Object.fromEntries([...shared, await compiled(dos ? sources.dos : sources.lf)]);
    const { files, said } = await run(runLLVM, ['ar', 'rcsD', libraryFile(dos), ...Object.keys(objects)], objects);
    if (!files) throw failed('the archive', said);
    return files[libraryFile(dos)];
  };
  return { lf: await archive(false), dos: await archive(true) };
}

// The precompiled header of <con/console.hpp>, from the headers in TREE.
export async function buildPch({ runClang }, tree) {
  const { files, said } = await run(runClang, pchCommand(), { ...tree, [uncheckedFile]: uncheckedText });
  if (!files) throw failed('the precompiled header', said);
  return files[pchCommand().at(-1)];
}

// compileLesson(TOOLS, TREE, NAME, SOURCE): the lesson compiled, { object,
// said } (object null where it does not compile; said the compiler's words).
export async function compileLesson({ runClang }, tree, name, source) {
  const { files, said } = await run(runClang, compileCommand(name), { ...tree, [uncheckedFile]: uncheckedText, [lessonFile(name)]: source });
  return { object: files ? files[`${name}.o`] : null, said };
}

// linkLesson(TOOLS, TREE, NAME, OBJECT, DOS, DEBUG): the module's bytes, or
// null with what the linker said.
export async function linkLesson({ runClang }, tree, name, object, dos, debug = false) {
  const command = linkCommand(name, dos, debug);
  const { files, said } = await run(runClang, command, { [libraryFile(dos)]: tree[libraryFile(dos)], [`${name}.o`]: object });
  return { module: files ? files[command.at(-1)] : null, said };
}
