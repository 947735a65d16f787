#!/usr/bin/env bash
# A lesson that calls printf and scanf without con:: fails to compile with
# g++, clang++ and clang++ with libc++, and each compiler names the
# layer's call; and no public header of the layer reaches the host's stdio.
# A compiler or library that is not installed is reported and skipped.
#
#   forgotten_prefix_test.sh INCLUDE_DIR LESSON
set -uo pipefail
include=$1 lesson=$2
export LC_ALL=C  # g++'s quotes in ASCII
failed=0 tried=0
for compiler in "g++" "clang++" "clang++ -stdlib=libc++"; do
  read -ra command <<< "$compiler"
  if ! echo '#include <cstddef>' | "${command[@]}" -std=c++20 -x c++ -fsyntax-only - 2>/dev/null; then
    echo "skipped: $compiler is not installed"
    continue
  fi
  tried=$((tried + 1)) before=$failed
  headers=$(for header in "$include"/con/*.hpp; do
    echo "#include <con/${header##*/}>" | "${command[@]}" -std=c++20 -I"$include" -x c++ -E -H - 2>&1 >/dev/null
  done)
  if grep -E '(^|/)(c?stdio(\.h)?|stdio\.h)$' <<< "$headers"; then
    echo "FAIL $compiler: a header of the layer includes the host's stdio (above)"
    failed=1
  fi
  if message=$("${command[@]}" -std=c++20 -I"$include" -fsyntax-only "$lesson" 2>&1); then
    echo "FAIL $compiler: the lesson compiled"
    failed=1
    continue
  fi
  for call in printf scanf; do
    if ! grep -q "did you mean 'con::$call'" <<< "$message"; then
      echo "FAIL $compiler: no \"did you mean 'con::$call'\" in:"
      echo "$message"
      failed=1
    fi
  done
  [[ $failed == "$before" ]] && echo "ok: $compiler"
done
[[ $failed == 0 ]] || exit 1
[[ $tried == 3 ]] || exit 77
