#!/usr/bin/env bash
# program_list_test.sh CMAKE SOURCE_DIR
#
# Every reader of a list of programs reads it alike: CMake's function
# (cmake/program_list.cmake, included), the scripts' (samples/programs.sh)
# and the page's build's (web/lessons.mjs, where node is installed), the two
# last through the first run as a script. Each list below must give all of
# them the same programs and readers, or be refused by all.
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
cat > "$scratch/read.mjs" << 'EOF_NODE'
const { lessonList } = await import(process.argv[2]);
try {
  const list = lessonList(process.argv[3], process.argv[4]);
  const names = (programs) => programs.map((program) => program.name).join(' ');
  console.log(`${names(list)} / ${names(list.filter((program) => program.reads))}`);
} catch {
  console.log('refused');
}
EOF_NODE
# A list's lesson folders are from the top of its project: here the
# scratch folder, the list in samples/ below it, named to each reader from
# there, as samples/run names it.
mkdir -p "$scratch/samples" "$scratch/lessons/bookshelf" "$scratch/lessons/atlas"
: > "$scratch/lessons/bookshelf/bookshelf.in"
readers=(CMake bash)
command -v node > /dev/null && readers+=(node)
misses=0
cd "$scratch"

# check CASE LIST WANT: WANT is "PROGRAMS / READERS", or "refused".
check() {
  local case=$1 want=$3 reader got said=""
  printf '%b' "$2" > "$scratch/samples/programs.txt"
  for reader in "${readers[@]}"; do
    case $reader in
      CMake) got=$("$cmake" -DLIST=samples/programs.txt -P "$scratch/read.cmake" 2>&1) || got=refused ;;
      bash)
        # shellcheck disable=SC2016 # expanded by the inner bash
        got=$(CON_CMAKE=$cmake bash -c 'source "$1/samples/programs.sh" && read_program_list "$2" &&
          echo "${programs[*]} / ${readers[*]}"' _ "$source_dir" samples/programs.txt 2> /dev/null) ||
          got=refused
        ;;
      node)
        got=$(PATH=$(dirname "$cmake"):$PATH node "$scratch/read.mjs" "$source_dir/web/lessons.mjs" \
          "$source_dir" samples/programs.txt)
        ;;
    esac
    [[ $got == "$want" ]] || said+=" $reader '$got'"
  done
  if [[ -z $said ]]; then
    echo "ok   $case"
  else
    echo "FAIL $case:$said (want '$want')"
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
check "lesson folders, a reader by its sample input" 'tally reads\nlessons/bookshelf\nlessons/atlas/\n' \
  "tally bookshelf atlas / tally bookshelf"
check "a capital letter" 'Tally reads\n' refused
check "a word other than reads" 'tally writes\n' refused
check "a third word" 'tally reads twice\n' refused
check "a dash in a name" 'tally-x\n' refused
check "a semicolon between the words" 'tally;reads\n' refused
check "a comment after a name" 'tally # the counter\n' refused
check "a comment after a name, with no blank" 'cardprint #the first\n' refused
check "a comment after a name, a word in it" 'cardprint # the first\n' refused
check "a name twice" 'tally reads\ntally\n' refused
check "a lesson with the name of another" 'tally reads\nlessons/tally\n' refused
check "a lesson's folder with reads after it" 'lessons/bookshelf reads\n' refused
check "a lesson's folder whose name is no program's" 'lessons/Book-shelf\n' refused
# The project's own list, read by the real CMake too, is readable by all.
check "samples/programs.txt" "$(sed 's/\\/\\\\/g' "$source_dir/samples/programs.txt")" \
  "$(CON_CMAKE=$cmake source "$source_dir/samples/programs.sh" && echo "${programs[*]} / ${readers[*]}")"
((misses == 0))
