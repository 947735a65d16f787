// The lessons' programs, each carried by a script of its own,
// programs/PROGRAM.js (a page opened from disk may load a script but not
// fetch a file), which calls LessonPrograms.add with both its builds,
// packed by web/build.mjs: the LF build's size; the DOS build as the
// [offset, byte] pairs in which it differs from the LF build, or as its
// size where it follows the LF build whole; and the bytes, in hex.
import { fromHex } from './bytes.mjs';
import { runner } from './runner.mjs';
import { loadScript as loadSite } from './scripts.mjs';
import { placed } from './stop.mjs';

const packed = new Map();
window.LessonPrograms = {
  add(name, lfSize, dos, hex) {
    packed.set(name, { lfSize, dos, hex });
  },
};
const loading = new Map(); // a name -> its two builds' bytes; "name mode" -> that build compiled

// The time each step of a program's loading took, by name, for the measuring script.
export const loadTimes = {};
const timed = (name, step, ms) => (loadTimes[name] = { ...loadTimes[name], [step]: ms });

// A program's script, loaded once (scripts.mjs); its first load is timed.
export function loadScript(name) {
  const started = performance.now();
  return loadSite(`programs/${name}.js`, `programs/${name}.js, which carries it, is missing or cannot be read`).then(() => {
    if (!(loadTimes[name] && 'script' in loadTimes[name])) timed(name, 'script', performance.now() - started);
  });
}

// The script of a lesson just shown, asked for once the browser has drawn
// the lesson: its first view (the guide's text, the picture, the runner)
// needs nothing of it, so the page shows without waiting for it, and the
// script comes while the learner reads, for a script asked for only at Run
// arrives late (the browser draws the page after a click before it lets a
// script in). A Run before then asks for it at once.
export function loadWhenDrawn(name) {
  requestAnimationFrame(() => setTimeout(() => loadScript(name).catch(() => {}), 0)); // a failure is told at Run
}

async function unpack(name) {
  let at = performance.now();
  const lap = (step) => {
    const now = performance.now();
    timed(name, step, now - at);
    at = now;
  };
  await loadScript(name);
  lap('waited');
  const program = packed.get(name);
  if (!program) throw new Error(`programs/${name}.js does not hold the program`);
  const whole = typeof program.dos === 'number';
  const both = fromHex(program.hex);
  if (both.length !== program.lfSize + (whole ? program.dos : 0)) throw new Error(`programs/${name}.js is cut short`);
  const lf = both.subarray(0, program.lfSize);
  let dos;
  if (whole) {
    dos = both.subarray(program.lfSize);
  } else {
    dos = lf.slice();
    for (const [offset, byte] of program.dos) dos[offset] = byte;
  }
  lap('unpack');
  return { lf, dos };
}

// builds(NAME): a promise of both builds' bytes, { lf, dos }.
export function builds(name) {
  if (!loading.has(name)) loading.set(name, unpack(name));
  return loading.get(name);
}

// load(NAME, MODE): the program compiled in that line-end mode ('lf' or
// 'dos'), with its stop at main's end (stop.mjs) where its layout gives
// one; each mode is compiled when it is first run.
export function load(name, lineEnds) {
  const key = `${name} ${lineEnds}`;
  if (!loading.has(key)) {
    const promise = builds(name)
      .then(async (both) => {
        const at = performance.now();
        const module = await runner.programOf(placed(both[lineEnds], window.lessonLayouts && window.lessonLayouts[name]));
        timed(name, 'compile', performance.now() - at);
        return module;
      })
      .catch((error) => {
        loading.delete(name); // tried again at the next run
        loading.delete(key);
        throw new Error(`could not load ${name}.wasm: ${error.message}`);
      });
    loading.set(key, promise);
  }
  return loading.get(key);
}
