// The lesson page: shows one lesson at a time (the address's #PROGRAM), runs
// its program on the input the learner gives, and sets the report, byte by
// byte, beside the expected one. The page's one script: build.mjs bundles
// this module and those it imports into one, which a page opened from disk
// loads (a browser refuses module scripts there).
import { fromBase64 } from './bytes.mjs';
import { clearMemory, showMemory } from './drawing.mjs';
import { escapes, givenInput, parseEscapes } from './input.mjs';
import { expectedReport, guideOf, lessonNamed, markShown, placeRunner, prefaceWhenOpened } from './lessons.mjs';
import { ending, expectedSaid, hasReport, inputSaid, limitSeconds, wentWrong } from './outcome.mjs';
import { builds, load, loadTimes, loadWhenDrawn } from './programs.mjs';
import { mark, render } from './report.mjs';
import { runner } from './runner.mjs';
import { interactive } from './session.mjs';
import { editToTry, guideExpected, loadTry } from './tryit.mjs';
import { workbench } from './workbench.mjs';

const runnerBox = document.getElementById('runner');
const $ = (selector) => runnerBox.querySelector(selector);

let program = null; // the lesson shown
let runs = 0; // runs started; a run whose number is no longer this one is dropped
let unfinished = null; // the run not yet shown: { number, lesson, loading }
const timings = []; // { program, mode, kind, ms, run }, for the measuring script
// For the tests and the measuring script: the last report and its expected one.
const last = { output: null, expected: null };

// What the page says of a run beyond the build's own text: the time limit,
// and standard error, shown apart from the report.
$('.run').insertAdjacentHTML(
  'afterend',
  ` <span class="run-help">A run still going after ${limitSeconds} seconds is stopped.</span>`,
);
$('.reports').insertAdjacentHTML(
  'afterend',
  '<div class="errors-part" hidden><h4>What it wrote on its standard error</h4><pre class="errors byte-view"></pre></div>',
);

const mode = () => $('input[name="line-ends"]:checked').value;
const kind = () => (program.reads ? $('input[name="input-kind"]:checked').value : 'none');

function status(text, kind = '') {
  const line = $('.status');
  line.textContent = text;
  line.className = `status ${kind}`;
}

// The lesson NAME shown: marked at once, its guide loaded (lessons.mjs),
// then the runner set for it; of lessons asked for quickly one after
// another, the last is shown. A promise that it is shown.
let views = 0;
async function show(name) {
  const chosen = lessonNamed(name);
  const number = ++views;
  markShown(chosen);
  try {
    await guideOf(chosen);
  } catch (error) {
    if (number !== views) return;
    runnerBox.hidden = true;
    const section = document.getElementById(`lesson-${chosen.name}`);
    section.innerHTML = `<h2>${chosen.name}</h2><p class="status error" role="alert"></p>`;
    section.querySelector('.status').textContent = `This lesson could not be shown: ${error.message}.`;
    return;
  }
  if (number !== views) return;
  runnerBox.hidden = false;
  placeRunner(chosen, runnerBox);
  if (program === chosen) return;
  program = chosen;
  loadWhenDrawn(program.name);
  runs++;
  unfinished = null; // a run of another lesson is no concern of this one
  session.drop();
  tryThis.offer(program);
  $('.input-part').hidden = !program.reads;
  $('.sample-name').textContent = program.sampleFile;
  $('.sample').innerHTML = program.reads ? render(fromBase64(program.sample)) : '';
  $('.typed-text').value = program.reads ? new TextDecoder().decode(fromBase64(program.sample)) : '';
  $('.bytes-text').value = program.reads ? escapes(fromBase64(program.sample)) : '';
  const preset = $('.preset');
  preset.innerHTML = '<option value="">(your own)</option>';
  if (program.reads) {
    preset.append(new Option(`the sample, ${program.sampleFile}`, 'sample'));
    for (const fixture of program.fixtures) preset.append(new Option(`${fixture.name}.in`, fixture.name));
  }
  clearReports(program.reads ? `${program.name} reads its input: give it, then Run.` : `${program.name} reads nothing: Run starts it.`);
  chooseKind();
}

function clearReports(text) {
  clearMemory();
  $('.got').innerHTML = '';
  $('.expected').innerHTML = '';
  $('.transcript').innerHTML = '';
  $('.errors').innerHTML = '';
  $('.errors-part').hidden = true;
  last.output = null;
  last.expected = null;
  $('.expected-title').textContent = 'The expected report';
  status(text);
}

function chooseKind() {
  const chosen = kind();
  for (const part of runnerBox.querySelectorAll('.kind')) part.hidden = !part.classList.contains(chosen);
  // The programs read in text mode in both builds: Ctrl-Z ends the input in either.
  $('.eof-help').textContent =
    'Enter sends the line with a line feed (LF, byte 10) at its end. ' +
    'Ctrl-Z, the key or the button, sends the byte 26, which ends the input as text mode reads it. ' +
    'End of input, or Ctrl-D at the start of a line, closes the input without a byte.';
  $('.run').textContent = chosen === 'interactive' ? 'Start again' : 'Run';
  if (chosen === 'interactive') session.start();
  else session.drop();
}

// --- runs ----------------------------------------------------------------

// A run begun while the one before it on this lesson was still loading or
// running takes its place; the later one says so, in one sentence.
function begin(number) {
  const before = unfinished;
  unfinished = { number, lesson: program.name, loading: true };
  if (!before || before.lesson !== program.name) return '';
  return before.loading
    ? ` The run before this one, started while ${program.name} was still loading, was dropped.`
    : ' The run before this one was still going, and was stopped.';
}
function loaded() {
  if (unfinished) unfinished.loading = false;
  unguardedSaid();
}
function end(number) {
  if (unfinished && unfinished.number === number) unfinished = null;
}

// What a run in the worker has written so far, shown as it comes.
function showWriting(output) {
  $('.got').innerHTML = render(output, null, 'still running');
  status(`${program.name} runs… (${output.length} bytes written so far)`);
}

// The edit compiled last ({ module, layout, guide, lesson, lineEnds }): the
// program every kind of run runs, in the line-end mode it was compiled
// for, till the workbench's Reset or another lesson.
let compiled = null;
document.addEventListener('click', (event) => {
  if (event.target.closest('#runner .workbench .reset')) compiled = null;
});
window.addEventListener('hashchange', () => (compiled = null));
const lineEndsNamed = { lf: 'LF', dos: 'CR LF' };
// The program in force: { edited (the edit, or null for the lesson as
// written), note (what the status adds where an edit is left out) }.
function inForce() {
  if (!compiled || compiled.lesson !== program.name) return { edited: null, note: '' };
  if (compiled.lineEnds === mode()) return { edited: compiled, note: '' };
  return { edited: null, note: ` This was ${program.name} as written: your edit was compiled for ${lineEndsNamed[compiled.lineEnds]} line ends (compile it again for these).` };
}

// A run of the program in force on the input given, shown as the lesson's
// run is: a promise of { result, input }, or of null where no run was
// shown (the input could not be read, the program not loaded, or a later
// run took its place).
async function runOnce() {
  const { edited, note: left } = inForce();
  const number = ++runs;
  session.drop();
  let given;
  try {
    given = givenInput(runnerBox, program.reads);
  } catch (error) {
    clearReports(error.message);
    $('.status').classList.add('error');
    return null;
  }
  const note = begin(number) + left;
  clearReports(`loading ${program.name}.wasm…`);
  const started = performance.now();
  const lineEnds = mode();
  const first = !loadedOnce.has(`${program.name} ${lineEnds}`);
  let module;
  try {
    module = edited ? edited.module : await load(program.name, lineEnds);
  } catch (error) {
    if (number === runs) {
      end(number);
      status(error.message, 'error');
    }
    return null;
  }
  if (number !== runs) return null; // a later run took its place
  if (!edited) loadedOnce.add(`${program.name} ${lineEnds}`);
  loaded();
  status(`${program.name} runs…`);
  const ran = performance.now();
  const onOutput = (output) => number === runs && showWriting(output);
  const result = await runner.run(module, { name: program.name, input: given, ended: true, onOutput });
  if (number !== runs) return null;
  end(number);
  if (replaced(result)) return null;
  const run = performance.now() - ran;
  report(result, given, note, edited || undefined);
  const said = edited ? 'edited run' : first ? 'first run' : 'later run';
  timings.push({ program: program.name, mode: lineEnds, kind: said, ms: performance.now() - started, run });
  return { result, input: given };
}
const loadedOnce = new Set();

// A run whose place another took (the edit to try, run meanwhile) says so.
function replaced(result) {
  if (result.state !== 'replaced') return false;
  status(`${program.name}'s run was stopped: another run took its place.`, 'error');
  return true;
}

function unguardedSaid() {
  if (!runner.guarded()) $('.run-help').textContent = 'This browser cannot run programs apart from the page: a run that never ends holds it.';
}

// Shows one run's report, the expected one beside it, and what happened;
// an edited run's data are drawn by EDITED.layout, its own.
function report(result, given, note = '', edited = undefined) {
  showMemory(result, program.name, edited && edited.layout); // the data in this run's memory, at main's end or at the read it waits in
  // An edit has no expected report, but for the guide's edit to try on the guide's input.
  const expected = !edited ? expectedReport(program, given, mode()) : edited.guide ? guideExpected(program, given, mode()) : null;
  const wanted = hasReport(result) ? expected : null;
  last.output = Array.from(result.output);
  last.expected = wanted && Array.from(wanted.output);
  $('.got').innerHTML =
    result.state === 'stopped' ? mark('nothing shown: the run was stopped', 'end') : render(result.output, wanted && wanted.output, result.state === 'waits');
  $('.expected').innerHTML = wanted
    ? render(wanted.output, result.output)
    : result.state === 'waits'
      ? mark('looked for once the program has ended', 'end')
      : '';
  $('.expected-title').textContent = wanted ? `The expected report, ${wanted.name}` : 'The expected report';
  $('.errors').innerHTML = result.errors.length > 0 ? render(result.errors) : '';
  $('.errors-part').hidden = result.errors.length === 0;
  const said = [ending(program, result)];
  if (result.errors.length > 0) said.push('It wrote on its standard error too, shown below the reports.');
  said.push(inputSaid(program, result, given), expectedSaid(program, result, wanted, edited));
  status(said.filter(Boolean).join(' ') + note, wentWrong(result, wanted) ? 'error' : result.state === 'waits' ? '' : 'good');
}

// The interactive run, which shares the page's count of runs.
const session = interactive({
  $,
  program: () => program,
  mode,
  start: () => {
    const number = ++runs;
    begin(number);
    clearReports(`loading ${program.name}.wasm…`);
    return number;
  },
  current: (number) => number === runs,
  resumed: (number) => begin(number),
  loaded,
  end,
  inForce,
  replaced,
  report,
  status,
  showWriting,
  timings,
});

// --- events --------------------------------------------------------------

$('.run').addEventListener('click', () => (kind() === 'interactive' ? session.start() : runOnce()));
// The editor's hook: an edited program, compiled (a module of
// runner.programOf), runs as the lesson's run, with runEdited(module,
// layout, given), its data drawn by its own layout (typed into line by line
// where the input is so given), and is the program in force from then on:
// the editor (editor.js, loaded by workbench.mjs) calls
// window.lessonPage.runEdited.
// GIVEN: { dos (the line ends it was compiled for), guide (whether it is the
// guide's edit to try, whose report the guide gives) }.
function runEdited(module, layout, { dos = mode() === 'dos', guide = false } = {}) {
  compiled = { module, layout, guide, lesson: program.name, lineEnds: dos ? 'dos' : 'lf' };
  return kind() === 'interactive' ? session.start() : runOnce();
}
for (const radio of runnerBox.querySelectorAll('input[name="input-kind"], input[name="line-ends"]')) {
  radio.addEventListener('change', () => {
    runs++;
    clearReports(program.reads ? 'Give the input, then Run.' : 'Run starts it.');
    chooseKind();
  });
}
$('.preset').addEventListener('change', () => {
  const chosen = $('.preset').value;
  if (!chosen) return;
  const bytes = fromBase64(chosen === 'sample' ? program.sample : program.fixtures.find((f) => f.name === chosen).input);
  $('.bytes-text').value = escapes(bytes);
});
$('.bytes-text').addEventListener('input', () => ($('.preset').value = ''));
$('.bytes-file').addEventListener('change', async () => {
  const file = $('.bytes-file').files[0];
  if (!file) return;
  $('.bytes-text').value = escapes(new Uint8Array(await file.arrayBuffer()));
  $('.preset').value = '';
});

// A lesson's link to its runner: the address names the lesson, so the
// link goes to the runner without changing it.
document.addEventListener('click', (event) => {
  if (!event.target.closest('.to-runner a')) return;
  event.preventDefault();
  runnerBox.scrollIntoView({ block: 'start' });
  $('.run').focus({ preventScroll: true });
});

const tryThis = editToTry({ runnerBox, lesson: () => program, mode, builds });
let shown = null; // the promise that the lesson of the address is shown
window.addEventListener('hashchange', () => {
  tryThis.clear();
  shown = show(location.hash.slice(1));
prefaceWhenOpened();
});

// For the tests and the measuring script: what the page did, and its parts
// that a test calls or wraps (a test that holds runs wraps runner.run).
// shown() is the promise that the lesson the address names is shown, its guide in.
window.lessonPage = { timings, loadTimes, last, parseEscapes, escapes, render, runner, tryThis, runEdited, builds, loadTry, shown: () => shown };
window.lessonTry = tryThis;
shown = show(location.hash.slice(1));
prefaceWhenOpened();
// After the lesson is shown, and after it on each change of lesson: the lesson's editor.
window.lessonWorkbench = workbench();
