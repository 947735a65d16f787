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

// The plain sentence for the layer's named fault in TEXT (an error with its
// notes), or null. The layer names each fault by the function it calls and
// cannot call at compile time: its name says what is wrong, its template
// arguments the directive's letter and place or the value's type, and the
// notes below it the format and the place of the directive at fault.
export function plainSentence(text) {
  const named = /non-constexpr function '(?:con::detail::)?(\w+?)(?:<(.*)>)?' cannot be used/.exec(text);
  const kind = /'con::(print|scan)_format</.exec(text);
  if (!named || !kind) return null;
  const format = /_format<\w*>\("((?:[^"\\]|\\.)*)"\)'/.exec(text);
  const call = [null, kind[1], format ? format[1] : null];
  const [, name, args = ''] = named;
  const who = `${call[1]}f`;
  const directives = directivesOf(call[2] ?? '');
  const [type, why] = templateArgs(args).map((arg) => arg.replace(/\bcon::detail::/g, ''));
  const fault = name.replace(/^(printf|scanf)_/, '');
  const at = (place) => `${ordinal(place)} directive${directives[place - 1] ? `, ${directives[place - 1].text}` : ''}`;

  // A directive refused for itself: printf's <letter, place>, scanf's <its place, why>.
  const scanPlace = /refuse_directive<.*?>\((\d+), \w+\)/.exec(text);
  if (name === 'scanf_refuses' && scanPlace) return `${who}'s format, at its ${at(Number(scanPlace[1]))}: ${words(why)}.`;
  if (/^'.+', \d+$/.test(args)) return `${who}'s format, at its ${at(Number(args.split(', ').at(-1)))}: ${words(fault)}.`;

  // A value the directive does not take, or a target written without &.
  const given = article(plainType(type ?? ''));
  const place = valuePlace(text, call[1], directives, type, fault) ?? directivePlace(text);
  const where = place ? `${who}'s ${at(place)},` : `${who}'s %${fault.split('_')[0]},`;
  if (/stores_through_a_pointer_write_ampersand$/.test(name)) {
    return `${where} stores what it reads through a pointer: write & before the variable's name (it is given ${given}).`;
  }
  const takes = /^(?:[a-zA-Z]+_)*?((?:takes?|stores)_.*)_not_this_type$/.exec(fault);
  if (takes) {
    const reason = words(takes[1].replace(/^take_/, 'takes_'));
    return `${where} ${reason}, and is given ${given}${why && why !== 'not_why' ? `: ${platformWords(why)}` : ''}.`;
  }
  const detail = type ? ` (it is given ${given})` : '';
  if (place && type) return `${where} ${words(fault.replace(/^[a-z]+_(?=(takes|with|into|width))/, ''))}${detail}.`;
  if (place) return `${who}'s format, at its ${at(place)}: ${words(fault)}.`;
  return `${who}'s format${call[2] === null ? '' : ` "${call[2]}"`}: ${words(fault)}${detail}.`;
}

// The directives of FORMAT (as the compiler quotes it), each { text,
// letter, stores }, in order; %% is none.
function directivesOf(format) {
  const found = [];
  for (const [text, star, letter] of format.matchAll(/%(?:%|[-+ #0]*(\*)?\d*(?:\.\*?\d*)?(?:hh|h|ll|l|L)?(\[\^?\]?[^\]]*\]?|[\s\S])?)/g)) {
    if (text !== '%%') found.push({ text, letter: letter ?? '', stores: !star && letter !== undefined });
  }
  return found;
}

// The place (1 for the first) of the directive given the value of TYPE,
// from the compiler's notes: printf's check names it; scanf's is the target
// of TYPE among the format's storing directives, the one whose letter the
// fault's name begins with where two targets have that type.
function valuePlace(text, kind, directives, type, fault) {
  if (kind === 'print') {
    const checked = /refuse_type<.*?>\(\d+, \w+, \d+, (\d+)\)/.exec(text);
    return checked ? Number(checked[1]) : null;
  }
  const targets = /'con::scan_format<(.*?)>::scan_format</.exec(text);
  const checked = /check_scan<(.*?)>\(/.exec(text);
  if (!targets || !checked) return null;
  const storing = directives.filter((d) => d.stores);
  const letters = fault.split('_takes')[0].split('_');
  const candidates = templateArgs(targets[1]).flatMap((t, i) => (t === checked[1] && storing[i] ? [i] : []));
  const chosen = candidates.find((i) => letters.some((l) => storing[i].text.endsWith(l))) ?? candidates[0];
  return chosen === undefined ? null : directives.indexOf(storing[chosen]) + 1;
}

// The place of the directive being read, where a note names it.
function directivePlace(text) {
  const reading = /read_(?:input|output)_directive\(.*, \w+, (\d+), \w+\)'/.exec(text);
  return reading ? Number(reading[1]) : null;
}

const article = (type) => `${/^[aeiou]/.test(type) ? 'an' : 'a'} ${type}`;

// A's template arguments, split at the commas between them.
function templateArgs(a) {
  const out = [];
  let depth = 0, quoted = false, from = 0;
  for (let i = 0; i < a.length; i++) {
    const c = a[i];
    if (quoted) {
      if (c === '\\') i++;
      else if (c === "'") quoted = false;
    } else if (c === "'") quoted = true;
    else if ('<([{'.includes(c)) depth++;
    else if ('>)]}'.includes(c)) depth--;
    else if (c === ',' && depth === 0) {
      out.push(a.slice(from, i).trim());
      from = i + 1;
    }
  }
  if (a.trim()) out.push(a.slice(from).trim());
  return out;
}

const ordinal = (n) => `${n}${n % 100 >= 11 && n % 100 <= 13 ? 'th' : ['th', 'st', 'nd', 'rd'][n % 10] ?? 'th'}`;

// A name's words: int16 and int32 as the lessons spell them, the platform's
// and the host's, a conversion after "write" or "use" with its %.
const words = (name) =>
  name
    .replace(/_/g, ' ')
    .replace(/\bstd int(16|32) t\b|\bint(16|32)\b/g, (w, a, b) => `std::int${a ?? b}_t`)
    .replace(/\b(platform|host)s\b/g, "$1's")
    .replace(/\b(write|use) (l?[a-z])$/, '$1 %$2');

// The why beside a type: the platform's width of a type the lesson gave as the host's.
function platformWords(why) {
  const width = /^the_platform_(\w+?)_is_(\d+)_bits_the_lesson_declares_it_(\w+)$/.exec(why);
  return width ? `a ${width[1]} on this 16-bit platform is ${width[2]} bits, and the lessons declare it ${words(width[3])}: give it a ${words(width[3])}, not the host's ${width[1]}` : words(why);
}

// A type as the compiler spells it, without the reference a target is passed by.
const plainType = (type) => type.replace(/ \(&\)(?=\[)/, '').replace(/ ?&$/, '');
