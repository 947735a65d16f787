// The lesson's "Edit the source" control. The editor and the compiler
// (the site's editor.js, which also holds the lessons' sources) load only
// when a learner first asks to edit, so that a lesson's first view carries
// none of them.
import { loadScript as loadProgram } from './programs.mjs';
import { loadScript } from './scripts.mjs';
import { loadTry } from './tryit.mjs';

// The editor, beside the page in the site's folder; a failed load is tried
// again at the next ask.
const editorScript = () => loadScript('editor.js', 'the editor could not be loaded').then(() => window.lessonEditor);

function control() {
  const runner = document.getElementById('runner');
  if (!runner || runner.querySelector('.workbench')) return;
  const place = document.createElement('section');
  place.className = 'workbench';
  place.setAttribute('aria-label', 'edit the source');
  place.innerHTML = '<p><button type="button" class="edit">Edit the source</button></p>';
  runner.querySelector('.reports').before(place);
  place.querySelector('.edit').addEventListener('click', async () => {
    const name = runner.closest('.lesson').dataset.program;
    // The editor offers the lesson's edit to try only once its script is
    // in (a failed load is told at Run, or at Try this).
    const [editor] = await Promise.all([editorScript(), loadProgram(name).catch(() => {}), loadTry(name).catch(() => {})]);
    editor.attach(place, name).view.focus();
  });
}

// The control on the lesson shown; a lesson shown anew gets its own source back.
export function workbench() {
  window.addEventListener('hashchange', () => {
    const place = document.querySelector('#runner .workbench');
    if (place) place.remove();
    control();
  });
  control();
  return { editor: editorScript };
}
