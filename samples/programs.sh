# Sourced by the scripts that run the programs. From samples/programs.txt,
# the one list, it sets programs (every program, in the order of the layout)
# and readers (those that read standard input), and says where each one's
# sample input is.
# shellcheck shell=bash

# read_program_list FILE: sets programs and readers from FILE, by the rule at
# the top of samples/programs.txt, which cmake/program_list.cmake follows
# too; a line that breaks it is an error.
read_program_list() {
  local line number=0 fields
  programs=()
  readers=()
  while IFS= read -r line || [[ -n $line ]]; do
    number=$((number + 1))
    read -ra fields <<< "${line%$'\r'}"
    if ((${#fields[@]} == 0)) || [[ ${fields[0]} == '#'* ]]; then continue; fi
    if ! [[ ${fields[0]} =~ ^[a-z][a-z0-9_]*$ ]] || ((${#fields[@]} > 2)) ||
      [[ ${fields[1]:-reads} != reads ]]; then
      echo "$1:$number: not a program, \"reads\" or a comment: $line" >&2
      return 1
    fi
    programs+=("${fields[0]}")
    ((${#fields[@]} == 1)) || readers+=("${fields[0]}")
  done < "$1"
}
read_program_list "$(dirname "${BASH_SOURCE[0]}")/programs.txt" || return 1

# reads PROGRAM: whether PROGRAM reads standard input.
reads() {
  local reader
  for reader in "${readers[@]}"; do [[ $reader == "$1" ]] && return 0; done
  return 1
}

# sample_input PROGRAM: its sample input, or /dev/null for a program that
# reads nothing.
sample_input() {
  if reads "$1"; then echo "samples/$1.in"; else echo /dev/null; fi
}

# with_crlf: standard input to standard output with each line feed written
# as CR LF, as a DOS text-mode stream writes it; every other byte, NULs and a
# last line with no end included, stays as it is. without_crlf undoes it.
with_crlf() { sed -z 's/\n/\r\n/g'; }
without_crlf() { sed -z 's/\r\n/\n/g'; }
