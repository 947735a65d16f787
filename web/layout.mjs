// Where a lesson's data lie in its WebAssembly module's memory, and of what
// types: read when the page is built from the debug information of the
// lesson's module linked once more without stripping it (by the page's
// compiler, web/compiler/kit.mjs), whose code and data are checked to be
// the shipped module's byte for byte (so the addresses are the shipped
// one's). The page draws the live memory with it; it holds no values.
//
//   await layout(debugBytes, shippedBytes, name, guide, tools) -> { objects, frame, stop, ... }
//
// A global or static object has its address (DW_OP_addr). A local of main
// that lives in memory has an offset from main's frame (DW_OP_fbreg); the
// frame's address is the stack pointer's start value (the module's first
// global) less the frames of the functions from _start down to main, and
// main's own, as each one's first instructions take them from the stack
// pointer. A local the compiler keeps in a WebAssembly local, or folds into
// constants, is in no memory: it is listed with the reason.
//
// The stop at main's end: where main's closing brace begins in the code
// (the first instruction of its line, from the line table), which local
// holds main's frame there, and the module's own import of fd_write, which
// the page calls from that place in its copy of the module (web/page/stop.mjs)
// to see the data as main's last statement left them.
//
// The 16-bit platform's sizes and offsets beside this build's come from the
// platform's layout rule (web/platform_layout.mjs), for a lesson and an edit
// alike; GUIDE's tables of them (<!-- sizes of OBJECT in PROGRAM -->) are
// checked against it here, so that the guide says what the page draws.
import { debugTree } from './dwarf_read.mjs';
import { named, number } from './dwarf.mjs';
import { lessonObjects, mainCalls, mainRows, mainStop } from './layout_tree.mjs';
import { definedAt, functionImports, importedFunctions, sameProgram, stackStart } from './wasm_sections.mjs';

// The lesson's own file, as the page's compiler names it: at the top of its file tree.
const isLesson = (file, name) => (file || '').replace(/^\//, '') === `${name}.cpp`;
const fromLesson = (entry, name) => isLesson(named(entry, 'DW_AT_decl_file'), name);

// The functions of BYTES as the compiler's llvm-objdump disassembles them
// (TOOLS: its runLLVM): { name, at, code: [{ at, op, arg }] }, each place
// from the start of the code section, as the debug information gives them.
async function disassembly(bytes, { runLLVM }) {
  let text = '';
  const decoder = new TextDecoder();
  const stdout = (chunk) => chunk && (text += decoder.decode(chunk, { stream: true }));
  await runLLVM(['objdump', '-d', 'module.wasm'], { 'module.wasm': bytes }, { stdout, stderr: () => {}, fetchProgress: () => {} });
  const functions = [];
  let code = 0;
  for (const line of text.split('\n')) {
    const header = /^([0-9a-f]{8}) <(.*)>:$/.exec(line);
    if (header) {
      if (header[2] === 'CODE') code = parseInt(header[1], 16);
      else functions.push({ name: header[2], at: parseInt(header[1], 16) - code, code: [] });
      continue;
    }
    const instruction = /^\s+([0-9a-f]+):\s(?:[0-9a-f]{2} )+\s*\t(\S+)\s*(\S*)/.exec(line);
    if (instruction && functions.length > 0) functions[functions.length - 1].code.push({ at: parseInt(instruction[1], 16) - code, op: instruction[2], arg: instruction[3] });
  }
  return functions;
}

// The bytes a function's first instructions take from the stack pointer
// (global 0), and the local that then holds the frame's address: optimised,
// global.get 0, i32.const N, i32.sub, local.tee K; unoptimised, the same
// with each value passed through locals of its own on the way.
function frameOf(fn) {
  const none = { size: 0, local: null };
  const code = fn.code.slice(0, 10);
  if (!code[0] || code[0].op !== 'global.get' || code[0].arg !== '0') return none;
  const sub = code.findIndex((step) => step.op === 'i32.sub');
  const constants = code.slice(1, sub).filter((step) => step.op === 'i32.const');
  const moves = code.slice(1, sub).every((step) => step.op === 'i32.const' || /^local\.(get|set|tee)$/.test(step.op));
  if (sub < 0 || constants.length !== 1 || !moves) return none;
  const keep = code[sub + 1];
  return { size: Number(constants[0].arg), local: keep && /^local\.(tee|set)$/.test(keep.op) ? Number(keep.arg) : null };
}

// main's frame address, and how it is found, or the reason it cannot be.
function mainFrame(functions, shipped, main) {
  if (/^DW_OP_WASM_location 0x3 0x0, DW_OP_stack_value$/.test(main.attributes.DW_AT_frame_base || ''))
    return { how: 'main takes nothing from the stack pointer: it keeps no frame in memory' };
  const base = /^DW_OP_WASM_location 0x0 (0x[0-9a-f]+), DW_OP_stack_value$/.exec(main.attributes.DW_AT_frame_base || '');
  if (!base) return { reason: `main's frame base is ${main.attributes.DW_AT_frame_base}, which the page cannot find` };
  const start = stackStart(shipped);
  if (start === null) return { reason: 'the module does not start its stack pointer with a constant' };
  const imported = importedFunctions(shipped);
  const lowPc = number(main, 'DW_AT_low_pc');
  const mainIndex = functions.findLastIndex((fn) => fn.at <= lowPc);
  const entry = functions.findIndex((fn) => fn.name === '_start');
  // Every way from _start down to main through direct calls, at most four deep.
  const paths = [];
  const walk = (index, path) => {
    if (index === mainIndex) return paths.push(path);
    if (path.length > 4) return;
    for (const { op, arg } of functions[index].code) {
      const callee = Number(arg) - imported;
      if (op === 'call' && callee >= 0 && callee < functions.length && !path.includes(callee)) walk(callee, [...path, callee]);
    }
  };
  walk(entry, [entry]);
  const callers = new Set(paths.map((path) => path.slice(0, -1).reduce((sum, index) => sum + frameOf(functions[index]).size, 0)));
  if (paths.length === 0 || callers.size !== 1) return { reason: 'main is not reached from _start one way only' };
  const own = frameOf(functions[mainIndex]);
  if (own.local !== Number(base[1])) return { reason: 'main does not keep its frame where its debug information says' };
  const above = [...callers][0];
  const chain = paths[0].map((index) => functions[index].name);
  return {
    address: start - above - own.size,
    range: [start - above - own.size, start - above],
    how:
      `the stack pointer starts at ${start} (0x${start.toString(16)}), the module's first global; ` +
      `${chain.join(' calls ')}; ${above ? `the callers take ${above} bytes, ` : 'the callers take none of it, '}` +
      `main takes ${own.size}: main's frame starts at ${start - above - own.size}`,
  };
}

// The guide's tables of the 16-bit platform's sizes, by object: { OBJECT: { size, fields: { NAME: { size, offset } } } }.
export function platformSizes(markdown, program) {
  const found = {};
  const lines = markdown.split('\n');
  for (let i = 0; i < lines.length; i++) {
    const marker = /^<!-- sizes of (.+) in ([a-z]+) -->$/.exec(lines[i]);
    if (!marker || marker[2] !== program) continue;
    const table = { size: null, fields: {} };
    for (let j = i + 2; j < lines.length && lines[j] !== '```'; j++) {
      const whole = /^whole record\s+(\d+)/.exec(lines[j]);
      if (whole) table.size = Number(whole[1]);
      const row = /^\s+(.*?)\s+(\d+)\s+(\d+)\s+\d+\s+\d+\s*$/.exec(lines[j]);
      if (!row) continue;
      const name = /(\w+)(\[\d+\])?$/.exec(row[1])[1];
      table.fields[name] = { size: Number(row[2]), offset: Number(row[3]) };
    }
    found[marker[1]] = table;
  }
  return found;
}

// Where the guide's tables of the 16-bit platform's sizes (TABLES, of
// platformSizes) differ from the platform's layout rule, which the drawing
// shows (web/platform_layout.mjs, set on OBJECTS' types): one line for each
// number that differs, and for a table of no object or field of OBJECTS.
export function platformMismatches(objects, tables) {
  const found = [];
  const differ = (what, table, model) => table !== model && found.push(`${what}: the guide's table says ${table}, the platform's rule ${model}`);
  for (const [object, table] of Object.entries(tables)) {
    const [, name, element] = /^(\w+)(\[0\])?$/.exec(object);
    const drawn = objects.find((o) => o.name === name);
    const record = drawn && (element ? drawn.type.of : drawn.type);
    if (!record || !record.fields) {
      found.push(`${object}: the guide's table names no record of the program`);
      continue;
    }
    differ(`${object}'s size`, table.size, record.platformSize);
    // A nested record's rows give offsets in the whole record.
    const checked = new Set();
    const rows = (fields, base, path) => {
      for (const field of fields) {
        const row = table.fields[field.name];
        if (!row) continue;
        checked.add(field.name);
        const model = field.platform || {};
        differ(`${path}.${field.name}'s size`, row.size, model.size);
        differ(`${path}.${field.name}'s offset`, row.offset, base + model.offset);
        if (field.type.fields) rows(field.type.fields, base + model.offset, `${path}.${field.name}`);
      }
    };
    rows(record.fields, 0, object);
    for (const field of Object.keys(table.fields)) if (!checked.has(field)) found.push(`${object}.${field}: the guide's table names a field the record has not`);
  }
  return found;
}

export async function layout(debug, shipped, name, guide, tools) {
  if (!sameProgram(debug, shipped)) throw new Error(`the debug build of ${name} is not the shipped ${name}.wasm with debug information: their code differs`);
  const tree = debugTree(debug);
  const unit = tree && tree.units.find((u) => isLesson(named(u), name));
  if (!unit) throw new Error(`the debug build of ${name} has no debug information for ${name}.cpp`);
  const functions = await disassembly(debug, tools);
  const { objects, main, frame } = lessonObjects(unit, tree.byOffset, (entry) => fromLesson(entry, name), (main) => mainFrame(functions, shipped, main));
  const wrong = platformMismatches(objects, platformSizes(guide, name));
  if (wrong.length > 0) throw new Error(`the guide's 16-bit sizes of ${name} are not the platform's:\n${wrong.join('\n')}`);
  const lines = main ? mainRows(tree.rows, main) : [];
  return {
    build: 'wasm32',
    frame: frame && (frame.how || frame.reason),
    frameAddress: frame && frame.address,
    stop: main ? mainStop(functionImports(shipped).indexOf('wasi_snapshot_preview1.fd_write'), main, lines) : null,
    // For the line a run waits at: main's function index, and the line of
    // each function main calls from one line only (a read's stack of calls
    // names the functions, not always the places in them).
    main: main && { index: importedFunctions(shipped) + definedAt(shipped, number(main, 'DW_AT_low_pc')), calls: mainCalls(shipped, main, lines) },
    objects,
  };
}
