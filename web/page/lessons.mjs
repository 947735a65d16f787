// The lesson list: the lessons the page holds (window.lessonData, written
// into the page by web/build.mjs: each one's name and files), which one the
// address shows, its guide, and the expected report a lesson keeps for an
// input. The page holds no lesson's guide: each lesson's guide, sample input
// and fixtures come in a script of their own, guides/NAME.js (which calls
// LessonGuides.add), loaded when the lesson is first shown, so that a
// lesson's first view carries its own guide alone.
import { fromBase64, sameBytes, withCrlf } from './bytes.mjs';
import { loadScript } from './scripts.mjs';

export const lessons = window.lessonData;
const byName = new Map(lessons.map((program) => [program.name, program]));

// The lesson NAME, or the first where there is none of that name (as the
// page's head chooses the guide it asks for at once).
export const lessonNamed = (name) => byName.get(name) || lessons[0];

// PROGRAM shown alone, with its link in the list marked, before its guide is in.
export function markShown(program) {
  for (const section of document.querySelectorAll('.lesson')) section.hidden = section.dataset.program !== program.name;
  for (const link of document.querySelectorAll('nav a')) {
    const here = link.dataset.program === program.name;
    link.classList.toggle('current', here);
    if (here) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  document.title = `${program.name}: Console lessons`;
}

// A promise of PROGRAM with its guide in its section, and its sample
// input and fixtures in PROGRAM: loaded once (a failed load is tried again
// when the lesson is shown next).
const guides = new Map();
export function guideOf(program) {
  if (!guides.has(program.name)) {
    const file = `guides/${program.name}.js`;
    const section = document.getElementById(`lesson-${program.name}`);
    section.setAttribute('aria-busy', 'true'); // till its guide is in
    const loaded = loadScript(file, `${file}, which carries its guide, is missing or cannot be read`).then(() => {
      const found = window.LessonGuides.found[program.name];
      if (!found) throw new Error(`${file} does not hold its guide`);
      Object.assign(program, found.data);
      section.innerHTML = found.html;
      section.removeAttribute('aria-busy');
      return program;
    });
    loaded.catch(() => {
      guides.delete(program.name);
      section.removeAttribute('aria-busy');
    });
    guides.set(program.name, loaded);
  }
  return guides.get(program.name);
}

// The guide's opening, in the page's header, loaded when it is first
// opened (guides/the-lessons.js sets LessonGuides.preface): few readers
// open it, and it is as large as a lesson's guide.
export function prefaceWhenOpened() {
  const details = document.querySelector('details.preface');
  const place = details && details.querySelector('.preface-text');
  if (!place) return;
  details.addEventListener('toggle', () => {
    if (!details.open || place.childElementCount > 0) return;
    loadScript('guides/the-lessons.js').then(
      () => (place.innerHTML = window.LessonGuides.preface),
      (error) => (place.textContent = `The guide's opening could not be shown: ${error.message}.`),
    );
  });
}

// RUNNER moved into PROGRAM's section, its guide in.
export function placeRunner(program, runner) {
  document.querySelector(`#lesson-${program.name} .runner-place`).append(runner);
}

// The expected report of PROGRAM for the input GIVEN in line-end mode
// LINE_ENDS, and where it is kept, if a fixture has that input.
export function expectedReport(program, given, lineEnds) {
  const fixture = program.reads
    ? program.fixtures.find((f) => sameBytes(fromBase64(f.input), given))
    : program.fixtures[0];
  if (!fixture) return null;
  const output = fromBase64(fixture.output);
  return { name: `${program.reportsDir}/${fixture.name}.out`, output: lineEnds === 'dos' ? withCrlf(output) : output };
}
