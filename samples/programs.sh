# Sourced by the scripts that run the programs. From samples/programs.txt,
# the one list, it sets programs (every program, in the order of the layout)
# and readers (those that read standard input), and says where each one's
# source, sample input and expected reports are: a lesson on the list by its
# folder keeps all of them there.
# shellcheck shell=bash

# read_program_list FILE: sets programs, readers and lesson_folders (each
# program's folder, or "" for one of the layout's) from FILE, as
# cmake/program_list.cmake, the one reader of the list, reads it (cmake, or
# the one CON_CMAKE names, runs it); a line that breaks its rule is an
# error, said on standard error.
# The reader's folder: cmake/ beside samples/, samples/ followed where it is
# a link.
con_cmake_modules=$(cd -P "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake
read_program_list() {
  local listed status=0 name mark folder
  listed=$("${CON_CMAKE:-cmake}" -DCON_PROGRAM_LIST="$1" \
    -P "$con_cmake_modules/program_list.cmake" 2>&1) || status=$?
  if ((status != 0)); then
    echo "${listed%%$'\n'*}" >&2
    return 1
  fi
  programs=() readers=() lesson_folders=()
  while read -r name mark folder; do
    [[ -n $name ]] || continue # an empty list is one empty line
    programs+=("$name")
    lesson_folders+=("$folder")
    [[ $mark == - ]] || readers+=("$name")
  done <<< "$listed"
}
read_program_list "$(dirname "${BASH_SOURCE[0]}")/programs.txt" || return 1

# add_lesson FOLDER: adds the lesson kept in FOLDER (a teacher's, off the
# list) after the list's programs, once cmake/con_lesson.cmake has found
# every piece there; else it says, in one line, the piece that is wrong.
add_lesson() {
  local checked status=0 name mark
  checked=$("${CON_CMAKE:-cmake}" -DCON_LESSON="$1" \
    -P "$con_cmake_modules/con_lesson.cmake" 2>&1) || status=$?
  if ((status != 0)); then
    echo "${checked%%$'\n'*}" >&2
    return 1
  fi
  read -r name mark <<< "$checked"
  programs+=("$name")
  lesson_folders+=("$1")
  [[ $mark == - ]] || readers+=("$name")
}

# reads PROGRAM: whether PROGRAM reads standard input.
reads() {
  local reader
  for reader in ${readers[@]+"${readers[@]}"}; do [[ $reader == "$1" ]] && return 0; done
  return 1
}

# lesson_folder PROGRAM: the folder of a lesson kept in one, from the top,
# or nothing for a program of the layout.
lesson_folder() {
  local i
  for ((i = 0; i < ${#programs[@]}; i++)); do
    if [[ ${programs[i]} == "$1" ]]; then
      echo "${lesson_folders[i]}"
      return 0
    fi
  done
}

# source_file PROGRAM, expected_reports PROGRAM: its source, and the folder
# of its expected reports (CASE.out, for the input CASE.in), from the top.
source_file() {
  local folder
  folder=$(lesson_folder "$1")
  echo "${folder:-$1}/$1.cpp"
}
expected_reports() {
  local folder
  folder=$(lesson_folder "$1")
  if [[ -n $folder ]]; then echo "$folder/reports"; else echo "tests/programs/$1"; fi
}

# sample_input PROGRAM: its sample input, or /dev/null for a program that
# reads nothing.
sample_input() {
  local folder
  folder=$(lesson_folder "$1")
  if ! reads "$1"; then
    echo /dev/null
  elif [[ -n $folder ]]; then
    echo "$folder/$1.in"
  else
    echo "samples/$1.in"
  fi
}

# with_crlf: standard input to standard output with each line feed written
# as CR LF, as a DOS text-mode stream writes it; every other byte, NULs and a
# last line with no end included, stays as it is. without_crlf undoes it.
with_crlf() { sed -z 's/\n/\r\n/g'; }
without_crlf() { sed -z 's/\r\n/\n/g'; }
