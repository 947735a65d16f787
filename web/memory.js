// The lesson's data as the program left them in its WebAssembly memory:
// each object the layout names (from the debug information, read when the
// site is built: window.lessonLayouts[NAME], set by programs/NAME.js), field
// by field, with its bytes as they are in the copy of memory handed to
// show() and the value they hold as the field's type. Nothing is worked out
// from the program: a value shown is read from those bytes.
'use strict';

(function () {
  const escapeHtml = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  const hex2 = (byte) => byte.toString(16).toUpperCase().padStart(2, '0');
  const address = (at) => `${at} (0x${at.toString(16)})`;

  // A byte of a text as C sees it: printable ASCII as itself, others escaped.
  const charText = (byte) =>
    byte === 0 ? '\\0' : byte === 10 ? '\\n' : byte === 13 ? '\\r' : byte === 9 ? '\\t' : byte === 34 ? '\\"' : byte === 92 ? '\\\\' : byte < 32 || byte > 126 ? `\\x${hex2(byte)}` : String.fromCharCode(byte);

  // The value of SIZE bytes at AT as a number of that encoding.
  function number(view, at, size, encoding) {
    if (encoding === 'float') return size === 4 ? view.getFloat32(at, true) : view.getFloat64(at, true);
    const signed = encoding === 'signed';
    if (size === 1) return signed ? view.getInt8(at) : view.getUint8(at);
    if (size === 2) return signed ? view.getInt16(at, true) : view.getUint16(at, true);
    if (size === 4) return signed ? view.getInt32(at, true) : view.getUint32(at, true);
    return signed ? view.getBigInt64(at, true) : view.getBigUint64(at, true);
  }
  // A float as C's %g would give its digits: the shortest text that reads back as the same float.
  const floatText = (value) => (Number.isFinite(value) ? String(Math.fround(value) === value ? +value.toPrecision(9) : value) : String(value));

  // Every field to draw, flattened: { path, type, at (from the object's
  // start), platform ({ offset, size } on the 16-bit platform, where the
  // guide gives it), member (of a union), depth, heading (a record's row) }.
  function rows(type, path, at, platformAt, platformSize, found, depth = 0) {
    const platform = platformAt !== null && platformSize ? { offset: platformAt, size: platformSize } : null;
    if (type.kind === 'struct' || type.kind === 'union') {
      if (depth > 0) found.push({ path, type, at, platform, depth, heading: true });
      for (const field of type.fields) {
        const inner = platformAt !== null && field.platform ? platformAt + field.platform.offset : null;
        rows(field.type, path ? `${path}.${field.name}` : field.name, at + field.offset, inner, field.platform && field.platform.size, found, depth + 1);
        if (type.kind === 'union') found[found.length - 1].member = { union: path, name: field.name };
      }
    } else if (type.kind === 'array' && type.of.kind !== 'char') {
      const each = type.of.platformSize;
      for (let i = 0; i < type.count; i++) {
        rows(type.of, `${path}[${i}]`, at + i * type.of.size, platformAt !== null && each ? platformAt + i * each : null, each, found, type.of.fields ? depth + 1 : depth);
      }
    } else {
      found.push({ path, type, at, platform, depth });
    }
    return found;
  }

  const typeName = (type) =>
    type.kind === 'array' ? `${typeName(type.of)}[${type.count}]` : type.kind === 'pointer' ? `${type.to} *` : type.kind === 'struct' || type.kind === 'union' ? `${type.kind} ${type.name || '(unnamed)'}` : type.name;

  // What a field's bytes hold, as { text, html }.
  function value(row, view, memory, targets) {
    const { type, start } = row;
    if (type.kind === 'char' && type.size === 1) {
      const byte = memory[start];
      const text = `'${charText(byte)}' (${number(view, start, 1, type.encoding)})`;
      return { text, html: escapeHtml(text) };
    }
    if (type.kind === 'array') {
      const bytes = memory.subarray(start, start + type.size);
      const end = bytes.indexOf(0);
      const shown = Array.from(end < 0 ? bytes : bytes.subarray(0, end), charText).join('');
      const rest = end < 0 ? `, with no NUL in its ${type.count} bytes` : `, then NUL and ${type.count - end - 1} more bytes${type.count - end - 1 ? `: ${Array.from(bytes.subarray(end + 1), hex2).join(' ')}` : ''}`;
      const text = `"${shown}"${rest}`;
      return { text, html: `<q class="text">${escapeHtml(shown)}</q>${escapeHtml(rest)}` };
    }
    if (type.kind === 'pointer') {
      const held = view.getUint32(start, true);
      if (held === 0) return { text: 'null', html: '<span class="null">null</span>' };
      const target = targets.get(held);
      if (!target) return { text: `${address(held)}, the address of no object drawn here`, html: escapeHtml(`${address(held)}, the address of no object drawn here`) };
      return { text: `${address(held)} -> ${target.name}`, html: `${escapeHtml(address(held))} <a class="arrow" href="#${target.id}" data-target="${escapeHtml(target.name)}">&rarr; ${escapeHtml(target.name)}</a>` };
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

  // The union's reading that the record's tag field means, if the layout names one.
  function meant(object, row, view, memory) {
    const tag = object.unionTags && object.unionTags.find((t) => row.member.union.endsWith(t.union));
    if (!tag) return null;
    const tagPath = row.member.union.replace(new RegExp(`${tag.union}$`), tag.by);
    const tagRow = object.drawn.find((r) => r.path === tagPath);
    if (!tagRow || tagRow.start >= memory.length) return null;
    const letter = String.fromCharCode(view.getUint8(tagRow.start));
    return { meant: tag.members[letter] === row.member.name, letter, by: tag.by, any: letter in tag.members };
  }

  let place = null;
  function container() {
    if (place && place.isConnected) return place;
    place = document.createElement('div');
    place.className = 'memory';
    const got = document.querySelector('#runner .got'); // the run's own reports, not the edit's beside them
    const reports = got && got.closest('.reports');
    if (reports) reports.after(place);
    else document.body.append(place);
    return place;
  }

  // The drawing of one run's memory: { html, text }.
  function draw(memory, name, layout, reusedFrom = null) {
    if (!layout) {
      const text = `The module of ${name} carries no layout information: which bytes of its memory hold which data is not known, so none are drawn. The program runs as ever.`;
      return { html: `<p class="memory-none">${escapeHtml(text)}</p>`, text };
    }
    const view = new DataView(memory.buffer, memory.byteOffset, memory.byteLength);
    const inMemory = layout.objects.filter((o) => o.address !== undefined);
    // Each address a pointer may hold: an object's, or an element's of an array of records.
    const targets = new Map();
    for (const object of inMemory) {
      object.id = `memory-${object.name}`;
      if (object.type.kind === 'array' && object.type.of.kind === 'struct') {
        for (let i = object.type.count - 1; i >= 0; i--) targets.set(object.address + i * object.type.of.size, { name: `${object.name}[${i}]`, id: object.id });
      }
      targets.set(object.address, { name: object.name, id: object.id });
    }
    const html = [];
    const text = [`${name}'s data in its memory (${memory.length} bytes), this build: ${layout.build}.`];
    for (const object of inMemory) {
      const size = object.type.size;
      const platform = object.type.platformSize && object.type.platformSize !== size ? `; ${object.type.platformSize} on the 16-bit platform` : '';
      const where = object.place === 'main' ? "main's local" : object.place;
      const heading = `${object.name}, ${typeName(object.type)}: ${where}, at ${address(object.address)}, ${size} bytes${platform}`;
      text.push('', heading);
      html.push(`<section class="memory-object" id="${object.id}" data-object="${escapeHtml(object.name)}"><h4>${escapeHtml(heading)}</h4>`);
      if (object.address + size > memory.length) {
        const said = `it lies outside the module's memory (${memory.length} bytes): nothing is read`;
        text.push(`  ${said}`);
        html.push(`<p class="memory-none">${escapeHtml(said)}</p></section>`);
        continue;
      }
      object.drawn = rows(object.type, object.type.kind === 'array' ? object.name : '', 0, 0, object.type.platformSize, []).map((row) => ({
        ...row,
        path: row.path || object.name,
        start: object.address + row.at,
      }));
      html.push('<table><thead><tr><th>field</th><th>type</th><th>offset</th><th>bytes</th><th>16-bit offset, bytes</th><th>the bytes (hex)</th><th>value</th></tr></thead><tbody>');
      text.push(['  field', 'type', 'offset', 'bytes', '16-bit', 'hex', 'value'].join('\t'));
      for (const row of object.drawn) {
        const bytes = Array.from(memory.subarray(row.start, row.start + row.type.size), hex2).join(' ');
        const differs = row.platform && (row.platform.offset !== row.at || row.platform.size !== row.type.size);
        const sixteen = differs ? `${row.platform.offset}, ${row.platform.size}` : '';
        const indent = '&nbsp;'.repeat(2 * Math.max(0, row.depth - 1));
        if (row.heading) {
          html.push(`<tr class="record"><th scope="row">${indent}${escapeHtml(row.path)}</th><td>${escapeHtml(typeName(row.type))}</td><td>${row.at}</td><td>${row.type.size}</td><td>${sixteen}</td><td class="hex">${bytes}</td><td>${row.type.kind === 'union' ? 'both readings of the same bytes:' : ''}</td></tr>`);
          text.push([`  ${row.path}`, typeName(row.type), row.at, row.type.size, sixteen, bytes, ''].join('\t'));
          continue;
        }
        let shown = value(row, view, memory, targets);
        if (reusedFrom !== null && object.place === 'main' && row.start + row.type.size > reusedFrom) {
          const said = 'the exit code\'s bytes now, not main\'s';
          shown = { text: `(${said})`, html: `<span class="reused">(${escapeHtml(said)})</span>` };
        }
        let mark = '';
        let markText = '';
        if (row.member) {
          const reading = meant(object, row, view, memory);
          if (reading && reading.meant) {
            mark = ` <strong class="meant">the reading job ${escapeHtml(`'${reading.letter}'`)} means</strong>`;
            markText = ` <- the reading ${reading.by} '${reading.letter}' means`;
          } else if (reading && !reading.any) {
            markText = ` (${reading.by} '${charText(reading.letter.charCodeAt(0))}' means neither)`;
            mark = escapeHtml(markText);
          }
        }
        const cls = [row.member ? 'member' : '', mark && mark.includes('meant') ? 'meant-row' : ''].filter(Boolean).join(' ');
        html.push(
          `<tr${cls ? ` class="${cls}"` : ''} data-field="${escapeHtml(row.path)}"><th scope="row">${indent}${escapeHtml(row.path)}</th><td>${escapeHtml(typeName(row.type))}</td><td>${row.at}</td><td>${row.type.size}</td><td>${sixteen}</td><td class="hex">${bytes}</td><td>${shown.html}${mark}</td></tr>`,
        );
        text.push([`  ${row.path}`, typeName(row.type), row.at, row.type.size, sixteen, bytes, shown.text + markText].join('\t'));
      }
      html.push('</tbody></table></section>');
    }
    const elsewhere = layout.objects.filter((o) => o.address === undefined);
    if (elsewhere.length > 0) {
      html.push('<ul class="memory-elsewhere">');
      for (const object of elsewhere) {
        const said = `${object.name} (${typeName(object.type)}, main's local): ${object.missing}`;
        html.push(`<li data-object="${escapeHtml(object.name)}">${escapeHtml(said)}</li>`);
        text.push('', said);
      }
      html.push('</ul>');
    }
    if (layout.frame) text.push('', `main's frame: ${layout.frame}.`);
    const reusedText = reusedFrom === null ? '' : `main has returned, and the exit code that wrote the report out used main's frame from ${address(reusedFrom)} up: the fields there hold its bytes now, not main's.`;
    if (reusedText) text.push('', reusedText);
    const all = text.join('\n');
    return {
      html: `<h3>The data in memory</h3><p class="memory-about">${escapeHtml(text[0])}${layout.frame ? ` main's frame: ${escapeHtml(layout.frame)}.` : ''}${reusedText ? ` ${escapeHtml(reusedText)}` : ''}</p>${html.join('')}<details class="memory-text"><summary>The same, as text</summary><pre>${escapeHtml(all)}</pre></details>`,
      text: all,
    };
  }

  // A record of every kind of field the lessons have, drawn once while the
  // page is idle and thrown away: the browser then has the drawing's code
  // compiled before the first run's drawing, which would otherwise wait for it.
  function practise() {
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
      objects: [
        { name: 'rows', place: 'global', address: 8, type: { kind: 'array', of: record, count: 2, size: 72 }, unionTags: [{ union: 'cat', by: 'job', members: { s: 'class_' } }] },
        { name: 'p', place: 'main', address: 80, type: record.fields[5].type },
        { name: 'q', place: 'main', type: int16, missing: 'not in memory' },
      ],
    };
    const memory = new Uint8Array(128);
    memory.set([115, 8], 8 + 12);
    document.createElement('div').innerHTML = draw(memory, 'practice', layout, 100).html;
  }
  const idle = window.requestIdleCallback || ((then) => setTimeout(then, 200));
  idle(() => practise());

  const drawTimes = [];
  window.lessonMemory = {
    drawTimes,
    draw,
    // show(MEMORY, NAME): draws NAME's data from MEMORY, the run's whole memory (a Uint8Array).
    // REUSED_FROM: the lowest address of main's frame that the exit code
    // (run after main returned, to write the report out) was seen to use.
    // Drawn just after the report is shown, so the report never waits for it;
    // pending holds it till then.
    pending: null,
    show(memory, name, reusedFrom = null) {
      const drawing = () => {
        if (window.lessonMemory.pending !== drawing) return; // a later run's drawing took its place
        window.lessonMemory.pending = null;
        const started = performance.now();
        const layouts = window.lessonLayouts || {};
        const drawn = draw(memory, name, layouts[name], reusedFrom);
        container().innerHTML = drawn.html;
        drawTimes.push({ program: name, ms: performance.now() - started });
      };
      window.lessonMemory.pending = drawing;
      setTimeout(drawing, 0);
    },
    clear() {
      window.lessonMemory.pending = null;
      if (place) place.innerHTML = '';
    },
  };
})();
