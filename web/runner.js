// Runs the lesson programs so that the page never waits on one for long:
// first on the page itself, with the turns of its loops counted, where a
// lesson ends within the count and is shown at once; a program that goes on
// past it is run again from the start in a worker, where one still running
// after the time limit is stopped (its worker ended and a fresh one
// started), and a run asked for while another still runs takes its place
// the same way. The page's wait is bounded by the count (about a
// millisecond of a tight loop).
//
// The worker is made from a Blob of the shim's own text (web/wasi.js), as a
// page opened from disk may not load a worker's script from a file. Where no
// worker can be made, the programs run on the page itself, with no limit.
'use strict';

(function (global) {
  const timeLimit = 5000; // ms; the page's help states it
  const outputLimit = 4 * 1024 * 1024; // bytes, standard output and error together

  // The worker's side: runs each program it is sent, and hands back the
  // result, its output and memory moved, not copied.
  function serve(scope) {
    scope.postMessage({ ready: true }); // for the measuring script: the worker's start
    scope.onmessage = ({ data }) => {
      const result = scope.LessonWasi.run(data.module, data.options);
      const moved = [result.output.buffer, result.errors.buffer];
      if (result.memory) moved.push(result.memory.buffer);
      scope.postMessage({ id: data.id, result }, moved);
    };
  }

  const source = `(${global.LessonWasi.install})(self);\n(${serve})(self);\n`;
  let url = null;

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

  let worker = null;
  let current = null; // { id, resolve, timer }
  let ids = 0;
  const starts = []; // ms from each worker's making to its first message, for the measuring script

  function startWorker() {
    const at = performance.now();
    try {
      url = url || URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      worker = new Worker(url);
    } catch {
      worker = null;
      return;
    }
    worker.onmessage = ({ data }) => {
      if (data.ready) starts.push(performance.now() - at);
      else if (current && current.id === data.id) finish(data.result);
    };
    // The worker itself failed (it ran out of memory, say): the run ends so.
    worker.onerror = (event) => {
      event.preventDefault();
      if (!current) {
        // It failed with no run in it, as a worker that cannot load does:
        // the programs run on the page instead.
        worker.terminate();
        worker = null;
        return;
      }
      const failure = event.message || 'the worker running the program failed';
      restart();
      finish(unfinished('failed', failure));
    };
  }

  function restart() {
    if (worker) worker.terminate();
    startWorker();
  }

  function finish(result) {
    const run = current;
    if (!run) return;
    current = null;
    clearTimeout(run.timer);
    run.resolve(result);
  }

  // run(module, options): a promise of the result of LessonWasi.run, or of
  // { state: 'stopped' } for a run stopped at the time limit, or of
  // { state: 'replaced' } for one that a later run took the place of.
  function run(module, given) {
    const options = { ...given, outputLimit };
    if (current) {
      restart();
      finish(unfinished('replaced'));
    }
    // First on the page itself, its loops counted: a program that ends
    // within the count is shown at once, with no trip to the worker (whose
    // answer a browser hands back only after the frame a click paints); one
    // that does not is run again, from the start, in the worker.
    const bounded = boundedOf(module);
    if (bounded) {
      const result = global.LessonWasi.run(bounded, { ...options, fuel: pageTurns });
      if (result.state !== 'out-of-fuel') return Promise.resolve(result);
    }
    if (!worker) return Promise.resolve(global.LessonWasi.run(module, options));
    return new Promise((resolve) => {
      const id = ++ids;
      const timer = setTimeout(() => {
        restart();
        finish(unfinished('stopped'));
      }, timeLimit);
      current = { id, resolve, timer };
      try {
        worker.postMessage({ id, module, options });
      } catch (error) {
        finish(unfinished('failed', `the program could not be handed to its worker: ${error.message}`));
      }
    });
  }

  // The most loop turns a run on the page's own thread may take: about a
  // millisecond of a tight loop, far more than a lesson's run takes.
  const pageTurns = 1000000;
  const programBytes = new WeakMap(); // module: its bytes, kept by remember()
  const bounds = new WeakMap(); // module: its metered module, or null
  function remember(module, bytes) {
    programBytes.set(module, bytes);
  }
  function boundedOf(module) {
    if (!bounds.has(module)) {
      const bytes = programBytes.get(module);
      const metered = bytes && global.LessonWasi.meter(bytes);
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
  global.LessonRunner = { run, remember, timeLimit, outputLimit, starts, guarded };
})(window);
