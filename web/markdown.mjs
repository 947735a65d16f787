// The part of Markdown the guide is written in, as HTML: headings, paragraphs,
// lists (with lines that continue an item), fenced blocks, and inside text
// `code`, **strong**, links and pictures; a line that is only an HTML comment
// is left out. Anything else stays as text.

export function escapeHtml(text) {
  return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
}

// inline(TEXT, options): the text of one paragraph or item, with its marks.
function inline(text, options) {
  const parts = [];
  // Code first, so that nothing inside it is read as a mark.
  const pattern = /`([^`]+)`|!\[([^\]]*)\]\(([^)]+)\)|\[([^\]]+)\]\(([^)]+)\)|\*\*(.+?)\*\*/g;
  let at = 0;
  for (const match of text.matchAll(pattern)) {
    parts.push(escapeHtml(text.slice(at, match.index)));
    const [, code, alt, source, label, target, strong] = match;
    if (code !== undefined) parts.push(`<code>${escapeHtml(code)}</code>`);
    else if (source !== undefined) parts.push(options.picture(source, alt));
    else if (label !== undefined)
      parts.push(`<a href="${escapeHtml(options.link(target))}">${inline(label, options)}</a>`);
    else parts.push(`<strong>${inline(strong, options)}</strong>`);
    at = match.index + match[0].length;
  }
  parts.push(escapeHtml(text.slice(at)));
  return parts.join('');
}

const listItem = /^( *)(-|\d+\.) (.*)$/;
const htmlComment = /^\s*<!--.*-->\s*$/;

// toHtml(MARKDOWN, { picture(source, alt), link(target) }): the HTML of the
// whole text. picture gives the HTML of a picture, link the address a link
// is given in the page.
export function toHtml(markdown, options) {
  const lines = markdown.replace(/\n+$/, '').split('\n');
  const html = [];
  let i = 0;
  while (i < lines.length) {
    const line = lines[i];
    const fence = line.match(/^```(\w*)$/);
    if (fence) {
      const body = [];
      for (i++; i < lines.length && lines[i] !== '```'; i++) body.push(lines[i]);
      i++;
      const kind = fence[1] ? ` class="${fence[1]}"` : '';
      html.push(`<pre${kind}>${escapeHtml(body.join('\n'))}</pre>`);
      continue;
    }
    const heading = line.match(/^(#{1,6}) (.*)$/);
    if (heading) {
      const level = heading[1].length;
      html.push(`<h${level}>${inline(heading[2], options)}</h${level}>`);
      i++;
      continue;
    }
    // A line that is only a comment is a note to the guide's test (which
    // block a file's code must equal, which table a build's sizes), not text.
    if (line.trim() === '' || htmlComment.test(line)) {
      i++;
      continue;
    }
    if (listItem.test(line)) {
      const ordered = /\d/.test(line.match(listItem)[2]);
      const items = [];
      while (i < lines.length) {
        const item = lines[i].match(listItem);
        if (item) {
          items.push([item[3]]);
        } else if (lines[i].trim() !== '' && /^ +/.test(lines[i])) {
          items[items.length - 1].push(lines[i].trim());
        } else if (lines[i].trim() === '' && listItem.test(lines[i + 1] || '')) {
          // An empty line between two items keeps the list going.
        } else {
          break;
        }
        i++;
      }
      const tag = ordered ? 'ol' : 'ul';
      html.push(`<${tag}>${items.map((item) => `<li>${inline(item.join(' '), options)}</li>`).join('')}</${tag}>`);
      continue;
    }
    const paragraph = [];
    while (
      i < lines.length &&
      lines[i].trim() !== '' &&
      !htmlComment.test(lines[i]) &&
      !/^```/.test(lines[i]) &&
      !/^#{1,6} /.test(lines[i]) &&
      !listItem.test(lines[i])
    ) {
      paragraph.push(lines[i]);
      i++;
    }
    const text = paragraph.join(' ');
    // A picture alone in its paragraph is a figure of its own.
    const alone = text.match(/^!\[([^\]]*)\]\(([^)]+)\)$/);
    html.push(alone ? options.picture(alone[2], alone[1]) : `<p>${inline(text, options)}</p>`);
  }
  return html.join('\n');
}

// sections(MARKDOWN): the text before the first "## " heading, and each
// "## NAME" section by its name.
export function sections(markdown) {
  const parts = markdown.split(/^## /m);
  const bySection = new Map();
  for (const part of parts.slice(1)) {
    const end = part.indexOf('\n');
    bySection.set(part.slice(0, end).trim(), part.slice(end + 1));
  }
  return { preface: parts[0], bySection };
}
