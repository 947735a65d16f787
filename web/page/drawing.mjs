// The drawing of a run's data, hooked into the page: the page hands each
// result's memory here, and the drawing (web/memory.js, a script of its
// own, as window.lessonMemory, or a module that calls setDrawing) draws it.
// A page without a drawing runs its programs all the same.
let drawing = null;
const current = () => drawing || window.lessonMemory || null;

// setDrawing({ show(memory, name, frameReusedFrom), clear() }).
export function setDrawing(given) {
  drawing = given;
}

// MEMORY (a Uint8Array, the program's whole memory as the run left it, or
// null), drawn for lesson NAME.
export function showMemory(memory, name, frameReusedFrom) {
  current()?.show(memory, name, frameReusedFrom);
}

export function clearMemory() {
  current()?.clear();
}

// Where main's frame lies in lesson NAME's memory, [from, to), from its
// layout (set by programs/NAME.js), or null: the run notes a write made
// through it once main has returned.
export function frameRange(name) {
  const layout = window.lessonLayouts && window.lessonLayouts[name];
  return (layout && layout.frameRange) || null;
}
