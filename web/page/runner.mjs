// The one way the page runs a program, for every kind of run (a lesson's,
// an interactive one, the edit to try, an edited program): runner.run. The
// page never waits on a program for long:
//   - first on the page itself, with the turns of its loops counted, where a
//     lesson ends within the count and is shown at once (a trip to a worker
//     costs a frame);
//   - a program that goes on past the count is run again from the start in
//     a worker, whose output is shown as it comes; one still running after
//     the time limit is stopped, its worker ended (a fresh one is made for
//     the next run), and a run asked for while another still runs takes its
//     place the same way.
// Input typed line by line is a run from the start on all of it each time
// (wasi.mjs): the programs read nothing but their input.
//
// The worker is made from a Blob of its own bundled text (build.mjs puts it
// in WORKER_SOURCE), as a page opened from disk may not load a worker's
// script from a file. Where no worker can be made, the programs run on the
// page itself, with no limit.
/* global WORKER_SOURCE */
import { join } from './bytes.mjs';
import { meter, run as runHere } from './wasi.mjs';

const timeLimit = 5000; // ms; the page's help states it
const outputLimit = 4 * 1024 * 1024; // bytes, standard output and error together
// The most loop turns a run on the page's own thread may take: about a
// millisecond of a tight loop, far more than a lesson's run takes.
const pageTurns = 1000000;

// A result for a run that never reached its end in the worker.
const unfinished = (state, failure = '') => ({
  state,
  exitCode: 0,
  output: new Uint8Array(),
  errors: new Uint8Array(),
  read: 0,
  failure,
  memory: null,
});

let url = null;
let worker = null;
let current = null; // the run in the worker: { id, resolve, timer, written, onOutput }
let ids = 0;
const starts = []; // ms from each worker's making to its first message, for the measuring script

function startWorker() {
  const at = performance.now();
  let made;
  try {
    url = url || URL.createObjectURL(new Blob([WORKER_SOURCE], { type: 'text/javascript' }));
    made = new Worker(url);
  } catch {
    worker = null;
    return;
  }
  worker = made;
  made.onmessage = ({ data }) => {
    if (made !== worker) return; // from a worker already ended
    if (data.ready) starts.push(performance.now() - at);
    else if (current && current.id === data.id) {
      if (data.result) finish(data.result);
      else written(data);
    }
  };
  // The worker itself failed (it ran out of memory, say): the run ends so.
  made.onerror = (event) => {
    event.preventDefault();
    if (made !== worker) return;
    if (!current) {
      // It failed with no run in it, as a worker that cannot load does:
      // the programs run on the page instead.
      made.terminate();
      worker = null;
      return;
    }
    const failure = event.message || 'the worker running the program failed';
    restart();
    finish(unfinished('failed', failure));
  };
}

// The worker ended, with whatever it runs, and a fresh one made for the next run.
function restart() {
  if (worker) worker.terminate();
  startWorker();
}

// What the program in the worker has written so far, handed to the run's
// onOutput once a frame at most, however often it writes.
function written({ output, errors }) {
  const run = current;
  run.output.push(...output);
  run.errors.push(...errors);
  if (!run.onOutput || run.drawing) return;
  run.drawing = true;
  requestAnimationFrame(() => {
    run.drawing = false;
    if (current === run) run.onOutput(join(run.output), join(run.errors));
  });
}

function finish(result) {
  const run = current;
  if (!run) return;
  current = null;
  clearTimeout(run.timer);
  run.resolve(result);
}

// run(module, options): a promise of the result of wasi.mjs's run, or of
// { state: 'stopped' } for a run stopped at the time limit, or of
// { state: 'replaced' } for one that a later run took the place of.
//   options: { name, input, ended } as wasi.mjs's run takes
//   them, and onOutput(output, errors), told of what a run in the worker
//   has written so far, as it comes.
function run(module, given) {
  const { onOutput, ...rest } = given;
  const options = { ...rest, outputLimit };
  stop();
  const bounded = boundedOf(module);
  if (bounded) {
    const result = runHere(bounded, { ...options, fuel: pageTurns });
    if (result.state !== 'out-of-fuel') return Promise.resolve(result);
  }
  if (!worker) return Promise.resolve(runHere(module, options));
  return new Promise((resolve) => {
    const id = ++ids;
    const timer = setTimeout(() => {
      restart();
      finish(unfinished('stopped'));
    }, timeLimit);
    current = { id, resolve, timer, onOutput, output: [], errors: [] };
    try {
      worker.postMessage({ id, module, options });
    } catch (error) {
      finish(unfinished('failed', `the program could not be handed to its worker: ${error.message}`));
    }
  });
}

// Stops the run in the worker, if one is going: its promise gives { state: 'replaced' }.
function stop() {
  if (!current) return;
  restart();
  finish(unfinished('replaced'));
}

// programOf(bytes): a promise of the program's module, compiled at once
// where the browser does so on its main thread, with no trip through the
// event loop; one that compiles only small modules so (a RangeError)
// compiles it in the background. Its bytes are kept for its counted copy.
const programBytes = new WeakMap(); // module: its bytes
const bounds = new WeakMap(); // module: its metered module, or null
async function programOf(bytes) {
  let module;
  try {
    module = new WebAssembly.Module(bytes);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    module = await WebAssembly.compile(bytes);
  }
  programBytes.set(module, bytes);
  return module;
}
function boundedOf(module) {
  if (!bounds.has(module)) {
    const bytes = programBytes.get(module);
    const metered = bytes && meter(bytes);
    let bounded = null;
    try {
      bounded = metered ? new WebAssembly.Module(metered) : null;
    } catch {
      bounded = null; // too big to compile at once here, or not valid: the worker runs it
    }
    bounds.set(module, bounded);
  }
  return bounds.get(module);
}

startWorker();
// Whether runs are stopped at the limit: not where no worker could be made.
const guarded = () => worker !== null;

// One object, so that a test may wrap its run as the page calls it.
export const runner = { run, stop, programOf, timeLimit, outputLimit, starts, guarded };
