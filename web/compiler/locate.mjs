import { readUleb } from '../page/leb.mjs';

// The line of the lesson's source at which a program stopped: the trap's
// places in the module, as the browser's stack names them
// ("wasm-function[12]:0x3a1"), looked up in the line tables of the module
// linked with its debug information. Those address the code section from
// its start, the stack the module's file from its first byte.
// The places of a stack, innermost first, as offsets in the module's file.
export const stackPlaces = (stack) => [...String(stack).matchAll(/wasm-function\[\d+\]:0x([0-9a-f]+)/g)].map((m) => parseInt(m[1], 16));

// Where the code section's contents begin in the module's file.
// (The sections are walked by their sizes alone: nothing here but the
// numbers is read, as the worker has no node Buffer to read names with.)
export function codeStart(bytes) {
  let at = 8;
  while (at < bytes.length) {
    const id = bytes[at++];
    const [size, next] = readUleb(bytes, at);
    at = next;
    if (id === 10) return at;
    at += size;
  }
  return 0;
}

// stopLine(runLLVM, MODULE, DEBUG, STACK, FILE): the first line of FILE (the
// lesson's source) among the stack's places, or null where none is in it.
export async function stopLine(runLLVM, module, debug, stack, file) {
  const shift = codeStart(module) - codeStart(debug);
  const start = codeStart(debug);
  const places = stackPlaces(stack).map((at) => `0x${(at - shift - start).toString(16)}`);
  if (places.length === 0) return null;
  let said = '';
  const decoder = new TextDecoder();
  await runLLVM(['addr2line', '-e', 'debug.wasm', ...places], { 'debug.wasm': debug }, { stdout: (bytes) => bytes && (said += decoder.decode(bytes, { stream: true })) });
  for (const line of said.split('\n')) {
    const found = /^\/?(.*):(\d+)/.exec(line.trim());
    if (found && found[1] === file && Number(found[2]) > 0) return Number(found[2]);
  }
  return null;
}
