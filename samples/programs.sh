# Sourced by the scripts that run the programs. From samples/programs.txt,
# the one list, it sets programs (every program, in the order of the layout)
# and readers (those that read standard input), and says where each one's
# sample input is.
# shellcheck shell=bash
programs=()
readers=()
while read -r program mark _; do
  [[ -z $program || $program == '#'* ]] && continue
  programs+=("$program")
  [[ $mark == reads ]] && readers+=("$program")
done < "$(dirname "${BASH_SOURCE[0]}")/programs.txt"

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
