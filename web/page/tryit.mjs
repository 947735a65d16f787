// The lesson's edit to try, run in the page: the "Try this" control shows
// the guide's edit as a diff and runs the edited program, built when the
// site was (window.lessonTries[NAME], set by programs/NAME.try.js as the
// bytes in which it differs from the lesson's module), through the page's
// runner, on the input given, in the line-end mode chosen, with the guide's
// report for it beside it. Its script is loaded only when the learner asks
// for the edit (here, or at Edit the source), so a lesson's first view
// carries none of it.
import { escapeHtml, fromBase64, fromHex, join, sameBytes, withCrlf } from './bytes.mjs';
import { givenInput } from './input.mjs';
import { isExpected } from './outcome.mjs';
import { render } from './report.mjs';
import { runner } from './runner.mjs';
import { loadScript } from './scripts.mjs';

// The edit to try of lesson NAME in window.lessonTries: a promise, loaded once.
// A lesson without one (its tryThis false) asks for no script.
export const loadTry = (name) =>
  window.lessonData.find((lesson) => lesson.name === name)?.tryThis ? loadScript(`programs/${name}.try.js`) : Promise.reject(new Error(`${name} has no edit to try`));

// The edited module's bytes: STEPS (web/tryit.mjs's difference()) applied
// to the lesson's module: [from, length] copies its bytes, a hex text is new.
function edited(base, steps) {
  return join(steps.map((step) => (typeof step === 'string' ? fromHex(step) : base.subarray(step[0], step[0] + step[1]))));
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

// What the edited program's run says, in one sentence.
function said(name, result, edit, same, onSample) {
  if (result.state === 'stopped') return `The edited ${name} was still running after ${runner.timeLimit / 1000} seconds, and was stopped.`;
  if (result.state === 'too-long') return `The edited ${name} wrote more than the page keeps, and was stopped there.`;
  if (result.state === 'failed') return `The edited ${name} stopped with an error: ${result.failure}.`;
  if (same) return `The edited ${name}'s report is the guide's${edit.expected.whole ? '' : ' (as far as the guide shows it)'}, byte for byte.`;
  if (onSample) return `The edited ${name}'s report is not the guide's.`;
  return `The guide's report is for ${edit.expected && edit.expected.input ? edit.expected.input : 'its own input'}; this run had another input.`;
}

// The guide's report of lesson PROGRAM's edit to try, in MODE ('lf' or
// 'dos'): its bytes, or null where the guide shows none.
function guideOutput(edit, mode) {
  if (!edit || !edit.expected) return null;
  const bytes = fromBase64(edit.expected.output);
  return mode === 'dos' ? withCrlf(bytes) : bytes;
}
// Whether GIVEN is the input the guide's report is for: the sample's.
const onSample = (program, given) => !program.sample || sameBytes(given, fromBase64(program.sample));

// The report the guide expects of its edit of PROGRAM, run on GIVEN in
// MODE, as the page compares reports: { name, output, whole (false where
// the guide shows only its start) }, or null where the guide gives none
// for that input (or its script is not in).
export function guideExpected(program, given, mode) {
  const edit = window.lessonTries && window.lessonTries[program.name];
  const output = guideOutput(edit, mode);
  return output && onSample(program, given) ? { name: "the guide's for this edit", output, whole: edit.expected.whole } : null;
}

// editToTry(page): the control, given the page's side of it: { runnerBox,
// lesson() (the lesson shown), mode() ('lf' or 'dos'), builds(name) (a
// promise of both builds' bytes) }. Returns { state (state.last: the last
// run's), run(), clear(), offer(program) (shows the control only for a
// lesson whose guide gives an edit to try) }.
export function editToTry(page) {
  const { runnerBox } = page;
  const modules = new Map();
  const state = { last: null };
  let runs = 0;

  function panel() {
    let found = runnerBox.querySelector('.tryit');
    if (!found) {
      found = document.createElement('section');
      found.className = 'tryit';
      found.setAttribute('aria-label', 'the edit to try');
      runnerBox.querySelector('.reports').before(found);
    }
    return found;
  }

  async function run() {
    const number = ++runs;
    const program = page.lesson();
    const name = program.name;
    const missing = await loadTry(name).then(
      () => null,
      (error) => error.message,
    );
    const edit = window.lessonTries && window.lessonTries[name];
    const shown = panel();
    if (!edit) {
      shown.innerHTML = `<p></p>`;
      shown.firstChild.textContent = `This lesson's edit to try could not be loaded: ${missing || `programs/${name}.try.js does not hold it`}.`;
      return null;
    }
    const mode = page.mode();
    const key = `${name} ${mode}`;
    if (!modules.has(key)) {
      const both = await page.builds(name);
      modules.set(key, await runner.programOf(edited(both[mode], edit[mode])));
    }
    const given = givenInput(runnerBox, program.reads);
    const heading = `<h4>Try this: the guide's edit of <code>${escapeHtml(program.sourceFile)}</code></h4><pre class="tryit-diff">${diffHtml(edit.diff)}</pre>`;
    const onOutput = (output) => {
      if (number !== runs) return;
      shown.innerHTML = `${heading}<p class="tryit-status" role="status">The edited ${escapeHtml(name)} runs…</p>` +
        `<div class="reports"><div><h4>The edited program's report</h4><pre class="tryit-got byte-view">${render(output, null, 'still running')}</pre></div></div>`;
    };
    const result = await runner.run(modules.get(key), { name, input: given, ended: true, onOutput });
    if (number !== runs || result.state === 'replaced') return null;
    const wanted = guideOutput(edit, mode);
    const same = wanted ? isExpected(result.output, { output: wanted, whole: edit.expected.whole }) : null;
    shown.innerHTML =
      heading +
      `<p class="tryit-status" role="status">${escapeHtml(said(name, result, edit, same, onSample(program, given)))}</p>` +
      `<div class="reports"><div><h4>The edited program's report</h4><pre class="tryit-got byte-view">${render(result.output, wanted)}</pre></div>` +
      `<div><h4>The guide's report for it</h4><pre class="tryit-guide">${escapeHtml(edit.report)}</pre></div></div>`;
    state.last = { name, mode, output: Array.from(result.output), expected: wanted && Array.from(wanted), same, state: result.state };
    return state.last;
  }

  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'try';
  button.textContent = 'Try this';
  button.title = "Runs the lesson's edit to try on the same input";
  button.addEventListener('click', () => run().catch((error) => (panel().textContent = `The edit could not be run: ${error.message}`)));
  runnerBox.querySelector('.run').after(' ', button);

  const clear = () => {
    runs++;
    runnerBox.querySelector('.tryit')?.remove();
  };
  const offer = (program) => (button.hidden = !program.tryThis);
  return { state, run, clear, offer };
}
