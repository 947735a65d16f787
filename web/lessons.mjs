// The lessons the page shows, and where each one's pieces are. The list is
// samples/programs.txt as cmake/program_list.cmake reads it, the one reader
// the scripts and CMake use too; a lesson kept in a folder of its own (on
// the list by its folder, or given to the build with --lesson) holds its
// pieces there: NAME.cpp, NAME.md (its section of the guide, "## NAME"),
// NAME.in if it reads, reports/CASE.out (and CASE.in), NAME.svg if it has a
// picture.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// The programs of LIST (the project's own by default), each with its pieces
// (below); it throws the line that breaks the list's rule. A lesson's folder
// is from the top of the project that LIST is in, as samples/LIST.
export function lessonList(root, list = path.join(root, 'samples/programs.txt')) {
  const result = spawnSync('cmake', [`-DCON_PROGRAM_LIST=${list}`, '-P', path.join(root, 'cmake/program_list.cmake')], {
    encoding: 'utf8',
  });
  const top = path.dirname(path.dirname(path.resolve(list)));
  if (result.error) throw new Error(`reading samples/programs.txt needs cmake: ${result.error.message}`);
  if (result.status !== 0) throw new Error(result.stderr.split('\n')[0]);
  return result.stderr
    .split('\n')
    .filter((line) => line)
    .map((line) => {
      const [name, mark, folder] = line.split(' ');
      return pieces(root, { name, reads: mark === 'reads', folder: folder ? path.resolve(top, folder) : null });
    });
}

// A lesson in FOLDER, outside the list (a teacher's own).
export function lessonInFolder(root, folder) {
  const name = path.basename(path.resolve(folder));
  return pieces(root, { name, reads: fs.existsSync(path.join(folder, `${name}.in`)), folder: path.resolve(folder) });
}

// Where a program's pieces are, as absolute paths; picture is null for a
// lesson without one, guide null for a section of docs/lessons.md.
function pieces(root, program) {
  const { name, folder } = program;
  if (folder === null) {
    return {
      ...program,
      source: path.join(root, name, `${name}.cpp`),
      sourceShown: `${name}/${name}.cpp`,
      sample: path.join(root, 'samples', `${name}.in`),
      reports: path.join(root, 'tests/programs', name),
      guide: null,
      picture: path.join(root, 'docs/pictures', `${name}.svg`),
      pictureShown: `pictures/${name}.svg`,
    };
  }
  const picture = path.join(folder, `${name}.svg`);
  return {
    ...program,
    source: path.join(folder, `${name}.cpp`),
    sourceShown: `${name}.cpp`,
    sample: path.join(folder, `${name}.in`),
    reports: path.join(folder, 'reports'),
    guide: path.join(folder, `${name}.md`),
    picture: fs.existsSync(picture) ? picture : null,
    pictureShown: `${name}.svg`,
  };
}

const counts = [
  'No', 'One', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten',
  'Eleven', 'Twelve', 'Thirteen', 'Fourteen', 'Fifteen', 'Sixteen', 'Seventeen', 'Eighteen', 'Nineteen', 'Twenty',
];

// The page's opening words for COUNT programs: "Eleven small C programs".
export function howMany(count) {
  return `${counts[count] ?? count} small C program${count === 1 ? '' : 's'}`;
}
