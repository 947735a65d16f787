// The lesson's data as they stand in its WebAssembly memory, drawn as the
// guide's pictures are: each record a box of its fields with their values
// and its bytes beneath, an array a row of boxes, a pointer an arrow to the
// box it points at, a union its readings of the same bytes side by side.
// Each object the layout names (from the debug information, read when the
// site is built: window.lessonLayouts[NAME], set by programs/NAME.js) is
// read from the copy of memory handed to show(): the memory at main's
// closing brace (stop.mjs) or at the read a run waits in. Nothing is
// worked out from the program: a value shown is read from those bytes, and
// each field's place is checked against its record and the memory before a
// byte of it is read. Beside the drawing, the same as a text form (a table
// of fields and bytes) for screen readers and for copying, set as text.
import { escapeHtml, hex } from './bytes.mjs';

const address = (at) => `${at} (0x${at.toString(16)})`;
const count = (n) => Number.isInteger(n) && n >= 0; // a place or a size in bytes
const bytesOf = (n) => `${n} byte${n === 1 ? '' : 's'}`;

// A byte of a text as C sees it: printable ASCII as itself, others escaped.
const charText = (byte) =>
  byte === 0 ? '\\0' : byte === 10 ? '\\n' : byte === 13 ? '\\r' : byte === 9 ? '\\t' : byte === 34 ? '\\"' : byte === 92 ? '\\\\' : byte < 32 || byte > 126 ? `\\x${hex(byte)}` : String.fromCharCode(byte);

// The value of SIZE bytes at AT as a number of that encoding.
function number(view, at, size, encoding) {
  if (encoding === 'float') return size === 4 ? view.getFloat32(at, true) : view.getFloat64(at, true);
  const signed = encoding === 'signed';
  if (size === 1) return signed ? view.getInt8(at) : view.getUint8(at);
  if (size === 2) return signed ? view.getInt16(at, true) : view.getUint16(at, true);
  if (size === 4) return signed ? view.getInt32(at, true) : view.getUint32(at, true);
  return signed ? view.getBigInt64(at, true) : view.getBigUint64(at, true);
}
// A float's value in the fewest digits that read back as the same float
// (78.6 for the float nearest 78.6, which holds 78.59999847...).
function floatText(value) {
  if (!Number.isFinite(value) || Math.fround(value) !== value) return String(value);
  for (let digits = 1; digits < 9; digits++) {
    const shown = +value.toPrecision(digits);
    if (Math.fround(shown) === value) return String(shown);
  }
  return String(+value.toPrecision(9));
}

const typeName = (type) =>
  type.kind === 'array' ? `${typeName(type.of)}[${type.count}]` : type.kind === 'pointer' ? `${type.to} *` : type.kind === 'struct' || type.kind === 'union' ? `${type.kind} ${type.name || '(unnamed)'}` : type.name;

// Why the SIZE bytes at OFFSET in a record of RECORD bytes that starts at
// START cannot be read, or null: a place that is no count of bytes
// (negative, NaN, a fraction), past the record's end, or outside memory.
function misplaced(offset, size, record, start, memory) {
  if (!count(offset) || !count(size)) return `its place is no count of bytes (offset ${offset}, size ${size}): nothing is read`;
  if (record !== null && offset + size > record) return `its bytes ${offset} to ${offset + size - 1} would lie past the end of its ${record}-byte record: nothing is read`;
  if (!count(start) || start + offset + size > memory.length) return `it lies outside the module's memory (${memory.length} bytes): nothing is read`;
  return null;
}

// What the bytes of a field at START hold, as { text, html }.
function value(type, start, drawing) {
  const { view, memory, targets } = drawing;
  if (type.kind === 'char' && type.size === 1) {
    const text = `'${charText(memory[start])}' (${number(view, start, 1, type.encoding)})`;
    return { text, html: escapeHtml(text) };
  }
  if (type.kind === 'array') {
    const bytes = memory.subarray(start, start + type.size);
    const end = bytes.indexOf(0);
    const shown = Array.from(end < 0 ? bytes : bytes.subarray(0, end), charText).join('');
    const rest = end < 0 ? `, with no NUL in its ${type.count} bytes` : `, then NUL and ${type.count - end - 1} more bytes${type.count - end - 1 ? `: ${Array.from(bytes.subarray(end + 1), hex).join(' ')}` : ''}`;
    return { text: `"${shown}"${rest}`, html: `<q class="text">${escapeHtml(shown)}</q>${escapeHtml(rest)}` };
  }
  if (type.kind === 'pointer') {
    const held = view.getUint32(start, true);
    if (held === 0) return { text: 'null', html: '<span class="null">null</span>' };
    const target = targets.get(held);
    if (!target) {
      const text = `${address(held)}, the address of no object drawn here`;
      return { text, html: escapeHtml(text) };
    }
    return {
      text: `${address(held)} -> ${target.name}${target.past ? ', just past its last row' : ''}`,
      html: `<a class="arrow" href="#${target.id}" data-target="${escapeHtml(target.name)}">&rarr; ${escapeHtml(target.name)}</a>${target.past ? ' <span class="past">just past its last row</span>' : ''} <span class="where">${escapeHtml(address(held))}</span>`,
    };
  }
  if (type.kind === 'enum') {
    const held = number(view, start, type.size, type.encoding);
    const name = type.values.find(([v]) => v === held);
    const text = name ? `${held} (${name[1]})` : `${held} (no value of ${type.name})`;
    return { text, html: escapeHtml(text) };
  }
  if (type.kind === 'base' && [1, 2, 4, 8].includes(type.size)) {
    const held = number(view, start, type.size, type.encoding);
    const text = type.encoding === 'float' ? floatText(held) : String(held);
    return { text, html: escapeHtml(text) };
  }
  return { text: '', html: '' };
}

const hexOf = (memory, start, size) => Array.from(memory.subarray(start, start + size), hex).join(' ');
// This build's offset and size, and the 16-bit platform's where they differ.
function placeText(at, size, platform) {
  const differs = platform && (platform.offset !== at || platform.size !== size);
  return { sixteen: differs ? `${platform.offset}, ${platform.size}` : '', html: `offset ${at}, ${bytesOf(size)}${differs ? `; <span class="sixteen">16-bit: offset ${platform.offset}, ${bytesOf(platform.size)}</span>` : ''}` };
}

// The drawing of the bytes at START of TYPE, the part PATH of the object
// (AT bytes from its start; PLATFORM its 16-bit { offset, size }, where
// the guide gives it), named LABEL; its rows go into the text form.
function part(drawing, type, start, path, label, at, platform, mark = null) {
  const { memory, text } = drawing;
  const where = placeText(at, type.size, platform);
  const bytesHex = hexOf(memory, start, type.size);
  const name = `<span class="name">${escapeHtml(label)}</span>`;
  if (type.kind === 'struct' || type.kind === 'union' || (type.kind === 'array' && type.of.kind !== 'char')) {
    text.push([`  ${path}`, typeName(type), at, type.size, where.sixteen, bytesHex, type.kind === 'union' ? 'both readings of the same bytes:' : ''].join('\t'));
    const inner = [];
    if (type.kind === 'array') {
      const each = type.of.platformSize || (platform ? platform.size / type.count : 0); // an element's 16-bit size
      for (let i = 0; i < type.count; i++) {
        const element = platform && each ? { offset: platform.offset + i * each, size: each } : null;
        inner.push(part(drawing, type.of, start + i * type.of.size, `${path}[${i}]`, `[${i}]`, at + i * type.of.size, element));
      }
      return `<div class="box array" data-path="${escapeHtml(path)}"><p class="caption">${name} <span class="type">${escapeHtml(typeName(type))}</span> <span class="where">${where.html}</span></p><div class="cells">${inner.join('')}</div></div>`;
    }
    const tags = (drawing.object.unionTags || []).filter((tag) => type.kind === 'struct' && type.fields.some((f) => f.name === tag.union));
    for (const field of type.fields) {
      const fieldPath = `${path}.${field.name}`;
      const wrong = misplaced(field.offset, field.type.size, type.size, start, memory);
      if (wrong) {
        text.push([`  ${fieldPath}`, typeName(field.type), field.offset, field.type.size, '', '', wrong].join('\t'));
        inner.push(`<div class="field misplaced" data-field="${escapeHtml(fieldPath)}"><span class="name">${escapeHtml(field.name)}</span> <span class="value">${escapeHtml(wrong)}</span></div>`);
        continue;
      }
      const inPlatform = platform && field.platform ? { offset: platform.offset + field.platform.offset, size: field.platform.size } : null;
      const tag = tags.find((t) => t.union === field.name);
      inner.push(part(drawing, field.type, start + field.offset, fieldPath, field.name, at + field.offset, inPlatform, tag ? reading(drawing, type, start, tag) : typeof mark === 'function' ? mark(field.name) : null));
    }
    if (type.kind === 'union') {
      return `<div class="box union" data-path="${escapeHtml(path)}"><p class="caption">${name} <span class="type">${escapeHtml(typeName(type))}</span>, its readings of the same ${type.size} bytes <span class="where">${where.html}</span></p><div class="readings">${inner.join('')}</div></div>`;
    }
    return `<div class="box record" data-path="${escapeHtml(path)}"><p class="caption">${name} <span class="type">${escapeHtml(typeName(type))}</span> <span class="where">${where.html}</span></p><div class="fields">${inner.join('')}</div><p class="bytes" aria-label="its bytes">${bytesHex}</p></div>`;
  }
  const shown = value(type, start, drawing);
  const meant = mark && mark.meant;
  text.push([`  ${path}`, typeName(type), at, type.size, where.sixteen, bytesHex, shown.text + (mark ? mark.text : '')].join('\t'));
  return `<div class="field${meant ? ' meant-row' : ''}" data-field="${escapeHtml(path)}" data-offset="${at}" data-hex="${bytesHex}"><span class="name">${escapeHtml(label)}</span> <span class="value">${shown.html}</span>${mark ? ` <strong class="${meant ? 'meant' : 'not-meant'}">${escapeHtml(mark.said)}</strong>` : ''} <span class="where">${where.html}</span> <span class="hex">${bytesHex}</span></div>`;
}

// The reading of a union that its record's tag field (TAG.by) means: a
// function of a member's name, giving { meant, said, text }, or null
// where the tag cannot be read.
function reading(drawing, record, start, tag) {
  const by = record.fields.find((f) => f.name === tag.by);
  if (!by || misplaced(by.offset, 1, record.size, start, drawing.memory)) return null;
  const byte = drawing.memory[start + by.offset];
  const letter = charText(byte);
  const chosen = tag.members[String.fromCharCode(byte)];
  return (member) =>
    chosen === member
      ? { meant: true, said: `the reading ${tag.by} '${letter}' means`, text: ` <- the reading ${tag.by} '${letter}' means` }
      : { meant: false, said: chosen ? `not the reading ${tag.by} '${letter}' means` : `${tag.by} '${letter}' means neither`, text: chosen ? '' : ` (${tag.by} '${letter}' means neither)` };
}

// Where an object lies: a global's address, or main's frame and the
// local's place in it (the frame main itself gave at its end, else the one
// the layout found).
const placeOf = (object, frame) => (object.frameOffset !== undefined && frame !== null ? frame + object.frameOffset : object.address);

// The pointers followed from a pointer object: head -> a -> b -> c -> null.
function chain(object, start, drawing) {
  const steps = [];
  const seen = new Set();
  let held = drawing.view.getUint32(start, true);
  while (held !== 0 && !seen.has(held)) {
    seen.add(held);
    const target = drawing.targets.get(held);
    if (!target || !target.object) return null;
    steps.push(target);
    const type = target.type;
    const next = type.kind === 'struct' && type.fields.filter((f) => f.type.kind === 'pointer' && f.type.to === type.name);
    if (!next || next.length !== 1 || misplaced(next[0].offset, 4, type.size, held, drawing.memory)) return steps.length > 1 ? { steps, end: null } : null;
    held = drawing.view.getUint32(held + next[0].offset, true);
  }
  return steps.length > 1 ? { steps, end: held === 0 ? 'null' : 'back to a record drawn already' } : null;
}

// The line of main a run waits at: from the stack of calls of its read,
// as the engine tells it (each wasm frame by its function's index), the
// function main called, where main calls it from one line only.
export function waitLine(layout, stack) {
  if (!stack || !layout.main) return null;
  const frames = Array.from(stack.matchAll(/wasm-function\[(\d+)\]/g), (found) => Number(found[1]));
  const inMain = frames.indexOf(layout.main.index);
  return inMain > 0 ? layout.main.calls[frames[inMain - 1]] ?? null : null;
}

// When the memory was taken, in a learner's words, and the details below it.
function moment(name, layout, when) {
  const line = layout.stop ? ` (line ${layout.stop.line})` : '';
  if (when.mainEnd) return `${name}'s data after main's last line${line}, read from its memory.`;
  if (when.waits) return `${name}'s data while it waits for input${when.line ? ` at line ${when.line}` : ''}, as they stand at that read.`;
  return `${name}'s data as its run left them: it ended before main's closing brace.`;
}

// draw(MEMORY, NAME, LAYOUT, WHEN): the drawing of one run's memory, { html, text }.
// WHEN: { mainEnd: { frame } where the run stopped at main's end, frame
// (main's, as main handed it out past its start), waits, line, exitCode }.
export function draw(memory, name, layout, when = {}) {
  if (!layout) {
    const text = `The module of ${name} carries no layout information: which bytes of its memory hold which data is not known, so none are drawn. The program runs as ever.`;
    return { html: `<p class="memory-none">${escapeHtml(text)}</p>`, text };
  }
  const view = new DataView(memory.buffer, memory.byteOffset, memory.byteLength);
  // main's frame as main itself held it (at its closing brace, or handed
  // out past its start as the run went on), else the one the layout found.
  const held = when.mainEnd && count(when.mainEnd.frame) ? when.mainEnd.frame : count(when.frame) ? when.frame : null;
  const frame = held !== null ? held : count(layout.frameAddress) ? layout.frameAddress : null;
  // A local placed only by the frame main holds is drawn where the run handed it out.
  const placed = (o) => o.address !== undefined || (o.frameOffset !== undefined && frame !== null);
  const objects = layout.objects.filter(placed).map((o) => ({ ...o, at: placeOf(o, frame), id: `memory-${o.name}` }));
  // Each address a pointer may hold: an object's, an element's of an array
  // of records, and the place just past such an array's last row.
  const targets = new Map();
  for (const object of objects) {
    if (!count(object.at)) continue;
    if (object.type.kind === 'array' && object.type.of.kind === 'struct') {
      const { of, count: rows } = object.type;
      targets.set(object.at + rows * of.size, { name: `${object.name} + ${rows}`, id: object.id, past: true });
      for (let i = rows - 1; i >= 0; i--) targets.set(object.at + i * of.size, { name: `${object.name}[${i}]`, id: object.id, object, type: of });
    }
    targets.set(object.at, { name: object.name, id: object.id, object, type: object.type });
  }
  const said = moment(name, layout, when);
  const text = [said, `${name}'s memory: ${memory.length} bytes; this build: ${layout.build}.`, ['  field', 'type', 'offset', 'bytes', '16-bit', 'hex', 'value'].join('\t')];
  const drawing = { view, memory, targets, text, object: null };
  const boxes = [];
  const chains = [];
  for (const object of objects) {
    const size = object.type.size;
    const platform = object.type.platformSize && object.type.platformSize !== size ? `; ${object.type.platformSize} on the 16-bit platform` : '';
    const where = object.place === 'main' ? "main's local" : object.place;
    const heading = `${object.name}, ${typeName(object.type)}: ${where}, ${bytesOf(size)}${platform}`;
    text.push('', `${heading}, at ${count(object.at) ? address(object.at) : object.at}`);
    const wrong = misplaced(0, size, null, object.at, memory);
    if (wrong) {
      text.push(`  ${wrong}`);
      boxes.push(`<section class="memory-object" id="${object.id}" data-object="${escapeHtml(object.name)}"><h4>${escapeHtml(heading)}</h4><p class="memory-none">${escapeHtml(wrong)}</p></section>`);
      continue;
    }
    drawing.object = object;
    const platformPlace = object.type.platformSize ? { offset: 0, size: object.type.platformSize } : null;
    const body = part(drawing, object.type, object.at, object.name, object.name, 0, platformPlace);
    boxes.push(`<section class="memory-object" id="${object.id}" data-object="${escapeHtml(object.name)}"><h4>${escapeHtml(heading)}</h4>${body}</section>`);
    if (object.type.kind === 'pointer') {
      const found = chain(object, object.at, drawing);
      if (found) {
        const names = [object.name, ...found.steps.map((s) => s.name)];
        chains.push({
          text: `${names.join(' -> ')}${found.end ? ` -> ${found.end}` : ''}`,
          html: `<p class="chain" data-chain="${escapeHtml(object.name)}"><span class="name">${escapeHtml(object.name)}</span>${found.steps.map((s) => ` <a class="arrow" href="#${s.id}" data-target="${escapeHtml(s.name)}">&rarr; ${escapeHtml(s.name)}</a>`).join('')}${found.end ? ` &rarr; <span class="null">${escapeHtml(found.end)}</span>` : ''}</p>`,
        });
      }
    }
  }
  const elsewhere = layout.objects.filter((o) => !placed(o));
  const elsewhereHtml = elsewhere.map((object) => {
    const line = `${object.name} (${typeName(object.type)}, main's local): ${object.missing}`;
    text.push('', line);
    return `<li data-object="${escapeHtml(object.name)}">${escapeHtml(line)}</li>`;
  });
  for (const found of chains) text.push('', `The list: ${found.text}`);
  const details = [];
  if (frame !== null) details.push(`main's frame starts at ${address(frame)}${held === null ? '' : when.mainEnd ? ', as main itself holds it at its closing brace' : ', as main itself handed it out as it began'}.`);
  if (layout.frame) details.push(`How the page finds it: ${layout.frame}.`);
  if (when.mainEnd) details.push("The page runs a copy of the module that stops for a moment at main's closing brace, where the memory is copied: after main returns, the exit code that writes the report out reuses main's frame.");
  if (layout.edited) details.push("This is your edit, drawn from its own module's debug information, with the 16-bit platform's sizes and offsets of its own types.");
  if (when.exitCode !== undefined && !when.waits) details.push(`The program's exit status: ${when.exitCode}.`);
  text.push('', ...details);
  return {
    html:
      `<h3>The data in memory</h3><p class="memory-about">${escapeHtml(said)}</p>` +
      `<details class="memory-detail"><summary>Where in memory, and when</summary><p>${details.map(escapeHtml).join(' ')}</p></details>` +
      `<div class="memory-drawing">${chains.map((c) => c.html).join('')}${boxes.join('')}</div>` +
      (elsewhereHtml.length ? `<ul class="memory-elsewhere">${elsewhereHtml.join('')}</ul>` : '') +
      '<details class="memory-text"><summary>The same, as text: a table of fields and bytes</summary><pre tabindex="0" role="region" aria-label="the data in memory, as text"></pre></details>',
    text: text.join('\n'),
  };
}

// Puts a drawing into PLACE: its drawing as markup, its text form as text.
export function put(target, drawn) {
  target.innerHTML = drawn.html;
  const pre = target.querySelector('.memory-text pre');
  if (pre) pre.textContent = drawn.text;
}

// A record of every kind of field the lessons have, drawn once while the
// page is idle and thrown away: the browser then has the drawing's code
// compiled before the first run's drawing, which would otherwise wait for it.
export function practise() {
  const int16 = { kind: 'base', name: 'int16_t', size: 2, encoding: 'signed' };
  const char = { kind: 'char', name: 'char', size: 1, encoding: 'signed' };
  const text = { kind: 'array', of: char, count: 10, size: 10 };
  const record = {
    kind: 'struct', name: 'row', size: 36, platformSize: 30,
    fields: [
      { name: 'num', offset: 0, type: int16, platform: { offset: 0, size: 2 } },
      { name: 'name', offset: 2, type: text },
      { name: 'job', offset: 12, type: char },
      { name: 'cat', offset: 14, type: { kind: 'union', size: 10, fields: [{ name: 'class_', offset: 0, type: int16 }, { name: 'po', offset: 0, type: text }] } },
      { name: 'score', offset: 24, type: { kind: 'base', name: 'float', size: 4, encoding: 'float' } },
      { name: 'next', offset: 28, type: { kind: 'pointer', size: 4, to: 'row' } },
      { name: 'colour', offset: 32, type: { kind: 'enum', name: 'color', size: 4, encoding: 'unsigned', values: [[0, 'red']] } },
    ],
  };
  const layout = {
    build: 'wasm32',
    frame: 'none',
    frameAddress: 76,
    stop: { line: 1 },
    objects: [
      { name: 'rows', place: 'global', address: 8, type: { kind: 'array', of: record, count: 2, size: 72 }, unionTags: [{ union: 'cat', by: 'job', members: { s: 'class_' } }] },
      { name: 'p', place: 'main', address: 80, frameOffset: 4, type: record.fields[5].type },
      { name: 'q', place: 'main', type: int16, missing: 'not in memory' },
    ],
  };
  const memory = new Uint8Array(128);
  memory.set([115, 8], 8 + 12);
  memory.set([8], 80);
  put(document.createElement('div'), draw(memory, 'practice', layout, { mainEnd: { frame: 76 } }));
}
