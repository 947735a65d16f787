// A copy of the site in which some lessons' programs are modules of the
// tests' own, carried in the lesson's script as the build carries a
// program (both line-end modes run the same module).
import fs from 'node:fs';
import path from 'node:path';

import { besideSite, site } from './browser.mjs';

// siteWith({ NAME: bytes, ... }): the copy's folder; remove() takes it away.
export function siteWith(modules) {
  // Beside the site, where the paths its pages use to web/ and docs/ still hold.
  const dir = besideSite();
  fs.cpSync(site, dir, { recursive: true });
  for (const [name, bytes] of Object.entries(modules)) {
    const hex = Buffer.from(bytes).toString('hex');
    fs.writeFileSync(path.join(dir, `programs/${name}.js`), `LessonPrograms.add("${name}", ${bytes.length}, [], "${hex}");\n`);
  }
  return { dir, remove: () => fs.rmSync(dir, { recursive: true }) };
}
