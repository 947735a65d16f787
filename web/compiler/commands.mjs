// The one toolchain of the page: the compile and link commands that make a
// lesson's module, the same in node when the page is built and in the
// browser's worker when a learner edits, so that both make the same bytes.
// Every path is one of the compiler's own file tree (no folder of the
// machine that ran it gets into a module).

export const target = '--target=wasm32-wasip1';

// The layer's sources, its headers and the lesson, by their place in the tree.
export const layerDir = 'con';
export const headerDir = 'con/include';
export const pchFile = 'console.hpp.pch';
export const libraryFile = (dos) => `libcon_console${dos ? '_dos' : ''}.a`;
export const lessonFile = (name) => `${name}.cpp`;

// No run-time type information, in the layer and the lessons alike: none
// is used, and the type records of the layer's stream classes would bring
// the C++ run time's dynamic_cast, and with it the C library's printf and
// malloc, into every module (22 KB of cardprint's 59 KB).
const noRtti = '-fno-rtti';

// The layer, built for size as the MinSizeRel presets build it: its
// sources compiled once, each line-end mode's library those objects and
// the one file of its line ends, as console/CMakeLists.txt makes them.
export const layerFlags = [
  target,
  '-Os',
  '-DNDEBUG',
  '-DCON_HAS_PROGRAM_INVOCATION_SHORT_NAME=1',
  `-I${headerDir}`,
  `-I${layerDir}`,
  '-Wall',
  '-Wextra',
  '-Wpedantic',
  '-std=c++20',
  noRtti,
];

// The layer's own code is left unchecked where a lesson instantiates it:
// it is tested on its own, and a check in it would name the layer's lines,
// not the lesson's (and its records make a module a third larger).
export const uncheckedFile = 'unchecked.txt';
export const uncheckedText = `src:*${headerDir}/*\n`;

// A lesson's own code, unoptimised, so that each line a learner reads is
// code of its own, with line tables; and with the checks that stop a
// program at a null pointer or an index past its array, each calling the
// library's stop_checks.cpp with its own file and line.
export const lessonFlags = [
  target,
  '-O0',
  '-g',
  `-I${headerDir}`,
  '-Wall',
  '-Wextra',
  '-Wpedantic',
  '-fsigned-char',
  '-ffunction-sections',
  '-std=c++20',
  noRtti,
  '-fsanitize=null,bounds',
  `-fsanitize-ignorelist=${uncheckedFile}`,
  '-fno-color-diagnostics',
];

// The commands, each an argument list for the compiler's runClang.
export const pchCommand = () => ['clang++', ...lessonFlags, '-x', 'c++-header', `${headerDir}/con/console.hpp`, '-o', pchFile];
export const compileCommand = (name) => ['clang++', ...lessonFlags, '-include-pch', pchFile, '-c', lessonFile(name), '-o', `${name}.o`];
// The module as it runs: no debug information or names; and the same
// linked with them, from which the page reads the layout of its data.
export const linkCommand = (name, dos, debug = false) => [
  'clang++',
  target,
  ...(debug ? [] : ['-Wl,--strip-all']),
  '-Wl,--gc-sections',
  `${name}.o`,
  libraryFile(dos),
  '-o',
  `${name}${debug ? '.debug' : ''}.wasm`,
];
