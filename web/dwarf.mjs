// The debug information of a module, as llvm-dwarfdump-14 prints it, read
// back into a tree: { offset, tag, attributes: { DW_AT_x: text }, children }.
// No node here: the page's compiler bundles the readers of the tree.
// The tree of every unit, and each entry by its offset.
export function entries(text) {
  const byOffset = new Map();
  const units = [];
  const stack = []; // [indent, entry]
  let last = null;
  let attribute = null;
  for (const line of text.split('\n')) {
    const tag = /^0x([0-9a-f]+):(\s+)(DW_TAG_\w+|NULL)/.exec(line);
    if (tag) {
      attribute = null;
      if (tag[3] === 'NULL') {
        last = null;
        continue;
      }
      const indent = tag[2].length;
      const entry = { offset: parseInt(tag[1], 16), tag: tag[3], attributes: {}, children: [], parent: null };
      while (stack.length > 0 && stack[stack.length - 1][0] >= indent) stack.pop();
      if (stack.length > 0) {
        entry.parent = stack[stack.length - 1][1];
        entry.parent.children.push(entry);
      } else {
        units.push(entry);
      }
      stack.push([indent, entry]);
      byOffset.set(entry.offset, entry);
      last = entry;
      continue;
    }
    const found = /^\s+(DW_AT_\w+)\s+\((.*)$/.exec(line);
    if (found && last) {
      attribute = found[1];
      last.attributes[attribute] = found[2];
    } else if (attribute && last && line.trim()) {
      last.attributes[attribute] += '\n' + line.trim();
    }
  }
  for (const entry of byOffset.values()) {
    for (const [key, value] of Object.entries(entry.attributes)) {
      if (value.endsWith(')')) entry.attributes[key] = value.slice(0, -1);
    }
  }
  return { units, byOffset };
}

// An attribute's quoted text: ("main") -> main.
export const named = (entry, attribute = 'DW_AT_name') => {
  const value = entry.attributes[attribute];
  const found = value && /^"(.*)"$/.exec(value);
  return found ? found[1] : null;
};

// The entry a reference attribute points at: (0x000045b3 "student").
export function referred(entry, attribute, byOffset) {
  const value = entry.attributes[attribute];
  const found = value && /^0x([0-9a-f]+)/.exec(value);
  return found ? byOffset.get(parseInt(found[1], 16)) : null;
}

export const number = (entry, attribute) => {
  const value = entry.attributes[attribute];
  if (value === undefined) return null;
  const found = /^(0x[0-9a-f]+|-?\d+)/.exec(value);
  return found ? Number(found[1]) : null;
};
