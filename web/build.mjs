#!/usr/bin/env node
// Builds the lesson page, a static site, from the project's own files: the
// list of programs, each program's source, its section of the guide and its
// picture, its sample input and expected reports, and its two WebAssembly
// builds (LF and DOS line ends).
//
//   node web/build.mjs            writes the site into site/
//   node web/build.mjs --out DIR  writes it into DIR
//   node web/build.mjs --check    says whether site/ is what a fresh build makes
//
// The programs are built first, by the presets wasm and wasm-dos, into
// build/wasm and build/wasm-dos (only what changed is built again), so that
// the site is always made from the sources as they are; --wasm DIR and
// --wasm-dos DIR take the programs from other folders instead, built. The
// layout of each lesson's data comes from a third build, with -g, into
// build/wasm-layout (--layout DIR takes it from another), see layout.mjs.
//
// Each program travels inside a script of its own, programs/PROGRAM.js, as
// hex text: a page opened from disk may load a script but may not fetch a
// file. The script holds the LF build, and the DOS build as the few bytes in
// which it differs (the two are the same size and differ in the value that
// chooses the line end); were they ever further apart, the DOS build would
// follow the LF build, whole. Hex, not packed: the browser turns it into
// bytes at once, where unpacking a stream in the page took longer than all
// the rest of a first run; and a host's gzip packs hex nearly as well as
// the program's own bytes (each byte stays two characters, so repeats stay
// repeats).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { layoutBuild, layoutOf, layoutScript, pageTables } from './layout_build.mjs';
import { escapeHtml, sections, toHtml } from './markdown.mjs';
import { tryScript } from './tryit.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const web = path.join(root, 'web');
export const regenerate = 'node web/build.mjs';

function options(argv) {
  const chosen = {
    out: path.join(root, 'site'),
    check: false,
    wasm: null,
    wasmDos: null,
    layout: null,
  };
  for (let i = 0; i < argv.length; i++) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a folder`);
      return path.resolve(argv[++i]);
    };
    if (argv[i] === '--out') chosen.out = value();
    else if (argv[i] === '--check') chosen.check = true;
    else if (argv[i] === '--wasm') chosen.wasm = value();
    else if (argv[i] === '--wasm-dos') chosen.wasmDos = value();
    else if (argv[i] === '--layout') chosen.layout = value();
    else throw new Error(`unknown argument ${argv[i]}; see the top of web/build.mjs`);
  }
  return chosen;
}

const read = (file) => fs.readFileSync(path.join(root, file));
const text = (file) => read(file).toString('utf8');

// The programs, as samples/programs.txt lists them: { name, reads }.
export function programs() {
  return text('samples/programs.txt')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [name, mark] = line.split(/\s+/);
      return { name, reads: mark === 'reads' };
    });
}

// Each expected report, with the input it is for (none for a program that reads nothing).
function fixtures(program) {
  const dir = `tests/programs/${program.name}`;
  return fs
    .readdirSync(path.join(root, dir))
    .filter((file) => file.endsWith('.out'))
    .sort()
    .map((file) => {
      const name = file.slice(0, -'.out'.length);
      const input = `${dir}/${name}.in`;
      const fixture = { name, output: read(`${dir}/${file}`).toString('base64') };
      if (program.reads) {
        if (!fs.existsSync(path.join(root, input))) throw new Error(`${input} is missing`);
        fixture.input = read(input).toString('base64');
      }
      return fixture;
    });
}

// The programs of one preset, built into build/PRESET; its folder.
function presetBuild(preset, list) {
  const dir = path.join(root, 'build', preset);
  const cmake = (...args) => {
    const result = spawnSync('cmake', args, { cwd: root, stdio: ['ignore', 2, 2] });
    if (result.error || result.status !== 0) {
      throw new Error(
        `cmake ${args.join(' ')} failed${result.error ? `: ${result.error.message}` : ''}; ` +
          'the WebAssembly build needs cmake, clang-14 and its WASI packages (see docs/developing.md)',
      );
    }
  };
  if (!fs.existsSync(path.join(dir, 'CMakeCache.txt'))) cmake('--preset', preset);
  cmake('--build', '--preset', preset, '--target', ...list.map((program) => program.name));
  return dir;
}

function wasm(dir, name, preset) {
  const file = path.join(dir, `${name}.wasm`);
  if (!fs.existsSync(file)) {
    throw new Error(
      `${path.relative(root, file)} is missing: build the programs first, with\n` +
        `  cmake --workflow --preset ${preset}`,
    );
  }
  return fs.readFileSync(file);
}

// programs/PROGRAM.js: both builds of one program.
// The bytes in which DOS differs from LF, as [offset, byte] pairs, or null
// where there are many of them or the sizes differ.
function patches(lf, dos) {
  if (lf.length !== dos.length) return null;
  const found = [];
  for (let i = 0; i < lf.length && found.length <= 64; i++) if (lf[i] !== dos[i]) found.push([i, dos[i]]);
  return found.length <= 64 ? found : null;
}

// programs/PROGRAM.js: both builds of one program. page.js unpacks it.
function programScript(name, lf, dos) {
  const patch = patches(lf, dos);
  const bytes = patch ? lf : Buffer.concat([lf, dos]);
  return (
    `// ${name}.wasm, built with LF and with DOS (CR LF) line ends, by web/build.mjs.\n` +
    `LessonPrograms.add(${JSON.stringify(name)}, ${lf.length}, ${JSON.stringify(patch || dos.length)},\n` +
    `"${bytes.toString('hex')}");\n`
  );
}

function lessonHtml(guide, program) {
  const markdown = guide.bySection.get(program.name);
  if (markdown === undefined) throw new Error(`docs/lessons.md has no section "## ${program.name}"`);
  let pictures = 0;
  const body = toHtml(markdown, {
    picture(source, alt) {
      if (source !== `pictures/${program.name}.svg`) throw new Error(`${program.name}: a picture ${source}`);
      pictures++;
      return `<figure><img src="${escapeHtml(source)}" alt="${escapeHtml(alt)}"></figure>`;
    },
    link,
  });
  if (pictures !== 1) throw new Error(`the guide's ${program.name} section shows ${pictures} pictures, not 1`);
  return body;
}

// A link of the guide, as the page gives it: a lesson's anchor opens that
// lesson; a path is taken from docs/ to the site's folder, one level down
// from the top as docs/ is, so it stays the same.
function link(target) {
  return target;
}

function indexHtml(list, guide) {
  const data = list.map((program) => ({
    name: program.name,
    reads: program.reads,
    sample: program.reads ? read(`samples/${program.name}.in`).toString('base64') : null,
    fixtures: fixtures(program),
  }));
  const nav = list
    .map((p) => `<a href="#${p.name}" data-program="${p.name}">${p.name}${p.reads ? '<small> reads</small>' : ''}</a>`)
    .join('\n');
  const lessons = list
    .map((program) => {
      const source = `${program.name}/${program.name}.cpp`;
      return `<section class="lesson" id="lesson-${program.name}" data-program="${program.name}" hidden>
<div class="guide">
<h2>${program.name}</h2>
${lessonHtml(guide, program)}
</div>
<div class="work">
<h3>The source, <code>${source}</code></h3>
<pre class="source">${escapeHtml(text(source))}</pre>
<div class="runner-place"></div>
</div>
</section>`;
    })
    .join('\n');
  const json = JSON.stringify(data).replace(/</g, '\\u003c');
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Console lessons</title>
<link rel="stylesheet" href="page.css">
<link rel="stylesheet" href="memory.css">
</head>
<body>
<header>
<h1>Console lessons</h1>
<p>Eleven small C programs about structured data and counting, each run here,
in your browser, as the very WebAssembly program the tests check byte for
byte. Nothing is installed and nothing is sent anywhere.</p>
<nav aria-label="lessons">
${nav}
</nav>
<details class="preface"><summary>About the lessons and the 16-bit platform</summary>
${toHtml(guide.preface, { picture: () => '', link })}
</details>
</header>
<main>
${lessons}
</main>
<div id="runner" class="runner">
<h3>Run it</h3>
<div class="controls">
<fieldset class="line-ends"><legend>Line ends written</legend>
<label><input type="radio" name="line-ends" value="lf" checked> LF, as on Linux</label>
<label><input type="radio" name="line-ends" value="dos"> CR LF, as on DOS</label>
</fieldset>
<div class="input-part">
<fieldset class="input-kind"><legend>Input</legend>
<label><input type="radio" name="input-kind" value="typed" checked> typed text</label>
<label><input type="radio" name="input-kind" value="bytes"> exact bytes</label>
<label><input type="radio" name="input-kind" value="interactive"> interactive</label>
</fieldset>
<p class="sample-line">Sample input, <code class="sample-name"></code>:</p>
<pre class="sample byte-view"></pre>
<div class="kind typed">
<label>The text the program reads (Enter gives a line feed; letters beyond ASCII go as UTF-8):
<textarea class="typed-text" rows="4" spellcheck="false"></textarea></label>
</div>
<div class="kind bytes" hidden>
<label>Its bytes, with <code>\\n</code> (LF), <code>\\r</code> (CR), <code>\\t</code>, <code>\\0</code> (NUL), <code>\\xHH</code> (any byte, as <code>\\x1a</code> for Ctrl-Z) and <code>\\\\</code>; a line break here is a LF:
<textarea class="bytes-text" rows="4" spellcheck="false"></textarea></label>
<p><label>Or a preset: <select class="preset"></select></label>
<label>or a file: <input type="file" class="bytes-file"></label></p>
</div>
<div class="kind interactive" hidden>
<p>Each line goes to the program at Enter; what it writes before its next read shows at once.
<span class="eof-help"></span></p>
<pre class="transcript" aria-live="polite"></pre>
<p><input type="text" class="line" aria-label="the next line of input" spellcheck="false" autocomplete="off">
<button type="button" class="send">Enter</button>
<button type="button" class="ctrl-z">Ctrl-Z (byte 26)</button>
<button type="button" class="end">End of input</button></p>
</div>
</div>
<p><button type="button" class="run">Run</button></p>
</div>
<p class="status" role="status"></p>
<div class="reports">
<div><h4>The program's report</h4><pre class="got byte-view"></pre></div>
<div><h4 class="expected-title">The expected report</h4><pre class="expected byte-view"></pre></div>
</div>
<p class="legend">Marks: <span class="mark">LF</span> line feed, <span class="mark">CR</span> carriage return,
<span class="mark">NUL</span> the zero byte, <span class="mark">^Z</span> the Ctrl-Z byte (26), <span class="mark">E9</span> a byte by its hex code (above 127, or a control byte),
<span class="mark">no line end</span> the report ends without one. A line that differs from the other report is marked.</p>
</div>
<script>window.lessonData = ${json};</script>
<script src="wasi.js"></script>
<script src="memory.js"></script>
<script src="tryit.js"></script>
<script src="page.js"></script>
</body>
</html>
`;
}

// build(OPTIONS): every file of the site, by its path inside the site.
function build(chosen) {
  const list = programs();
  const lfDir = chosen.wasm || presetBuild('wasm', list);
  const dosDir = chosen.wasmDos || presetBuild('wasm-dos', list);
  const layoutDir = chosen.layout || layoutBuild(root, list);
  const guideText = text('docs/lessons.md');
  // The page's tables of fields show the page's build (layout_build.mjs).
  const guide = sections(pageTables(guideText, (name) => layoutOf(layoutDir, name, wasm(lfDir, name, 'wasm'), guideText)));
  const files = new Map();
  files.set('index.html', Buffer.from(indexHtml(list, guide)));
  for (const file of ['page.css', 'page.js', 'wasi.js', 'memory.js', 'memory.css', 'tryit.js']) files.set(file, fs.readFileSync(path.join(web, file)));
  for (const program of list) {
    files.set(`pictures/${program.name}.svg`, read(`docs/pictures/${program.name}.svg`));
    const lf = wasm(lfDir, program.name, 'wasm');
    const dos = wasm(dosDir, program.name, 'wasm-dos');
    const edit = { lf: { dir: lfDir, base: lf }, dos: { dir: dosDir, base: dos } };
    // The program's own lines last, where the page's loading checks that the script ends whole.
    const script =
      layoutScript(layoutDir, program.name, lf, guideText) +
      tryScript(root, program.name, guide.bySection.get(program.name), edit) +
      programScript(program.name, lf, dos);
    files.set(`programs/${program.name}.js`, Buffer.from(script));
  }
  return files;
}

// Every file below DIR, by its path inside it.
export function listed(dir, prefix = '') {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? listed(path.join(dir, entry.name), `${prefix}${entry.name}/`) : [prefix + entry.name],
  );
}

function write(files, out) {
  fs.rmSync(out, { recursive: true, force: true });
  for (const [file, bytes] of files) {
    fs.mkdirSync(path.dirname(path.join(out, file)), { recursive: true });
    fs.writeFileSync(path.join(out, file), bytes);
  }
}

// check(FILES, DIR): the files that differ between a fresh build and DIR.
export function differences(files, dir) {
  const found = [];
  for (const [file, bytes] of files) {
    const kept = path.join(dir, file);
    if (!fs.existsSync(kept)) found.push(`${file} is missing`);
    else if (!fs.readFileSync(kept).equals(bytes)) found.push(`${file} differs`);
  }
  for (const file of listed(dir)) if (!files.has(file)) found.push(`${file} is not made by the build`);
  return found;
}

function main() {
  const chosen = options(process.argv.slice(2));
  const files = build(chosen);
  if (chosen.check) {
    const found = differences(files, chosen.out);
    if (found.length > 0) {
      console.error(`${path.relative(root, chosen.out)}/ is not what a fresh build makes:`);
      for (const line of found) console.error(`  ${line}`);
      console.error(`Regenerate it with: ${regenerate}`);
      process.exit(1);
    }
    console.log(`${path.relative(root, chosen.out)}/ is what a fresh build makes`);
    return;
  }
  write(files, chosen.out);
  console.log(`wrote ${files.size} files into ${path.relative(process.cwd(), chosen.out) || '.'}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  try {
    main();
  } catch (error) {
    console.error(`web/build.mjs: ${error.message}`);
    process.exit(1);
  }
}
