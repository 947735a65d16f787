// The interactive run: input typed line by line. At each Enter the program
// runs again from the start on all the input typed so far, and stops where
// it asks for more, after writing what it writes before that read (the
// programs read nothing but their input, so the bytes are a paused run's).
// Lines typed before it waits are kept and sent in turn.
import { load } from './programs.mjs';
import { mark, shownText } from './report.mjs';
import { runner } from './runner.mjs';

// interactive(page): the session's controls, given the page's side of it:
// { $, program(), mode(), inForce() (the program to run: { edited (an edit
// compiled in the page, { module, layout, guide }, or null for the
// lesson's), note (what the status adds) }), start() (a new run's number),
// current(number), resumed(number), loaded(), end(number),
// replaced(result) (whether another run took its place, said if so),
// report(result, input, note, edited), status(text, kind),
// showWriting(output), timings }. Returns { start(), drop() }: start begins
// a session of the program in force, and gives a promise of its first
// step's { result, input }, or of null where it was not shown.
export function interactive(page) {
  const { $ } = page;
  let session = null; // { run, lineEnds, edited, note, input, ended, echo, queued, result, failure }

  function start() {
    const { edited, note } = page.inForce();
    const run = page.start();
    session = { run, lineEnds: page.mode(), edited, note, input: new Uint8Array(), ended: false, echo: [], queued: [] };
    $('.line').value = '';
    $('.line').disabled = false;
    return step(session);
  }

  const live = (current) => current === session && page.current(current.run);

  async function step(current, started = performance.now()) {
    const program = page.program();
    current.result = null;
    let module;
    try {
      module = current.edited ? current.edited.module : await load(program.name, current.lineEnds);
    } catch (error) {
      if (current === session) {
        page.end(current.run);
        current.failure = error.message;
        page.status(error.message, 'error');
      }
      return null;
    }
    if (!live(current)) return null;
    page.loaded();
    const onOutput = (output) => {
      if (!live(current)) return;
      transcript(current, { output, state: 'runs' });
      page.showWriting(output);
    };
    const result = await runner.run(module, {
      name: program.name,
      input: current.input,
      ended: current.ended,
      onOutput,
    });
    if (!live(current)) return null;
    page.end(current.run);
    if (page.replaced(result)) {
      current.failure = 'its run was stopped by another';
      return null;
    }
    current.result = result;
    transcript(current, result);
    page.report(result, current.input, current.note, current.edited || undefined);
    if (result.state === 'waits') page.status(`${program.name} waits for the next line (${current.input.length} bytes typed so far).${current.note}`);
    page.timings.push({ program: program.name, mode: current.lineEnds, kind: 'enter to next read', ms: performance.now() - started });
    if (result.state === 'waits' && current.queued.length > 0) send(...current.queued.shift());
    else if (result.state !== 'waits') {
      $('.line').disabled = true;
      const unsent = current.queued.length;
      current.queued = [];
      if (unsent > 0) {
        const lines = unsent === 1 ? 'One line typed before it waited was' : `${unsent} lines typed before it waited were`;
        $('.status').textContent += ` ${lines} not sent, as it had ended.`;
      }
    }
    return { result, input: current.input };
  }

  // The program's output with each typed line where it was typed.
  function transcript(current, result) {
    const html = [];
    let at = 0;
    for (const { after, bytes, label } of current.echo) {
      const upTo = Math.min(after, result.output.length);
      html.push(shownText(result.output.subarray(at, upTo)));
      at = upTo;
      const typed = bytes.length > 200 ? `${shownText(bytes.subarray(0, 200))}… (${bytes.length} bytes)` : shownText(bytes);
      html.push(`<span class="echo">${typed}${label ? mark(label) : ''}</span>`);
    }
    html.push(shownText(result.output.subarray(at)));
    if (result.state === 'runs') html.push(mark(`${page.program().name} still runs`, 'end'));
    else if (result.state !== 'waits') html.push(mark(`${page.program().name} has ended`, 'end'));
    $('.transcript').innerHTML = html.join('');
  }

  function send(bytes, { end: ends = false, label = '' } = {}) {
    const current = session;
    const name = page.program().name;
    if (current && current.failure) {
      page.status(`The line was not sent: ${current.failure}`, 'error');
      return;
    }
    if (current && !current.ended && !current.result) {
      // Typed before the program has loaded, or while it runs: sent once it waits.
      current.queued.push([bytes, { end: ends, label }]);
      $('.line').value = '';
      page.status(`${name} is not waiting for input yet: the line is kept, and sent when it is.`);
      return;
    }
    if (!current || current.ended || current.result.state !== 'waits') {
      page.status(current && current.result ? `${name} has ended: Start again for another run.` : 'The program is not waiting for input.');
      return;
    }
    const started = performance.now();
    const joined = new Uint8Array(current.input.length + bytes.length);
    joined.set(current.input);
    joined.set(bytes, current.input.length);
    current.echo.push({ after: current.result.output.length, bytes, label });
    current.input = joined;
    current.ended = ends;
    page.resumed(current.run);
    $('.line').value = '';
    step(current, started);
  }

  // The line typed, with SUFFIX after it, as bytes.
  const lineBytes = (suffix) => {
    const typed = new TextEncoder().encode($('.line').value);
    const all = new Uint8Array(typed.length + suffix.length);
    all.set(typed);
    all.set(suffix, typed.length);
    return all;
  };
  const endOfInput = () => send(lineBytes([]), { end: true, label: 'end of input' });

  $('.send').addEventListener('click', () => send(lineBytes([10])));
  $('.ctrl-z').addEventListener('click', () => send(lineBytes([26])));
  $('.end').addEventListener('click', endOfInput);
  $('.line').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      send(lineBytes([10]));
    } else if (event.ctrlKey && (event.key === 'd' || event.key === 'D') && $('.line').value === '') {
      event.preventDefault();
      endOfInput();
    } else if (event.ctrlKey && (event.key === 'z' || event.key === 'Z')) {
      event.preventDefault(); // the byte, not the browser's undo
      send(lineBytes([26]));
    }
  });

  return { start, drop: () => (session = null) };
}
