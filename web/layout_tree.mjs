// A lesson's layout from its module's debug information, as the tree of
// entries web/dwarf_read.mjs reads (when the site is built, and in the
// page's compiler for an edit): the lesson's objects and their types, and
// the stop at main's closing brace. No node here: the page's compiler
// bundles it.
import { named, number, referred } from './dwarf.mjs';
import { withPlatform } from './platform_layout.mjs';
import { callsIn } from './wasm_sections.mjs';

const encodings = {
  DW_ATE_signed: 'signed',
  DW_ATE_unsigned: 'unsigned',
  DW_ATE_signed_char: 'signed',
  DW_ATE_unsigned_char: 'unsigned',
  DW_ATE_float: 'float',
  DW_ATE_boolean: 'unsigned',
};

// A type, as the page draws it.
export function typeOf(entry, byOffset, seen = new Map()) {
  if (!entry) return { kind: 'base', name: 'void', size: 0, encoding: 'unsigned' };
  if (seen.has(entry.offset)) return seen.get(entry.offset);
  const inner = () => typeOf(referred(entry, 'DW_AT_type', byOffset), byOffset, seen);
  let type;
  switch (entry.tag) {
    case 'DW_TAG_typedef': {
      // The names down to the base type: the platform's sizes read them (web/platform_layout.mjs).
      const under = inner();
      type = { ...under, name: named(entry), names: [named(entry), ...(under.names || [under.name])] };
      break;
    }
    case 'DW_TAG_const_type':
    case 'DW_TAG_volatile_type':
      type = inner();
      break;
    case 'DW_TAG_base_type': {
      const encoding = encodings[entry.attributes.DW_AT_encoding] || 'unsigned';
      const isChar = /char/.test(entry.attributes.DW_AT_encoding);
      type = { kind: isChar ? 'char' : 'base', name: named(entry), size: number(entry, 'DW_AT_byte_size'), encoding };
      break;
    }
    case 'DW_TAG_enumeration_type': {
      const under = inner();
      type = {
        kind: 'enum',
        name: named(entry),
        size: number(entry, 'DW_AT_byte_size'),
        encoding: under.encoding || 'signed',
        names: under.names || [under.name],
        values: entry.children
          .filter((child) => child.tag === 'DW_TAG_enumerator')
          .map((child) => [number(child, 'DW_AT_const_value'), named(child)]),
      };
      break;
    }
    case 'DW_TAG_pointer_type':
    case 'DW_TAG_reference_type': {
      const target = referred(entry, 'DW_AT_type', byOffset);
      type = { kind: 'pointer', size: number(entry, 'DW_AT_byte_size') || 4, to: (target && target.tag !== 'DW_TAG_pointer_type' && named(target)) || 'void' };
      break;
    }
    case 'DW_TAG_array_type': {
      const range = entry.children.find((child) => child.tag === 'DW_TAG_subrange_type');
      const count = number(range, 'DW_AT_count') ?? number(range, 'DW_AT_upper_bound') + 1;
      const of = inner();
      type = { kind: 'array', of, count, size: count * of.size };
      break;
    }
    case 'DW_TAG_structure_type':
    case 'DW_TAG_class_type':
    case 'DW_TAG_union_type': {
      type = { kind: entry.tag === 'DW_TAG_union_type' ? 'union' : 'struct', name: named(entry), size: number(entry, 'DW_AT_byte_size'), fields: [] };
      seen.set(entry.offset, type);
      for (const member of entry.children.filter((child) => child.tag === 'DW_TAG_member')) {
        type.fields.push({
          name: named(member),
          offset: number(member, 'DW_AT_data_member_location') || 0,
          type: typeOf(referred(member, 'DW_AT_type', byOffset), byOffset, seen),
        });
      }
      // A class's base classes hold bytes of it that are no field of its own.
      if (entry.children.some((child) => child.tag === 'DW_TAG_inheritance')) type.derived = true;
      break;
    }
    default:
      throw new Error(`a type the page cannot draw: ${entry.tag}`);
  }
  seen.set(entry.offset, type);
  return type;
}

export const within = (entry, tag) => {
  for (let up = entry.parent; up; up = up.parent) if (up.tag === tag) return up;
  return null;
};

// Why a local of main is in no memory, from its location.
export function notInMemory(variable) {
  const location = variable.attributes.DW_AT_location;
  if (variable.attributes.DW_AT_const_value !== undefined || (location && !/DW_OP_WASM_location/.test(location) && /DW_OP_(constu|lit)/.test(location)))
    return 'not in memory: the compiler folded its values into the code as constants';
  if (location && /DW_OP_WASM_location/.test(location))
    return "not in memory: the compiler keeps it in main's WebAssembly locals (or as constants), outside linear memory";
  return 'not in memory: the compiler found no need to keep it anywhere';
}

// The lesson's objects: its globals and statics by their addresses, and
// main's locals by their places in main's frame (FRAME.address, where the
// frame is found; else each keeps its frameOffset and FRAME.reason); each
// type with the 16-bit platform's sizes beside this build's.
// INLESSON(ENTRY) says whether a declaration is the lesson's own.
export function lessonObjects(unit, byOffset, inLesson, frame) {
  const found = objectsOf(unit, byOffset, inLesson, frame);
  for (const object of found.objects) withPlatform(object.type);
  return found;
}

function objectsOf(unit, byOffset, inLesson, frame) {
  const objects = [];
  const all = [];
  const visit = (entry) => {
    all.push(entry);
    if (entry.tag !== 'DW_TAG_namespace') entry.children.forEach(visit);
  };
  visit(unit);
  const seen = new Map();
  const addresses = new Set();
  // (A string's characters, which newer compilers list as a variable with no name, are none of the lesson's objects.)
  for (const variable of all.filter((e) => e.tag === 'DW_TAG_variable' && named(e) && inLesson(e))) {
    const address = /^DW_OP_addr (0x[0-9a-f]+)$/.exec(variable.attributes.DW_AT_location || '');
    if (!address || addresses.has(Number(address[1]))) continue;
    addresses.add(Number(address[1]));
    const fn = within(variable, 'DW_TAG_subprogram');
    const origin = fn && (referred(fn, 'DW_AT_abstract_origin', byOffset) || fn);
    objects.push({
      name: named(variable),
      place: fn ? `static in ${named(origin)}()` : 'global',
      address: Number(address[1]),
      type: typeOf(referred(variable, 'DW_AT_type', byOffset), byOffset, seen),
    });
  }
  const main = all.find((e) => e.tag === 'DW_TAG_subprogram' && named(e) === 'main' && e.attributes.DW_AT_low_pc);
  if (main) {
    const found = frame(main);
    const locals = [];
    const gather = (entry) => {
      for (const child of entry.children) {
        if (child.tag === 'DW_TAG_variable' && named(child)) locals.push(child);
        else if (child.tag === 'DW_TAG_lexical_block') gather(child);
      }
    };
    gather(main);
    for (const variable of locals) {
      const type = typeOf(referred(variable, 'DW_AT_type', byOffset), byOffset, seen);
      const offset = /^DW_OP_fbreg ([+-]\d+)$/.exec(variable.attributes.DW_AT_location || '');
      if (offset && found.address !== undefined)
        objects.push({ name: named(variable), place: 'main', address: found.address + Number(offset[1]), frameOffset: Number(offset[1]), type });
      else if (offset && found.atStop)
        objects.push({ name: named(variable), place: 'main', frameOffset: Number(offset[1]), type, missing: "in main's frame, which the page finds only as main runs" });
      else objects.push({ name: named(variable), place: 'main', type, missing: offset ? `in main's frame, which the page cannot find: ${found.reason}` : notInMemory(variable) });
    }
    return { objects, main, frame: found };
  }
  return { objects, main, frame: null };
}

// main's statements: [code offset, line] for each row of the line table
// (ROWS: [address, line, is_stmt, end_sequence]) in main's code, in the
// order of the code.
export function mainRows(rows, main) {
  const low = number(main, 'DW_AT_low_pc');
  const high = number(main, 'DW_AT_high_pc'); // printed as the address it ends at
  return rows
    .filter(([at, line, stmt, end]) => stmt && !end && at >= low && at < high && line > 0)
    .map(([at, line]) => [at, line])
    .sort((a, b) => a[0] - b[0]);
}

// The stop at main's closing brace: the first statement of main's last
// line; and, for the data at a read, the place just past main's own
// setting up of its frame (its first statement after the first line's),
// where the page's copy of the module hands main's frame out as it goes on.
// WRITE: the index of the module's import of fd_write.
export function mainStop(write, main, lines) {
  const base = /^DW_OP_WASM_location 0x0 (0x[0-9a-f]+), DW_OP_stack_value$/.exec(main.attributes.DW_AT_frame_base || '');
  const last = Math.max(...lines.map(([, line]) => line));
  const brace = lines.find(([, line]) => line === last);
  if (!base || write < 0 || !brace) return null;
  const begun = lines.find(([at]) => at > lines[0][0] && at < brace[0]);
  return { at: brace[0], line: brace[1], frameLocal: Number(base[1]), call: write, ...(begun && { begin: begun[0] }) };
}

// { FUNCTION INDEX: LINE } for each function that main calls from one line
// only, from the calls in MODULE's code (a read's stack of calls names the
// functions, not always the places in them).
export function mainCalls(module, main, lines) {
  const found = new Map();
  for (const { at, index } of callsIn(module, number(main, 'DW_AT_low_pc')) || []) {
    const row = lines.findLast(([start]) => start <= at);
    if (row) found.set(index, found.has(index) && found.get(index) !== row[1] ? null : row[1]);
  }
  return Object.fromEntries([...found].filter(([, line]) => line !== null));
}

// The union whose reading a field of its record chooses, by lesson: the
// job letter of a staff row says which member holds its data. Set on each
// object of those names whose own type still has them (an edited lesson's
// too, from its own debug information): a record, or a table of records,
// with the union and the letter, the union with each member.
const unionTags = {
  staffreg: { person: [{ union: 'cat', by: 'job', members: { s: 'class_', t: 'po' } }] },
};
export function withUnionTags(name, objects) {
  for (const object of objects) {
    const tags = unionTags[name] && unionTags[name][object.name];
    const record = object.type.kind === 'array' ? object.type.of : object.type;
    const field = (fieldName, kind) => record.kind === 'struct' && record.fields.find((f) => f.name === fieldName && f.type.kind === kind);
    const holds = (tag) => field(tag.by, 'char') && field(tag.union, 'union') && Object.values(tag.members).every((m) => field(tag.union, 'union').type.fields.some((f) => f.name === m));
    if (tags && tags.every(holds)) object.unionTags = tags;
  }
  return objects;
}
