#!/usr/bin/env bash
# faults.sh PROGRAM [reads] [--crlf]
#
# What PROGRAM, built for this system, does when its surroundings fail: the
# cases of fault_cases.sh, and one of this system's own. --crlf: PROGRAM
# writes each line end as CR LF.
#
# A program built for another processor runs under the emulator that
# $CON_EMULATOR names, with its arguments, separated by blanks (the build
# sets it); a native program runs as it is.
set -u
program=$1
reads=${2:-}
[[ $reads == --crlf ]] && reads=
crlf=
[[ ${!#} == --crlf ]] && crlf=1
name=$(basename "$program")
read -ra emulator <<< "${CON_EMULATOR:-}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/fault_cases.sh
source "$(dirname "$0")/fault_cases.sh"

run() { timeout 20 "${emulator[@]}" "$program"; }
# Standard error is written as it is, whatever the line ends of the report.
err_end=$'\n'
# Writing into a pipe that nobody reads ends the program by SIGPIPE, as it
# ends any program here, before a word can be said.
pipe_status=141 pipe_message=

fault_cases

# A reader that leaves at once: the program ends at once too, by SIGPIPE if
# its output has not all gone into the pipe yet, and says nothing.
(run < /dev/null 2> "$scratch/err"; echo $? > "$scratch/status") | head -c 1 > /dev/null
status=$(cat "$scratch/status")
[[ $status == 141 ]] && status=0
expect "standard output a pipe closed early" 0 ""

((failures == 0))
