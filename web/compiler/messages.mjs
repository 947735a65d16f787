// The compiler's words, read for the editor: each error or warning at its
// line of the lesson's source, and a plain sentence for the layer's own
// named faults (a format that does not fit what it is given).

// diagnostics(SAID, FILE): [{ line, column, severity, text, plain }], one
// an error or warning. One that the compiler places in a header (the
// layer's check of a format, say) is placed at the first line of FILE among
// its notes, where the lesson's code asked for it.
export function diagnostics(said, file) {
  const found = [];
  let current = null;
  for (const line of said.split('\n')) {
    const head = /^\/?(.+?):(\d+):(\d+): (error|warning|fatal error|note): (.*)$/.exec(line);
    if (!head) {
      if (current) current.whole.push(line);
      continue;
    }
    const [, where, row, column, severity, text] = head;
    const inFile = where === file;
    if (severity !== 'note') {
      current = { line: inFile ? Number(row) : null, column: inFile ? Number(column) : null, severity: severity.replace('fatal ', ''), text, whole: [line] };
      found.push(current);
    } else if (current) {
      current.whole.push(line);
      if (current.line === null && inFile) [current.line, current.column] = [Number(row), Number(column)];
    }
  }
  return found.map(({ whole, ...rest }) => ({ ...rest, plain: plainSentence(whole.join('\n')), whole: whole.join('\n') }));
}

// The plain sentence for the first of the layer's named faults in TEXT, or null.
export function plainSentence(text) {
  if (/the_platform_int_is_16_bits_/.test(text)) {
    return "An int on this 16-bit platform is 16 bits, and the lessons declare it std::int16_t: give scanf a std::int16_t, not the host's int.";
  }
  const named = /\b(printf|scanf)_([a-z]+?)_(stores_through_a_pointer_write_ampersand|takes_[a-z0-9_]+?_not_this_type)\b/.exec(text);
  if (named) {
    const [, call, conversion, rest] = named;
    if (rest.startsWith('stores')) {
      return `${call}'s %${conversion} stores what it reads through a pointer: write & before the variable's name.`;
    }
    const wanted = rest.replace(/^takes_/, '').replace(/_not_this_type$/, '').replace(/_/g, ' ');
    return `${call}'s %${conversion} takes ${wanted}, and the value given for it is of another type.`;
  }
  const other = /\b(printf|scanf)_([a-z0-9_]+)\b/.exec(text);
  return other ? `The format of ${other[1]} does not fit: ${other[2].replace(/_/g, ' ')}.` : null;
}
