// The worker's side of the runner (runner.mjs): runs each program it is
// sent and hands back its result. What the program writes is sent on as it
// comes, a few times a second, so that a long run's lines show as a
// terminal shows them. The memory goes back as a copy: a WebAssembly
// memory's own buffer cannot be handed over (transferred) to the page.
import { run } from './wasi.mjs';

const every = 50; // ms between two sendings of the output written so far

self.postMessage({ ready: true }); // for the measuring script: the worker's start
self.onmessage = ({ data }) => {
  const { id, options } = data;
  let pieces = { 1: [], 2: [] };
  let sent = performance.now();
  const send = () => {
    const written = { id, output: pieces[1], errors: pieces[2] };
    pieces = { 1: [], 2: [] };
    sent = performance.now();
    self.postMessage(written);
  };
  const onWrite = (fd, bytes) => {
    pieces[fd].push(bytes);
    if (performance.now() - sent >= every) send();
  };
  const result = run(data.module, { ...options, onWrite });
  if (result.memory) result.memory = result.memory.slice();
  const moved = [result.output.buffer, result.errors.buffer];
  if (result.memory) moved.push(result.memory.buffer);
  self.postMessage({ id, result }, moved);
};
