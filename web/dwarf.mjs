// The readers of a module's debug information as web/dwarf_read.mjs gives
// it, a tree: { offset, tag, attributes: { DW_AT_x: text }, children }, each
// attribute's text as llvm-dwarfdump prints it. No node here: the page's
// compiler bundles them.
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
