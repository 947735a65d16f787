// The toolchain that builds the programs, recorded in the site: a new
// release of the page's compiler (@yowasp/clang, pinned by
// web/package-lock.json) may change a module's bytes with no change of
// ours, and the kept site's check tells that apart from a change of the
// sources by this record.
import { compilerVersion } from './compiler/kit.mjs';

export const recordFile = 'toolchain.txt';
export const recordTitle = 'Made by web/build.mjs; its programs were built by this compiler:';

// What builds a module: the compiler's package, with its clang, lld, wasi-libc and libc++.
const packages = { '@yowasp/clang': compilerVersion };

// The record's text: its title, then one "PACKAGE VERSION" line each.
export function toolchainRecord() {
  const lines = Object.entries(packages).map(([name, version]) => `${name} ${version()}`);
  return `${recordTitle}\n${lines.join('\n')}\n`;
}

// The lines in which two records differ, as "PACKAGE: KEPT, now FRESH".
export function toolchainChanges(kept, fresh) {
  const versions = (record) => new Map(record.split('\n').slice(1).filter(Boolean).map((line) => line.split(' ', 2)));
  const before = versions(kept);
  return [...versions(fresh)]
    .filter(([name, version]) => before.get(name) !== version)
    .map(([name, version]) => `${name}: ${before.get(name) || '(not recorded)'}, now ${version}`);
}
