#!/usr/bin/env bash
# faults.sh PROGRAM [reads]
#
# What PROGRAM does when its surroundings fail: standard output full, closed
# or a pipe closed early; and, for a program that reads, standard input
# closed, a directory, or an endless stream. A failure must be reported on
# standard error with exit status 1, never passed off as success, and nothing
# may hang.
set -u
program=$1
reads=${2:-}
name=$(basename "$program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect CASE STATUS STDERR-PATTERN: checks the last run's status and stderr.
expect() {
  local case=$1 want_status=$2 want_err=$3
  local err
  err=$(cat "$scratch/err")
  if [[ $status != "$want_status" ]] || ! [[ $err =~ $want_err ]]; then
    echo "FAIL $name: $case: status $status (want $want_status), stderr '$err' (want /$want_err/)"
    failures=$((failures + 1))
  else
    echo "ok   $name: $case"
  fi
}

# What the program writes on empty input: the report a failed read must keep.
timeout 10 "$program" < /dev/null > "$scratch/empty.out" 2>/dev/null

timeout 10 "$program" < /dev/null > /dev/full 2> "$scratch/err"; status=$?
expect "standard output full" 1 "^$name: cannot write standard output: No space left on device$"

timeout 10 "$program" < /dev/null >&- 2> "$scratch/err"; status=$?
expect "standard output closed" 1 "^$name: cannot write standard output: Bad file descriptor$"

# A reader that leaves at once: the program ends at once too, by SIGPIPE if
# its output has not all gone into the pipe yet.
(timeout 10 "$program" < /dev/null 2> "$scratch/err"; echo $? > "$scratch/status") | head -c 1 > /dev/null
status=$(cat "$scratch/status")
[[ $status == 141 ]] && status=0
expect "standard output a pipe closed early" 0 "^$"

if [[ -n $reads ]]; then
  timeout 10 "$program" <&- > "$scratch/out" 2> "$scratch/err"; status=$?
  expect "standard input closed" 1 "^$name: cannot read standard input: Bad file descriptor$"
  cmp -s "$scratch/out" "$scratch/empty.out" || { echo "FAIL $name: closed input changed the report"; failures=$((failures + 1)); }

  timeout 10 "$program" < / > "$scratch/out" 2> "$scratch/err"; status=$?
  expect "standard input a directory" 1 "^$name: cannot read standard input: Is a directory$"
  cmp -s "$scratch/out" "$scratch/empty.out" || { echo "FAIL $name: unreadable input changed the report"; failures=$((failures + 1)); }

  yes Ko | timeout 10 "$program" > /dev/null 2> "$scratch/err"; status=${PIPESTATUS[1]}
  expect "endless input" 0 "^$"
fi

((failures == 0))
