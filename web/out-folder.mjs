// Writes a built site into its folder whole or not at all: into a fresh
// folder beside it, renamed into place once complete. A folder that is there
// already is replaced only when a build made it (it holds the toolchain
// record) or when it is empty: --out never takes a folder of other files.
import fs from 'node:fs';
import path from 'node:path';

import { recordFile, recordTitle } from './toolchain.mjs';

// A build's folder holds its toolchain record; one from before the record
// is known by its page's data.
function madeByBuild(dir) {
  const holds = (file, text) => {
    const where = path.join(dir, file);
    return fs.existsSync(where) && fs.readFileSync(where, 'utf8').includes(text);
  };
  return holds(recordFile, `${recordTitle}\n`) || holds('index.html', '<script>window.lessonData = ');
}

export function writeSite(files, out) {
  const there = fs.existsSync(out);
  if (there && !fs.statSync(out).isDirectory()) throw new Error(`${out} is a file, not a site's folder; not written`);
  if (there && fs.readdirSync(out).length > 0 && !madeByBuild(out)) {
    throw new Error(`${out} holds files that no build made (it has no ${recordFile}); not written. Name an empty or new folder`);
  }
  fs.mkdirSync(path.dirname(out), { recursive: true });
  const fresh = fs.mkdtempSync(path.join(path.dirname(out), `.${path.basename(out)}.building-`));
  try {
    for (const [file, bytes] of files) {
      fs.mkdirSync(path.dirname(path.join(fresh, file)), { recursive: true });
      fs.writeFileSync(path.join(fresh, file), bytes);
    }
    if (there) {
      const old = `${fresh}.old`;
      fs.renameSync(out, old);
      try {
        fs.renameSync(fresh, out);
      } catch (error) {
        fs.renameSync(old, out);
        throw error;
      }
      fs.rmSync(old, { recursive: true, force: true });
    } else {
      fs.renameSync(fresh, out);
    }
  } catch (error) {
    fs.rmSync(fresh, { recursive: true, force: true });
    throw error;
  }
}
