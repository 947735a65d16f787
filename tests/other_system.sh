#!/usr/bin/env bash
# other_system.sh WORK [CMAKE-ARGUMENT...]: configures this project in WORK
# (made afresh) as for a system that is neither Linux nor Windows, with the
# tests asked for, builds it and runs its test step. The configure says the
# tests need Linux, every program is built, and the test step runs the one
# test that says so, and is counted as skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=samples/programs.sh
source "$root/samples/programs.sh"
work=$1
shift

fail() {
  echo "$*" >&2
  exit 1
}

rm -rf "$work"
if ! cmake -S "$root" -B "$work" -DCMAKE_SYSTEM_NAME=FreeBSD -DCON_BUILD_TESTS=ON "$@" \
  > "$work.log" 2>&1; then
  cat "$work.log"
  fail "the configure failed"
fi
grep -q 'The tests need Linux: on FreeBSD they are left out, the programs are built' "$work.log" ||
  { cat "$work.log"; fail "the configure did not say that the tests need Linux"; }
cmake --build "$work" --parallel 4 > "$work.log" 2>&1 || { cat "$work.log"; fail "the build failed"; }
for program in "${programs[@]}"; do
  [[ -x $work/$program ]] || fail "$program was not built"
done
ctest --test-dir "$work" --no-tests=error > "$work.log" 2>&1 || { cat "$work.log"; fail "the test step failed"; }
grep -q '1/1 Test #1: tests_left_out.they_need_linux \.*\*\*\*Skipped' "$work.log" ||
  { cat "$work.log"; fail "the test step ran more, or other, than the one test"; }
echo "the programs were built; the test step says the tests need Linux"
