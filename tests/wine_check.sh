#!/usr/bin/env bash
# wine_check.sh prefix
# wine_check.sh fixture PROGRAM.exe EXPECTED [INPUT] [--crlf]
# wine_check.sh faults PROGRAM.exe [reads] [--crlf]
# wine_check.sh closed PROGRAM.exe [reads] [--crlf]
#
# The Windows programs' tests, driven from the build machine: each .exe runs
# under the runner in $CON_RUNNER (samples/wine-run, which starts wine
# quietly and makes good wine's own failures to start; empty where the
# system runs .exe files itself). The WebAssembly programs' tests are these
# too, each PROGRAM.wasm run by samples/wasi-run. "prefix" sets up the
# runner's Windows folder once, so no test meets its start-up messages. "fixture" passes when PROGRAM, given
# INPUT (or nothing), exits 0, writes nothing to standard error and writes
# exactly EXPECTED (each line feed as CR LF with --crlf). "faults" checks
# what PROGRAM does when its surroundings fail: each failure is reported on
# standard error, under the program's name without ".exe" or ".wasm", with
# status 1. "closed" runs only its cases that close a standard descriptor;
# where the runner cannot give a program one, $CON_CLOSED_REOPENED says why,
# "faults" leaves those cases to "closed", and "closed" says each is skipped
# and exits 77.
set -u
runner=${CON_RUNNER-$(dirname "$0")/../samples/wine-run}
mode=$1
shift
crlf=
if [[ $# -gt 0 && ${!#} == --crlf ]]; then
  crlf=1
  set -- "${@:1:$#-1}"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run PROGRAM ARGS...: PROGRAM under the runner, if there is one; nothing
# may hang.
run() {
  timeout 60 ${runner:+"$runner"} "$@"
}

# line_ends FILE: FILE with the line ends the programs write.
line_ends() {
  if [[ -n $crlf ]]; then perl -pe 's/\n/\r\n/' "$1"; else cat "$1"; fi
}

case $mode in
  prefix)
    run cmd /c exit
    exit
    ;;
  fixture)
    program=$1 expected=$2 input=${3:-/dev/null}
    line_ends "$expected" > "$scratch/expected"
    run "$program" < "$input" > "$scratch/out" 2> "$scratch/err"
    status=$?
    ok=1
    if [[ $status != 0 ]]; then echo "exit status $status, expected 0"; ok=; fi
    if [[ -s $scratch/err ]]; then echo "standard error:"; cat "$scratch/err"; ok=; fi
    if ! cmp "$scratch/expected" "$scratch/out"; then
      echo "--- expected"; od -c "$scratch/expected"
      echo "--- got"; od -c "$scratch/out"
      ok=
    fi
    [[ -n $ok ]]
    exit
    ;;
  faults | closed) ;;
  *)
    echo "usage: wine_check.sh prefix | fixture PROGRAM EXPECTED [INPUT] | faults|closed PROGRAM [reads]" >&2
    exit 2
    ;;
esac

program=$1
reads=${2:-}
name=$(basename "$program")
name=${name%.exe}
name=${name%.wasm}
end=$'\n'
[[ -n $crlf ]] && end=$'\r\n'
failures=0

fail() {
  echo "FAIL $name: $1"
  failures=$((failures + 1))
}

# expect CASE STATUS STDERR-PATTERN: checks the last run's status and its
# whole standard error, line end included.
expect() {
  local case=$1 want_status=$2 want_err=$3
  local err
  err=$(cat "$scratch/err"; echo .)
  err=${err%.}
  if [[ $status != "$want_status" ]] || ! [[ $err =~ $want_err ]]; then
    fail "$case: status $status (want $want_status), stderr '$err' (want /$want_err/)"
  else
    echo "ok   $name: $case"
  fi
}

# What the program writes on empty input: the report a failed read must keep.
run "$program" < /dev/null > "$scratch/empty.out" 2> /dev/null

# The cases that close a standard descriptor.
closed_cases() {
  run "$program" < /dev/null >&- 2> "$scratch/err"; status=$?
  expect "standard output closed" 1 "^$name: cannot write standard output: Bad file descriptor$end\$"
  [[ -n $reads ]] || return
  # wine puts a descriptor of its own where standard input was closed, so
  # the reason given depends on what that is; the failure is still reported.
  run "$program" <&- > "$scratch/out" 2> "$scratch/err"; status=$?
  expect "standard input closed" 1 "^$name: cannot read standard input: [^$end]+$end\$"
  cmp -s "$scratch/out" "$scratch/empty.out" || fail "closed input changed the report"
}
if [[ $mode == closed ]]; then
  if [[ -n ${CON_CLOSED_REOPENED:-} ]]; then
    echo "skipped $name: standard output closed: $CON_CLOSED_REOPENED"
    [[ -z $reads ]] || echo "skipped $name: standard input closed: $CON_CLOSED_REOPENED"
    exit 77
  fi
  closed_cases
  ((failures == 0))
  exit
fi
[[ -n ${CON_CLOSED_REOPENED:-} ]] || closed_cases

run "$program" < /dev/null > /dev/full 2> "$scratch/err"; status=$?
expect "standard output full" 1 "^$name: cannot write standard output: No space left on device$end\$"

# A pipe that nobody reads: Windows has no SIGPIPE, so the write fails and
# is reported like any other.
mkfifo "$scratch/pipe"
exec 3<> "$scratch/pipe" 4> "$scratch/pipe" 3<&-
run "$program" < /dev/null >&4 2> "$scratch/err"; status=$?
exec 4>&-
expect "standard output a pipe nobody reads" 1 "^$name: cannot write standard output: Broken pipe$end\$"

if [[ -n $reads ]]; then
  run "$program" < / > "$scratch/out" 2> "$scratch/err"; status=$?
  # node's WASI gives a directory no right to be read, and says so.
  expect "standard input a directory" 1 \
    "^$name: cannot read standard input: (Is a directory|Bad file descriptor)$end\$"
  cmp -s "$scratch/out" "$scratch/empty.out" || fail "unreadable input changed the report"

  # A missing file never becomes the input: the shell refuses it and the
  # program does not start, so no part of a report appears.
  rm -f "$scratch/out"
  run "$program" < "$scratch/missing" > "$scratch/out" 2> /dev/null; status=$?
  [[ $status != 0 && ! -s $scratch/out ]] && echo "ok   $name: missing input file" ||
    fail "missing input file: status $status, output $(wc -c < "$scratch/out") bytes"

  yes Ko | run "$program" > /dev/null 2> "$scratch/err"
  status=${PIPESTATUS[1]}
  expect "endless input" 0 "^$"
fi

((failures == 0))
