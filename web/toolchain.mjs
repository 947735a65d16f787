// The toolchain that builds the programs, recorded in the site: a point
// release of Debian's clang-14 or wasi-libc may change a module's bytes with
// no change of ours, and the kept site's check tells that apart from a
// change of the sources by this record.
import { spawnSync } from 'node:child_process';

export const recordFile = 'toolchain.txt';
export const recordTitle = 'Made by web/build.mjs; its programs were built by these packages:';

// What builds a module: the compiler, the linker, and the libraries linked in.
const packages = [
  'clang-14',
  'lld-14',
  'wasi-libc',
  'libc++-14-dev-wasm32',
  'libc++abi-14-dev-wasm32',
  'libclang-rt-14-dev-wasm32',
];

// The record's text: its title, then one "PACKAGE VERSION" line each.
export function toolchainRecord() {
  const lines = packages.map((name) => {
    const asked = spawnSync('dpkg-query', ['-W', '-f', '${Version}', name], { encoding: 'utf8' });
    return `${name} ${asked.status === 0 && asked.stdout ? asked.stdout : '(not known: no Debian package)'}`;
  });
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
