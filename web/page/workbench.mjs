// The lesson's "Edit the source" control. The editor and the compiler
// (the site's editor.js, which also holds the lessons' sources) load only
// when a learner first asks to edit, so that a lesson's first view carries
// none of them.
import { loadScript } from './programs.mjs';
import { loadTry } from './tryit.mjs';

let loading = null;
function editorScript() {
  if (!loading) {
    loading = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'editor.js'; // beside the page, in the site's folder
      script.onload = () => resolve(window.lessonEditor);
      script.onerror = () => {
        loading = null; // tried again at the next ask
        reject(new Error('the editor could not be loaded'));
      };
      document.head.append(script);
    });
  }
  return loading;
}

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
    const [editor] = await Promise.all([editorScript(), loadScript(name).catch(() => {}), loadTry(name).catch(() => {})]);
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
