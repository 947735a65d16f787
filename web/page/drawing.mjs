// The drawing of a run's data on the page (memory.mjs draws it): the page
// hands each result here, and it is drawn below the reports just after the
// report is shown, so that the report never waits for it. The drawing is
// window.lessonMemory too, where the tests and the measuring script watch
// it (pending, drawTimes) and wrap its show; the page calls it there.
import { draw, practise, put, waitLine } from './memory.mjs';

let place = null;
function container() {
  if (place && place.isConnected) return place;
  place = document.createElement('div');
  place.className = 'memory';
  const got = document.querySelector('#runner .got'); // the run's own reports, not the edit's beside them
  const reports = got && got.closest('.reports');
  if (reports) reports.after(place);
  else document.body.append(place);
  return place;
}

const drawTimes = [];
window.lessonMemory = {
  drawTimes,
  draw,
  put,
  // show(RESULT, NAME, LAYOUT): draws NAME's data from RESULT.memory, the
  // run's whole memory (a Uint8Array) at main's end (RESULT.mainEnd) or at
  // the read it waits in, by LAYOUT (an edited program's own; else the
  // lesson's); pending holds the drawing till it is made.
  pending: null,
  show(result, name, given = undefined) {
    const drawing = () => {
      if (window.lessonMemory.pending !== drawing) return; // a later run's drawing took its place
      window.lessonMemory.pending = null;
      if (!result.memory) {
        if (place) place.innerHTML = ''; // no memory to draw: no drawing of an earlier run stays
        return;
      }
      const started = performance.now();
      const layout = given === undefined ? (window.lessonLayouts || {})[name] : given;
      const when = { mainEnd: result.mainEnd, frame: result.mainFrame, waits: result.state === 'waits', exitCode: result.exitCode };
      if (when.waits && layout) when.line = waitLine(layout, result.waitedAt);
      put(container(), draw(result.memory, name, layout, when));
      drawTimes.push({ program: name, ms: performance.now() - started });
    };
    window.lessonMemory.pending = drawing;
    setTimeout(drawing, 0);
  },
  clear() {
    window.lessonMemory.pending = null;
    if (place) place.innerHTML = '';
  },
};

// The drawing's code made ready while the page is idle (memory.mjs's practise).
const idle = window.requestIdleCallback || ((then) => setTimeout(then, 200));
idle(() => practise());

// RESULT (a run's, whose memory is the program's whole memory, or null),
// drawn for lesson NAME, by LAYOUT where an edited program gives its own.
export const showMemory = (result, name, layout) => window.lessonMemory.show(result, name, layout);
export const clearMemory = () => window.lessonMemory.clear();
