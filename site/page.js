// The lesson page's script, bundled by web/build.mjs from web/page/*.mjs: edit those.
(() => {
  // web/page/bytes.mjs
  function fromBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  function fromHex(text) {
    if (Uint8Array.fromHex) return Uint8Array.fromHex(text);
    if (text.length % 2 !== 0 || /[^0-9a-fA-F]/.test(text)) throw new SyntaxError("its text is not hex");
    const bytes = new Uint8Array(text.length >> 1);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(text.substr(2 * i, 2), 16);
    return bytes;
  }
  var sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
  var escapeHtml = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  var hex = (byte) => byte.toString(16).toUpperCase().padStart(2, "0");
  function withCrlf(bytes) {
    const out = [];
    for (const byte of bytes) {
      if (byte === 10) out.push(13);
      out.push(byte);
    }
    return Uint8Array.from(out);
  }
  function join(parts) {
    const all = new Uint8Array(parts.reduce((sum, part2) => sum + part2.length, 0));
    let at = 0;
    for (const part2 of parts) {
      all.set(part2, at);
      at += part2.length;
    }
    return all;
  }
  function lines(bytes) {
    const found = [];
    let start = 0;
    for (let i = 0; i < bytes.length; i++) {
      if (bytes[i] === 10) {
        found.push(bytes.subarray(start, i + 1));
        start = i + 1;
      }
    }
    if (start < bytes.length) found.push(bytes.subarray(start));
    return found;
  }

  // web/page/memory.mjs
  var address = (at) => `${at} (0x${at.toString(16)})`;
  var count = (n) => Number.isInteger(n) && n >= 0;
  var charText = (byte) => byte === 0 ? "\\0" : byte === 10 ? "\\n" : byte === 13 ? "\\r" : byte === 9 ? "\\t" : byte === 34 ? '\\"' : byte === 92 ? "\\\\" : byte < 32 || byte > 126 ? `\\x${hex(byte)}` : String.fromCharCode(byte);
  function number(view, at, size, encoding) {
    if (encoding === "float") return size === 4 ? view.getFloat32(at, true) : view.getFloat64(at, true);
    const signed = encoding === "signed";
    if (size === 1) return signed ? view.getInt8(at) : view.getUint8(at);
    if (size === 2) return signed ? view.getInt16(at, true) : view.getUint16(at, true);
    if (size === 4) return signed ? view.getInt32(at, true) : view.getUint32(at, true);
    return signed ? view.getBigInt64(at, true) : view.getBigUint64(at, true);
  }
  function floatText(value2) {
    if (!Number.isFinite(value2) || Math.fround(value2) !== value2) return String(value2);
    for (let digits = 1; digits < 9; digits++) {
      const shown2 = +value2.toPrecision(digits);
      if (Math.fround(shown2) === value2) return String(shown2);
    }
    return String(+value2.toPrecision(9));
  }
  var typeName = (type) => type.kind === "array" ? `${typeName(type.of)}[${type.count}]` : type.kind === "pointer" ? `${type.to} *` : type.kind === "struct" || type.kind === "union" ? `${type.kind} ${type.name || "(unnamed)"}` : type.name;
  function misplaced(offset, size, record, start, memory) {
    if (!count(offset) || !count(size)) return `its place is no count of bytes (offset ${offset}, size ${size}): nothing is read`;
    if (record !== null && offset + size > record) return `its bytes ${offset} to ${offset + size - 1} would lie past the end of its ${record}-byte record: nothing is read`;
    if (!count(start) || start + offset + size > memory.length) return `it lies outside the module's memory (${memory.length} bytes): nothing is read`;
    return null;
  }
  function value(type, start, drawing) {
    const { view, memory, targets } = drawing;
    if (type.kind === "char" && type.size === 1) {
      const text = `'${charText(memory[start])}' (${number(view, start, 1, type.encoding)})`;
      return { text, html: escapeHtml(text) };
    }
    if (type.kind === "array") {
      const bytes = memory.subarray(start, start + type.size);
      const end2 = bytes.indexOf(0);
      const shown2 = Array.from(end2 < 0 ? bytes : bytes.subarray(0, end2), charText).join("");
      const rest = end2 < 0 ? `, with no NUL in its ${type.count} bytes` : `, then NUL and ${type.count - end2 - 1} more bytes${type.count - end2 - 1 ? `: ${Array.from(bytes.subarray(end2 + 1), hex).join(" ")}` : ""}`;
      return { text: `"${shown2}"${rest}`, html: `<q class="text">${escapeHtml(shown2)}</q>${escapeHtml(rest)}` };
    }
    if (type.kind === "pointer") {
      const held = view.getUint32(start, true);
      if (held === 0) return { text: "null", html: '<span class="null">null</span>' };
      const target = targets.get(held);
      if (!target) {
        const text = `${address(held)}, the address of no object drawn here`;
        return { text, html: escapeHtml(text) };
      }
      return {
        text: `${address(held)} -> ${target.name}${target.past ? ", just past its last row" : ""}`,
        html: `<a class="arrow" href="#${target.id}" data-target="${escapeHtml(target.name)}">&rarr; ${escapeHtml(target.name)}</a>${target.past ? ' <span class="past">just past its last row</span>' : ""} <span class="where">${escapeHtml(address(held))}</span>`
      };
    }
    if (type.kind === "enum") {
      const held = number(view, start, type.size, type.encoding);
      const name = type.values.find(([v]) => v === held);
      const text = name ? `${held} (${name[1]})` : `${held} (no value of ${type.name})`;
      return { text, html: escapeHtml(text) };
    }
    if (type.kind === "base" && [1, 2, 4, 8].includes(type.size)) {
      const held = number(view, start, type.size, type.encoding);
      const text = type.encoding === "float" ? floatText(held) : String(held);
      return { text, html: escapeHtml(text) };
    }
    return { text: "", html: "" };
  }
  var hexOf = (memory, start, size) => Array.from(memory.subarray(start, start + size), hex).join(" ");
  function placeText(at, size, platform) {
    const differs = platform && (platform.offset !== at || platform.size !== size);
    return { sixteen: differs ? `${platform.offset}, ${platform.size}` : "", html: `offset ${at}, ${size} bytes${differs ? `; <span class="sixteen">16-bit: offset ${platform.offset}, ${platform.size} bytes</span>` : ""}` };
  }
  function part(drawing, type, start, path, label, at, platform, mark2 = null) {
    const { memory, text } = drawing;
    const where = placeText(at, type.size, platform);
    const bytesHex = hexOf(memory, start, type.size);
    const name = `<span class="name">${escapeHtml(label)}</span>`;
    if (type.kind === "struct" || type.kind === "union" || type.kind === "array" && type.of.kind !== "char") {
      text.push([`  ${path}`, typeName(type), at, type.size, where.sixteen, bytesHex, type.kind === "union" ? "both readings of the same bytes:" : ""].join("	"));
      const inner = [];
      if (type.kind === "array") {
        const each = type.of.platformSize || (platform ? platform.size / type.count : 0);
        for (let i = 0; i < type.count; i++) {
          const element = platform && each ? { offset: platform.offset + i * each, size: each } : null;
          inner.push(part(drawing, type.of, start + i * type.of.size, `${path}[${i}]`, `[${i}]`, at + i * type.of.size, element));
        }
        return `<div class="box array" data-path="${escapeHtml(path)}"><p class="caption">${name} <span class="type">${escapeHtml(typeName(type))}</span> <span class="where">${where.html}</span></p><div class="cells">${inner.join("")}</div></div>`;
      }
      const tags = (drawing.object.unionTags || []).filter((tag) => type.kind === "struct" && type.fields.some((f) => f.name === tag.union));
      for (const field of type.fields) {
        const fieldPath = `${path}.${field.name}`;
        const wrong = misplaced(field.offset, field.type.size, type.size, start, memory);
        if (wrong) {
          text.push([`  ${fieldPath}`, typeName(field.type), field.offset, field.type.size, "", "", wrong].join("	"));
          inner.push(`<div class="field misplaced" data-field="${escapeHtml(fieldPath)}"><span class="name">${escapeHtml(field.name)}</span> <span class="value">${escapeHtml(wrong)}</span></div>`);
          continue;
        }
        const inPlatform = platform && field.platform ? { offset: platform.offset + field.platform.offset, size: field.platform.size } : null;
        const tag = tags.find((t) => t.union === field.name);
        inner.push(part(drawing, field.type, start + field.offset, fieldPath, field.name, at + field.offset, inPlatform, tag ? reading(drawing, type, start, tag) : typeof mark2 === "function" ? mark2(field.name) : null));
      }
      if (type.kind === "union") {
        return `<div class="box union" data-path="${escapeHtml(path)}"><p class="caption">${name} <span class="type">${escapeHtml(typeName(type))}</span>, its readings of the same ${type.size} bytes <span class="where">${where.html}</span></p><div class="readings">${inner.join("")}</div></div>`;
      }
      return `<div class="box record" data-path="${escapeHtml(path)}"><p class="caption">${name} <span class="type">${escapeHtml(typeName(type))}</span> <span class="where">${where.html}</span></p><div class="fields">${inner.join("")}</div><p class="bytes" aria-label="its bytes">${bytesHex}</p></div>`;
    }
    const shown2 = value(type, start, drawing);
    const meant = mark2 && mark2.meant;
    text.push([`  ${path}`, typeName(type), at, type.size, where.sixteen, bytesHex, shown2.text + (mark2 ? mark2.text : "")].join("	"));
    return `<div class="field${meant ? " meant-row" : ""}" data-field="${escapeHtml(path)}" data-offset="${at}" data-hex="${bytesHex}"><span class="name">${escapeHtml(label)}</span> <span class="value">${shown2.html}</span>${mark2 ? ` <strong class="${meant ? "meant" : "not-meant"}">${escapeHtml(mark2.said)}</strong>` : ""} <span class="where">${where.html}</span> <span class="hex">${bytesHex}</span></div>`;
  }
  function reading(drawing, record, start, tag) {
    const by = record.fields.find((f) => f.name === tag.by);
    if (!by || misplaced(by.offset, 1, record.size, start, drawing.memory)) return null;
    const byte = drawing.memory[start + by.offset];
    const letter = charText(byte);
    const chosen = tag.members[String.fromCharCode(byte)];
    return (member) => chosen === member ? { meant: true, said: `the reading ${tag.by} '${letter}' means`, text: ` <- the reading ${tag.by} '${letter}' means` } : { meant: false, said: chosen ? `not the reading ${tag.by} '${letter}' means` : `${tag.by} '${letter}' means neither`, text: chosen ? "" : ` (${tag.by} '${letter}' means neither)` };
  }
  var placeOf = (object, frame) => object.frameOffset !== void 0 && frame !== null ? frame + object.frameOffset : object.address;
  function chain(object, start, drawing) {
    const steps = [];
    const seen = /* @__PURE__ */ new Set();
    let held = drawing.view.getUint32(start, true);
    while (held !== 0 && !seen.has(held)) {
      seen.add(held);
      const target = drawing.targets.get(held);
      if (!target || !target.object) return null;
      steps.push(target);
      const type = target.type;
      const next = type.kind === "struct" && type.fields.filter((f) => f.type.kind === "pointer" && f.type.to === type.name);
      if (!next || next.length !== 1 || misplaced(next[0].offset, 4, type.size, held, drawing.memory)) return steps.length > 1 ? { steps, end: null } : null;
      held = drawing.view.getUint32(held + next[0].offset, true);
    }
    return steps.length > 1 ? { steps, end: held === 0 ? "null" : "back to a record drawn already" } : null;
  }
  function waitLine(layout, stack) {
    if (!stack || !layout.main) return null;
    const frames = Array.from(stack.matchAll(/wasm-function\[(\d+)\]/g), (found) => Number(found[1]));
    const inMain = frames.indexOf(layout.main.index);
    return inMain > 0 ? layout.main.calls[frames[inMain - 1]] ?? null : null;
  }
  function moment(name, layout, when) {
    const line = layout.stop ? ` (line ${layout.stop.line})` : "";
    if (when.mainEnd) return `${name}'s data after main's last line${line}, read from its memory.`;
    if (when.waits) return `${name}'s data while it waits for input${when.line ? ` at line ${when.line}` : ""}, as they stand at that read.`;
    return `${name}'s data as its run left them: it ended before main's closing brace.`;
  }
  function draw(memory, name, layout, when = {}) {
    if (!layout) {
      const text2 = `The module of ${name} carries no layout information: which bytes of its memory hold which data is not known, so none are drawn. The program runs as ever.`;
      return { html: `<p class="memory-none">${escapeHtml(text2)}</p>`, text: text2 };
    }
    const view = new DataView(memory.buffer, memory.byteOffset, memory.byteLength);
    const held = when.mainEnd && count(when.mainEnd.frame) ? when.mainEnd.frame : count(when.frame) ? when.frame : null;
    const frame = held !== null ? held : count(layout.frameAddress) ? layout.frameAddress : null;
    const placed2 = (o) => o.address !== void 0 || o.frameOffset !== void 0 && frame !== null;
    const objects = layout.objects.filter(placed2).map((o) => ({ ...o, at: placeOf(o, frame), id: `memory-${o.name}` }));
    const targets = /* @__PURE__ */ new Map();
    for (const object of objects) {
      if (!count(object.at)) continue;
      if (object.type.kind === "array" && object.type.of.kind === "struct") {
        const { of, count: rows } = object.type;
        targets.set(object.at + rows * of.size, { name: `${object.name} + ${rows}`, id: object.id, past: true });
        for (let i = rows - 1; i >= 0; i--) targets.set(object.at + i * of.size, { name: `${object.name}[${i}]`, id: object.id, object, type: of });
      }
      targets.set(object.at, { name: object.name, id: object.id, object, type: object.type });
    }
    const said2 = moment(name, layout, when);
    const text = [said2, `${name}'s memory: ${memory.length} bytes; this build: ${layout.build}.`, ["  field", "type", "offset", "bytes", "16-bit", "hex", "value"].join("	")];
    const drawing = { view, memory, targets, text, object: null };
    const boxes = [];
    const chains = [];
    for (const object of objects) {
      const size = object.type.size;
      const platform = object.type.platformSize && object.type.platformSize !== size ? `; ${object.type.platformSize} on the 16-bit platform` : "";
      const where = object.place === "main" ? "main's local" : object.place;
      const heading = `${object.name}, ${typeName(object.type)}: ${where}, ${size} bytes${platform}`;
      text.push("", `${heading}, at ${count(object.at) ? address(object.at) : object.at}`);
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
      if (object.type.kind === "pointer") {
        const found = chain(object, object.at, drawing);
        if (found) {
          const names = [object.name, ...found.steps.map((s) => s.name)];
          chains.push({
            text: `${names.join(" -> ")}${found.end ? ` -> ${found.end}` : ""}`,
            html: `<p class="chain" data-chain="${escapeHtml(object.name)}"><span class="name">${escapeHtml(object.name)}</span>${found.steps.map((s) => ` <a class="arrow" href="#${s.id}" data-target="${escapeHtml(s.name)}">&rarr; ${escapeHtml(s.name)}</a>`).join("")}${found.end ? ` &rarr; <span class="null">${escapeHtml(found.end)}</span>` : ""}</p>`
          });
        }
      }
    }
    const elsewhere = layout.objects.filter((o) => !placed2(o));
    const elsewhereHtml = elsewhere.map((object) => {
      const line = `${object.name} (${typeName(object.type)}, main's local): ${object.missing}`;
      text.push("", line);
      return `<li data-object="${escapeHtml(object.name)}">${escapeHtml(line)}</li>`;
    });
    for (const found of chains) text.push("", `The list: ${found.text}`);
    const details = [];
    if (frame !== null) details.push(`main's frame starts at ${address(frame)}${held === null ? "" : when.mainEnd ? ", as main itself holds it at its closing brace" : ", as main itself handed it out as it began"}.`);
    if (layout.frame) details.push(`How the page finds it: ${layout.frame}.`);
    if (when.mainEnd) details.push("The page runs a copy of the module that stops for a moment at main's closing brace, where the memory is copied: after main returns, the exit code that writes the report out reuses main's frame.");
    if (layout.edited) details.push("This is your edit, drawn from its own module's debug information, with the 16-bit platform's sizes and offsets of its own types.");
    if (when.exitCode !== void 0 && !when.waits) details.push(`The program's exit status: ${when.exitCode}.`);
    text.push("", ...details);
    return {
      html: `<h3>The data in memory</h3><p class="memory-about">${escapeHtml(said2)}</p><details class="memory-detail"><summary>Where in memory, and when</summary><p>${details.map(escapeHtml).join(" ")}</p></details><div class="memory-drawing">${chains.map((c) => c.html).join("")}${boxes.join("")}</div>` + (elsewhereHtml.length ? `<ul class="memory-elsewhere">${elsewhereHtml.join("")}</ul>` : "") + '<details class="memory-text"><summary>The same, as text: a table of fields and bytes</summary><pre tabindex="0" role="region" aria-label="the data in memory, as text"></pre></details>',
      text: text.join("\n")
    };
  }
  function put(target, drawn) {
    target.innerHTML = drawn.html;
    const pre = target.querySelector(".memory-text pre");
    if (pre) pre.textContent = drawn.text;
  }
  function practise() {
    const int16 = { kind: "base", name: "int16_t", size: 2, encoding: "signed" };
    const char = { kind: "char", name: "char", size: 1, encoding: "signed" };
    const text = { kind: "array", of: char, count: 10, size: 10 };
    const record = {
      kind: "struct",
      name: "row",
      size: 36,
      platformSize: 30,
      fields: [
        { name: "num", offset: 0, type: int16, platform: { offset: 0, size: 2 } },
        { name: "name", offset: 2, type: text },
        { name: "job", offset: 12, type: char },
        { name: "cat", offset: 14, type: { kind: "union", size: 10, fields: [{ name: "class_", offset: 0, type: int16 }, { name: "po", offset: 0, type: text }] } },
        { name: "score", offset: 24, type: { kind: "base", name: "float", size: 4, encoding: "float" } },
        { name: "next", offset: 28, type: { kind: "pointer", size: 4, to: "row" } },
        { name: "colour", offset: 32, type: { kind: "enum", name: "color", size: 4, encoding: "unsigned", values: [[0, "red"]] } }
      ]
    };
    const layout = {
      build: "wasm32",
      frame: "none",
      frameAddress: 76,
      stop: { line: 1 },
      objects: [
        { name: "rows", place: "global", address: 8, type: { kind: "array", of: record, count: 2, size: 72 }, unionTags: [{ union: "cat", by: "job", members: { s: "class_" } }] },
        { name: "p", place: "main", address: 80, frameOffset: 4, type: record.fields[5].type },
        { name: "q", place: "main", type: int16, missing: "not in memory" }
      ]
    };
    const memory = new Uint8Array(128);
    memory.set([115, 8], 8 + 12);
    memory.set([8], 80);
    put(document.createElement("div"), draw(memory, "practice", layout, { mainEnd: { frame: 76 } }));
  }

  // web/page/drawing.mjs
  var place = null;
  function container() {
    if (place && place.isConnected) return place;
    place = document.createElement("div");
    place.className = "memory";
    const got = document.querySelector("#runner .got");
    const reports = got && got.closest(".reports");
    if (reports) reports.after(place);
    else document.body.append(place);
    return place;
  }
  var drawTimes = [];
  window.lessonMemory = {
    drawTimes,
    draw,
    put,
    // show(RESULT, NAME, LAYOUT): draws NAME's data from RESULT.memory, the
    // run's whole memory (a Uint8Array) at main's end (RESULT.mainEnd) or at
    // the read it waits in, by LAYOUT (an edited program's own; else the
    // lesson's); pending holds the drawing till it is made.
    pending: null,
    show(result, name, given = void 0) {
      const drawing = () => {
        if (window.lessonMemory.pending !== drawing) return;
        window.lessonMemory.pending = null;
        if (!result.memory) {
          if (place) place.innerHTML = "";
          return;
        }
        const started = performance.now();
        const layout = given === void 0 ? (window.lessonLayouts || {})[name] : given;
        const when = { mainEnd: result.mainEnd, frame: result.mainFrame, waits: result.state === "waits", exitCode: result.exitCode };
        if (when.waits && layout) when.line = waitLine(layout, result.waitedAt);
        put(container(), draw(result.memory, name, layout, when));
        drawTimes.push({ program: name, ms: performance.now() - started });
      };
      window.lessonMemory.pending = drawing;
      setTimeout(drawing, 0);
    },
    clear() {
      window.lessonMemory.pending = null;
      if (place) place.innerHTML = "";
    }
  };
  var idle = window.requestIdleCallback || ((then) => setTimeout(then, 200));
  idle(() => practise());
  var showMemory = (result, name, layout) => window.lessonMemory.show(result, name, layout);
  var clearMemory = () => window.lessonMemory.clear();

  // web/page/input.mjs
  function parseEscapes(text) {
    const out = [];
    const encoder = new TextEncoder();
    for (let i = 0; i < text.length; i++) {
      const c = text[i];
      if (c !== "\\") {
        const code = c.charCodeAt(0);
        if (code < 128) out.push(code);
        else {
          const whole = text.codePointAt(i);
          if (whole > 65535) i++;
          out.push(...encoder.encode(String.fromCodePoint(whole)));
        }
        continue;
      }
      const next = text[i + 1];
      const simple = { n: 10, r: 13, t: 9, 0: 0, "\\": 92 }[next];
      if (simple !== void 0) {
        out.push(simple);
        i++;
      } else if (next === "x" && /^[0-9a-fA-F]{2}$/.test(text.slice(i + 2, i + 4))) {
        out.push(parseInt(text.slice(i + 2, i + 4), 16));
        i += 3;
      } else {
        throw new Error(
          `the exact bytes have an unknown escape at character ${i + 1}: "${text.slice(i, i + 4)}". Write \\\\ for a backslash, \\xHH with two hex digits for any byte.`
        );
      }
    }
    return Uint8Array.from(out);
  }
  function escapes(bytes) {
    let text = "";
    for (const byte of bytes) {
      if (byte === 10) text += "\n";
      else if (byte === 13) text += "\\r";
      else if (byte === 9) text += "\\t";
      else if (byte === 0) text += "\\0";
      else if (byte === 92) text += "\\\\";
      else if (byte < 32 || byte > 126) text += "\\x" + hex(byte).toLowerCase();
      else text += String.fromCharCode(byte);
    }
    return text;
  }
  function givenInput(runner2, reads) {
    if (!reads) return new Uint8Array();
    const kind2 = runner2.querySelector('input[name="input-kind"]:checked').value;
    if (kind2 === "bytes") return parseEscapes(runner2.querySelector(".bytes-text").value);
    return new TextEncoder().encode(runner2.querySelector(".typed-text").value);
  }

  // web/page/lessons.mjs
  var lessons = window.lessonData;
  var byName = new Map(lessons.map((program2) => [program2.name, program2]));
  function showLesson(name, runner2) {
    const chosen = byName.get(name) || lessons[0];
    for (const section of document.querySelectorAll(".lesson")) section.hidden = section.dataset.program !== chosen.name;
    for (const link of document.querySelectorAll("nav a")) {
      const here = link.dataset.program === chosen.name;
      link.classList.toggle("current", here);
      if (here) link.setAttribute("aria-current", "page");
      else link.removeAttribute("aria-current");
    }
    document.querySelector(`#lesson-${chosen.name} .runner-place`).append(runner2);
    document.title = `${chosen.name}: Console lessons`;
    return chosen;
  }
  function expectedReport(program2, given, lineEnds) {
    const fixture = program2.reads ? program2.fixtures.find((f) => sameBytes(fromBase64(f.input), given)) : program2.fixtures[0];
    if (!fixture) return null;
    const output = fromBase64(fixture.output);
    return { name: `${program2.reportsDir}/${fixture.name}.out`, output: lineEnds === "dos" ? withCrlf(output) : output };
  }

  // web/page/report.mjs
  var shownBytes = 64 * 1024;
  var mark = (text, kind2 = "") => `<span class="mark${kind2 ? " " + kind2 : ""}">${text}</span>`;
  function shown(byte) {
    if (byte === 10) return mark("LF") + "\n";
    if (byte === 13) return mark("CR");
    if (byte === 0) return mark("NUL");
    if (byte === 9) return mark("TAB");
    if (byte === 26) return mark("^Z");
    if (byte < 32 || byte > 126) return mark(hex(byte));
    return escapeHtml(String.fromCharCode(byte));
  }
  var byteHtml = Array.from({ length: 256 }, (_, byte) => shown(byte));
  function shownText(bytes) {
    let html = "";
    for (const byte of bytes) html += byteHtml[byte];
    return html;
  }
  function render(bytes, other, waiting = false) {
    const waits = waiting === true ? "waits for input" : waiting;
    if (bytes.length === 0) return mark(waiting ? "nothing written yet" : "nothing written", "end");
    const cut = bytes.length > shownBytes;
    const ours = lines(cut ? bytes.subarray(0, shownBytes) : bytes);
    const theirs = other ? lines(other) : null;
    const html = ours.map((line, i) => {
      const text = shownText(line);
      const differs = theirs && !(i < theirs.length && sameBytes(line, theirs[i]));
      return differs ? `<span class="differs">${text}</span>` : text;
    });
    if (cut) html.push(mark(`… and ${bytes.length - shownBytes} more bytes`, "end"));
    else if (waits) html.push(mark(waits, "end"));
    else if (bytes[bytes.length - 1] !== 10) html.push(mark("no line end", "end"));
    if (theirs && theirs.length > ours.length && !cut) html.push(`<span class="differs">${mark("the lines below are missing", "end")}</span>`);
    return html.join("");
  }
  function difference(got, expected) {
    let at = 0;
    while (at < got.length && at < expected.length && got[at] === expected[at]) at++;
    const line = 1 + got.subarray(0, at).filter((byte) => byte === 10).length;
    if (at === got.length) return `the report stops after byte ${at}, where the expected one goes on (line ${line})`;
    if (at === expected.length) return `the report goes on after the expected one's ${at} bytes (line ${line})`;
    return `they differ first at byte ${at + 1} (line ${line}): ${describe(got[at])} where ${describe(expected[at])} is expected`;
  }
  function describe(byte) {
    if (byte === 10) return "LF";
    if (byte === 13) return "CR";
    if (byte === 0) return "NUL";
    if (byte === 26) return "the Ctrl-Z byte";
    if (byte < 32 || byte > 126) return `the byte ${hex(byte)}`;
    return byte === 32 ? "a blank" : `"${String.fromCharCode(byte)}"`;
  }

  // web/page/leb.mjs
  function uleb(value2) {
    const out = [];
    do {
      let byte = value2 % 128;
      value2 = Math.floor(value2 / 128);
      if (value2 > 0) byte |= 128;
      out.push(byte);
    } while (value2 > 0);
    return out;
  }
  function sleb(value2) {
    const out = [];
    for (; ; ) {
      const byte = value2 & 127;
      value2 >>= 7;
      if (value2 === 0 && !(byte & 64) || value2 === -1 && byte & 64) return [...out, byte];
      out.push(byte | 128);
    }
  }
  function readUleb(bytes, at) {
    let value2 = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value2 += (byte & 127) * 2 ** shift;
      if (!(byte & 128)) return [value2, at];
    }
  }

  // web/page/instructions.mjs
  var prefixed = [0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1];
  var past = (bytes, at) => readUleb(bytes, at)[1];
  function instructionEnd(bytes, at) {
    const op = bytes[at++];
    if (op === 2 || op === 3 || op === 4) return past(bytes, at);
    if (op === 12 || op === 13 || op === 16 || op >= 32 && op <= 38 || op === 63 || op === 64 || op === 210 || op === 65 || op === 66) return past(bytes, at);
    if (op === 14) {
      let [targets, next] = readUleb(bytes, at);
      for (targets++; targets > 0; targets--) next = past(bytes, next);
      return next;
    }
    if (op === 17 || op >= 40 && op <= 62) return past(bytes, past(bytes, at));
    if (op === 28) {
      const [types, next] = readUleb(bytes, at);
      return next + types;
    }
    if (op === 67) return at + 4;
    if (op === 68) return at + 8;
    if (op === 208) return at + 1;
    if (op === 252) {
      const [sub, next] = readUleb(bytes, at);
      if (prefixed[sub] === void 0) throw new Error("an unknown 0xfc instruction");
      let end2 = next;
      for (let i = 0; i < prefixed[sub]; i++) end2 = past(bytes, end2);
      return end2;
    }
    if (op <= 1 || op === 5 || op === 11 || op === 15 || op === 26 || op === 27 || op >= 69 && op <= 196 || op === 209) return at;
    throw new Error(`an instruction this reader has no table for, ${op}`);
  }
  function afterLocals(bytes, at) {
    let [groups, next] = readUleb(bytes, at);
    for (; groups > 0; groups--) next = past(bytes, next) + 1;
    return next;
  }

  // web/page/stop.mjs
  var MAIN_END = 4294967295;
  var MAIN_FRAME = 4294967294;
  var handOut = (stop2, count2) => Uint8Array.from([65, ...sleb(MAIN_END | 0), 32, ...uleb(stop2.frameLocal), 65, ...sleb(count2 | 0), 65, 0, 16, ...uleb(stop2.call), 26]);
  function withStop(bytes, stop2) {
    const calls = [[stop2.at, handOut(stop2, MAIN_END)]];
    if (stop2.begin !== void 0) calls.unshift([stop2.begin, handOut(stop2, MAIN_FRAME)]);
    let at = 8;
    while (at < bytes.length) {
      const id = bytes[at];
      const [size, start] = readUleb(bytes, at + 1);
      if (id !== 10) {
        at = start + size;
        continue;
      }
      let [count2, body] = readUleb(bytes, start);
      for (; count2 > 0; count2--) {
        const [bodySize, from] = readUleb(bytes, body);
        const places = calls.map(([offset]) => start + offset);
        if (places.every((place2) => place2 > from && place2 < from + bodySize) && places.every((place2, i) => i === 0 || place2 > places[i - 1])) {
          const added = calls.reduce((sum, [, call]) => sum + call.length, 0);
          const pieces = [];
          let upTo = from;
          calls.forEach(([, call], i) => {
            pieces.push(bytes.subarray(upTo, places[i]), call);
            upTo = places[i];
          });
          return join([
            bytes.subarray(0, at + 1),
            Uint8Array.from(uleb(size + added + uleb(bodySize + added).length - (from - body))),
            bytes.subarray(start, body),
            Uint8Array.from(uleb(bodySize + added)),
            ...pieces,
            bytes.subarray(upTo)
          ]);
        }
        body = from + bodySize;
      }
      return null;
    }
    return null;
  }
  function placed(bytes, layout) {
    if (!layout || !layout.stop) return bytes;
    const valid = (stopped2) => stopped2 && WebAssembly.validate(stopped2);
    const stopped = withStop(bytes, layout.stop);
    if (valid(stopped)) return stopped;
    const atEnd = layout.stop.begin !== void 0 && withStop(bytes, { ...layout.stop, begin: void 0 });
    return valid(atEnd) ? atEnd : bytes;
  }

  // web/page/wasi.mjs
  var errno = { SUCCESS: 0, BADF: 8, FAULT: 21, NOSYS: 52, SPIPE: 70 };
  var CHARACTER_DEVICE = 2;
  var RIGHT_FD_READ = 1n << 1n;
  var RIGHT_FD_WRITE = 1n << 6n;
  var RIGHT_POLL_FD_READWRITE = 1n << 27n;
  var IOVEC_SIZE = 8;
  var FDSTAT_SIZE = 24;
  var ProcExit = class extends Error {
    constructor(code) {
      super(`the program exited with status ${code}`);
      this.name = "ProcExit";
      this.code = code;
    }
  };
  var WaitsForInput = class extends Error {
  };
  if (typeof Error.stackTraceLimit === "number") Error.stackTraceLimit = Math.max(Error.stackTraceLimit, 64);
  var OutputTooLong = class extends Error {
  };
  function run(module, options) {
    const name = new TextEncoder().encode(options.name + "\0");
    const input = options.input;
    const limit = options.outputLimit || 4 * 1024 * 1024;
    const open = /* @__PURE__ */ new Map([
      [0, RIGHT_FD_READ | RIGHT_POLL_FD_READWRITE],
      [1, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE],
      [2, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE]
    ]);
    let read = 0;
    const output = [];
    const errors = [];
    let written2 = 0;
    let memory = null;
    const size = () => memory ? memory.buffer.byteLength : 0;
    const view = () => new DataView(memory.buffer);
    const bytes = () => new Uint8Array(memory.buffer);
    const inside = (pointer, length) => pointer + length <= size();
    function iovecs(iovs, count2) {
      if (!inside(iovs, count2 * IOVEC_SIZE)) return null;
      const v = view();
      const found = [];
      for (let i = 0; i < count2; i++) {
        const base = v.getUint32(iovs + IOVEC_SIZE * i, true);
        const length = v.getUint32(iovs + IOVEC_SIZE * i + 4, true);
        if (!inside(base, length)) return null;
        found.push({ base, length });
      }
      return found;
    }
    let mainEnd = null;
    let mainFrame = null;
    const calls = {
      fd_read(fd, iovs, count2, readPointer) {
        [fd, iovs, count2, readPointer] = [fd >>> 0, iovs >>> 0, count2 >>> 0, readPointer >>> 0];
        if (fd !== 0 || !open.has(fd)) return errno.BADF;
        const parts = iovecs(iovs, count2);
        if (!parts || !inside(readPointer, 4)) return errno.FAULT;
        const wanted = parts.reduce((sum, part2) => sum + part2.length, 0);
        if (wanted > 0 && read === input.length && !options.ended) throw new WaitsForInput();
        let total = 0;
        for (const { base, length } of parts) {
          const part2 = input.subarray(read, read + length);
          bytes().set(part2, base);
          read += part2.length;
          total += part2.length;
          if (part2.length < length) break;
        }
        view().setUint32(readPointer, total, true);
        return errno.SUCCESS;
      },
      fd_write(fd, iovs, count2, writtenPointer) {
        [fd, iovs, count2, writtenPointer] = [fd >>> 0, iovs >>> 0, count2 >>> 0, writtenPointer >>> 0];
        if (fd === MAIN_END && count2 === MAIN_END) {
          mainEnd = { frame: iovs, memory: bytes().slice() };
          return errno.SUCCESS;
        }
        if (fd === MAIN_END && count2 === MAIN_FRAME) {
          mainFrame = iovs;
          return errno.SUCCESS;
        }
        if (fd !== 1 && fd !== 2 || !open.has(fd)) return errno.BADF;
        const parts = iovecs(iovs, count2);
        if (!parts || !inside(writtenPointer, 4)) return errno.FAULT;
        const kept = fd === 1 ? output : errors;
        let total = 0;
        for (const { base, length } of parts) {
          const room = Math.min(length, limit - written2);
          const piece = bytes().slice(base, base + room);
          kept.push(piece);
          if (options.onWrite) options.onWrite(fd, piece);
          written2 += room;
          if (room < length) throw new OutputTooLong();
          total += length;
        }
        view().setUint32(writtenPointer, total, true);
        return errno.SUCCESS;
      },
      fd_close(fd) {
        return open.delete(fd >>> 0) ? errno.SUCCESS : errno.BADF;
      },
      fd_seek(fd) {
        return open.has(fd >>> 0) ? errno.SPIPE : errno.BADF;
      },
      fd_fdstat_get(fd, pointer) {
        [fd, pointer] = [fd >>> 0, pointer >>> 0];
        if (!open.has(fd)) return errno.BADF;
        if (!inside(pointer, FDSTAT_SIZE)) return errno.FAULT;
        const v = view();
        v.setUint8(pointer, CHARACTER_DEVICE);
        v.setUint8(pointer + 1, 0);
        v.setUint16(pointer + 2, 0, true);
        v.setUint32(pointer + 4, 0, true);
        v.setBigUint64(pointer + 8, open.get(fd), true);
        v.setBigUint64(pointer + 16, 0n, true);
        return errno.SUCCESS;
      },
      // No folders are given to the program.
      fd_prestat_get() {
        return errno.BADF;
      },
      fd_prestat_dir_name() {
        return errno.BADF;
      },
      path_readlink() {
        return errno.BADF;
      },
      args_sizes_get(countPointer, sizePointer) {
        [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];
        if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;
        view().setUint32(countPointer, 1, true);
        view().setUint32(sizePointer, name.length, true);
        return errno.SUCCESS;
      },
      args_get(argvPointer, bufferPointer) {
        [argvPointer, bufferPointer] = [argvPointer >>> 0, bufferPointer >>> 0];
        if (!inside(argvPointer, 4) || !inside(bufferPointer, name.length)) return errno.FAULT;
        view().setUint32(argvPointer, bufferPointer, true);
        bytes().set(name, bufferPointer);
        return errno.SUCCESS;
      },
      environ_sizes_get(countPointer, sizePointer) {
        [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];
        if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;
        view().setUint32(countPointer, 0, true);
        view().setUint32(sizePointer, 0, true);
        return errno.SUCCESS;
      },
      environ_get() {
        return errno.SUCCESS;
      },
      proc_exit(code) {
        throw new ProcExit(code >>> 0);
      }
    };
    const result = { state: "exited", exitCode: 0, read: 0, failure: "", memory: null };
    let fuel = null;
    try {
      const wasi = {};
      for (const entry of WebAssembly.Module.imports(module)) {
        if (entry.module === "wasi_snapshot_preview1" && entry.kind === "function") {
          wasi[entry.name] = calls[entry.name] || (() => errno.NOSYS);
        }
      }
      const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });
      if (instance.exports.memory instanceof WebAssembly.Memory) memory = instance.exports.memory;
      fuel = instance.exports[FUEL] instanceof WebAssembly.Global ? instance.exports[FUEL] : null;
      if (fuel) fuel.value = options.fuel || 0;
      if (typeof instance.exports._start !== "function") throw new Error("the program has no _start to run");
      instance.exports._start();
    } catch (thrown) {
      if (thrown instanceof ProcExit) {
        result.exitCode = thrown.code;
      } else if (thrown instanceof WaitsForInput) {
        result.state = "waits";
        result.waitedAt = String(thrown.stack || "");
      } else if (thrown instanceof OutputTooLong) {
        result.state = "too-long";
      } else {
        result.state = fuel && fuel.value === 0 ? "out-of-fuel" : "failed";
        result.failure = String(thrown);
      }
    }
    result.read = read;
    result.memory = mainEnd ? mainEnd.memory : memory ? new Uint8Array(memory.buffer) : null;
    result.mainEnd = mainEnd && { frame: mainEnd.frame };
    result.mainFrame = mainFrame;
    result.output = join(output);
    result.errors = join(errors);
    return result;
  }
  function meter(bytes) {
    try {
      return metered(bytes);
    } catch {
      return null;
    }
  }
  var FUEL = "__lesson_fuel";
  function metered(program2) {
    let bytes = program2;
    let at = 8;
    const u32 = () => {
      let value2;
      [value2, at] = readUleb(bytes, at);
      return value2;
    };
    const skipBytes = () => {
      const count3 = u32();
      at += count3;
    };
    const skip = () => {
      while (bytes[at++] & 128) ;
    };
    const sections = [];
    while (at < bytes.length) {
      const id = bytes[at++];
      const size = u32();
      sections.push({ id, start: at, end: at + size });
      at += size;
    }
    const find = (id) => sections.find((section) => section.id === id);
    let imported = 0;
    const imports = find(2);
    if (imports) {
      at = imports.start;
      for (let n = u32(); n > 0; n--) {
        skipBytes();
        skipBytes();
        const kind2 = bytes[at++];
        if (kind2 === 0) skip();
        else if (kind2 === 1 || kind2 === 2) {
          if (kind2 === 1) at++;
          const flags = bytes[at++];
          skip();
          if (flags & 1) skip();
        } else if (kind2 === 3) {
          at += 2;
          imported++;
        } else throw new Error("an import of an unknown kind");
      }
    }
    const empty = Uint8Array.of(0);
    for (const id of [6, 7]) {
      if (find(id)) continue;
      const later = sections.findIndex((section) => [7, 8, 9, 10, 11, 12].includes(section.id) && section.id > id);
      sections.splice(later < 0 ? sections.length : later, 0, { id, start: 0, end: 1, bytes: empty });
    }
    const globals = find(6);
    const exports = find(7);
    const code = find(10);
    if (!code) throw new Error("no code");
    const of = (section) => section.bytes || bytes;
    at = globals.start;
    const read = (section) => {
      const saved = bytes;
      bytes = of(section);
      at = section.start;
      const count3 = u32();
      const rest = bytes.subarray(at, section.end);
      bytes = saved;
      return [count3, rest];
    };
    const [defined, definedRest] = read(globals);
    const fuel = imported + defined;
    const fuelIndex = uleb(fuel);
    const check = [35, ...fuelIndex, 69, 4, 64, 0, 11, 35, ...fuelIndex, 65, 1, 107, 36, ...fuelIndex];
    const rewritten = /* @__PURE__ */ new Map();
    rewritten.set(6, [...uleb(defined + 1), ...definedRest, 127, 1, 65, 0, 11]);
    const [exportCount, exportRest] = read(exports);
    const name = new TextEncoder().encode(FUEL);
    rewritten.set(7, [...uleb(exportCount + 1), ...exportRest, ...uleb(name.length), ...name, 3, ...fuelIndex]);
    at = code.start;
    const bodies = [];
    let bodiesSize = 0;
    const checkBytes = Uint8Array.from(check);
    for (let n = u32(); n > 0; n--) {
      const size = u32();
      const end2 = at + size;
      const body = [];
      let bodySize = 0;
      const put2 = (piece) => {
        body.push(piece);
        bodySize += piece.length;
      };
      let from = at;
      at = afterLocals(bytes, at);
      put2(bytes.subarray(from, at));
      put2(checkBytes);
      from = at;
      while (at < end2) {
        const op = bytes[at];
        at = instructionEnd(bytes, at);
        if (op === 3) {
          put2(bytes.subarray(from, at));
          put2(checkBytes);
          from = at;
        }
      }
      put2(bytes.subarray(from, end2));
      const sizeBytes = Uint8Array.from(uleb(bodySize));
      bodies.push(sizeBytes, ...body);
      bodiesSize += sizeBytes.length + bodySize;
      at = end2;
    }
    at = code.start;
    const count2 = Uint8Array.from(uleb(u32()));
    rewritten.set(10, { pieces: [count2, ...bodies], size: count2.length + bodiesSize });
    const out = [bytes.subarray(0, 8)];
    for (const section of sections) {
      const kept = rewritten.get(section.id);
      const content = !kept ? { pieces: [bytes.subarray(section.start, section.end)], size: section.end - section.start } : kept.pieces ? kept : { pieces: [Uint8Array.from(kept)], size: kept.length };
      out.push(Uint8Array.from([section.id, ...uleb(content.size)]), ...content.pieces);
    }
    return join(out);
  }

  // web/page/runner.mjs
  var timeLimit = 5e3;
  var outputLimit = 4 * 1024 * 1024;
  var pageTurns = 1e6;
  var unfinished = (state, failure = "") => ({
    state,
    exitCode: 0,
    output: new Uint8Array(),
    errors: new Uint8Array(),
    read: 0,
    failure,
    memory: null
  });
  var url = null;
  var worker = null;
  var current = null;
  var ids = 0;
  var starts = [];
  function startWorker() {
    const at = performance.now();
    let made;
    try {
      url = url || URL.createObjectURL(new Blob(['(() => {\n  // web/page/bytes.mjs\n  function join(parts) {\n    const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));\n    let at = 0;\n    for (const part of parts) {\n      all.set(part, at);\n      at += part.length;\n    }\n    return all;\n  }\n\n  // web/page/stop.mjs\n  var MAIN_END = 4294967295;\n  var MAIN_FRAME = 4294967294;\n\n  // web/page/wasi.mjs\n  var errno = { SUCCESS: 0, BADF: 8, FAULT: 21, NOSYS: 52, SPIPE: 70 };\n  var CHARACTER_DEVICE = 2;\n  var RIGHT_FD_READ = 1n << 1n;\n  var RIGHT_FD_WRITE = 1n << 6n;\n  var RIGHT_POLL_FD_READWRITE = 1n << 27n;\n  var IOVEC_SIZE = 8;\n  var FDSTAT_SIZE = 24;\n  var ProcExit = class extends Error {\n    constructor(code) {\n      super(`the program exited with status ${code}`);\n      this.name = "ProcExit";\n      this.code = code;\n    }\n  };\n  var WaitsForInput = class extends Error {\n  };\n  if (typeof Error.stackTraceLimit === "number") Error.stackTraceLimit = Math.max(Error.stackTraceLimit, 64);\n  var OutputTooLong = class extends Error {\n  };\n  function run(module, options) {\n    const name = new TextEncoder().encode(options.name + "\\0");\n    const input = options.input;\n    const limit = options.outputLimit || 4 * 1024 * 1024;\n    const open = /* @__PURE__ */ new Map([\n      [0, RIGHT_FD_READ | RIGHT_POLL_FD_READWRITE],\n      [1, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE],\n      [2, RIGHT_FD_WRITE | RIGHT_POLL_FD_READWRITE]\n    ]);\n    let read = 0;\n    const output = [];\n    const errors = [];\n    let written = 0;\n    let memory = null;\n    const size = () => memory ? memory.buffer.byteLength : 0;\n    const view = () => new DataView(memory.buffer);\n    const bytes = () => new Uint8Array(memory.buffer);\n    const inside = (pointer, length) => pointer + length <= size();\n    function iovecs(iovs, count) {\n      if (!inside(iovs, count * IOVEC_SIZE)) return null;\n      const v = view();\n      const found = [];\n      for (let i = 0; i < count; i++) {\n        const base = v.getUint32(iovs + IOVEC_SIZE * i, true);\n        const length = v.getUint32(iovs + IOVEC_SIZE * i + 4, true);\n        if (!inside(base, length)) return null;\n        found.push({ base, length });\n      }\n      return found;\n    }\n    let mainEnd = null;\n    let mainFrame = null;\n    const calls = {\n      fd_read(fd, iovs, count, readPointer) {\n        [fd, iovs, count, readPointer] = [fd >>> 0, iovs >>> 0, count >>> 0, readPointer >>> 0];\n        if (fd !== 0 || !open.has(fd)) return errno.BADF;\n        const parts = iovecs(iovs, count);\n        if (!parts || !inside(readPointer, 4)) return errno.FAULT;\n        const wanted = parts.reduce((sum, part) => sum + part.length, 0);\n        if (wanted > 0 && read === input.length && !options.ended) throw new WaitsForInput();\n        let total = 0;\n        for (const { base, length } of parts) {\n          const part = input.subarray(read, read + length);\n          bytes().set(part, base);\n          read += part.length;\n          total += part.length;\n          if (part.length < length) break;\n        }\n        view().setUint32(readPointer, total, true);\n        return errno.SUCCESS;\n      },\n      fd_write(fd, iovs, count, writtenPointer) {\n        [fd, iovs, count, writtenPointer] = [fd >>> 0, iovs >>> 0, count >>> 0, writtenPointer >>> 0];\n        if (fd === MAIN_END && count === MAIN_END) {\n          mainEnd = { frame: iovs, memory: bytes().slice() };\n          return errno.SUCCESS;\n        }\n        if (fd === MAIN_END && count === MAIN_FRAME) {\n          mainFrame = iovs;\n          return errno.SUCCESS;\n        }\n        if (fd !== 1 && fd !== 2 || !open.has(fd)) return errno.BADF;\n        const parts = iovecs(iovs, count);\n        if (!parts || !inside(writtenPointer, 4)) return errno.FAULT;\n        const kept = fd === 1 ? output : errors;\n        let total = 0;\n        for (const { base, length } of parts) {\n          const room = Math.min(length, limit - written);\n          const piece = bytes().slice(base, base + room);\n          kept.push(piece);\n          if (options.onWrite) options.onWrite(fd, piece);\n          written += room;\n          if (room < length) throw new OutputTooLong();\n          total += length;\n        }\n        view().setUint32(writtenPointer, total, true);\n        return errno.SUCCESS;\n      },\n      fd_close(fd) {\n        return open.delete(fd >>> 0) ? errno.SUCCESS : errno.BADF;\n      },\n      fd_seek(fd) {\n        return open.has(fd >>> 0) ? errno.SPIPE : errno.BADF;\n      },\n      fd_fdstat_get(fd, pointer) {\n        [fd, pointer] = [fd >>> 0, pointer >>> 0];\n        if (!open.has(fd)) return errno.BADF;\n        if (!inside(pointer, FDSTAT_SIZE)) return errno.FAULT;\n        const v = view();\n        v.setUint8(pointer, CHARACTER_DEVICE);\n        v.setUint8(pointer + 1, 0);\n        v.setUint16(pointer + 2, 0, true);\n        v.setUint32(pointer + 4, 0, true);\n        v.setBigUint64(pointer + 8, open.get(fd), true);\n        v.setBigUint64(pointer + 16, 0n, true);\n        return errno.SUCCESS;\n      },\n      // No folders are given to the program.\n      fd_prestat_get() {\n        return errno.BADF;\n      },\n      fd_prestat_dir_name() {\n        return errno.BADF;\n      },\n      path_readlink() {\n        return errno.BADF;\n      },\n      args_sizes_get(countPointer, sizePointer) {\n        [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];\n        if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;\n        view().setUint32(countPointer, 1, true);\n        view().setUint32(sizePointer, name.length, true);\n        return errno.SUCCESS;\n      },\n      args_get(argvPointer, bufferPointer) {\n        [argvPointer, bufferPointer] = [argvPointer >>> 0, bufferPointer >>> 0];\n        if (!inside(argvPointer, 4) || !inside(bufferPointer, name.length)) return errno.FAULT;\n        view().setUint32(argvPointer, bufferPointer, true);\n        bytes().set(name, bufferPointer);\n        return errno.SUCCESS;\n      },\n      environ_sizes_get(countPointer, sizePointer) {\n        [countPointer, sizePointer] = [countPointer >>> 0, sizePointer >>> 0];\n        if (!inside(countPointer, 4) || !inside(sizePointer, 4)) return errno.FAULT;\n        view().setUint32(countPointer, 0, true);\n        view().setUint32(sizePointer, 0, true);\n        return errno.SUCCESS;\n      },\n      environ_get() {\n        return errno.SUCCESS;\n      },\n      proc_exit(code) {\n        throw new ProcExit(code >>> 0);\n      }\n    };\n    const result = { state: "exited", exitCode: 0, read: 0, failure: "", memory: null };\n    let fuel = null;\n    try {\n      const wasi = {};\n      for (const entry of WebAssembly.Module.imports(module)) {\n        if (entry.module === "wasi_snapshot_preview1" && entry.kind === "function") {\n          wasi[entry.name] = calls[entry.name] || (() => errno.NOSYS);\n        }\n      }\n      const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });\n      if (instance.exports.memory instanceof WebAssembly.Memory) memory = instance.exports.memory;\n      fuel = instance.exports[FUEL] instanceof WebAssembly.Global ? instance.exports[FUEL] : null;\n      if (fuel) fuel.value = options.fuel || 0;\n      if (typeof instance.exports._start !== "function") throw new Error("the program has no _start to run");\n      instance.exports._start();\n    } catch (thrown) {\n      if (thrown instanceof ProcExit) {\n        result.exitCode = thrown.code;\n      } else if (thrown instanceof WaitsForInput) {\n        result.state = "waits";\n        result.waitedAt = String(thrown.stack || "");\n      } else if (thrown instanceof OutputTooLong) {\n        result.state = "too-long";\n      } else {\n        result.state = fuel && fuel.value === 0 ? "out-of-fuel" : "failed";\n        result.failure = String(thrown);\n      }\n    }\n    result.read = read;\n    result.memory = mainEnd ? mainEnd.memory : memory ? new Uint8Array(memory.buffer) : null;\n    result.mainEnd = mainEnd && { frame: mainEnd.frame };\n    result.mainFrame = mainFrame;\n    result.output = join(output);\n    result.errors = join(errors);\n    return result;\n  }\n  var FUEL = "__lesson_fuel";\n\n  // web/page/worker.mjs\n  var every = 50;\n  var atOnce = 16;\n  self.postMessage({ ready: true });\n  self.onmessage = ({ data }) => {\n    const { id, options } = data;\n    let pieces = { 1: [], 2: [] };\n    let since = -Infinity;\n    let sends = 0;\n    const onWrite = (fd, bytes) => {\n      pieces[fd].push(bytes);\n      const now = performance.now();\n      if (now - since >= every) [since, sends] = [now, 0];\n      if (sends === atOnce) return;\n      sends++;\n      self.postMessage({ id, output: pieces[1], errors: pieces[2] });\n      pieces = { 1: [], 2: [] };\n    };\n    const result = run(data.module, { ...options, onWrite });\n    if (result.memory) result.memory = result.memory.slice();\n    const moved = [result.output.buffer, result.errors.buffer];\n    if (result.memory) moved.push(result.memory.buffer);\n    self.postMessage({ id, result }, moved);\n  };\n})();\n'], { type: "text/javascript" }));
      made = new Worker(url);
    } catch {
      worker = null;
      return;
    }
    worker = made;
    made.onmessage = ({ data }) => {
      if (made !== worker) return;
      if (data.ready) starts.push(performance.now() - at);
      else if (current && current.id === data.id) {
        if (data.result) finish(data.result);
        else written(data);
      }
    };
    made.onerror = (event) => {
      event.preventDefault();
      if (made !== worker) return;
      if (!current) {
        made.terminate();
        worker = null;
        return;
      }
      const failure = event.message || "the worker running the program failed";
      restart();
      finish(unfinished("failed", failure));
    };
  }
  function restart() {
    if (worker) worker.terminate();
    startWorker();
  }
  function written({ output, errors }) {
    const run3 = current;
    run3.output.push(...output);
    run3.errors.push(...errors);
    if (!run3.onOutput || run3.drawing) return;
    run3.drawing = true;
    requestAnimationFrame(() => {
      run3.drawing = false;
      if (current === run3) run3.onOutput(join(run3.output), join(run3.errors));
    });
  }
  function finish(result) {
    const run3 = current;
    if (!run3) return;
    current = null;
    clearTimeout(run3.timer);
    run3.resolve(result);
  }
  function run2(module, given) {
    const { onOutput, ...rest } = given;
    const options = { ...rest, outputLimit };
    stop();
    const bounded = boundedOf(module);
    if (bounded) {
      const result = run(bounded, { ...options, fuel: pageTurns });
      if (result.state !== "out-of-fuel") return Promise.resolve(result);
    }
    if (!worker) return Promise.resolve(run(module, options));
    return new Promise((resolve) => {
      const id = ++ids;
      const timer = setTimeout(() => {
        restart();
        finish(unfinished("stopped"));
      }, timeLimit);
      current = { id, resolve, timer, onOutput, output: [], errors: [] };
      try {
        worker.postMessage({ id, module, options });
      } catch (error) {
        finish(unfinished("failed", `the program could not be handed to its worker: ${error.message}`));
      }
    });
  }
  function stop() {
    if (!current) return;
    restart();
    finish(unfinished("replaced"));
  }
  var programBytes = /* @__PURE__ */ new WeakMap();
  var bounds = /* @__PURE__ */ new WeakMap();
  async function programOf(bytes) {
    let module;
    try {
      module = new WebAssembly.Module(bytes);
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
      module = await WebAssembly.compile(bytes);
    }
    programBytes.set(module, bytes);
    return module;
  }
  function boundedOf(module) {
    if (!bounds.has(module)) {
      const bytes = programBytes.get(module);
      const metered2 = bytes && meter(bytes);
      let bounded = null;
      try {
        bounded = metered2 ? new WebAssembly.Module(metered2) : null;
      } catch {
        bounded = null;
      }
      bounds.set(module, bounded);
    }
    return bounds.get(module);
  }
  startWorker();
  var guarded = () => worker !== null;
  var runner = { run: run2, stop, programOf, timeLimit, outputLimit, starts, guarded };

  // web/page/outcome.mjs
  var mib = (bytes) => `${bytes / (1024 * 1024)} MiB`;
  var limitSeconds = runner.timeLimit / 1e3;
  function ending(program2, result) {
    const name = program2.name;
    if (result.state === "waits") return `${name} waits for more input (its reads have taken ${result.read} bytes).`;
    if (result.state === "too-long")
      return `${name} wrote more than ${mib(runner.outputLimit)} on its standard output and error together, and was stopped there.`;
    if (result.state === "stopped")
      return `${name} was still running after ${limitSeconds} seconds, and was stopped (the page is ready for another run).`;
    if (result.state === "failed") return `${name} stopped with an error: ${result.failure}.`;
    return `${name} ended with exit status ${result.exitCode}.`;
  }
  var hasReport = (result) => result.state !== "waits" && result.state !== "stopped";
  function inputSaid(program2, result, given) {
    if (!program2.reads || !hasReport(result)) return "";
    if (given.length === 0) return "The input was empty: every read found its end at once.";
    if (result.read < given.length)
      return `Its reads took ${result.read} of the ${given.length} bytes given; the rest was never read.`;
    return `It was given ${given.length} bytes.`;
  }
  function expectedSaid(program2, result, wanted) {
    if (!hasReport(result)) return "";
    if (!wanted) {
      if (!program2.reads) return "No expected report is kept for this program.";
      const kept = program2.fixtures.length;
      return kept > 0 ? `No expected report is kept for this input; each of the ${kept} fixture presets under exact bytes has one.` : "No expected report is kept for this input.";
    }
    if (sameBytes(result.output, wanted.output)) return `The report is the expected one, byte for byte (${result.output.length} bytes).`;
    return `The report is not the expected one: ${difference(result.output, wanted.output)}.`;
  }
  var wentWrong = (result, wanted) => ["failed", "too-long", "stopped"].includes(result.state) || Boolean(wanted && !sameBytes(result.output, wanted.output));

  // web/page/programs.mjs
  var packed = /* @__PURE__ */ new Map();
  window.LessonPrograms = {
    add(name, lfSize, dos, hex2) {
      packed.set(name, { lfSize, dos, hex: hex2 });
    }
  };
  var loading = /* @__PURE__ */ new Map();
  var loadTimes = {};
  var timed = (name, step, ms) => loadTimes[name] = { ...loadTimes[name], [step]: ms };
  var scripts = /* @__PURE__ */ new Map();
  function loadScript(name) {
    if (!scripts.has(name)) {
      const started = performance.now();
      const loaded2 = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = `programs/${name}.js`;
        script.onload = () => {
          timed(name, "script", performance.now() - started);
          resolve();
        };
        script.onerror = () => {
          scripts.delete(name);
          script.remove();
          reject(new Error(`programs/${name}.js, which carries it, is missing or cannot be read`));
        };
        document.head.append(script);
      });
      scripts.set(name, loaded2);
    }
    return scripts.get(name);
  }
  function loadWhenDrawn(name) {
    requestAnimationFrame(() => setTimeout(() => loadScript(name).catch(() => {
    }), 0));
  }
  async function unpack(name) {
    let at = performance.now();
    const lap = (step) => {
      const now = performance.now();
      timed(name, step, now - at);
      at = now;
    };
    await loadScript(name);
    lap("waited");
    const program2 = packed.get(name);
    if (!program2) throw new Error(`programs/${name}.js does not hold the program`);
    const whole = typeof program2.dos === "number";
    const both = fromHex(program2.hex);
    if (both.length !== program2.lfSize + (whole ? program2.dos : 0)) throw new Error(`programs/${name}.js is cut short`);
    const lf = both.subarray(0, program2.lfSize);
    let dos;
    if (whole) {
      dos = both.subarray(program2.lfSize);
    } else {
      dos = lf.slice();
      for (const [offset, byte] of program2.dos) dos[offset] = byte;
    }
    lap("unpack");
    return { lf, dos };
  }
  function builds(name) {
    if (!loading.has(name)) loading.set(name, unpack(name));
    return loading.get(name);
  }
  function load(name, lineEnds) {
    const key = `${name} ${lineEnds}`;
    if (!loading.has(key)) {
      const promise = builds(name).then(async (both) => {
        const at = performance.now();
        const module = await runner.programOf(placed(both[lineEnds], window.lessonLayouts && window.lessonLayouts[name]));
        timed(name, "compile", performance.now() - at);
        return module;
      }).catch((error) => {
        loading.delete(name);
        loading.delete(key);
        throw new Error(`could not load ${name}.wasm: ${error.message}`);
      });
      loading.set(key, promise);
    }
    return loading.get(key);
  }

  // web/page/session.mjs
  function interactive(page) {
    const { $: $2 } = page;
    let session2 = null;
    let compiled = null;
    document.addEventListener("click", (event) => {
      if (event.target.closest("#runner .workbench .reset")) compiled = null;
    });
    window.addEventListener("hashchange", () => compiled = null);
    function editToRun(edited2) {
      if (edited2) compiled = { edited: edited2, lesson: page.program().name, lineEnds: page.mode() };
      return compiled && compiled.lesson === page.program().name && compiled.lineEnds === page.mode() ? compiled.edited : null;
    }
    function start(edited2 = null) {
      const run3 = page.start();
      session2 = { run: run3, lineEnds: page.mode(), edited: editToRun(edited2), input: new Uint8Array(), ended: false, echo: [], queued: [] };
      $2(".line").value = "";
      $2(".line").disabled = false;
      return step(session2);
    }
    const live = (current2) => current2 === session2 && page.current(current2.run);
    async function step(current2, started = performance.now()) {
      const program2 = page.program();
      current2.result = null;
      let module;
      try {
        module = current2.edited ? current2.edited.module : await load(program2.name, current2.lineEnds);
      } catch (error) {
        if (current2 === session2) {
          page.end(current2.run);
          current2.failure = error.message;
          page.status(error.message, "error");
        }
        return null;
      }
      if (!live(current2)) return null;
      page.loaded();
      const onOutput = (output) => {
        if (!live(current2)) return;
        transcript(current2, { output, state: "runs" });
        page.showWriting(output);
      };
      const result = await runner.run(module, {
        name: program2.name,
        input: current2.input,
        ended: current2.ended,
        onOutput
      });
      if (!live(current2)) return null;
      page.end(current2.run);
      if (page.replaced(result)) {
        current2.failure = "its run was stopped by another";
        return null;
      }
      current2.result = result;
      transcript(current2, result);
      page.report(result, current2.input, "", current2.edited ? { layout: current2.edited.layout } : void 0);
      if (result.state === "waits") page.status(`${program2.name} waits for the next line (${current2.input.length} bytes typed so far).`);
      page.timings.push({ program: program2.name, mode: current2.lineEnds, kind: "enter to next read", ms: performance.now() - started });
      if (result.state === "waits" && current2.queued.length > 0) send(...current2.queued.shift());
      else if (result.state !== "waits") {
        $2(".line").disabled = true;
        const unsent = current2.queued.length;
        current2.queued = [];
        if (unsent > 0) {
          const lines2 = unsent === 1 ? "One line typed before it waited was" : `${unsent} lines typed before it waited were`;
          $2(".status").textContent += ` ${lines2} not sent, as it had ended.`;
        }
      }
      return { result, input: current2.input };
    }
    function transcript(current2, result) {
      const html = [];
      let at = 0;
      for (const { after, bytes, label } of current2.echo) {
        const upTo = Math.min(after, result.output.length);
        html.push(shownText(result.output.subarray(at, upTo)));
        at = upTo;
        const typed = bytes.length > 200 ? `${shownText(bytes.subarray(0, 200))}… (${bytes.length} bytes)` : shownText(bytes);
        html.push(`<span class="echo">${typed}${label ? mark(label) : ""}</span>`);
      }
      html.push(shownText(result.output.subarray(at)));
      if (result.state === "runs") html.push(mark(`${page.program().name} still runs`, "end"));
      else if (result.state !== "waits") html.push(mark(`${page.program().name} has ended`, "end"));
      $2(".transcript").innerHTML = html.join("");
    }
    function send(bytes, { end: ends = false, label = "" } = {}) {
      const current2 = session2;
      const name = page.program().name;
      if (current2 && current2.failure) {
        page.status(`The line was not sent: ${current2.failure}`, "error");
        return;
      }
      if (current2 && !current2.ended && !current2.result) {
        current2.queued.push([bytes, { end: ends, label }]);
        $2(".line").value = "";
        page.status(`${name} is not waiting for input yet: the line is kept, and sent when it is.`);
        return;
      }
      if (!current2 || current2.ended || current2.result.state !== "waits") {
        page.status(current2 && current2.result ? `${name} has ended: Start again for another run.` : "The program is not waiting for input.");
        return;
      }
      const started = performance.now();
      const joined = new Uint8Array(current2.input.length + bytes.length);
      joined.set(current2.input);
      joined.set(bytes, current2.input.length);
      current2.echo.push({ after: current2.result.output.length, bytes, label });
      current2.input = joined;
      current2.ended = ends;
      page.resumed(current2.run);
      $2(".line").value = "";
      step(current2, started);
    }
    const lineBytes = (suffix) => {
      const typed = new TextEncoder().encode($2(".line").value);
      const all = new Uint8Array(typed.length + suffix.length);
      all.set(typed);
      all.set(suffix, typed.length);
      return all;
    };
    const endOfInput = () => send(lineBytes([]), { end: true, label: "end of input" });
    $2(".send").addEventListener("click", () => send(lineBytes([10])));
    $2(".ctrl-z").addEventListener("click", () => send(lineBytes([26])));
    $2(".end").addEventListener("click", endOfInput);
    $2(".line").addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        send(lineBytes([10]));
      } else if (event.ctrlKey && (event.key === "d" || event.key === "D") && $2(".line").value === "") {
        event.preventDefault();
        endOfInput();
      } else if (event.ctrlKey && (event.key === "z" || event.key === "Z")) {
        event.preventDefault();
        send(lineBytes([26]));
      }
    });
    return { start, drop: () => session2 = null };
  }

  // web/page/tryit.mjs
  function edited(base, steps) {
    return join(steps.map((step) => typeof step === "string" ? fromHex(step) : base.subarray(step[0], step[0] + step[1])));
  }
  function diffHtml(diff) {
    return diff.split("\n").map((line) => {
      const kind2 = line.startsWith("+++") || line.startsWith("---") ? "file" : line[0] === "+" ? "added" : line[0] === "-" ? "removed" : line.startsWith("@@") ? "hunk" : "";
      return kind2 ? `<span class="${kind2}">${escapeHtml(line)}</span>` : escapeHtml(line);
    }).join("\n");
  }
  function said(name, result, edit, same, onSample) {
    if (result.state === "stopped") return `The edited ${name} was still running after ${runner.timeLimit / 1e3} seconds, and was stopped.`;
    if (result.state === "too-long") return `The edited ${name} wrote more than the page keeps, and was stopped there.`;
    if (result.state === "failed") return `The edited ${name} stopped with an error: ${result.failure}.`;
    if (same) return `The edited ${name}'s report is the guide's${edit.expected.whole ? "" : " (as far as the guide shows it)"}, byte for byte.`;
    if (onSample) return `The edited ${name}'s report is not the guide's.`;
    return `The guide's report is for ${edit.expected && edit.expected.input ? edit.expected.input : "its own input"}; this run had another input.`;
  }
  function editToTry(page) {
    const { runnerBox: runnerBox2 } = page;
    const modules = /* @__PURE__ */ new Map();
    const state = { last: null };
    let runs2 = 0;
    function panel() {
      let found = runnerBox2.querySelector(".tryit");
      if (!found) {
        found = document.createElement("section");
        found.className = "tryit";
        found.setAttribute("aria-label", "the edit to try");
        runnerBox2.querySelector(".reports").before(found);
      }
      return found;
    }
    async function run3() {
      const number2 = ++runs2;
      const program2 = page.lesson();
      const name = program2.name;
      await page.builds(name).catch(() => {
      });
      const edit = window.lessonTries && window.lessonTries[name];
      const shown2 = panel();
      if (!edit) {
        shown2.innerHTML = `<p>This lesson's module came without its edit to try.</p>`;
        return null;
      }
      const mode2 = page.mode();
      const key = `${name} ${mode2}`;
      if (!modules.has(key)) {
        const both = await page.builds(name);
        modules.set(key, await runner.programOf(edited(both[mode2], edit[mode2])));
      }
      const given = givenInput(runnerBox2, program2.reads);
      const heading = `<h4>Try this: the guide's edit of <code>${escapeHtml(program2.sourceFile)}</code></h4><pre class="tryit-diff">${diffHtml(edit.diff)}</pre>`;
      const onOutput = (output) => {
        if (number2 !== runs2) return;
        shown2.innerHTML = `${heading}<p class="tryit-status" role="status">The edited ${escapeHtml(name)} runs…</p><div class="reports"><div><h4>The edited program's report</h4><pre class="tryit-got byte-view">${render(output, null, "still running")}</pre></div></div>`;
      };
      const result = await runner.run(modules.get(key), { name, input: given, ended: true, onOutput });
      if (number2 !== runs2 || result.state === "replaced") return null;
      const wanted = edit.expected && (mode2 === "dos" ? withCrlf(fromBase64(edit.expected.output)) : fromBase64(edit.expected.output));
      const got = wanted && !edit.expected.whole ? result.output.subarray(0, wanted.length) : result.output;
      const same = wanted ? sameBytes(got, wanted) : null;
      const onSample = !program2.sample || sameBytes(given, fromBase64(program2.sample));
      shown2.innerHTML = heading + `<p class="tryit-status" role="status">${escapeHtml(said(name, result, edit, same, onSample))}</p><div class="reports"><div><h4>The edited program's report</h4><pre class="tryit-got byte-view">${render(result.output, wanted)}</pre></div><div><h4>The guide's report for it</h4><pre class="tryit-guide">${escapeHtml(edit.report)}</pre></div></div>`;
      state.last = { name, mode: mode2, output: Array.from(result.output), expected: wanted && Array.from(wanted), same, state: result.state };
      return state.last;
    }
    const button = document.createElement("button");
    button.type = "button";
    button.className = "try";
    button.textContent = "Try this";
    button.title = "Runs the lesson's edit to try on the same input";
    button.addEventListener("click", () => run3().catch((error) => panel().textContent = `The edit could not be run: ${error.message}`));
    runnerBox2.querySelector(".run").after(" ", button);
    const clear = () => {
      runs2++;
      runnerBox2.querySelector(".tryit")?.remove();
    };
    const offer = (program2) => button.hidden = !program2.tryThis;
    return { state, run: run3, clear, offer };
  }

  // web/page/workbench.mjs
  var loading2 = null;
  function editorScript() {
    if (!loading2) {
      loading2 = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "editor.js";
        script.onload = () => resolve(window.lessonEditor);
        script.onerror = () => {
          loading2 = null;
          reject(new Error("the editor could not be loaded"));
        };
        document.head.append(script);
      });
    }
    return loading2;
  }
  function control() {
    const runner2 = document.getElementById("runner");
    if (!runner2 || runner2.querySelector(".workbench")) return;
    const place2 = document.createElement("section");
    place2.className = "workbench";
    place2.setAttribute("aria-label", "edit the source");
    place2.innerHTML = '<p><button type="button" class="edit">Edit the source</button></p>';
    runner2.querySelector(".reports").before(place2);
    place2.querySelector(".edit").addEventListener("click", async () => {
      const name = runner2.closest(".lesson").dataset.program;
      const [editor] = await Promise.all([editorScript(), loadScript(name).catch(() => {
      })]);
      editor.attach(place2, name).view.focus();
    });
  }
  function workbench() {
    window.addEventListener("hashchange", () => {
      const place2 = document.querySelector("#runner .workbench");
      if (place2) place2.remove();
      control();
    });
    control();
    return { editor: editorScript };
  }

  // web/page/page.mjs
  var runnerBox = document.getElementById("runner");
  var $ = (selector) => runnerBox.querySelector(selector);
  var program = null;
  var runs = 0;
  var unfinished2 = null;
  var timings = [];
  var last = { output: null, expected: null };
  $(".run").insertAdjacentHTML(
    "afterend",
    ` <span class="run-help">A run still going after ${limitSeconds} seconds is stopped.</span>`
  );
  $(".reports").insertAdjacentHTML(
    "afterend",
    '<div class="errors-part" hidden><h4>What it wrote on its standard error</h4><pre class="errors byte-view"></pre></div>'
  );
  var mode = () => $('input[name="line-ends"]:checked').value;
  var kind = () => program.reads ? $('input[name="input-kind"]:checked').value : "none";
  function status(text, kind2 = "") {
    const line = $(".status");
    line.textContent = text;
    line.className = `status ${kind2}`;
  }
  function show(name) {
    const chosen = showLesson(name, runnerBox);
    if (program === chosen) return;
    program = chosen;
    loadWhenDrawn(program.name);
    runs++;
    unfinished2 = null;
    session.drop();
    tryThis.offer(program);
    $(".input-part").hidden = !program.reads;
    $(".sample-name").textContent = program.sampleFile;
    $(".sample").innerHTML = program.reads ? render(fromBase64(program.sample)) : "";
    $(".typed-text").value = program.reads ? new TextDecoder().decode(fromBase64(program.sample)) : "";
    $(".bytes-text").value = program.reads ? escapes(fromBase64(program.sample)) : "";
    const preset = $(".preset");
    preset.innerHTML = '<option value="">(your own)</option>';
    if (program.reads) {
      preset.append(new Option(`the sample, ${program.sampleFile}`, "sample"));
      for (const fixture of program.fixtures) preset.append(new Option(`${fixture.name}.in`, fixture.name));
    }
    clearReports(program.reads ? `${program.name} reads its input: give it, then Run.` : `${program.name} reads nothing: Run starts it.`);
    chooseKind();
  }
  function clearReports(text) {
    clearMemory();
    $(".got").innerHTML = "";
    $(".expected").innerHTML = "";
    $(".transcript").innerHTML = "";
    $(".errors").innerHTML = "";
    $(".errors-part").hidden = true;
    last.output = null;
    last.expected = null;
    $(".expected-title").textContent = "The expected report";
    status(text);
  }
  function chooseKind() {
    const chosen = kind();
    for (const part2 of runnerBox.querySelectorAll(".kind")) part2.hidden = !part2.classList.contains(chosen);
    $(".eof-help").textContent = "Enter sends the line with a line feed (LF, byte 10) at its end. Ctrl-Z, the key or the button, sends the byte 26, which ends the input as text mode reads it. End of input, or Ctrl-D at the start of a line, closes the input without a byte.";
    $(".run").textContent = chosen === "interactive" ? "Start again" : "Run";
    if (chosen === "interactive") session.start();
    else session.drop();
  }
  function begin(number2) {
    const before = unfinished2;
    unfinished2 = { number: number2, lesson: program.name, loading: true };
    if (!before || before.lesson !== program.name) return "";
    return before.loading ? ` The run before this one, started while ${program.name} was still loading, was dropped.` : " The run before this one was still going, and was stopped.";
  }
  function loaded() {
    if (unfinished2) unfinished2.loading = false;
    unguardedSaid();
  }
  function end(number2) {
    if (unfinished2 && unfinished2.number === number2) unfinished2 = null;
  }
  function showWriting(output) {
    $(".got").innerHTML = render(output, null, "still running");
    status(`${program.name} runs… (${output.length} bytes written so far)`);
  }
  async function runOnce(edited2 = null, layout = null) {
    const number2 = ++runs;
    session.drop();
    let given;
    try {
      given = givenInput(runnerBox, program.reads);
    } catch (error) {
      clearReports(error.message);
      $(".status").classList.add("error");
      return null;
    }
    const note = begin(number2);
    clearReports(`loading ${program.name}.wasm…`);
    const started = performance.now();
    const lineEnds = mode();
    const first = !loadedOnce.has(`${program.name} ${lineEnds}`);
    let module;
    try {
      module = edited2 || await load(program.name, lineEnds);
    } catch (error) {
      if (number2 === runs) {
        end(number2);
        status(error.message, "error");
      }
      return null;
    }
    if (number2 !== runs) return null;
    if (!edited2) loadedOnce.add(`${program.name} ${lineEnds}`);
    loaded();
    status(`${program.name} runs…`);
    const ran = performance.now();
    const onOutput = (output) => number2 === runs && showWriting(output);
    const result = await runner.run(module, { name: program.name, input: given, ended: true, onOutput });
    if (number2 !== runs) return null;
    end(number2);
    if (replaced(result)) return null;
    const run3 = performance.now() - ran;
    report(result, given, note, edited2 ? { layout } : void 0);
    const said2 = edited2 ? "edited run" : first ? "first run" : "later run";
    timings.push({ program: program.name, mode: lineEnds, kind: said2, ms: performance.now() - started, run: run3 });
    return { result, input: given };
  }
  var loadedOnce = /* @__PURE__ */ new Set();
  function replaced(result) {
    if (result.state !== "replaced") return false;
    status(`${program.name}'s run was stopped: another run took its place.`, "error");
    return true;
  }
  function unguardedSaid() {
    if (!runner.guarded()) $(".run-help").textContent = "This browser cannot run programs apart from the page: a run that never ends holds it.";
  }
  function report(result, given, note = "", edited2 = void 0) {
    showMemory(result, program.name, edited2 && edited2.layout);
    const wanted = hasReport(result) ? expectedReport(program, given, mode()) : null;
    last.output = Array.from(result.output);
    last.expected = wanted && Array.from(wanted.output);
    $(".got").innerHTML = result.state === "stopped" ? mark("nothing shown: the run was stopped", "end") : render(result.output, wanted && wanted.output, result.state === "waits");
    $(".expected").innerHTML = wanted ? render(wanted.output, result.output) : result.state === "waits" ? mark("looked for once the program has ended", "end") : "";
    $(".expected-title").textContent = wanted ? `The expected report, ${wanted.name}` : "The expected report";
    $(".errors").innerHTML = result.errors.length > 0 ? render(result.errors) : "";
    $(".errors-part").hidden = result.errors.length === 0;
    const said2 = [ending(program, result)];
    if (result.errors.length > 0) said2.push("It wrote on its standard error too, shown below the reports.");
    said2.push(inputSaid(program, result, given), expectedSaid(program, result, wanted));
    status(said2.filter(Boolean).join(" ") + note, wentWrong(result, wanted) ? "error" : result.state === "waits" ? "" : "good");
  }
  var session = interactive({
    $,
    program: () => program,
    mode,
    start: () => {
      const number2 = ++runs;
      begin(number2);
      clearReports(`loading ${program.name}.wasm…`);
      return number2;
    },
    current: (number2) => number2 === runs,
    resumed: (number2) => begin(number2),
    loaded,
    end,
    replaced,
    report,
    status,
    showWriting,
    timings
  });
  $(".run").addEventListener("click", () => kind() === "interactive" ? session.start() : runOnce());
  var runEdited = (module, layout) => kind() === "interactive" ? session.start({ module, layout }) : runOnce(module, layout);
  for (const radio of runnerBox.querySelectorAll('input[name="input-kind"], input[name="line-ends"]')) {
    radio.addEventListener("change", () => {
      runs++;
      clearReports(program.reads ? "Give the input, then Run." : "Run starts it.");
      chooseKind();
    });
  }
  $(".preset").addEventListener("change", () => {
    const chosen = $(".preset").value;
    if (!chosen) return;
    const bytes = fromBase64(chosen === "sample" ? program.sample : program.fixtures.find((f) => f.name === chosen).input);
    $(".bytes-text").value = escapes(bytes);
  });
  $(".bytes-text").addEventListener("input", () => $(".preset").value = "");
  $(".bytes-file").addEventListener("change", async () => {
    const file = $(".bytes-file").files[0];
    if (!file) return;
    $(".bytes-text").value = escapes(new Uint8Array(await file.arrayBuffer()));
    $(".preset").value = "";
  });
  document.addEventListener("click", (event) => {
    if (!event.target.closest(".to-runner a")) return;
    event.preventDefault();
    runnerBox.scrollIntoView({ block: "start" });
    $(".run").focus({ preventScroll: true });
  });
  var tryThis = editToTry({ runnerBox, lesson: () => program, mode, builds });
  window.addEventListener("hashchange", () => {
    tryThis.clear();
    show(location.hash.slice(1));
  });
  window.lessonPage = { timings, loadTimes, last, parseEscapes, escapes, render, runner, tryThis, runEdited, builds };
  window.lessonTry = tryThis;
  show(location.hash.slice(1));
  window.lessonWorkbench = workbench();
})();
