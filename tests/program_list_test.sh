#!/usr/bin/env bash
# program_list_test.sh CMAKE SOURCE_DIR
#
# CMake (cmake/program_list.cmake) and the scripts (samples/programs.sh)
# read a list of programs alike: each list below must give both the same
# programs and readers, or be refused by both.
set -euo pipefail
cmake=$1
source_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/read.cmake" << EOF_CMAKE
cmake_minimum_required(VERSION 3.25)
include($source_dir/cmake/program_list.cmake)
con_read_program_list(\${LIST} programs readers)
list(JOIN programs " " programs)
list(JOIN readers " " readers)
message("\${programs} / \${readers}")
EOF_CMAKE
misses=0

# check CASE LIST WANT: WANT is "PROGRAMS / READERS", or "refused".
check() {
  local case=$1 want=$3 by_cmake by_bash
  printf '%b' "$2" > "$scratch/list.txt"
  by_cmake=$("$cmake" -DLIST="$scratch/list.txt" -P "$scratch/read.cmake" 2>&1) || by_cmake=refused
  # shellcheck disable=SC2016 # expanded by the inner bash
  by_bash=$(bash -c 'source "$1/samples/programs.sh" && read_program_list "$2" &&
    echo "${programs[*]} / ${readers[*]}"' _ "$source_dir" "$scratch/list.txt" 2> /dev/null) ||
    by_bash=refused
  if [[ $by_cmake == "$want" && $by_bash == "$want" ]]; then
    echo "ok   $case"
  else
    echo "FAIL $case: CMake '$by_cmake', bash '$by_bash' (want '$want')"
    misses=$((misses + 1))
  fi
}

check "comments and blank lines" '# a comment\n\n  # another\ntally reads\n\ncardprint\n' \
  "tally cardprint / tally"
check "a program after blanks or a tab" '  tally\treads\n\tcardprint\n' "tally cardprint / tally"
check "a name that begins with #" '#tally\ncardprint\n' "cardprint / "
check "CR LF line ends" 'tally reads\r\ncardprint\r\n' "tally cardprint / tally"
check "no line end after the last" 'tally reads\ncardprint' "tally cardprint / tally"
check "names with digits and _" 'lesson_12 reads\n' "lesson_12 / lesson_12"
check "a capital letter" 'Tally reads\n' refused
check "a word other than reads" 'tally writes\n' refused
check "a third word" 'tally reads twice\n' refused
check "a dash in a name" 'tally-x\n' refused
check "a semicolon between the words" 'tally;reads\n' refused
check "a comment after a name" 'tally # the counter\n' refused
# The project's own list, read by the real CMake too, is readable by both.
check "samples/programs.txt" "$(sed 's/\\/\\\\/g' "$source_dir/samples/programs.txt")" \
  "$(source "$source_dir/samples/programs.sh" && echo "${programs[*]} / ${readers[*]}")"
((misses == 0))
