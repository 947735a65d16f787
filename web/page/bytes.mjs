// Bytes as the page handles them: decoded from the texts the site carries
// them in, compared, joined, and written as HTML safely.

// The browser's own decoder where it has one (ten times quicker on a
// program); where not, atob's text a character at a time.
export function fromBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The same for hex, a program's bytes.
export function fromHex(text) {
  if (Uint8Array.fromHex) return Uint8Array.fromHex(text);
  if (text.length % 2 !== 0 || /[^0-9a-fA-F]/.test(text)) throw new SyntaxError('its text is not hex');
  const bytes = new Uint8Array(text.length >> 1);
  for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(text.substr(2 * i, 2), 16);
  return bytes;
}

export const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
export const escapeHtml = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
export const hex = (byte) => byte.toString(16).toUpperCase().padStart(2, '0');

// Each line feed written as CR LF, as the DOS build writes it.
export function withCrlf(bytes) {
  const out = [];
  for (const byte of bytes) {
    if (byte === 10) out.push(13);
    out.push(byte);
  }
  return Uint8Array.from(out);
}

// PARTS (byte arrays) as one, in order.
export function join(parts) {
  const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  return all;
}

// The lines of a report, each with its line feed.
export function lines(bytes) {
  const found = [];
  let start = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 10) {
      found.push(bytes.subarray(start, i + 1));
      start = i + 1;
    }
  }
  if (start < bytes.length) found.push(bytes.subarray(start));
  return found;
}
