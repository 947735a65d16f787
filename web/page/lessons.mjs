// The lesson list: the lessons the page holds (window.lessonData, written
// into the page by web/build.mjs), which one the address shows, and the
// expected report a lesson keeps for an input.
import { fromBase64, sameBytes, withCrlf } from './bytes.mjs';

export const lessons = window.lessonData;
const byName = new Map(lessons.map((program) => [program.name, program]));

// The lesson NAME (the first where there is none of that name), shown
// alone, with its link in the list marked, and RUNNER moved into it.
export function showLesson(name, runner) {
  const chosen = byName.get(name) || lessons[0];
  for (const section of document.querySelectorAll('.lesson')) section.hidden = section.dataset.program !== chosen.name;
  for (const link of document.querySelectorAll('nav a')) {
    const here = link.dataset.program === chosen.name;
    link.classList.toggle('current', here);
    if (here) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  document.querySelector(`#lesson-${chosen.name} .runner-place`).append(runner);
  document.title = `${chosen.name}: Console lessons`;
  return chosen;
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
