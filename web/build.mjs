#!/usr/bin/env node
// Builds the lesson page, a static site, from the project's own files: the
// list of programs, each program's source, its section of the guide and its
// picture, its sample input and expected reports, and its two WebAssembly
// builds (LF and DOS line ends).
//
//   node web/build.mjs            writes the site into site/
//   node web/build.mjs --out DIR  writes it into DIR (new, empty, or made by a build)
//   node web/build.mjs --check    says whether site/ is what a fresh build makes
//   node web/build.mjs --lesson DIR --out DIR
//                                 a teacher's own site, of the lessons in the
//                                 folders given (samples/lesson makes it)
//
// The programs are built first, by the page's own compiler in node with the
// very commands the page compiles a learner's edit with
// (web/compiler/commands.mjs), into build/page-wasm (only what changed is
// built again), so that the site is always made from the sources as they
// are and an unedited lesson compiled in the page is the shipped module.
// The layout of each lesson's data comes from the same build linked with
// its debug information, see layout.mjs.
//
// The site holds only what the build makes: the lesson page (its shell), a
// page of the README and one of the programs' sources (the pages the guide
// links to), each lesson's guide in a script of its own (guides/NAME.js,
// and the guide's opening), each program's script and its edit to try's
// (programs/NAME.js, programs/NAME.try.js), the page's script (bundled
// from web/page/) and the record of the toolchain that built them. A
// lesson's first view loads the shell, the page's script and styles, and
// that lesson's guide, picture and program alone (web/page/lessons.mjs). The kept site/ uses the page's
// styles and pictures where they live; any other folder holds copies of
// them too, and can be published alone (page_files.mjs).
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
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { lessonInFolder, lessonList, howMany } from './lessons.mjs';
import { layoutOf, layoutScript, pageTables } from './layout_build.mjs';
import { escapeHtml, sections, toHtml } from './markdown.mjs';
import { writeSite } from './out-folder.mjs';
import { bundled, copied, pageScript, pageStyles, siteFiles } from './page_files.mjs';
import { recordFile, toolchainChanges, toolchainRecord } from './toolchain.mjs';
import { reachable } from './reachable.mjs';
import { tryScript, tryThis } from './tryit.mjs';
import { editorFile, editorScript, workerFile, workerScript } from './compiler/site.mjs';
import { kit, lessonModules } from './compiler/kit.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const web = path.join(root, 'web');
export const regenerate = 'node web/build.mjs';

function options(argv) {
  const chosen = {
    out: path.join(root, 'site'),
    check: false,
    lessons: [],
  };
  for (let i = 0; i < argv.length; i++) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a folder`);
      return path.resolve(argv[++i]);
    };
    if (argv[i] === '--out') [chosen.shownOut, chosen.out] = [argv[i + 1], value()];
    else if (argv[i] === '--check') chosen.check = true;
    else if (argv[i] === '--lesson') chosen.lessons.push(value());
    else throw new Error(`unknown argument ${argv[i]}; see the top of web/build.mjs`);
  }
  return chosen;
}

const read = (file) => fs.readFileSync(path.join(root, file));
const text = (file) => read(file).toString('utf8');

// The programs, as samples/programs.txt lists them (web/lessons.mjs): { name, reads, ... }.
export function programs() {
  return lessonList(root);
}

// Each expected report, with the input it is for (none for a program that reads nothing).
function fixtures(program) {
  const dir = path.relative(root, program.reports);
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

function lessonHtml(guide, program, shown, from) {
  const own = program.guide && sections(fs.readFileSync(program.guide, 'utf8'));
  const markdown = (own || guide).bySection.get(program.name);
  if (markdown === undefined) {
    throw new Error(`${own ? program.guide : 'docs/lessons.md'} has no section "## ${program.name}"`);
  }
  let pictures = 0;
  const body = toHtml(markdown, {
    picture(source, alt) {
      if (source !== program.pictureShown) throw new Error(`${program.name}: a picture ${source}`);
      pictures++;
      return `<figure><img src="${escapeHtml(from(program.picture))}" alt="${escapeHtml(alt)}"></figure>`;
    },
    link: linkFrom('docs/lessons.md', from),
    shown,
  });
  const wanted = program.picture ? 1 : 0;
  if (pictures !== wanted) {
    throw new Error(`the guide's ${program.name} section shows ${pictures} pictures, not ${wanted}`);
  }
  return body;
}

// The pages of the site, by the file of the project each one shows; a link
// to any other file of the project keeps its words and has no address.
const pages = { 'docs/lessons.md': 'index.html', 'README.md': 'readme.html' };
const sourceFile = (name) => `${name}/${name}.cpp`;

// The page and place that show FILE of the project (a path from the top), or null.
function siteAddress(file, fragment, from) {
  const hash = fragment === undefined ? '' : `#${fragment}`;
  if (pages[file]) return pages[file] + hash;
  if (file.startsWith('docs/pictures/')) return from(file);
  if (programs().some((program) => sourceFile(program.name) === file)) return `sources.html#${file}`;
  return null;
}

// linkFrom(DOCUMENT, FROM)(TARGET): the address a link of DOCUMENT (a path
// from the top of the project) has in the site: a place on the same page as
// its fragment alone, another page by its name in the site, a picture in its
// own home, null for a file the site does not show.
function linkFrom(document, from) {
  return (target) => {
    if (/^[a-z][a-z+.-]*:/i.test(target)) return target;
    const at = target.indexOf('#');
    const [file, fragment] = at < 0 ? [target, undefined] : [target.slice(0, at), target.slice(at + 1)];
    if (file === '') return target;
    const address = siteAddress(path.posix.normalize(path.posix.join(path.posix.dirname(document), file)), fragment, from);
    if (address === null) return null;
    return address.startsWith(`${pages[document]}#`) ? address.slice(pages[document].length) : address;
  };
}

const head = (title, from) => `<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
${pageStyles.map((file) => `<link rel="stylesheet" href="${escapeHtml(from(file))}">`).join('\n')}`;

// A page of text from the project, with a way back to the lessons.
function documentHtml(title, body, from) {
  return `<!doctype html>
<html lang="en">
<head>
${head(title, from)}
</head>
<body class="document">
<header><p><a href="index.html">Console lessons</a></p></header>
<main>
${body}
</main>
</body>
</html>
`;
}

function readmeHtml(from) {
  const body = toHtml(text('README.md'), {
    picture(source) {
      throw new Error(`README.md shows a picture, ${source}, and its page has no place for one`);
    },
    link: linkFrom('README.md', from),
    headingIds: true,
  });
  return documentHtml('Console lessons: README.md', body, from);
}

// Every program's source, each reached by its path, as a link of the guide names it.
function sourcesHtml(list, from) {
  const body = list
    .map((program) => {
      const file = program.sourceShown;
      return `<section id="${file}">
<h2><code>${file}</code></h2>
<p><a href="index.html#${program.name}">Its lesson, where it runs</a></p>
<pre class="cpp">${escapeHtml(fs.readFileSync(program.source, 'utf8'))}</pre>
</section>`;
    })
    .join('\n');
  return documentHtml("Console lessons: the programs' sources", `<h1>The programs' sources</h1>\n${body}`, from);
}

// A lesson's section of the guide: its own file's, for a lesson in a folder.
const sectionOf = (program, guide) =>
  (program.guide ? sections(fs.readFileSync(program.guide, 'utf8')) : guide).bySection.get(program.name);

// A lesson's file as the page names it: from the top of the clone, or, for
// a teacher's lesson outside it, from the folder that holds the lesson's.
const shownFile = (program, file) => {
  const from = path.relative(root, file);
  return (from.startsWith('..') && program.folder ? path.relative(path.dirname(program.folder), file) : from).split(path.sep).join('/');
};

// A lesson's section of the page, its guide and the place of its runner:
// the HTML its guide's script (guides/NAME.js) puts in.
function lessonSection(program, guide, from) {
  const source = program.sourceShown;
  const shown = [];
  const guideHtml = lessonHtml(guide, program, shown, from);
  // The source once: in the guide where it shows the whole file, else beside the runner.
  const sourceBox = shown.includes(source)
    ? ''
    : `<h3>The source, <code>${source}</code></h3>\n<pre class="source">${escapeHtml(fs.readFileSync(program.source, 'utf8'))}</pre>\n`;
  return reachable(`<div class="guide">
<p class="to-runner"><a href="#runner">Run ${program.name}</a>, below its source</p>
<h2>${program.name}</h2>
${guideHtml}
</div>
<div class="work">
${sourceBox}<div class="runner-place"></div>
</div>`);
}

// guides/NAME.js: a lesson's guide, with its sample input and fixtures,
// loaded when the lesson is first shown (web/page/lessons.mjs).
export const guideFile = (name) => `guides/${name}.js`;
function guideScript(program, guide, from) {
  const data = {
    sample: program.reads ? fs.readFileSync(program.sample).toString('base64') : null,
    fixtures: fixtures(program),
  };
  const json = (value) => JSON.stringify(value).replace(/</g, '\\u003c');
  return (
    `// ${program.name}'s guide, sample input and fixtures, by web/build.mjs.\n` +
    `LessonGuides.add(${json(program.name)}, ${json(data)},\n${json(lessonSection(program, guide, from))});\n`
  );
}

// The guide's opening, shown in the page's header when it is opened
// (web/page/lessons.mjs): a file no lesson's name can have.
export const prefaceFile = 'guides/the-lessons.js';
const prefaceScript = (guide, from) =>
  `// The guide's opening, by web/build.mjs.\nLessonGuides.preface = ${JSON.stringify(reachable(toHtml(guide.preface, { picture: () => '', link: linkFrom('docs/lessons.md', from) })))};\n`;

// The page's head: the lesson list, and the one guide the address asks
// for, asked for at once, beside the page's script, which takes that load
// up (web/page/scripts.mjs); the lesson chosen as web/page/lessons.mjs
// chooses it (the one named, else the first).
function headScript(data) {
  const json = JSON.stringify(data).replace(/</g, '\\u003c');
  return `<script>window.lessonData = ${json};
window.LessonGuides = { found: {}, add: function (name, data, html) { this.found[name] = { data: data, html: html }; } };
(function () {
  var asked = location.hash.slice(1);
  var name = window.lessonData.some(function (lesson) { return lesson.name === asked; }) ? asked : window.lessonData[0].name;
  var file = 'guides/' + name + '.js';
  var script = document.createElement('script');
  window.lessonScripts = {};
  window.lessonScripts[file] = new Promise(function (done) {
    script.onload = function () { done(true); };
    script.onerror = function () { script.remove(); done(false); };
  });
  script.src = file;
  document.head.appendChild(script);
})();
</script>`;
}

// What the editor says on a page opened from disk, where the browser will
// not start the compiler: how to serve the folder this page is in (the
// tree's site/ uses web/ beside it, so there the clone is served).
function fromDiskSentence(kept) {
  const how = kept
    ? 'in the folder of the clone, run python3 -m http.server and open http://localhost:8000/site/'
    : "in this site's own folder, run python3 -m http.server and open http://localhost:8000/";
  return `Your browser will not load the compiler into a page opened from disk: ${how} instead (the lessons still run here).`;
}

// The page of LIST's lessons; a teacher's OWN site leaves out the guide's
// opening, which is about the project's own lessons.
function indexHtml(list, guide, from, own, kept) {
  const data = list.map((program) => ({
    name: program.name,
    reads: program.reads,
    sourceFile: shownFile(program, program.source),
    sampleFile: shownFile(program, program.sample),
    reportsDir: shownFile(program, program.reports),
    tryThis: !own && Boolean(sectionOf(program, guide) && tryThis(sectionOf(program, guide))),
  }));
  const nav = list
    .map((p) => `<a href="#${p.name}" data-program="${p.name}">${p.name}${p.reads ? '<small> reads</small>' : ''}</a>`)
    .join('\n');
  const lessons = list.map((program) => `<section class="lesson" id="lesson-${program.name}" data-program="${program.name}" hidden></section>`).join('\n');
  return `<!doctype html>
<html lang="en">
<head>
${head('Console lessons', from)}
${headScript(data)}
</head>
<body data-from-disk="${escapeHtml(fromDiskSentence(kept))}">
<header>
<h1>Console lessons</h1>
<p>${howMany(list.length)} about structured data and counting, each run here,
in your browser, as the very WebAssembly program the tests check byte for
byte. Nothing is installed and nothing is sent anywhere.</p>
<nav aria-label="lessons">
${nav}
</nav>
${
  own
    ? ''
    : `<details class="preface"><summary>About the lessons and the 16-bit platform</summary>
<div class="preface-text"></div>
</details>`
}
</header>
<main>
${lessons}
</main>
<div id="runner" class="runner" hidden>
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
<pre class="sample byte-view" tabindex="0" role="region" aria-label="the sample input"></pre>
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
<pre class="transcript" aria-live="polite" tabindex="0" role="region" aria-label="the run so far"></pre>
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
<div><h4>The program's report</h4><pre class="got byte-view" tabindex="0" role="region" aria-label="the program's report"></pre></div>
<div><h4 class="expected-title">The expected report</h4><pre class="expected byte-view" tabindex="0" role="region" aria-label="the expected report"></pre></div>
</div>
<p class="legend">Marks: <span class="mark">LF</span> line feed, <span class="mark">CR</span> carriage return,
<span class="mark">NUL</span> the zero byte, <span class="mark">^Z</span> the Ctrl-Z byte (26), <span class="mark">E9</span> a byte by its hex code (above 127, or a control byte),
<span class="mark">no line end</span> the report ends without one. A line that differs from the other report is shaded and marked <span class="differs-sign">≠</span>.</p>
</div>
<script src="${escapeHtml(bundled)}"></script>
</body>
</html>
`;
}

// build(OPTIONS): every file of the site, by its path inside the site.
async function build(chosen) {
  // A teacher's own site: the lessons given, from builds made for them.
  const own = chosen.lessons.length > 0;
  const list = own ? chosen.lessons.map((folder) => lessonInFolder(root, folder)) : programs();
  const modules = await lessonModules(list);
  const guideText = text('docs/lessons.md');
  const guideOf = (program) => (program.guide ? fs.readFileSync(program.guide, 'utf8') : guideText);
  const layouts = new Map();
  for (const program of list) layouts.set(program.name, await layoutOf(program.name, modules.get(program.name), guideOf(program)));
  // The page's tables of fields show the page's build (layout_build.mjs).
  const guide = sections(own ? guideText : pageTables(guideText, (name) => layouts.get(name)));
  const files = new Map();
  // The tree's own site uses the page's files from their homes; any other folder holds them.
  const kept = chosen.out === path.join(root, 'site');
  const { from, copies } = siteFiles(chosen.out, kept);
  files.set(bundled, Buffer.from(await pageScript()));
  files.set('index.html', Buffer.from(reachable(indexHtml(list, guide, from, own, kept))));
  // The project's README and the guide's opening are about its own lessons: a teacher's site has neither.
  if (!own) files.set('readme.html', Buffer.from(reachable(readmeHtml(from))));
  files.set('sources.html', Buffer.from(reachable(sourcesHtml(list, from))));
  files.set(recordFile, Buffer.from(toolchainRecord()));
  files.set(editorFile, editorScript(list, from, kept));
  files.set(workerFile, workerScript());
  // A folder to publish is served as it is: no Jekyll on GitHub Pages,
  // which would leave out the compiler's files under web/node_modules/.
  if (!kept) files.set('.nojekyll', Buffer.alloc(0));
  if (!own) files.set(prefaceFile, Buffer.from(prefaceScript(guide, from)));
  for (const program of list) {
    const { lf, dos } = modules.get(program.name);
    files.set(guideFile(program.name), Buffer.from(guideScript(program, guide, from)));
    // The program's own lines last, where the page's loading checks that the script ends whole.
    files.set(`programs/${program.name}.js`, Buffer.from(layoutScript(program.name, layouts.get(program.name)) + programScript(program.name, lf, dos)));
    // Its edit to try in a script of its own, loaded only when asked for;
    // a teacher's own site has none.
    const edit = own ? '' : await tryScript(program.name, sectionOf(program, guide), { lf, dos }, program.source);
    if (edit) files.set(`programs/${program.name}.try.js`, Buffer.from(edit));
  }
  for (const [file, bytes] of copied(copies)) files.set(file, bytes);
  return files;
}

// Every file below DIR, by its path inside it.
export function listed(dir, prefix = '') {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? listed(path.join(dir, entry.name), `${prefix}${entry.name}/`) : [prefix + entry.name],
  );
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

// What --check says of DIR against a fresh build's FILES, and whether it
// passes. The toolchain record is told apart: the same programs' bytes from
// other package versions pass with a note; other bytes from other versions
// are told as what a new release of the toolchain does, not as a change of
// the sources.
export function checkReport(files, dir) {
  const where = `${path.relative(root, dir) || '.'}/`;
  const keptRecord = path.join(dir, recordFile);
  const changes = fs.existsSync(keptRecord)
    ? toolchainChanges(fs.readFileSync(keptRecord, 'utf8'), files.get(recordFile).toString('utf8'))
    : [];
  const found = differences(files, dir).filter((line) => changes.length === 0 || line !== `${recordFile} differs`);
  const toolchain = changes.map((line) => `  ${line}`);
  if (found.length === 0) {
    const note = changes.length === 0 ? [] : [`The toolchain differs from the one ${where} records, with the same programs' bytes:`, ...toolchain];
    return { passes: true, lines: [`${where} is what a fresh build makes`, ...note] };
  }
  const lines = [`${where} is not what a fresh build makes:`, ...found.map((line) => `  ${line}`)];
  if (changes.length > 0) {
    const onlyPrograms = found.every((line) => /^programs\/[^/]+\.js differs$/.test(line));
    lines.push(
      onlyPrograms
        ? `Only the programs' bytes differ, and the toolchain that builds them is not the one ${where} records:`
        : `The toolchain that builds the programs is not the one ${where} records, either:`,
      ...toolchain,
    );
    if (onlyPrograms) lines.push('A new release of these packages builds other bytes from the same sources; the site is to be built again with it.');
  }
  lines.push(`Regenerate it with: ${regenerate}`);
  return { passes: false, lines };
}

async function main() {
  const chosen = options(process.argv.slice(2));
  const files = await build(chosen);
  if (chosen.check) {
    const { passes, lines } = checkReport(files, chosen.out);
    (passes ? console.log : console.error)(lines.join('\n'));
    if (!passes) process.exit(1);
    return;
  }
  writeSite(files, chosen.out);
  await kit(); // what the page's compiler loads besides itself, in build/page-compiler
  // The folder as the user named it; the default one from where the build ran.
  console.log(`wrote ${files.size} files into ${chosen.shownOut ?? (path.relative(process.cwd(), chosen.out) || '.')}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  try {
    await main();
  } catch (error) {
    console.error(`web/build.mjs: ${error.message}`);
    process.exit(1);
  }
}
