// The input a run is given: the exact-bytes field's escapes, both ways, and
// the bytes of the run's input as the runner's controls hold them.
import { hex } from './bytes.mjs';

// The bytes of the exact-bytes field: \n \r \t \0 \\ and \xHH are escapes,
// a line break is a LF, other characters go as UTF-8.
export function parseEscapes(text) {
  const out = [];
  const encoder = new TextEncoder();
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c !== '\\') {
      const code = c.charCodeAt(0);
      if (code < 128) out.push(code);
      else {
        const whole = text.codePointAt(i);
        if (whole > 0xffff) i++;
        out.push(...encoder.encode(String.fromCodePoint(whole)));
      }
      continue;
    }
    const next = text[i + 1];
    const simple = { n: 10, r: 13, t: 9, 0: 0, '\\': 92 }[next];
    if (simple !== undefined) {
      out.push(simple);
      i++;
    } else if (next === 'x' && /^[0-9a-fA-F]{2}$/.test(text.slice(i + 2, i + 4))) {
      out.push(parseInt(text.slice(i + 2, i + 4), 16));
      i += 3;
    } else {
      throw new Error(
        `the exact bytes have an unknown escape at character ${i + 1}: "${text.slice(i, i + 4)}". ` +
          'Write \\\\ for a backslash, \\xHH with two hex digits for any byte.',
      );
    }
  }
  return Uint8Array.from(out);
}

// The other way: bytes as the exact-bytes field shows them.
export function escapes(bytes) {
  let text = '';
  for (const byte of bytes) {
    if (byte === 10) text += '\n';
    else if (byte === 13) text += '\\r';
    else if (byte === 9) text += '\\t';
    else if (byte === 0) text += '\\0';
    else if (byte === 92) text += '\\\\';
    else if (byte < 32 || byte > 126) text += '\\x' + hex(byte).toLowerCase();
    else text += String.fromCharCode(byte);
  }
  return text;
}

// The input chosen in RUNNER (the runner's element): the typed text, or the
// exact bytes (an interactive run, which takes the typed text here, types
// its own lines); none for a program that reads nothing.
export function givenInput(runner, reads) {
  if (!reads) return new Uint8Array();
  const kind = runner.querySelector('input[name="input-kind"]:checked').value;
  if (kind === 'bytes') return parseEscapes(runner.querySelector('.bytes-text').value);
  return new TextEncoder().encode(runner.querySelector('.typed-text').value);
}
