// The debug information of a WebAssembly module linked with -g, read from
// its custom sections into a tree ({ offset, tag, attributes: { DW_AT_x:
// text }, children, parent }), each attribute written as llvm-dwarfdump
// writes it, for web/dwarf.mjs's readers and web/layout_tree.mjs: when the
// site is built, and in the page's compiler for an edited lesson (the
// compiler has no dwarfdump). DWARF 4, as clang writes it for wasm32, and
// only what a lesson's layout needs: the units' entries and the rows of the
// line table.

import { readLeb } from './page/leb.mjs';

const tags = {
  0x01: 'array_type', 0x02: 'class_type', 0x04: 'enumeration_type', 0x05: 'formal_parameter', 0x0b: 'lexical_block',
  0x0d: 'member', 0x0f: 'pointer_type', 0x10: 'reference_type', 0x11: 'compile_unit', 0x13: 'structure_type',
  0x15: 'subroutine_type', 0x16: 'typedef', 0x17: 'union_type', 0x1c: 'inheritance', 0x1d: 'inlined_subroutine',
  0x21: 'subrange_type', 0x24: 'base_type', 0x26: 'const_type', 0x28: 'enumerator', 0x2e: 'subprogram',
  0x2f: 'template_type_parameter', 0x30: 'template_value_parameter', 0x34: 'variable', 0x35: 'volatile_type',
  0x39: 'namespace', 0x4107: 'GNU_template_parameter_pack', 0x3a: 'imported_module', 0x3b: 'unspecified_type', 0x42: 'rvalue_reference_type', 0x08: 'imported_declaration',
};
const names = {
  0x02: 'location', 0x03: 'name', 0x0b: 'byte_size', 0x10: 'stmt_list', 0x11: 'low_pc', 0x12: 'high_pc', 0x1b: 'comp_dir', 0x1c: 'const_value',
  0x2f: 'upper_bound', 0x31: 'abstract_origin', 0x37: 'count', 0x38: 'data_member_location', 0x3a: 'decl_file',
  0x3e: 'encoding', 0x40: 'frame_base', 0x49: 'type',
};
const encodings = { 0x02: 'boolean', 0x04: 'float', 0x05: 'signed', 0x06: 'signed_char', 0x07: 'unsigned', 0x08: 'unsigned_char' };
const named = (entry, attribute) => (/^"(.*)"$/.exec(entry.attributes[attribute] || '') || [])[1];
const hex = (value, digits) => `0x${value.toString(16).padStart(digits, '0')}`;

function reader(bytes, at = 0) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const r = {
    at,
    u8: () => bytes[r.at++],
    u16: () => ((r.at += 2), view.getUint16(r.at - 2, true)),
    u32: () => ((r.at += 4), view.getUint32(r.at - 4, true)),
    leb(signed) {
      let value;
      [value, r.at] = readLeb(bytes, r.at, signed);
      return value;
    },
    text() {
      const end = bytes.indexOf(0, r.at);
      const found = new TextDecoder().decode(bytes.subarray(r.at, end));
      r.at = end + 1;
      return found;
    },
  };
  return r;
}

// The module's custom sections by name: { '.debug_info': bytes, ... }.
function customSections(bytes) {
  const found = {};
  const r = reader(bytes, 8);
  while (r.at < bytes.length) {
    const id = r.u8();
    const size = r.leb(false);
    const end = r.at + size;
    if (id === 0) {
      const length = r.leb(false);
      const name = new TextDecoder().decode(bytes.subarray(r.at, r.at + length));
      found[name] = bytes.subarray(r.at + length, end);
    }
    r.at = end;
  }
  return found;
}

// A location's expression, as dwarfdump writes the operations a lesson has.
function expression(bytes) {
  const r = reader(bytes);
  const parts = [];
  while (r.at < bytes.length) {
    const op = r.u8();
    if (op === 0x03) parts.push(`DW_OP_addr ${hex(r.u32(), 1)}`);
    else if (op === 0x91) parts.push(`DW_OP_fbreg ${((v) => (v < 0 ? v : `+${v}`))(r.leb(true))}`);
    else if (op === 0x9f) parts.push('DW_OP_stack_value');
    else if (op === 0xed) {
      const kind = r.u8();
      parts.push(`DW_OP_WASM_location ${hex(kind, 1)} ${hex(kind === 3 ? r.u32() : r.leb(false), 1)}`);
    } else if (op === 0x10) parts.push(`DW_OP_constu ${hex(r.leb(false), 1)}`);
    else if (op >= 0x30 && op <= 0x4f) parts.push(`DW_OP_lit${op - 0x30}`);
    else return `DW_OP_unknown ${hex(op, 2)}`;
  }
  return parts.join(', ');
}

// The file names of a line table's header, and its rows: [address, line, is_stmt, end_sequence].
function lineTable(bytes, at, unitDir) {
  const r = reader(bytes, at);
  const end = r.u32() + r.at;
  r.u16(); // version 4
  const headerEnd = r.u32() + r.at;
  const minLength = r.u8();
  r.u8(); // operations per instruction
  const defaultStmt = r.u8();
  const lineBase = (r.u8() << 24) >> 24;
  const lineRange = r.u8();
  const opcodeBase = r.u8();
  const lengths = [0];
  for (let i = 1; i < opcodeBase; i++) lengths.push(r.u8());
  const dirs = [unitDir];
  for (let dir = r.text(); dir; dir = r.text()) dirs.push(dir);
  const files = [null];
  for (let file = r.text(); file; file = r.text()) {
    const dir = dirs[r.leb(false)];
    r.leb(false), r.leb(false);
    files.push(file.startsWith('/') || !dir ? file : `${dir.replace(/\/$/, '')}/${file}`);
  }
  r.at = headerEnd;
  const rows = [];
  let address = 0;
  let line = 1;
  let stmt = !!defaultStmt;
  const reset = () => ((address = 0), (line = 1), (stmt = !!defaultStmt));
  while (r.at < end) {
    const op = r.u8();
    if (op >= opcodeBase) {
      const step = op - opcodeBase;
      address += Math.floor(step / lineRange) * minLength;
      line += lineBase + (step % lineRange);
      rows.push([address, line, stmt, false]);
    } else if (op === 0) {
      const length = r.leb(false);
      const next = r.at + length;
      const sub = r.u8();
      if (sub === 1) rows.push([address, line, stmt, true]), reset();
      else if (sub === 2) address = r.u32();
      r.at = next;
    } else if (op === 1) rows.push([address, line, stmt, false]);
    else if (op === 2) address += r.leb(false) * minLength;
    else if (op === 3) line += r.leb(true);
    else if (op === 6) stmt = !stmt;
    else if (op === 8) address += Math.floor((255 - opcodeBase) / lineRange) * minLength;
    else if (op === 9) address += r.u16();
    else for (let i = 0; i < lengths[op]; i++) r.leb(false);
  }
  return { files, rows };
}

// debugTree(BYTES): { units, byOffset, rows } of a module linked with -g.
export function debugTree(bytes) {
  const found = customSections(bytes);
  const info = found['.debug_info'];
  const abbrevs = found['.debug_abbrev'];
  const strings = found['.debug_str'];
  const line = found['.debug_line'];
  if (!info || !abbrevs || !line) return null;
  const string = (at) => reader(strings, at).text();
  const byOffset = new Map();
  const units = [];
  const rows = [];
  const r = reader(info);
  while (r.at < info.length) {
    const unitStart = r.at;
    const unitEnd = r.u32() + r.at;
    if (r.u16() !== 4) return null;
    const table = new Map();
    const a = reader(abbrevs, r.u32());
    r.u8(); // address size 4
    for (let code = a.leb(false); code; code = a.leb(false)) {
      const tag = a.leb(false);
      const children = a.u8() === 1;
      const specs = [];
      for (;;) {
        const name = a.leb(false);
        const form = a.leb(false);
        if (!name && !form) break;
        specs.push([name, form]);
      }
      table.set(code, { tag, children, specs });
    }
    let files = [];
    let lines = null;
    const stack = [];
    const pending = []; // [entry, attribute, referred offset]
    while (r.at < unitEnd) {
      const offset = r.at;
      const code = r.leb(false);
      if (!code) {
        stack.pop();
        continue;
      }
      const abbrev = table.get(code);
      const entry = { offset, tag: `DW_TAG_${tags[abbrev.tag] || hex(abbrev.tag, 4)}`, attributes: {}, children: [], parent: stack.at(-1) || null };
      if (entry.parent) entry.parent.children.push(entry);
      else units.push(entry);
      byOffset.set(offset, entry);
      for (const [name, form] of abbrev.specs) {
        let value;
        if (form === 0x01) value = r.u32(); // addr
        else if (form === 0x0b) value = r.u8();
        else if (form === 0x05) value = r.u16();
        else if (form === 0x06 || form === 0x17) value = r.u32(); // data4, sec_offset
        else if (form === 0x0d) value = r.leb(true);
        else if (form === 0x0f) value = r.leb(false);
        else if (form === 0x0e) value = string(r.u32()); // strp
        else if (form === 0x08) value = r.text();
        else if (form === 0x19) value = true; // flag_present
        else if (form === 0x0c) value = r.u8() !== 0;
        else if (form === 0x13) value = { ref: unitStart + r.u32() };
        else if (form === 0x18) {
          const length = r.leb(false);
          value = expression(info.subarray(r.at, r.at + length));
          r.at += length;
        } else return null; // a form a lesson's module does not have
        const attribute = names[name];
        if (!attribute) continue;
        const key = `DW_AT_${attribute}`;
        if (value && value.ref !== undefined) pending.push([entry, key, value.ref]);
        else if (attribute === 'name' || attribute === 'comp_dir') entry.attributes[key] = `"${value}"`;
        else if (attribute === 'encoding') entry.attributes[key] = `DW_ATE_${encodings[value] || value}`;
        else if (attribute === 'decl_file') entry.attributes[key] = `"${files[value] ?? value}"`;
        else if (attribute === 'low_pc') entry.attributes[key] = hex(value, 8);
        else if (attribute === 'high_pc') entry.attributes[key] = hex(form === 0x01 ? value : number(entry.attributes.DW_AT_low_pc) + value, 8);
        else if (attribute === 'stmt_list') lines = value;
        else if (typeof value === 'number') entry.attributes[key] = form === 0x0d || attribute === 'const_value' ? String(value) : hex(value, 2);
        else entry.attributes[key] = value;
      }
      if (lines !== null) {
        // The unit's files, each in its folder (folder 0: the unit's own, DW_AT_comp_dir).
        const table = lineTable(line, lines, named(entry, 'DW_AT_comp_dir') || '');
        files = table.files;
        rows.push(...table.rows);
        lines = null;
      }
      if (abbrev.children) stack.push(entry);
    }
    for (const [entry, key, at] of pending) {
      const target = byOffset.get(at);
      const name = target && target.attributes.DW_AT_name;
      entry.attributes[key] = `${hex(at, 8)}${name ? ` ${name}` : ''}`;
    }
    r.at = unitEnd;
  }
  return { units, byOffset, rows };
}

const number = (text) => Number(text);
