// Each lesson's edit to try, built as a module of its own when the site is
// built: the guide's ```diff block applied to the lesson's source, compiled
// and linked by the page's compiler with the lesson's own commands (into
// build/page-tryit, again only when it changed), and carried in
// programs/PROGRAM.js as the bytes in which it differs from the lesson's
// module; with the guide's report for it.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { built } from './compiler/kit.mjs';
import { applyDiff } from './diff.mjs';

const tryDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../build/page-tryit');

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

// The script's line that hands the page the edit to try of NAME, whose
// source is FILE and whose modules are BASE ({ lf, dos }).
export async function tryScript(name, section, base, file) {
  const found = section && tryThis(section); // a lesson in a folder keeps its guide there
  if (!found) return '';
  const modules = await built(name, applyDiff(fs.readFileSync(file, 'utf8'), found.diff), tryDir);
  const edited = { lf: difference(base.lf, modules.lf), dos: difference(base.dos, modules.dos) };
  const data = {
    diff: found.diff.join('\n'),
    report: found.report ? found.report.join('\n') : '',
    expected: found.report ? { ...guideReport(found.report), output: guideReport(found.report).output.toString('base64') } : null,
    lf: edited.lf,
    dos: edited.dos,
  };
  return `(window.lessonTries = window.lessonTries || {})[${JSON.stringify(name)}] = ${JSON.stringify(data)};\n`;
}
