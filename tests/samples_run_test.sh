#!/usr/bin/env bash
# samples_run_test.sh PROGRAM_DIR SOURCE_DIR
#
# samples/run against stand-in builds: the programs of PROGRAM_DIR, with one
# of them replaced by a stand-in that ends badly in its own way. samples/run
# must give that program's verdict, count the others, and exit 1; with no
# stand-in, it counts all and exits 0.
#
# A program built for another processor runs under the emulator that
# $CON_EMULATOR names, with its arguments, separated by blanks.
set -euo pipefail
program_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
read -ra emulator <<< "${CON_EMULATOR:-}"
# shellcheck source=samples/programs.sh
source "$source_dir/samples/programs.sh"
count=${#programs[@]}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
misses=0

# check CASE PROGRAM BODY VERDICT: samples/run with PROGRAM a bash script
# that runs BODY ("$real" in it is the real program), which must say
# VERDICT of it, after "-- ". With no PROGRAM, every program is real.
check() {
  local case=$1 stand_in=$2 body=$3 want=$4 tree=$scratch/tree program status=0 listing
  rm -rf "$tree"
  mkdir "$tree"
  grep -s '^CON_DOS_LINE_ENDS:' "$program_dir/CMakeCache.txt" > "$tree/CMakeCache.txt" || true
  for program in "${programs[@]}"; do
    {
      echo '#!/usr/bin/env bash'
      printf 'real=('
      ((${#emulator[@]} == 0)) || printf '%q ' "${emulator[@]}"
      printf '%q)\n' "$program_dir/$program"
      # shellcheck disable=SC2016 # expanded in the stand-in
      if [[ $program == "$stand_in" ]]; then echo "$body"; else echo 'exec "${real[@]}"'; fi
    } > "$tree/$program"
    chmod +x "$tree/$program"
  done
  listing=$(CON_SAMPLES_BUILD=$tree CON_SAMPLES_TIME_LIMIT=3 "$source_dir/samples/run" 2> /dev/null) || status=$?
  local verdict="" counted want_count=$count want_status=0
  [[ -z $stand_in ]] || want_count=$((count - 1)) want_status=1
  # The verdict: the first line of "-- " after the program's heading.
  [[ -z $stand_in ]] ||
    verdict=$(awk -v h="== $stand_in" '$1 " " $2 == h { on = 1 } on && /^-- / { print; exit }' <<< "$listing")
  counted=$(tail -n 1 <<< "$listing")
  if [[ $verdict != "${stand_in:+-- $want}" || $counted != "$want_count of $count reports as expected" ||
        $status != "$want_status" ]]; then
    echo "FAIL $case: verdict '$verdict' (want '${stand_in:+-- $want}'), '$counted'" \
      "(want $want_count of $count), exit status $status (want $want_status)"
    misses=$((misses + 1))
  else
    echo "ok   $case"
  fi
}

check "every program as it is" "" "" ""
# shellcheck disable=SC2016 # expanded in the stand-in
{
  check "a wrong report" recptr '"${real[@]}" | tr a-z A-Z' \
    "NOT AS EXPECTED: it differs from byte 2 on (tests/programs/recptr/report.out)"
  check "a report that stops short" cardprint '"${real[@]}" | head -c 5' \
    "NOT AS EXPECTED: it stops short (tests/programs/cardprint/report.out)"
  check "a crash" tally '"${real[@]}" | head -c 5; kill -SEGV $$' \
    "NOT AS EXPECTED: it was killed by signal SEGV, and it stops short (tests/programs/tally/three_two_one_over_two_lines.out)"
  check "a failure with the expected report" staffreg '"${real[@]}"; exit 3' \
    "NOT AS EXPECTED: it exited with status 3, though its report is the expected one (tests/programs/staffreg/example_one_row_per_line.out)"
  check "a program that never ends" stepsum 'exec sleep 600' \
    "NOT AS EXPECTED: it was still running after 3 seconds, and was stopped, and it stops short (tests/programs/stepsum/report.out)"
}

# With no timeout command, as on macOS, each program is run with no limit:
# a PATH of every command but timeout.
no_timeout=$scratch/no_timeout
mkdir "$no_timeout"
IFS=: read -ra path_dirs <<< "$PATH"
for dir in "${path_dirs[@]}"; do
  for command in "$dir"/*; do
    name=${command##*/}
    [[ $name == timeout || -e $no_timeout/$name || ! -x $command ]] || ln -s "$command" "$no_timeout/$name"
  done
done
PATH=$no_timeout check "every program as it is, with no timeout command" "" "" ""
# shellcheck disable=SC2016 # expanded in the stand-in
PATH=$no_timeout check "a wrong report, with no timeout command" recptr '"${real[@]}" | tr a-z A-Z' \
  "NOT AS EXPECTED: it differs from byte 2 on (tests/programs/recptr/report.out)"
((misses == 0))
