// A report as the page shows it: byte by byte, each byte that is not
// printable ASCII as a mark, the lines that differ from the other report
// shaded, and where two reports first differ, in words.
import { escapeHtml, hex, lines, sameBytes } from './bytes.mjs';

const shownBytes = 64 * 1024; // a report longer than this is cut, to keep the page quick

export const mark = (text, kind = '') => `<span class="mark${kind ? ' ' + kind : ''}">${text}</span>`;

// One byte as the page shows it: printable ASCII as itself, every other
// byte as a mark.
function shown(byte) {
  if (byte === 10) return mark('LF') + '\n';
  if (byte === 13) return mark('CR');
  if (byte === 0) return mark('NUL');
  if (byte === 9) return mark('TAB');
  if (byte === 26) return mark('^Z');
  if (byte < 32 || byte > 126) return mark(hex(byte));
  return escapeHtml(String.fromCharCode(byte));
}

// Each byte's HTML, worked out once.
const byteHtml = Array.from({ length: 256 }, (_, byte) => shown(byte));
export function shownText(bytes) {
  let html = '';
  for (const byte of bytes) html += byteHtml[byte];
  return html;
}

// The HTML of a report; the lines that differ from other's are marked. A
// report still being written (its program waits for input, or still runs)
// has no end yet: WAITING is what it waits for, or true for input.
export function render(bytes, other, waiting = false) {
  const waits = waiting === true ? 'waits for input' : waiting;
  if (bytes.length === 0) return mark(waiting ? 'nothing written yet' : 'nothing written', 'end');
  const cut = bytes.length > shownBytes;
  const ours = lines(cut ? bytes.subarray(0, shownBytes) : bytes);
  const theirs = other ? lines(other) : null;
  const html = ours.map((line, i) => {
    const text = shownText(line);
    const differs = theirs && !(i < theirs.length && sameBytes(line, theirs[i]));
    return differs ? `<span class="differs">${text}</span>` : text;
  });
  if (cut) html.push(mark(`… and ${bytes.length - shownBytes} more bytes`, 'end'));
  else if (waits) html.push(mark(waits, 'end'));
  else if (bytes[bytes.length - 1] !== 10) html.push(mark('no line end', 'end'));
  if (theirs && theirs.length > ours.length && !cut) html.push(`<span class="differs">${mark('the lines below are missing', 'end')}</span>`);
  return html.join('');
}

// Where two reports first differ, in words.
export function difference(got, expected) {
  let at = 0;
  while (at < got.length && at < expected.length && got[at] === expected[at]) at++;
  const line = 1 + got.subarray(0, at).filter((byte) => byte === 10).length;
  if (at === got.length) return `the report stops after byte ${at}, where the expected one goes on (line ${line})`;
  if (at === expected.length) return `the report goes on after the expected one's ${at} bytes (line ${line})`;
  return `they differ first at byte ${at + 1} (line ${line}): ${describe(got[at])} where ${describe(expected[at])} is expected`;
}

function describe(byte) {
  if (byte === 10) return 'LF';
  if (byte === 13) return 'CR';
  if (byte === 0) return 'NUL';
  if (byte === 26) return 'the Ctrl-Z byte';
  if (byte < 32 || byte > 126) return `the byte ${hex(byte)}`;
  return byte === 32 ? 'a blank' : `"${String.fromCharCode(byte)}"`;
}
