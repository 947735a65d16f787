// The page's boxes that scroll, and its pictures, made reachable without a
// mouse: each pre box of the lessons (the guide's wide examples, a program's
// source) is a labelled region in the tab order, since WebKit lets no pre
// take the focus by itself; each picture has a link to its drawing at full
// size, which a phone's column shows too small to read.
const labels = { source: "the program's source" };

function label(attributes) {
  const kind = /class="([^"]*)"/.exec(attributes);
  return (kind && labels[kind[1]]) || 'an example';
}

export function reachable(html) {
  return html
    .replace(/<pre((?:(?!tabindex)[^>])*)>/g, (_, attributes) => `<pre${attributes} tabindex="0" role="region" aria-label="${label(attributes)}">`)
    .replace(/<figure>(<img src="([^"]+)"[^>]*>)<\/figure>/g, '<figure>$1<figcaption><a href="$2">The picture at full size</a></figcaption></figure>');
}
