// The guide's Markdown as the page shows it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { toHtml } from '../../web/markdown.mjs';

const options = { picture: (source, alt) => `<img src="${source}" alt="${alt}">`, link: (target) => target };

const cases = [
  ['a paragraph over two lines is one', 'one\ntwo', '<p>one two</p>'],
  ['strong, code and a link', '**The idea.** `a*b` and [x](#tally)', '<p><strong>The idea.</strong> <code>a*b</code> and <a href="#tally">x</a></p>'],
  ['marks inside code stay text', '`**not strong**` <b>', '<p><code>**not strong**</code> &lt;b&gt;</p>'],
  ['a fenced block keeps its lines and its kind', '```console\n$ tally < x\n  Ko:3\n```', '<pre class="console">$ tally &lt; x\n  Ko:3</pre>'],
  ['a list item goes on over an indented line', '- first\n  more\n- second', '<ul><li>first more</li><li>second</li></ul>'],
  ['an ordered list', '1. one;\n2. two;\n   and more', '<ol><li>one;</li><li>two; and more</li></ol>'],
  ['a picture alone is a figure', '![the data](pictures/tally.svg)', '<img src="pictures/tally.svg" alt="the data">'],
  ['a heading', '## tally', '<h2>tally</h2>'],
  ['a line that is only a comment is left out', 'text\n<!-- from tally/tally.cpp -->\n```cpp\nint main() {}\n```', '<p>text</p>\n<pre class="cpp">int main() {}</pre>'],
  ['blocks one after another', 'text\n```\ncode\n```\n- item', '<p>text</p>\n<pre>code</pre>\n<ul><li>item</li></ul>'],
];

for (const [name, markdown, html] of cases) {
  test(name, () => assert.equal(toHtml(markdown, options), html));
}
