// The lesson page: shows one lesson at a time (the address's #PROGRAM), runs
// its program on the input the learner gives, and sets the report, byte by
// byte, beside the expected one.
'use strict';

(function () {
  const data = window.lessonData;
  const byName = new Map(data.map((program) => [program.name, program]));
  const runner = document.getElementById('runner');
  const $ = (selector) => runner.querySelector(selector);
  const shownBytes = 64 * 1024; // a report longer than this is cut, to keep the page quick

  // --- bytes -------------------------------------------------------------

  // The browser's own decoder where it has one (ten times quicker on a
  // program); where not, atob's text a character at a time.
  function fromBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  // The same for hex, a program's bytes.
  function fromHex(text) {
    if (Uint8Array.fromHex) return Uint8Array.fromHex(text);
    if (text.length % 2 !== 0 || /[^0-9a-fA-F]/.test(text)) throw new SyntaxError('its text is not hex');
    const bytes = new Uint8Array(text.length >> 1);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(text.substr(2 * i, 2), 16);
    return bytes;
  }
  const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
  const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  const hex = (byte) => byte.toString(16).toUpperCase().padStart(2, '0');

  // Each line feed written as CR LF, as the DOS build writes it.
  function withCrlf(bytes) {
    const out = [];
    for (const byte of bytes) {
      if (byte === 10) out.push(13);
      out.push(byte);
    }
    return Uint8Array.from(out);
  }

  // The lines of a report, each with its line feed.
  function lines(bytes) {
    const found = [];
    let start = 0;
    for (let i = 0; i < bytes.length; i++) {
      if (bytes[i] === 10) {
        found.push(bytes.subarray(start, i + 1));
        start = i + 1;
      }
    }
    if (start < bytes.length) found.push(bytes.subarray(start));
    return found;
  }

  const mark = (text, kind = '') => `<span class="mark${kind ? ' ' + kind : ''}">${text}</span>`;

  // One byte as the page shows it: printable ASCII as itself, every other
  // byte as a mark.
  function shown(byte) {
    if (byte === 10) return mark('LF') + '\n';
    if (byte === 13) return mark('CR');
    if (byte === 0) return mark('NUL');
    if (byte === 9) return mark('TAB');
    if (byte === 26) return mark('^Z');
    if (byte < 32 || byte > 126) return mark(hex(byte));
    return escapeHtml(String.fromCharCode(byte));
  }

  // Each byte's HTML, worked out once.
  const byteHtml = Array.from({ length: 256 }, (_, byte) => shown(byte));
  function shownText(bytes) {
    let html = '';
    for (const byte of bytes) html += byteHtml[byte];
    return html;
  }

  // The HTML of a report; the lines that differ from other's are marked. A
  // report still being written (its program waits for input) has no end yet.
  function render(bytes, other, waiting = false) {
    if (bytes.length === 0) return mark(waiting ? 'nothing written yet' : 'nothing written', 'end');
    const cut = bytes.length > shownBytes;
    const ours = lines(cut ? bytes.subarray(0, shownBytes) : bytes);
    const theirs = other ? lines(other) : null;
    const html = ours.map((line, i) => {
      const text = shownText(line);
      const differs = theirs && !(i < theirs.length && sameBytes(line, theirs[i]));
      return differs ? `<span class="differs">${text}</span>` : text;
    });
    if (cut) html.push(mark(`… and ${bytes.length - shownBytes} more bytes`, 'end'));
    else if (waiting) html.push(mark('waits for input', 'end'));
    else if (bytes[bytes.length - 1] !== 10) html.push(mark('no line end', 'end'));
    if (theirs && theirs.length > ours.length && !cut) html.push(`<span class="differs">${mark('the lines below are missing', 'end')}</span>`);
    return html.join('');
  }

  // Where two reports first differ, in words.
  function difference(got, expected) {
    let at = 0;
    while (at < got.length && at < expected.length && got[at] === expected[at]) at++;
    const line = 1 + got.subarray(0, at).filter((byte) => byte === 10).length;
    if (at === got.length) return `the report stops after byte ${at}, where the expected one goes on (line ${line})`;
    if (at === expected.length) return `the report goes on after the expected one's ${at} bytes (line ${line})`;
    return `they differ first at byte ${at + 1} (line ${line}): ${describe(got[at])} where ${describe(expected[at])} is expected`;
  }

  function describe(byte) {
    if (byte === 10) return 'LF';
    if (byte === 13) return 'CR';
    if (byte === 0) return 'NUL';
    if (byte === 26) return 'the Ctrl-Z byte';
    if (byte < 32 || byte > 126) return `the byte ${hex(byte)}`;
    return byte === 32 ? 'a blank' : `"${String.fromCharCode(byte)}"`;
  }

  // The bytes of the exact-bytes field: \n \r \t \0 \\ and \xHH are escapes,
  // a line break is a LF, other characters go as UTF-8.
  function parseEscapes(text) {
    const out = [];
    const encoder = new TextEncoder();
    for (let i = 0; i < text.length; i++) {
      const c = text[i];
      if (c !== '\\') {
        const code = c.charCodeAt(0);
        if (code < 128) out.push(code);
        else {
          const whole = text.codePointAt(i);
          if (whole > 0xffff) i++;
          out.push(...encoder.encode(String.fromCodePoint(whole)));
        }
        continue;
      }
      const next = text[i + 1];
      const simple = { n: 10, r: 13, t: 9, 0: 0, '\\': 92 }[next];
      if (simple !== undefined) {
        out.push(simple);
        i++;
      } else if (next === 'x' && /^[0-9a-fA-F]{2}$/.test(text.slice(i + 2, i + 4))) {
        out.push(parseInt(text.slice(i + 2, i + 4), 16));
        i += 3;
      } else {
        throw new Error(
          `the exact bytes have an unknown escape at character ${i + 1}: "${text.slice(i, i + 4)}". ` +
            'Write \\\\ for a backslash, \\xHH with two hex digits for any byte.',
        );
      }
    }
    return Uint8Array.from(out);
  }

  // The other way: bytes as the exact-bytes field shows them.
  function escapes(bytes) {
    let text = '';
    for (const byte of bytes) {
      if (byte === 10) text += '\n';
      else if (byte === 13) text += '\\r';
      else if (byte === 9) text += '\\t';
      else if (byte === 0) text += '\\0';
      else if (byte === 92) text += '\\\\';
      else if (byte < 32 || byte > 126) text += '\\x' + hex(byte).toLowerCase();
      else text += String.fromCharCode(byte);
    }
    return text;
  }

  // --- the programs ------------------------------------------------------

  // Each program's script calls LessonPrograms.add with both its builds,
  // packed by web/build.mjs: the LF build's size; the DOS build as the
  // [offset, byte] pairs in which it differs from the LF build, or as its
  // size where it follows the LF build whole; and the bytes, in hex.
  const packed = new Map();
  window.LessonPrograms = {
    add(name, lfSize, dos, hex) {
      packed.set(name, { lfSize, dos, hex });
    },
  };
  const loading = new Map(); // a name -> its two builds' bytes; "name mode" -> that build compiled

  // The time each step of a program's loading took, by name, for the measuring script.
  const loadTimes = {};
  const timed = (name, step, ms) => (loadTimes[name] = { ...loadTimes[name], [step]: ms });

  // A program's script, loaded once: its load starts when its lesson is
  // shown, as the learner reads, for a script that is asked for only at Run
  // arrives late (the browser draws the page after a click before it lets a
  // script in). A load that failed is tried again when asked for next.
  const scripts = new Map();
  function loadScript(name) {
    if (!scripts.has(name)) {
      const started = performance.now();
      const loaded = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = `programs/${name}.js`;
        script.onload = () => {
          timed(name, 'script', performance.now() - started);
          resolve();
        };
        script.onerror = () => {
          scripts.delete(name);
          script.remove();
          reject(new Error(`programs/${name}.js, which carries it, is missing or cannot be read`));
        };
        document.head.append(script);
      });
      scripts.set(name, loaded);
    }
    return scripts.get(name);
  }

  async function unpack(name) {
    let at = performance.now();
    const lap = (step) => {
      const now = performance.now();
      timed(name, step, now - at);
      at = now;
    };
    await loadScript(name);
    lap('waited');
    const program = packed.get(name);
    if (!program) throw new Error(`programs/${name}.js does not hold the program`);
    const whole = typeof program.dos === 'number';
    const both = fromHex(program.hex);
    if (both.length !== program.lfSize + (whole ? program.dos : 0)) throw new Error(`programs/${name}.js is cut short`);
    const lf = both.subarray(0, program.lfSize);
    let dos;
    if (whole) {
      dos = both.subarray(program.lfSize);
    } else {
      dos = lf.slice();
      for (const [offset, byte] of program.dos) dos[offset] = byte;
    }
    lap('unpack');
    return { lf, dos };
  }

  // A module compiled at once, with no trip through the event loop; a
  // browser that compiles only small modules so on its main thread (a
  // RangeError) compiles it in the background.
  async function compile(bytes) {
    let module;
    try {
      module = new WebAssembly.Module(bytes);
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
      module = await WebAssembly.compile(bytes);
    }
    LessonRunner.remember(module, bytes); // for a run on the page, its loops counted
    return module;
  }

  // load(NAME, MODE): the program compiled in that line-end mode; each mode
  // is compiled when it is first run.
  function load(name, lineEnds) {
    const key = `${name} ${lineEnds}`;
    if (!loading.has(key)) {
      if (!loading.has(name)) loading.set(name, unpack(name));
      const promise = loading
        .get(name)
        .then(async (builds) => {
          const at = performance.now();
          const module = await compile(window.LessonStop ? window.LessonStop.placed(builds[lineEnds], name) : builds[lineEnds]);
          timed(name, 'compile', performance.now() - at);
          return module;
        })
        .catch((error) => {
          loading.delete(name); // tried again at the next run
          loading.delete(key);
          throw new Error(`could not load ${name}.wasm: ${error.message}`);
        });
      loading.set(key, promise);
    }
    return loading.get(key);
  }

  // --- the page's state ----------------------------------------------------

  let program = null; // the lesson shown
  let runs = 0; // runs started; a run whose number is no longer this one is dropped
  let unfinished = null; // the run not yet shown: { number, lesson, loading }
  let session = null; // the interactive run: { run, input, ended, echo }
  const timings = []; // { program, mode, kind, ms, run }, for the measuring script
  // For the tests and the measuring script: the last report and its expected one.
  const last = { output: null, expected: null };
  window.lessonPage = { timings, loadTimes, last, parseEscapes, escapes, render };
  const limitSeconds = LessonRunner.timeLimit / 1000;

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
  // Both builds of a program's module, for the edit to try (tryit.js), which is built on them.
  window.lessonPage.builds = (name) => (loading.has(name) || loading.set(name, unpack(name)), loading.get(name));

  const mode = () => runner.querySelector('input[name="line-ends"]:checked').value;
  const kind = () => (program.reads ? runner.querySelector('input[name="input-kind"]:checked').value : 'none');

  function status(text, kind = '') {
    const line = $('.status');
    line.textContent = text;
    line.className = `status ${kind}`;
  }

  function show(name) {
    const chosen = byName.get(name) || data[0];
    for (const section of document.querySelectorAll('.lesson')) section.hidden = section.dataset.program !== chosen.name;
    for (const link of document.querySelectorAll('nav a')) link.classList.toggle('current', link.dataset.program === chosen.name);
    for (const link of document.querySelectorAll('nav a')) {
      if (link.dataset.program === chosen.name) link.setAttribute('aria-current', 'page');
      else link.removeAttribute('aria-current');
    }
    document.querySelector(`#lesson-${chosen.name} .runner-place`).append(runner);
    document.title = `${chosen.name}: Console lessons`;
    if (program === chosen) return;
    program = chosen;
    loadScript(program.name).catch(() => {}); // a failure is told at Run, which tries again
    runs++;
    unfinished = null; // a run of another lesson is no concern of this one
    session = null;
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
    window.lessonMemory?.clear();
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
    for (const part of runner.querySelectorAll('.kind')) part.hidden = !part.classList.contains(chosen);
    // The programs read in text mode in both builds: Ctrl-Z ends the input in either.
    $('.eof-help').textContent =
      'Enter sends the line with a line feed (LF, byte 10) at its end. ' +
      'Ctrl-Z, the key or the button, sends the byte 26, which ends the input as text mode reads it. ' +
      'End of input, or Ctrl-D at the start of a line, closes the input without a byte.';
    $('.run').textContent = chosen === 'interactive' ? 'Start again' : 'Run';
    if (chosen === 'interactive') startSession();
    else session = null;
  }

  // The input of a run that is not interactive.
  function input() {
    if (kind() === 'typed') return new TextEncoder().encode($('.typed-text').value);
    if (kind() === 'bytes') return parseEscapes($('.bytes-text').value);
    return new Uint8Array();
  }

  // The expected report for that input, and where it is kept, if a fixture has that input.
  function expected(given) {
    const fixture = program.reads
      ? program.fixtures.find((f) => sameBytes(fromBase64(f.input), given))
      : program.fixtures[0];
    if (!fixture) return null;
    const output = fromBase64(fixture.output);
    return { name: `${program.reportsDir}/${fixture.name}.out`, output: mode() === 'dos' ? withCrlf(output) : output };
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
  function end(number) {
    if (unfinished && unfinished.number === number) unfinished = null;
  }

  async function runOnce() {
    const number = ++runs;
    session = null;
    let given;
    try {
      given = input();
    } catch (error) {
      clearReports(error.message);
      $('.status').classList.add('error');
      return;
    }
    const note = begin(number);
    clearReports(`loading ${program.name}.wasm…`);
    const started = performance.now();
    const first = !loadedOnce.has(`${program.name} ${mode()}`);
    const lineEnds = mode();
    let module;
    try {
      module = await load(program.name, lineEnds);
    } catch (error) {
      if (number === runs) {
        end(number);
        status(error.message, 'error');
      }
      return;
    }
    if (number !== runs) return; // a later run took its place
    loadedOnce.add(`${program.name} ${lineEnds}`);
    if (unfinished) unfinished.loading = false;
    unguardedSaid();
    status(`${program.name} runs…`);
    const ran = performance.now();
    const result = await LessonRunner.run(module, { name: program.name, input: given, ended: true });
    if (number !== runs) return;
    end(number);
    const run = performance.now() - ran;
    report(result, given, note);
    timings.push({ program: program.name, mode: lineEnds, kind: first ? 'first run' : 'later run', ms: performance.now() - started, run });
  }
  const loadedOnce = new Set();

  function unguardedSaid() {
    if (!LessonRunner.guarded()) $('.run-help').textContent = 'This browser cannot run programs apart from the page: a run that never ends holds it.';
  }

  const mib = (bytes) => `${bytes / (1024 * 1024)} MiB`;

  // What happened to the run, in one sentence.
  function ending(result) {
    if (result.state === 'waits') return `${program.name} waits for more input (its reads have taken ${result.read} bytes).`;
    if (result.state === 'too-long')
      return `${program.name} wrote more than ${mib(LessonRunner.outputLimit)} on its standard output and error together, and was stopped there.`;
    if (result.state === 'stopped')
      return `${program.name} was still running after ${limitSeconds} seconds, and was stopped (the page is ready for another run).`;
    if (result.state === 'failed') return `${program.name} stopped with an error: ${result.failure}.`;
    return `${program.name} ended with exit status ${result.exitCode}.`;
  }

  // What the page knows of the input: the bytes given, and how many of them
  // the program's reads took where that is fewer. The layer reads its input
  // in blocks, so reads that took every byte say nothing of what the program
  // itself used, and the page says nothing of it.
  function inputSaid(result, given) {
    if (!program.reads || result.state === 'waits' || result.state === 'stopped') return '';
    if (given.length === 0) return 'The input was empty: every read found its end at once.';
    if (result.read < given.length)
      return `Its reads took ${result.read} of the ${given.length} bytes given; the rest was never read.`;
    return `It was given ${given.length} bytes.`;
  }

  function expectedSaid(result, wanted) {
    if (result.state === 'waits' || result.state === 'stopped') return ''; // no report to compare
    if (!wanted) {
      if (!program.reads) return 'No expected report is kept for this program.';
      const kept = program.fixtures.length;
      return kept > 0
        ? `No expected report is kept for this input; each of the ${kept} fixture presets under exact bytes has one.`
        : 'No expected report is kept for this input.';
    }
    if (sameBytes(result.output, wanted.output)) return `The report is the expected one, byte for byte (${result.output.length} bytes).`;
    return `The report is not the expected one: ${difference(result.output, wanted.output)}.`;
  }

  // Shows one run's report, the expected one beside it, and what happened.
  function report(result, given, note = '') {
    window.lessonMemory?.show(result, program.name); // the data in this run's memory, at main's end or at the read it waits in
    const wanted = result.state === 'waits' || result.state === 'stopped' ? null : expected(given);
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
    const said = [ending(result)];
    if (result.errors.length > 0) said.push('It wrote on its standard error too, shown below the reports.');
    said.push(inputSaid(result, given), expectedSaid(result, wanted));
    const wrong = ['failed', 'too-long', 'stopped'].includes(result.state) || (wanted && !sameBytes(result.output, wanted.output));
    status(said.filter(Boolean).join(' ') + note, wrong ? 'error' : result.state === 'waits' ? '' : 'good');
  }

  // --- the interactive run -------------------------------------------------

  function startSession() {
    const number = ++runs;
    session = { run: number, lineEnds: mode(), input: new Uint8Array(), ended: false, echo: [], queued: [] };
    begin(number);
    clearReports(`loading ${program.name}.wasm…`);
    $('.line').value = '';
    $('.line').disabled = false;
    step(session);
  }

  // Runs the program again from the start on all the input typed so far; it
  // stops where it asks for more, after writing what it writes before that read.
  async function step(current, started = performance.now()) {
    current.result = null;
    let module;
    try {
      module = await load(program.name, current.lineEnds);
    } catch (error) {
      if (current === session) {
        end(current.run);
        current.failure = error.message;
        status(error.message, 'error');
      }
      return;
    }
    if (current !== session || current.run !== runs) return;
    if (unfinished) unfinished.loading = false;
    unguardedSaid();
    const result = await LessonRunner.run(module, { name: program.name, input: current.input, ended: current.ended });
    if (current !== session || current.run !== runs) return;
    end(current.run);
    current.result = result;
    transcript(current, result);
    report(result, current.input);
    if (result.state === 'waits') status(`${program.name} waits for the next line (${current.input.length} bytes typed so far).`);
    timings.push({ program: program.name, mode: current.lineEnds, kind: 'enter to next read', ms: performance.now() - started });
    if (result.state === 'waits' && current.queued.length > 0) send(...current.queued.shift());
    else if (result.state !== 'waits') {
      $('.line').disabled = true;
      const unsent = current.queued.length;
      current.queued = [];
      if (unsent > 0) {
        const line = $('.status');
        const lines = unsent === 1 ? 'One line typed before it waited was' : `${unsent} lines typed before it waited were`;
        line.textContent += ` ${lines} not sent, as it had ended.`;
      }
    }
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
    if (result.state !== 'waits') html.push(mark(`${program.name} has ended`, 'end'));
    $('.transcript').innerHTML = html.join('');
  }

  function send(bytes, { end: ends = false, label = '' } = {}) {
    const current = session;
    if (current && current.failure) {
      status(`The line was not sent: ${current.failure}`, 'error');
      return;
    }
    if (current && !current.ended && !current.result) {
      // Typed before the program has loaded, or while it runs: sent once it waits.
      current.queued.push([bytes, { end: ends, label }]);
      $('.line').value = '';
      status(`${program.name} is not waiting for input yet: the line is kept, and sent when it is.`);
      return;
    }
    if (!current || current.ended || current.result.state !== 'waits') {
      status(current && current.result ? `${program.name} has ended: Start again for another run.` : 'The program is not waiting for input.');
      return;
    }
    const started = performance.now();
    const joined = new Uint8Array(current.input.length + bytes.length);
    joined.set(current.input);
    joined.set(bytes, current.input.length);
    current.echo.push({ after: current.result.output.length, bytes, label });
    current.input = joined;
    current.ended = ends;
    begin(current.run);
    $('.line').value = '';
    step(current, started);
  }

  // --- events --------------------------------------------------------------

  const lineBytes = (suffix) => {
    const typed = new TextEncoder().encode($('.line').value);
    const all = new Uint8Array(typed.length + suffix.length);
    all.set(typed);
    all.set(suffix, typed.length);
    return all;
  };

  $('.run').addEventListener('click', () => (kind() === 'interactive' ? startSession() : runOnce()));
  $('.send').addEventListener('click', () => send(lineBytes([10])));
  $('.ctrl-z').addEventListener('click', () => send(lineBytes([26])));
  $('.end').addEventListener('click', () => send(lineBytes([]), { end: true, label: 'end of input' }));
  $('.line').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      send(lineBytes([10]));
    } else if (event.ctrlKey && (event.key === 'd' || event.key === 'D') && $('.line').value === '') {
      event.preventDefault();
      send(lineBytes([]), { end: true, label: 'end of input' });
    } else if (event.ctrlKey && (event.key === 'z' || event.key === 'Z')) {
      event.preventDefault(); // the byte, not the browser's undo
      send(lineBytes([26]));
    }
  });
  for (const radio of runner.querySelectorAll('input[name="input-kind"], input[name="line-ends"]')) {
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
    runner.scrollIntoView({ block: 'start' });
    $('.run').focus({ preventScroll: true });
  });
  window.addEventListener('hashchange', () => show(location.hash.slice(1)));
  show(location.hash.slice(1));
})();
