#!/usr/bin/env bash
# ci_steps_test.sh SOURCE_DIR
#
# .ci/steps.sh, which names .ci/run's steps, in small runs of its own: each
# run below must end with its exit status, name the step that failed (or
# none), print the summary, and leave no temporary file behind.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp"
misses=0

# check CASE STATUS STEPS WANT...: runs STEPS after .ci/steps.sh, as .ci/run
# does; each WANT is a line that must be in its output, or, after "no ", one
# that must not.
check() {
  local case=$1 want_status=$2 steps=$3 status=0 output line problems=()
  shift 3
  printf 'set -euo pipefail\nsource %q/.ci/steps.sh\n%s\n' "$source_dir" "$steps" > "$scratch/run"
  output=$(TMPDIR=$scratch/tmp bash "$scratch/run" 2>&1) || status=$?
  [[ $status == "$want_status" ]] || problems+=("exit status $status (want $want_status)")
  for line in "$@"; do
    if [[ $line == "no "* ]]; then
      ! grep -qxE "${line#no }" <<< "$output" || problems+=("'${line#no }' printed")
    else
      grep -qxE "$line" <<< "$output" || problems+=("no '$line'")
    fi
  done
  [[ -z $(ls -A "$scratch/tmp") ]] || problems+=("left $(ls -A "$scratch/tmp")")
  rm -rf "$scratch/tmp"/*
  if ((${#problems[@]} == 0)); then
    echo "ok   $case"
  else
    echo "FAIL $case: ${problems[*]}; its output:"
    echo "$output"
    misses=$((misses + 1))
  fi
}

passing='heading "builds"
timed "seven" printf "x\n100%% tests passed, 0 tests failed out of 7\n"'
check "steps that pass" 0 "$passing
timed \"none\" true" \
  "== builds" "== summary .*" "seven +7 tests +[0-9]+ s" "none +0 tests +[0-9]+ s" "no == .* failed"
check "a timed command that fails" 3 "$passing
timed \"broken\" bash -c \"exit 3\"
echo after" \
  "== broken failed" "seven +7 tests +[0-9]+ s" "broken +FAILED" "no after"
check "a function that fails midway" 1 "$passing
midway() { echo first; false; echo second; }
timed \"midway\" midway" \
  "first" "no second" "== midway failed" "midway +FAILED"
check "a failing check under a heading, after a timed step" 1 "$passing
heading \"checks\"
false" \
  "== checks failed" "checks +FAILED" "no == seven failed"
check "a failing check after a timed step, under the same heading" 1 "$passing
false" \
  "== builds failed" "no == seven failed"
check "a run stopped by a signal in a step" 143 "$passing
timed \"signalled\" bash -c \"kill -TERM \$\$; sleep 1\"" \
  "== signalled failed" "== summary .*"
((misses == 0))
