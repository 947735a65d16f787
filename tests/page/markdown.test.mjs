// The guide's Markdown as the page shows it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { toHtml } from '../../web/markdown.mjs';

const options = {
  picture: (source, alt) => `<img src="${source}" alt="${alt}">`,
  // A file the page does not show has no address.
  link: (target) => (target.startsWith('notes.txt') ? null : target),
};

const cases = [
  ['a paragraph over two lines is one', 'one\ntwo', '<p>one\ntwo</p>'],
  ['strong, code and a link', '**The idea.** `a*b` and [x](#tally)', '<p><strong>The idea.</strong> <code>a*b</code> and <a href="#tally">x</a></p>'],
  ['a link the page has no place for keeps its words', 'see [the `notes`](notes.txt#a) here', '<p>see the <code>notes</code> here</p>'],
  ['a link keeps its address as written', '[r](../README.md#how-the-16-bit-platform)', '<p><a href="../README.md#how-the-16-bit-platform">r</a></p>'],
  ['marks inside code stay text, and so does HTML', '`**not strong**` <b>', '<p><code>**not strong**</code> &lt;b&gt;</p>'],
  ['a fenced block keeps its lines and its kind', '```console\n$ tally < x\n  Ko:3\n```', '<pre class="console">$ tally &lt; x\n  Ko:3</pre>'],
  ['a list item goes on over an indented line', '- first\n  more\n- second', '<ul>\n<li>first\nmore</li>\n<li>second</li>\n</ul>'],
  ['an ordered list', '1. one;\n2. two;\n   and more', '<ol>\n<li>one;</li>\n<li>two;\nand more</li>\n</ol>'],
  ['a picture alone is a figure', '![the data](pictures/tally.svg)', '<img src="pictures/tally.svg" alt="the data">'],
  ['a heading', '## tally', '<h2>tally</h2>'],
  ['a line that is only a comment is left out', 'text\n<!-- sizes of a in recinit -->\n```\nx\n```', '<p>text</p>\n<pre>x</pre>'],
  ['a block after "from FILE" is that file\'s source', '<!-- from tally/tally.cpp -->\n```cpp\nint main() {}\n```', '<pre class="cpp source">int main() {}\n</pre>'],
  ['a block after "from FILE: LINE" is only a part', '<!-- from tally/tally.cpp: int main() { -->\n```cpp\nint main() {}\n```', '<pre class="cpp">int main() {}</pre>'],
  ['blocks one after another', 'text\n```\ncode\n```\n- item', '<p>text</p>\n<pre>code</pre>\n<ul>\n<li>item</li>\n</ul>'],
  [
    'a table, with code in its cells',
    '| in C | here |\n|---|---|\n| `printf(...)` | `con::printf(...)` |',
    '<table>\n<thead>\n<tr>\n<th>in C</th>\n<th>here</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td><code>printf(...)</code></td>\n<td><code>con::printf(...)</code></td>\n</tr>\n</tbody>\n</table>',
  ],
];

for (const [name, markdown, html] of cases) {
  test(name, () => assert.equal(toHtml(markdown, options), html));
}

test('the files a text shows whole are told to the caller', () => {
  const shown = [];
  toHtml('<!-- from a/a.cpp -->\n```cpp\nx\n```\n\n<!-- from b/b.cpp: int -->\n```cpp\ny\n```\n\n<!-- from c/c.cpp -->\ntext', { ...options, shown });
  assert.deepEqual(shown, ['a/a.cpp']);
});

test('headings get the ids the repository host gives them, a repeat numbered', () => {
  const html = toHtml('## How the 16-bit `int` differs\n\n## Notes\n\n## Notes', { ...options, headingIds: true });
  assert.deepEqual([...html.matchAll(/id="([^"]+)"/g)].map((match) => match[1]), ['how-the-16-bit-int-differs', 'notes', 'notes-1']);
  assert.doesNotMatch(toHtml('## Notes', options), /id=/);
});
