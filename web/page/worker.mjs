// The worker's side of the runner (runner.mjs): runs each program it is
// sent and hands back its result. What the program writes is sent on as it
// comes, so that a long run's lines show as a terminal shows them: each
// write at once, up to a few in a short while; past those, the writes of
// that while go together with the next one after it (the worker, busy
// with the program, has no timer to send them by). The memory goes back as
// a copy: a WebAssembly memory's own buffer cannot be handed over
// (transferred) to the page.
import { run } from './wasi.mjs';

const every = 50; // ms: a while
const atOnce = 16; // writes sent at once in a while

self.postMessage({ ready: true }); // for the measuring script: the worker's start
self.onmessage = ({ data }) => {
  const { id, options } = data;
  let pieces = { 1: [], 2: [] };
  let since = -Infinity; // the start of the while
  let sends = 0; // sendings in it
  const onWrite = (fd, bytes) => {
    pieces[fd].push(bytes);
    const now = performance.now();
    if (now - since >= every) [since, sends] = [now, 0];
    if (sends === atOnce) return;
    sends++;
    self.postMessage({ id, output: pieces[1], errors: pieces[2] });
    pieces = { 1: [], 2: [] };
  };
  const result = run(data.module, { ...options, onWrite });
  if (result.memory) result.memory = result.memory.slice();
  const moved = [result.output.buffer, result.errors.buffer];
  if (result.memory) moved.push(result.memory.buffer);
  self.postMessage({ id, result }, moved);
};
