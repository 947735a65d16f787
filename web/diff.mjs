// A lesson's edit applied to its source: used where the page is built
// (tryit.mjs) and in the page's editor, whose Try this puts the edit into it.

// The edited source: DIFF applied to SOURCE, as a unified diff (hunks under
// "@@ -L,N +L,N @@") or as the guide's short form (no @@ line: the kept and
// taken-out lines, found once in the file).
export function applyDiff(source, diff) {
  const lines = source.split('\n');
  const body = diff.filter((line) => !line.startsWith('--- ') && !line.startsWith('+++ '));
  const hunks = [];
  let hunk = null;
  for (const line of body) {
    const header = /^@@ -(\d+)(?:,\d+)? \+\d+(?:,\d+)? @@/.exec(line);
    if (header) {
      hunk = { at: Number(header[1]) - 1, lines: [] };
      hunks.push(hunk);
    } else {
      if (!hunk) {
        hunk = { at: null, lines: [] };
        hunks.push(hunk);
      }
      if (!/^[ +\-]/.test(line) && line !== '') throw new Error(`a line of the edit begins with neither a blank, - nor +: ${line}`);
      hunk.lines.push(line === '' ? ' ' : line);
    }
  }
  let shift = 0;
  for (const { at, lines: edit } of hunks) {
    const before = edit.filter((l) => l[0] !== '+').map((l) => l.slice(1));
    const after = edit.filter((l) => l[0] !== '-').map((l) => l.slice(1));
    const matches = (i) => before.every((line, j) => lines[i + j] === line);
    let where;
    if (at !== null) {
      where = at + shift;
      if (!matches(where)) throw new Error(`the edit's hunk at line ${at + 1} does not match the source`);
    } else {
      const found = [];
      for (let i = 0; i + before.length <= lines.length; i++) if (matches(i)) found.push(i);
      if (found.length !== 1) throw new Error(`the edit's kept and taken-out lines are found ${found.length} times, not once`);
      where = found[0];
    }
    lines.splice(where, before.length, ...after);
    shift += after.length - before.length;
  }
  return lines.join('\n');
}
