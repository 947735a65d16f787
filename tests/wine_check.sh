#!/usr/bin/env bash
# wine_check.sh prefix
# wine_check.sh fixture PROGRAM.exe EXPECTED [INPUT] [--crlf]
# wine_check.sh faults PROGRAM.exe [reads] [--crlf]
# wine_check.sh closed PROGRAM.wasm [reads] [--crlf]
#
# The Windows programs' tests, driven from the build machine: each .exe runs
# under the emulator that $CON_EMULATOR names, with its arguments, separated
# by blanks (samples/wine-run if unset, which starts wine quietly and makes
# good wine's own failures to start; empty where the system runs .exe files
# itself). The WebAssembly programs' tests are these too, each PROGRAM.wasm
# run by samples/wasi-run under node's WASI. "prefix" sets up wine's Windows folder once, so no test meets its
# start-up messages. "fixture" passes when PROGRAM, given INPUT (or
# nothing), exits 0, writes nothing to standard error and writes exactly
# EXPECTED (each line feed as CR LF with --crlf). "faults" checks the cases
# of fault_cases.sh, the program reporting under its name without ".exe"
# (".wasm"). "closed" lists the cases that close a standard descriptor,
# which node cannot give a program, with the reason, and exits 77: skipped.
set -u
read -ra emulator <<< "${CON_EMULATOR-$(dirname "$0")/../samples/wine-run}"
mode=${1:-}
(($# == 0)) || shift
crlf=
if [[ $# -gt 0 && ${!#} == --crlf ]]; then
  crlf=1
  set -- "${@:1:$#-1}"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/fault_cases.sh
source "$(dirname "$0")/fault_cases.sh"

# run: $program under the emulator; nothing may hang.
run() { timeout 60 "${emulator[@]}" "$program"; }

case $mode in
  prefix)
    timeout 60 "${emulator[@]}" cmd /c exit
    exit
    ;;
  fixture)
    program=$1 expected=$2 input=${3:-/dev/null}
    line_ends < "$expected" > "$scratch/expected"
    run < "$input" > "$scratch/out" 2> "$scratch/err"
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
  faults | closed)
    program=$1 reads=${2:-}
    ;;
  *)
    echo "usage: wine_check.sh prefix | fixture PROGRAM EXPECTED [INPUT] | faults|closed PROGRAM [reads]" >&2
    exit 2
    ;;
esac

# Neither Windows nor WASI has SIGPIPE: a write into a pipe that nobody
# reads fails, and is reported like any other.
pipe_status=1 pipe_message="cannot write standard output: Broken pipe"
closed=("standard output closed")
[[ -z $reads ]] || closed+=("standard input closed")
if [[ $program == *.wasm ]]; then
  name=$(basename "$program" .wasm)
  # The layer's messages end with a line feed but on Windows.
  err_end=$'\n'
  # node's WASI gives a directory no right to be read.
  message_here["standard input a directory"]="cannot read standard input: Bad file descriptor"
  for case in "${closed[@]}"; do
    cannot[$case]="node opens a closed descriptor 0-2 as /dev/null"
  done
else
  name=$(basename "$program" .exe)
  # Standard error has the line ends of standard output.
  err_end=$'\n'
  [[ -z $crlf ]] || err_end=$'\r\n'
  # wine puts a descriptor of its own where standard input was closed, so
  # the reason given depends on what that is; the failure is still reported.
  message_here["standard input closed"]="cannot read standard input: [^$err_end]+"
fi

if [[ $mode == closed ]]; then
  for case in "${closed[@]}"; do
    here "$case" && { echo "$name: \"$case\" runs with the other fault cases here" >&2; exit 2; }
  done
  exit 77
fi
fault_cases
((failures == 0))
