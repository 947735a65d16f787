// The lesson's "Edit" control: it loads the editor (the site's editor.js,
// which also holds the lessons' sources) only when a learner asks for it,
// so that a lesson's first view carries none of it.
'use strict';

(function () {
  let loading = null;
  function editorScript() {
    if (!loading) {
      loading = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'editor.js'; // beside the page, in the site's folder
        script.onload = () => resolve(window.lessonEditor);
        script.onerror = () => reject(new Error('the editor could not be loaded'));
        document.head.append(script);
      });
    }
    return loading;
  }

  function control() {
    const runner = document.getElementById('runner');
    if (!runner || runner.querySelector('.workbench') ) return;
    const place = document.createElement('section');
    place.className = 'workbench';
    place.setAttribute('aria-label', 'edit the source');
    place.innerHTML = '<p><button type="button" class="edit">Edit the source</button></p>';
    runner.querySelector('.reports').before(place);
    place.querySelector('.edit').addEventListener('click', async () => {
      const name = runner.closest('.lesson').dataset.program;
      const editor = await editorScript();
      const made = editor.attach(place, name);
      made.view.focus();
    });
  }
  // A lesson shown anew gets its own source back.
  window.addEventListener('hashchange', () => {
    const place = document.querySelector('#runner .workbench');
    if (place) place.remove();
    control();
  });
  window.lessonWorkbench = { editor: editorScript };
  document.addEventListener('DOMContentLoaded', control);
})();
