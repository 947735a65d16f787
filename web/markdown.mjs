// The guide's Markdown as HTML, by markdown-it (web/package.json pins it;
// `npm ci --prefix web` installs it). What the pages need of it beyond
// CommonMark and tables: a line that is only an HTML comment (a note to the
// guide's test) is left out, any other HTML shows as text; a fenced block is
// <pre class="KIND">; a picture alone in its paragraph is the picture's own
// HTML, not inside a <p>; links and pictures go through the caller's hooks.
let MarkdownIt;
try {
  ({ default: MarkdownIt } = await import('markdown-it'));
} catch {
  throw new Error('the Markdown library is missing: run  npm ci --prefix web');
}

export function escapeHtml(text) {
  return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
}

const comment = /^\s*<!--[\s\S]*?-->\s*$/;
// <!-- from FILE --> before a block: the block is the whole file (with
// ": FIRST LINE" it is a part, from that line on).
const wholeNote = /^<!-- from ([^:]+?) -->\s*$/;

const md = new MarkdownIt({ html: true, linkify: false, typographer: false });
md.renderer.rules.html_block = (tokens, i) => (comment.test(tokens[i].content) ? '' : `<p>${escapeHtml(tokens[i].content.trim())}</p>\n`);
md.renderer.rules.html_inline = (tokens, i) => escapeHtml(tokens[i].content);
// A block that shows a file whole is marked as the file's source.
md.renderer.rules.fence = (tokens, i) => {
  const classes = [tokens[i].info.trim().split(/\s+/)[0], tokens[i].meta?.whole ? 'source' : ''].filter(Boolean);
  const kind = classes.length ? ` class="${escapeHtml(classes.join(' '))}"` : '';
  // A file's source keeps its last line end, so that the block is the file.
  const body = tokens[i].meta?.whole ? tokens[i].content : tokens[i].content.replace(/\n$/, '');
  return `<pre${kind}>${escapeHtml(body)}</pre>\n`;
};
md.renderer.rules.code_block = md.renderer.rules.fence;
md.renderer.rules.image = (tokens, i, options, env, self) =>
  env.picture(tokens[i].attrGet('src'), self.renderInlineAsText(tokens[i].children, options, env));

// The id a heading is reached by, as the repository's host makes it: lower
// case, punctuation dropped, blanks as dashes; a repeat gets -1, -2...
function slug(text, taken) {
  const base = text
    .toLowerCase()
    .replace(/[^\p{L}\p{N}\s_-]/gu, '')
    .trim()
    .replace(/\s/g, '-');
  let id = base;
  for (let n = 1; taken.has(id); n++) id = `${base}-${n}`;
  taken.add(id);
  return id;
}

md.core.ruler.push('lesson_page', (state) => {
  const { env, tokens } = state;
  const taken = new Set();
  for (let i = 0; i < tokens.length; i++) {
    const token = tokens[i];
    const whole = token.type === 'html_block' && token.content.match(wholeNote);
    if (whole && tokens[i + 1]?.type === 'fence') {
      tokens[i + 1].meta = { whole: whole[1] };
      env.shown?.push(whole[1]);
    }
    if (token.type === 'heading_open' && env.headingIds) {
      token.attrSet('id', slug(tokens[i + 1].content, taken));
    }
    if (token.type === 'paragraph_open') {
      const only = tokens[i + 1].children;
      if (only.length === 1 && only[0].type === 'image') token.hidden = tokens[i + 2].hidden = true;
    }
    if (token.type !== 'inline') continue;
    // A link the page has no place for keeps its words and loses its address.
    const opened = [];
    for (const child of token.children) {
      if (child.type === 'link_open') {
        const target = env.link(child.attrGet('href'));
        if (target === null) child.hidden = true;
        else child.attrSet('href', target);
        opened.push(child);
      } else if (child.type === 'link_close') {
        child.hidden = opened.pop().hidden;
      }
    }
  }
});

// The address a link has in the text, before markdown-it encodes it.
md.normalizeLink = (url) => url;

// toHtml(MARKDOWN, { picture(source, alt), link(target), headingIds, shown }):
// the HTML of the whole text. picture gives the HTML of a picture; link the
// address a link is given in the page, or null for none; headingIds gives
// each heading an id; shown, an array, gets the files shown whole.
export function toHtml(markdown, options) {
  return md.render(markdown, { headingIds: false, ...options }).replace(/\n+$/, '');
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
