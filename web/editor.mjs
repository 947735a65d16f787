// The lesson's workbench: its source in an editor (CodeMirror, with C++),
// compiled in the page by the page's compiler (web/compiler/worker.mjs, in
// a worker) and run as the lesson's run (window.lessonPage.runEdited, the
// page's one runner), its report shown as the lesson's. Bundled by the
// page's build into the site's editor.js, which the page loads only when a
// learner asks to edit (web/page/workbench.mjs); window.lessonSources holds
// the sources.
import { EditorView, basicSetup } from 'codemirror';
import { cpp } from '@codemirror/lang-cpp';
import { setDiagnostics } from '@codemirror/lint';
import { HighlightStyle, syntaxHighlighting } from '@codemirror/language';
import { tags } from '@lezer/highlight';

import { applyDiff } from './diff.mjs';
import { escapeHtml } from './page/bytes.mjs';
import { checkedStop } from './page/checked.mjs';
import { placed } from './page/stop.mjs';

const config = () => window.lessonCompiler;

// The source's colours, each dark enough on white to be read (4.5:1 and more).
const readable = syntaxHighlighting(
  HighlightStyle.define([
    { tag: tags.comment, color: '#4d4d4d', fontStyle: 'italic' },
    { tag: [tags.keyword, tags.controlKeyword, tags.modifier, tags.operatorKeyword], color: '#6a1b9a' },
    { tag: [tags.string, tags.character, tags.special(tags.string)], color: '#0b5d1e' },
    { tag: [tags.number, tags.bool, tags.null], color: '#0d47a1' },
    { tag: [tags.typeName, tags.standard(tags.typeName)], color: '#7a3e00' },
    { tag: [tags.processingInstruction, tags.meta], color: '#8b1a1a' },
    { tag: tags.invalid, color: '#b00020' },
  ]),
);

// The compiler's worker, made at the first compile; its answers by id.
let worker = null;
let loaded = null;
let ids = 0;
const waiting = new Map();
const progressShown = new Set();

function compilerWorker() {
  if (worker) return loaded;
  const at = (file) => new URL(file, location.href).href;
  worker = new Worker(at(config().worker), { type: 'module' });
  loaded = new Promise((resolve, reject) => {
    worker.onmessage = ({ data }) => {
      if (data.progress) for (const show of progressShown) show((state.progress = data.progress));
      else if ('loaded' in data) (data.loaded ? resolve() : reject(new Error(data.failure)));
      else if (waiting.has(data.id)) waiting.get(data.id)(data), waiting.delete(data.id);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      reject(new Error(event.message || 'the compiler could not be started'));
    };
  });
  loaded.catch(() => {
    worker.terminate();
    worker = null;
  });
  worker.postMessage({ load: { compiler: at(config().compiler), kit: at(config().kit) } });
  return loaded;
}

// The longest a compile may take (a lesson takes about a second), and the
// biggest source compiled (a lesson is 1-3 KB).
export const compileLimit = 20000; // ms
export const sourceLimit = 256 * 1024; // bytes

function ask(message) {
  return new Promise((resolve) => {
    const id = ++ids;
    // A compiler still busy at the limit is ended, and loaded afresh at the next compile.
    const timer = setTimeout(() => {
      waiting.delete(id);
      worker.terminate();
      worker = null;
      resolve({ failure: `it took the compiler more than ${compileLimit / 1000} s, and it was stopped` });
    }, compileLimit);
    waiting.set(id, (answer) => (clearTimeout(timer), resolve(answer)));
    worker.postMessage({ id, ...message });
  });
}

// compile(NAME, SOURCE, DOS): { module (bytes or null), said, diagnostics,
// layout (its data's, from its own debug information, or null) }.
export async function compile(name, source, dos) {
  const size = new TextEncoder().encode(source).length;
  if (size > sourceLimit) throw new Error(`the source is ${Math.ceil(size / 1024)} KiB, and the page compiles sources of up to ${sourceLimit / 1024} KiB`);
  await compilerWorker();
  const answer = await ask({ compile: { name, source, dos } });
  if (answer.failure) throw new Error(answer.failure);
  return answer;
}

// Why the page cannot compile here, or null: a page opened from disk may
// not start the compiler's worker.
export function cannotCompile() {
  if (location.protocol === 'file:') {
    return document.body.dataset.fromDisk; // the build says how to serve the folder the page is in
  }
  return null;
}

const checked = (runner, group) => runner.querySelector(`input[name="${group}"]:checked`).value;

// How a run ended, in a sentence.
function ending(result, name, stop) {
  if (stop) return `The edited ${name} was stopped at line ${stop.line} of ${name}.cpp: ${stop.what}.`;
  if (result.state === 'stopped') return `The edited ${name} was stopped: it ran past the page's time limit of ${window.lessonPage.runner.timeLimit / 1000} s (a loop that never ends?).`;
  if (result.state === 'too-long') return `The edited ${name} was stopped: it wrote more than the page keeps (${window.lessonPage.runner.outputLimit / 1048576} MiB).`;
  if (result.state === 'waits') {
    return checked(document.getElementById('runner'), 'input-kind') === 'interactive'
      ? `The edited ${name} runs, and waits for a line of input: type it in the runner below.`
      : `The edited ${name} waits for more input than was given.`;
  }
  if (result.state === 'failed') {
    if (/unreachable/.test(result.failure)) return `The edited ${name} was stopped: it called abort, or reached code that must never run.`;
    if (/out of bounds|index out of range/i.test(result.failure)) return `The edited ${name} was stopped: it used memory it does not have (a recursion without end, or an array too big).`;
    if (/call stack|too much recursion/i.test(result.failure)) return `The edited ${name} was stopped: a recursion without end.`;
    return `The edited ${name} stopped with an error: ${result.failure}.`;
  }
  return `The edited ${name} ran; it ended with status ${result.exitCode}.`;
}

// The editor's frame: a border that shows where it is, the page's own type size.
const frame = EditorView.theme({
  '&': { border: '1px solid #767676', fontSize: '0.9rem', maxWidth: '100%' },
  '&.cm-focused': { outline: '2px solid #1a5fb4' },
  '.cm-scroller': { fontFamily: 'ui-monospace, monospace' },
});

// attach(PLACE, NAME): the workbench of lesson NAME in the element PLACE.
export function attach(place, name) {
  const source = window.lessonSources[name];
  const edit = window.lessonTries && window.lessonTries[name];
  place.innerHTML =
    `<h4>Edit <code>${escapeHtml(name)}.cpp</code> and run it</h4>` +
    `<div class="editor" aria-label="the source of ${escapeHtml(name)}.cpp"></div>` +
    `<p class="workbench-controls"><button type="button" class="compile">Compile and run</button> <button type="button" class="reset">Reset</button>` +
    (edit ? ` <button type="button" class="try-edit">Try this</button>` : '') +
    `</p><p class="compile-progress" hidden><label>Loading the compiler: <progress max="1" value="0"></progress> <span class="bytes"></span></label></p>` +
    `<pre class="try-edit-diff" hidden aria-label="the guide's edit"></pre>` +
    `<p class="compile-status" role="status"></p><pre class="compile-said" hidden tabindex="0" aria-label="the compiler's message"></pre>`;
  const view = new EditorView({ doc: source, extensions: [basicSetup, readable, frame, cpp(), EditorView.lineWrapping], parent: place.querySelector('.editor') });
  view.contentDOM.setAttribute('aria-label', `the source of ${name}.cpp`);
  const status = place.querySelector('.compile-status');
  const said = place.querySelector('.compile-said');
  const bar = place.querySelector('.compile-progress');
  const set = (text) => view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
  const cannot = cannotCompile();
  if (cannot) {
    status.textContent = cannot;
    place.querySelector('.compile').disabled = true;
  }
  const showProgress = ({ done, total }) => {
    bar.hidden = false;
    bar.querySelector('progress').value = total ? done / total : 0;
    bar.querySelector('.bytes').textContent = `${(done / 1048576).toFixed(1)} of ${(total / 1048576).toFixed(1)} MB`;
  };
  progressShown.add(showProgress);

  // Marks each message at its line; the message stays in the list below.
  function mark(found) {
    const doc = view.state.doc;
    const marks = found
      .filter((d) => d.line && d.line <= doc.lines)
      .map((d) => {
        const line = doc.line(d.line);
        return { from: line.from, to: line.to, severity: d.severity === 'error' ? 'error' : 'warning', message: d.plain ? `${d.plain} (${d.text})` : d.text };
      });
    view.dispatch(setDiagnostics(view.state, marks));
  }

  async function compileAndRun() {
    const button = place.querySelector('.compile');
    button.disabled = true;
    said.hidden = true;
    mark([]);
    status.textContent = 'Compiling…';
    const started = performance.now();
    const text = view.state.doc.toString();
    try {
      const dos = checked(document.getElementById('runner'), 'line-ends') === 'dos';
      const built = await compile(name, text, dos);
      bar.hidden = true;
      mark(built.diagnostics);
      if (built.said) {
        said.hidden = false;
        said.textContent = built.said;
      }
      if (!built.module) {
        const first = built.diagnostics.find((d) => d.severity === 'error');
        status.textContent = first
          ? `It does not compile${first.line ? `: line ${first.line}` : ''}: ${first.plain || first.text}`
          : 'It does not compile: the compiler says why below.';
        state.last = { name, compiled: false, diagnostics: built.diagnostics, ms: performance.now() - started };
        return state.last;
      }
      const { runner, runEdited } = window.lessonPage;
      const module = await runner.programOf(built.module);
      // Run as the lesson's run, its report shown below as the lesson's is,
      // and its data drawn by its own layout at the stop placed in a copy.
      const stopped = built.layout && built.layout.stop ? await runner.programOf(placed(built.module, built.layout)) : module;
      // The guide's edit to try, typed or put in by Try this, has the guide's report to compare with.
      const guide = Boolean(edit) && text === applyDiff(source, edit.diff.split('\n'));
      const shown = await runEdited(stopped, built.layout || null, { dos, guide });
      if (!shown) {
        status.textContent = `The edited ${name} was not run: the lesson's runner says why.`;
        state.last = { name, compiled: true, state: null, ms: performance.now() - started };
        return state.last;
      }
      const { result } = shown;
      const stop = checkedStop(result, name);
      if (stop) mark([{ line: stop.line, severity: 'error', text: 'the program stopped here' }]);
      status.textContent = ending(result, name, stop);
      state.last = { name, compiled: true, state: result.state, line: stop && stop.line, output: new TextDecoder('latin1').decode(result.output), ms: performance.now() - started };
      return state.last;
    } catch (error) {
      bar.hidden = true;
      status.textContent = `Not compiled: ${error.message}.`;
      state.last = { name, compiled: false, failure: error.message };
      return state.last;
    } finally {
      button.disabled = !!cannot;
    }
  }

  place.querySelector('.compile').addEventListener('click', compileAndRun);
  place.querySelector('.reset').addEventListener('click', () => {
    set(source);
    mark([]);
    place.querySelector('.try-edit-diff').hidden = true;
  });
  if (edit) {
    place.querySelector('.try-edit').addEventListener('click', () => {
      set(applyDiff(source, edit.diff.split('\n')));
      const diff = place.querySelector('.try-edit-diff');
      diff.hidden = false;
      diff.textContent = edit.diff;
      if (!cannot) compileAndRun();
    });
  }
  state.current = { view, compileAndRun, set };
  return state.current;
}

export const state = { last: null, current: null, progress: null }; // the last run's account, the editor shown and the compiler's loading, for the tests
window.lessonEditor = { attach, compile, state, cannotCompile };
