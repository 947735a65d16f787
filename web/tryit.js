// The lesson's edit to try, run in the page: the "Try this" control shows
// the guide's edit as a diff and runs the edited program, built when the
// site was (window.lessonTries[NAME], set by programs/NAME.js as the bytes
// in which it differs from the lesson's module), on the input given, in the
// line-end mode chosen, with the guide's report for it beside it.
'use strict';

(function () {
  const escapeHtml = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  const fromHex = (text) => {
    if (Uint8Array.fromHex) return Uint8Array.fromHex(text);
    const bytes = new Uint8Array(text.length / 2);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(text.substr(2 * i, 2), 16);
    return bytes;
  };
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const withCrlf = (bytes) => Uint8Array.from(Array.from(bytes).flatMap((byte) => (byte === 10 ? [13, 10] : [byte])));
  const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);

  // The edited module's bytes: STEPS (tryit.mjs's difference()) applied to
  // the lesson's module: [from, length] copies its bytes, a hex text is new.
  function edited(base, steps) {
    return LessonWasi.join(steps.map((step) => (typeof step === 'string' ? fromHex(step) : base.subarray(step[0], step[0] + step[1]))));
  }

  const modules = new Map();
  const state = { last: null };

  function runner() {
    return document.getElementById('runner');
  }
  const lesson = () => runner().closest('.lesson').dataset.program;
  const checked = (name) => runner().querySelector(`input[name="${name}"]:checked`).value;

  // The input of the lesson's run as the page holds it (an interactive run takes the typed text).
  function input(name) {
    const program = window.lessonData.find((p) => p.name === name);
    if (!program.reads) return new Uint8Array();
    if (checked('input-kind') === 'bytes') return window.lessonPage.parseEscapes(runner().querySelector('.bytes-text').value);
    return new TextEncoder().encode(runner().querySelector('.typed-text').value);
  }

  function diffHtml(diff) {
    return diff
      .split('\n')
      .map((line) => {
        const kind = line.startsWith('+++') || line.startsWith('---') ? 'file' : line[0] === '+' ? 'added' : line[0] === '-' ? 'removed' : line.startsWith('@@') ? 'hunk' : '';
        return kind ? `<span class="${kind}">${escapeHtml(line)}</span>` : escapeHtml(line);
      })
      .join('\n');
  }

  function panel() {
    let found = runner().querySelector('.tryit');
    if (!found) {
      found = document.createElement('section');
      found.className = 'tryit';
      found.setAttribute('aria-label', 'the edit to try');
      runner().querySelector('.reports').before(found);
    }
    return found;
  }

  async function tryIt() {
    const name = lesson();
    const edit = window.lessonTries && window.lessonTries[name];
    const shown = panel();
    if (!edit) {
      shown.innerHTML = `<p>This lesson's module came without its edit to try.</p>`;
      return null;
    }
    const mode = checked('line-ends');
    const key = `${name} ${mode}`;
    if (!modules.has(key)) {
      const builds = await window.lessonPage.builds(name);
      modules.set(key, new WebAssembly.Module(edited(builds[mode], edit[mode])));
    }
    const given = input(name);
    const result = LessonWasi.run(modules.get(key), { name, input: given, ended: true });
    const wanted = edit.expected && (mode === 'dos' ? withCrlf(fromBase64(edit.expected.output)) : fromBase64(edit.expected.output));
    const got = wanted && !edit.expected.whole ? result.output.subarray(0, wanted.length) : result.output;
    const same = wanted ? sameBytes(got, wanted) : null;
    const sample = window.lessonData.find((p) => p.name === name).sample;
    const onSample = !sample || sameBytes(given, fromBase64(sample));
    let said;
    if (result.state === 'failed') said = `The edited ${name} stopped with an error: ${result.failure}.`;
    else if (same) said = `The edited ${name}'s report is the guide's${edit.expected.whole ? '' : ' (as far as the guide shows it)'}, byte for byte.`;
    else if (onSample) said = `The edited ${name}'s report is not the guide's.`;
    else said = `The guide's report is for ${edit.expected && edit.expected.input ? edit.expected.input : 'its own input'}; this run had another input.`;
    shown.innerHTML =
      `<h4>Try this: the guide's edit of <code>${escapeHtml(window.lessonData.find((p) => p.name === name).sourceFile)}</code></h4><pre class="tryit-diff">${diffHtml(edit.diff)}</pre>` +
      `<p class="tryit-status" role="status">${escapeHtml(said)}</p>` +
      `<div class="reports"><div><h4>The edited program's report</h4><pre class="tryit-got byte-view">${window.lessonPage.render(result.output, wanted)}</pre></div>` +
      `<div><h4>The guide's report for it</h4><pre class="tryit-guide">${escapeHtml(edit.report)}</pre></div></div>`;
    state.last = { name, mode, output: Array.from(result.output), expected: wanted && Array.from(wanted), same };
    return state.last;
  }

  function control() {
    const run = runner() && runner().querySelector('.run');
    if (!run || runner().querySelector('.try')) return;
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'try';
    button.textContent = 'Try this';
    button.title = "Runs the lesson's edit to try on the same input";
    button.addEventListener('click', () => tryIt().catch((error) => (panel().textContent = `The edit could not be run: ${error.message}`)));
    run.after(' ', button);
    // Only a lesson whose guide gives an edit to try offers it.
    const offered = () => (button.hidden = !(window.lessonData.find((p) => p.name === lesson()) || {}).tryThis);
    offered();
    window.addEventListener('hashchange', offered);
  }

  window.lessonTry = { state, run: tryIt, clear: () => runner().querySelector('.tryit')?.remove() };
  document.addEventListener('DOMContentLoaded', control);
  window.addEventListener('hashchange', () => window.lessonTry.clear());
})();
