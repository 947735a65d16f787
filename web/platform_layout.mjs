// The 16-bit platform's layout of the lesson's data, from the types the
// drawing reads from the module's own debug information (typeOf in
// web/layout_tree.mjs): each type's size there, and each field's offset
// and size, set beside this build's as platformSize and field.platform.
// The one rule of the platform's sizes; the guide's tables of them are
// checked against it when the page is built (web/layout.mjs).
//
// The platform packs a record's fields one after the other, with no
// padding (byte alignment); a pointer is 2 bytes (the small memory
// model); int, unsigned, short and an enumeration 2, long 4, char 1, float
// 4, double 8; an array its count of elements; a union as large as its
// largest member. A fixed-width type is known by its name in the chain of
// typedefs, before the base type it names here: on wasm32 std::int32_t is
// a typedef of int, which is 2 bytes on the platform, where std::int32_t
// is long. A type of no known size there (long double, a function) gives
// none, nor does a record that holds one, nor a class derived from
// another. No node here: the page's compiler bundles it.

const byTypedef = {
  int8_t: 1,
  uint8_t: 1,
  int16_t: 2,
  uint16_t: 2,
  int32_t: 4,
  uint32_t: 4,
  int64_t: 8,
  uint64_t: 8,
  size_t: 2,
  ptrdiff_t: 2,
  intptr_t: 2,
  uintptr_t: 2,
};

const byBase = {
  char: 1,
  'signed char': 1,
  'unsigned char': 1,
  char8_t: 1,
  bool: 1,
  short: 2,
  'unsigned short': 2,
  int: 2,
  'unsigned int': 2,
  wchar_t: 2,
  char16_t: 2,
  long: 4,
  'unsigned long': 4,
  char32_t: 4,
  'long long': 8,
  'unsigned long long': 8,
  float: 4,
  double: 8,
};

const pointerSize = 2;
const enumSize = 2; // an enumeration is an int there

// A scalar's size from its chain of names (typedefs first, its base type last).
function scalarSize(names) {
  for (const name of names.slice(0, -1)) if (byTypedef[name] !== undefined) return byTypedef[name];
  return byBase[names[names.length - 1]] ?? null;
}

// withPlatform(TYPE): TYPE's size on the platform, or null; set on TYPE
// (platformSize) and on each field of a record or union it holds (platform:
// { offset, size }, from the start of its record), once for each type.
export function withPlatform(type) {
  if (!type) return null;
  if (Object.hasOwn(type, 'platformSize')) return type.platformSize;
  type.platformSize = null; // a record drawn through itself is no size till it ends
  let size = null;
  switch (type.kind) {
    case 'pointer':
      size = pointerSize;
      break;
    case 'enum':
      size = type.names && type.names.length > 0 ? scalarSize(type.names) ?? enumSize : enumSize;
      break;
    case 'base':
    case 'char':
      size = scalarSize(type.names || [type.name]);
      break;
    case 'array': {
      const each = withPlatform(type.of);
      size = each === null ? null : each * type.count;
      break;
    }
    case 'struct':
    case 'union': {
      if (type.derived) break; // where its base classes lie there is not known
      let end = 0;
      for (const field of type.fields) {
        const fieldSize = withPlatform(field.type);
        if (end === null || fieldSize === null) {
          end = null;
          continue;
        }
        const offset = type.kind === 'union' ? 0 : end;
        field.platform = { offset, size: fieldSize };
        end = type.kind === 'union' ? Math.max(end, fieldSize) : end + fieldSize;
      }
      size = end;
      break;
    }
  }
  type.platformSize = size;
  return size;
}
