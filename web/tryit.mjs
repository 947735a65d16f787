// Each lesson's edit to try, built as a module of its own when the site is
// built: the guide's ```diff block applied to the lesson's source, compiled
// and linked by the very commands the wasm and wasm-dos presets use for the
// lesson, and carried in programs/PROGRAM.js as the bytes in which it
// differs from the lesson's module; with the guide's report for it.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { applyDiff } from './diff.mjs';

// The Try this part of a lesson's section: its diff and the console block after it.
export function tryThis(section) {
  const lines = section.split('\n');
  const start = lines.findIndex((line) => line.startsWith('**Try this.**'));
  if (start < 0) return null;
  const block = (from, fence) => {
    const open = lines.findIndex((line, i) => i > from && line === '```' + fence);
    if (open < 0) return null;
    const close = lines.findIndex((line, i) => i > open && line === '```');
    return { lines: lines.slice(open + 1, close), end: close };
  };
  const diff = block(start, 'diff');
  if (!diff) return null;
  const report = block(diff.end, 'console');
  return { diff: diff.lines, report: report ? report.lines : null };
}

export { applyDiff } from './diff.mjs';

// The guide's report as bytes: "$ PROGRAM [< FILE] [| head -N] [| cat -A]",
// then the report; "[no line end]" ends one whose last line has none.
// Returns { input (a file or null), output (bytes), whole (false under head) }.
export function guideReport(report) {
  const command = /^\$ ([a-z]+)(?: < (\S+))?((?: \| (?:head -\d+|cat -A))*)$/.exec(report[0]);
  if (!command) throw new Error(`a report's command the page cannot read: ${report[0]}`);
  const pipes = command[3];
  let shown = report.slice(1);
  let end = '\n';
  if (shown[shown.length - 1] === '[no line end]') {
    shown = shown.slice(0, -1);
    end = '';
  }
  let text = shown.join('\n') + end;
  if (/cat -A/.test(pipes)) text = shown.map((line) => line.replace(/\$$/, '')).join('\n') + end;
  return { input: command[2] || null, output: Buffer.from(text, 'latin1'), whole: !/head/.test(pipes) };
}

// The compile and link commands of one program in a configured build folder.
function commands(dir, name) {
  const flags = fs.readFileSync(path.join(dir, `CMakeFiles/${name}.dir/flags.make`), 'utf8');
  const take = (key) => ((new RegExp(`^${key} = (.*)$`, 'm').exec(flags) || [])[1] || '').split(' ').filter(Boolean);
  const link = fs.readFileSync(path.join(dir, `CMakeFiles/${name}.dir/link.txt`), 'utf8').trim().split(' ').filter(Boolean);
  const compiler = /^# compile CXX with (\S+)$/m.exec(flags)[1];
  const target = link.find((word) => word.startsWith('--target='));
  return { compile: [compiler, target, ...take('CXX_DEFINES'), ...take('CXX_INCLUDES'), ...take('CXX_FLAGS')], link };
}

// COMMAND run in DIR; resolves when it has passed. The edits build one a
// core at a time, as many at once as the machine has cores.
const cores = os.availableParallelism();
let running = 0;
const waiting = [];
function run(dir, name, [command, ...args]) {
  return new Promise((resolve, reject) => {
    const start = () => {
      running++;
      const child = spawn(command, args, { cwd: dir, stdio: ['ignore', 'ignore', 'pipe'] });
      let said = '';
      child.stderr.on('data', (chunk) => (said += chunk));
      const done = (problem) => {
        running--;
        if (waiting.length > 0) waiting.shift()();
        if (problem === null) resolve();
        else reject(new Error(`the edit of ${name} does not build: ${said || problem}`));
      };
      child.on('error', (error) => done(error.message));
      child.on('close', (status) => done(status === 0 ? null : `exit status ${status}`));
    };
    if (running < cores) start();
    else waiting.push(start);
  });
}

// Whether TARGET was made after every one of INPUTS (files, by their
// paths from DIR) and by the very COMMAND it was made by last.
function upToDate(dir, target, inputs, command) {
  const said = `${target}.command`;
  if (!fs.existsSync(target) || !fs.existsSync(said) || fs.readFileSync(said, 'utf8') !== command) return false;
  const made = fs.statSync(target).mtimeMs;
  return inputs.every((input) => {
    const file = path.resolve(dir, input);
    return fs.existsSync(file) && fs.statSync(file).mtimeMs <= made;
  });
}

// The files that the compiler's depfile FILE names, the target's own left out.
function dependencies(file) {
  if (!fs.existsSync(file)) return null;
  const text = fs.readFileSync(file, 'utf8').replace(/\\\n/g, ' ');
  const rule = text.slice(text.indexOf(': ') + 2);
  return rule.split(/(?<!\\)\s+/).filter(Boolean).map((word) => word.replace(/\\ /g, ' '));
}

// COMMAND run in DIR to make TARGET from INPUTS, unless TARGET is up to
// date, as make would have it: a rebuild of the site compiles again only
// the edits whose sources, headers, library or commands changed.
async function make(dir, name, target, inputs, command) {
  const line = JSON.stringify(command);
  if (inputs && upToDate(dir, target, inputs, line)) return;
  await run(dir, name, command);
  fs.writeFileSync(`${target}.command`, line);
}

// The edited source built in DIR's way into OUT/NAME.wasm; its bytes.
export async function buildEdited(dir, name, source, out) {
  fs.mkdirSync(out, { recursive: true });
  const file = path.join(out, `${name}.cpp`);
  // Written only when it changes, so that its time says when it did.
  if (!fs.existsSync(file) || fs.readFileSync(file, 'utf8') !== source) fs.writeFileSync(file, source);
  const { compile, link } = commands(dir, name);
  const object = path.join(out, `${name}.cpp.obj`);
  const depfile = `${object}.d`;
  const wasm = path.join(out, `${name}.wasm`);
  await make(dir, name, object, dependencies(depfile), [...compile, '-MD', '-MF', depfile, '-c', file, '-o', object]);
  const linking = link.map((word) => (word === `CMakeFiles/${name}.dir/${name}/${name}.cpp.obj` ? object : word === `${name}.wasm` ? wasm : word));
  const libraries = linking.filter((word) => word.endsWith('.a'));
  await make(dir, name, wasm, [object, ...libraries], linking);
  return fs.readFileSync(wasm);
}

// BYTES as the parts in which they differ from BASE: a list of steps, each
// [from, length] (copy that many of BASE's bytes from there) or a hex text
// (these bytes, new). Runs of 8 bytes or more found in BASE are copied;
// where the list would be no smaller, it is the one hex text of BYTES.
export function difference(base, bytes) {
  const window = 8;
  const key = (array, at) => Buffer.from(array.buffer, array.byteOffset + at, window).toString('latin1');
  const seen = new Map();
  for (let at = 0; at + window <= base.length; at++) if (!seen.has(key(base, at))) seen.set(key(base, at), at);
  const steps = [];
  let literal = [];
  const flush = () => {
    if (literal.length > 0) steps.push(Buffer.from(literal).toString('hex'));
    literal = [];
  };
  for (let at = 0; at < bytes.length; ) {
    const from = at + window <= bytes.length ? seen.get(key(bytes, at)) : undefined;
    if (from === undefined) {
      literal.push(bytes[at++]);
      continue;
    }
    let length = window;
    while (at + length < bytes.length && from + length < base.length && bytes[at + length] === base[from + length]) length++;
    flush();
    steps.push([from, length]);
    at += length;
  }
  flush();
  const whole = [Buffer.from(bytes).toString('hex')];
  return JSON.stringify(steps).length < JSON.stringify(whole).length ? steps : whole;
}

// The bytes that STEPS make from BASE (as the page does it, in page/tryit.mjs).
export function patched(base, steps) {
  const parts = steps.map((step) => (typeof step === 'string' ? Buffer.from(step, 'hex') : base.subarray(step[0], step[0] + step[1])));
  return Buffer.concat(parts);
}

// The script's line that hands the page the edit to try of NAME.
export async function tryScript(root, name, section, builds, file = path.join(root, name, `${name}.cpp`)) {
  const found = section && tryThis(section); // a lesson in a folder keeps its guide there
  if (!found) return '';
  const source = applyDiff(fs.readFileSync(file, 'utf8'), found.diff);
  const edited = {};
  await Promise.all(
    Object.entries(builds).map(async ([mode, { dir, base }]) => {
      edited[mode] = difference(base, await buildEdited(dir, name, source, path.join(root, 'build', 'tryit', mode)));
    }),
  );
  const data = {
    diff: found.diff.join('\n'),
    report: found.report ? found.report.join('\n') : '',
    expected: found.report ? { ...guideReport(found.report), output: guideReport(found.report).output.toString('base64') } : null,
    lf: edited.lf,
    dos: edited.dos,
  };
  return `(window.lessonTries = window.lessonTries || {})[${JSON.stringify(name)}] = ${JSON.stringify(data)};\n`;
}
