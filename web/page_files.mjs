// What the lesson page loads besides its pages: its one script, bundled here
// from the modules of web/page/ (a page opened from disk may load a script
// but no module), its styles, and the pictures.
//
// The site kept in the tree (site/) uses each of these files from its one
// home in the clone, web/ or docs/pictures/, by a relative path, so it opens
// from a clone; any other folder the build writes holds a copy of each, at
// the same path inside it (a teacher's picture under pictures/), so that the
// folder alone can be copied to any static host.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// The page's styles.
export const pageStyles = ['web/page.css', 'web/memory.css'];
// The page's own script, in the site: web/page/page.mjs and what it imports.
export const bundled = 'page.js';

// siteFiles(OUT, KEPT): { from(FILE), copies }: from gives the address of
// FILE (a path from the top of the project, or an absolute one) on a page in
// the site's folder OUT; where the site is not KEPT (the tree's own), the
// file is copied in, and copies lists each copy: its path in the site and
// the file it is made from.
export function siteFiles(out, kept) {
  const copies = new Map();
  const from = (file) => {
    const whole = path.resolve(root, file);
    if (kept) return path.relative(out, whole).split(path.sep).join('/');
    const inside = path.relative(root, whole);
    const shown = inside.startsWith('..') || path.isAbsolute(inside) ? `pictures/${path.basename(whole)}` : inside.split(path.sep).join('/');
    copies.set(shown, whole);
    return shown;
  };
  return { from, copies };
}

// The bytes of each copy, by its path in the site.
export const copied = (copies) => new Map([...copies].map(([shown, file]) => [shown, fs.readFileSync(file)]));

// The page's script: the worker's side bundled first, its text set into the
// page's bundle as WORKER_SOURCE (the worker is made from it, in the page).
export async function pageScript() {
  const esbuild = await import('esbuild').catch(() => {
    throw new Error('esbuild is missing: npm ci --prefix web');
  });
  const bundle = async (entry, define = {}) => {
    const made = await esbuild.build({
      entryPoints: [path.join(root, 'web/page', entry)],
      absWorkingDir: root,
      bundle: true,
      format: 'iife',
      write: false,
      charset: 'utf8',
      legalComments: 'none',
      // Its spaces and line breaks left out, its names kept (an error's
      // stack still names the function): a lesson's first view carries it.
      minifyWhitespace: true,
      minifySyntax: true,
      define,
      logLevel: 'silent',
    });
    return made.outputFiles[0].text;
  };
  const worker = await bundle('worker.mjs');
  const page = await bundle('page.mjs', { WORKER_SOURCE: JSON.stringify(worker) });
  return `// The lesson page's script, bundled by web/build.mjs from web/page/*.mjs: edit those.\n${page}`;
}
