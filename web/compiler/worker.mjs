// The page's compiler, in a worker of its own so that the tab never waits
// on it. Loaded as a module worker; its first message names where the
// compiler and its kit are. It answers:
//   { id, compile: { name, source, dos } }
//     with { id, module, said, diagnostics, layout } (module null where it
//     does not build; layout, the edited lesson's data and its stop at
//     main's end from the module's own debug information, or null)
// and, while the compiler and its kit load the first time, { progress: { done, total } }.
import { libraryFile, lessonFile, pchFile } from './commands.mjs';
import { compileLesson, linkLesson } from './compile.mjs';
import { editedLayout } from './layout.mjs';
import { diagnostics } from './messages.mjs';

let ready = null;

// Fetches URL, counting its bytes into PROGRESS as they come.
async function fetchCounted(url, progress, key) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url} could not be loaded (${response.status})`);
  const total = Number(response.headers.get('content-length')) || 0;
  progress(key, 0, total);
  const reader = response.body.getReader();
  const parts = [];
  let done = 0;
  for (;;) {
    const { value, done: end } = await reader.read();
    if (end) break;
    parts.push(value);
    done += value.length;
    progress(key, done, Math.max(total, done));
  }
  const bytes = new Uint8Array(done);
  let at = 0;
  for (const part of parts) bytes.set(part, at), (at += part.length);
  return bytes;
}

function load({ compiler, kit }) {
  const counts = new Map();
  const progress = (key, done, total) => {
    counts.set(key, { done, total });
    let sum = 0;
    let whole = 0;
    for (const count of counts.values()) (sum += count.done), (whole += count.total);
    postMessage({ progress: { done: sum, total: whole } });
  };
  return (async () => {
    const [{ runClang, runLLVM }, headers, pch, lf, dos] = await Promise.all([
      import(compiler),
      fetch(`${kit}/headers.json`).then((response) => {
        if (!response.ok) throw new Error(`${kit}/headers.json could not be loaded (${response.status})`);
        return response.json();
      }),
      fetchCounted(`${kit}/${pchFile}`, progress, 'pch'),
      fetchCounted(`${kit}/${libraryFile(false)}`, progress, 'lf'),
      fetchCounted(`${kit}/${libraryFile(true)}`, progress, 'dos'),
    ]);
    // The compiler's own files: fetched once, counted as they come.
    const fetchProgress = ({ totalLength, doneLength }) => progress('compiler', doneLength, totalLength);
    await runClang(['clang++', '--version'], {}, { fetchProgress, stdout: () => {} });
    return { tools: { runClang, runLLVM }, tree: { ...headers, [pchFile]: pch, [libraryFile(false)]: lf, [libraryFile(true)]: dos } };
  })();
}

async function compile({ name, source, dos }) {
  const { tools, tree } = await ready;
  const { object, said } = await compileLesson(tools, tree, name, source);
  const found = diagnostics(said, lessonFile(name));
  if (!object) return { module: null, said, diagnostics: found };
  const [run, debug] = await Promise.all([linkLesson(tools, tree, name, object, dos), linkLesson(tools, tree, name, object, dos, true)]);
  if (!run.module) return { module: null, said: said + run.said, diagnostics: found };
  return { module: run.module, said, diagnostics: found, layout: layoutOf(debug.module, run.module, name) };
}

// The drawing's layout of the edited lesson; none where its debug
// information cannot be read (the run goes on without a drawing).
function layoutOf(debug, module, name) {
  try {
    return debug ? editedLayout(debug, module, lessonFile(name), name) : null;
  } catch {
    return null;
  }
}

onmessage = async ({ data }) => {
  if (data.load) {
    ready = load(data.load);
    ready.then(
      () => postMessage({ loaded: true }),
      (error) => postMessage({ loaded: false, failure: error.message }),
    );
    return;
  }
  try {
    const answer = await compile(data.compile);
    postMessage({ id: data.id, ...answer }, answer.module ? [answer.module.buffer] : []);
  } catch (error) {
    postMessage({ id: data.id, failure: error.message });
  }
};
