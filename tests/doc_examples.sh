#!/usr/bin/env bash
# doc_examples.sh PROGRAM_DIR SOURCE_DIR [--crlf]
#
# Runs every example that README.md and docs/*.md show, against the programs
# built in PROGRAM_DIR, and compares the bytes each one writes with the
# bytes the document shows.
#
# An example is a fenced block whose opening line is ```console. In it, a
# line that begins with "$ " is a command; the lines after it, up to the
# next command or the end of the block, are what it writes on standard
# output, each followed by a line end. A last line "[no line end]" says that
# the output ends without one. Each command is run by bash in SOURCE_DIR
# (so `< samples/tally.in` finds its file), with nothing on standard input
# unless the command gives it some; a program's name in it runs the built
# program. The command must name a program, exit with status 0 (every part
# of a pipeline) and write nothing on standard error.
#
# With --crlf (a build that writes every line end as CR LF) each program's
# output is read back with LF line ends before the rest of the command sees
# it, so the documents, written with LF, hold for that build too.
#
# A program built for another processor runs under the emulator that
# $CON_EMULATOR names, with its arguments, separated by blanks (the build
# sets it); a native program runs as it is.
# $CON_EXECUTABLE_SUFFIX is the ending of the programs' files, if they have
# one (".wasm").
set -euo pipefail

if (($# < 2 || $# > 3)) || { (($# == 3)) && [[ $3 != --crlf ]]; }; then
  echo "usage: doc_examples.sh PROGRAM_DIR SOURCE_DIR [--crlf]" >&2
  exit 2
fi
program_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
crlf=${3:-}
read -ra emulator <<< "${CON_EMULATOR:-}"
suffix=${CON_EXECUTABLE_SUFFIX:-}
no_line_end='[no line end]'

# shellcheck source=samples/programs.sh
source "$source_dir/samples/programs.sh"

# Each program's name runs the built program, from the commands' shell.
for program in "${programs[@]}"; do
  program_file=$program_dir/$program$suffix
  [[ -x $program_file ]] || { echo "no program $program_file" >&2; exit 2; }
  if [[ -n $crlf ]]; then
    eval "$program() { ${emulator[*]} \"$program_file\" \"\$@\" | sed 's/\\r\$//'; }"
  else
    eval "$program() { ${emulator[*]} \"$program_file\" \"\$@\"; }"
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

examples=0  # examples run
failed=0    # examples that failed
problems=0  # blocks that are not examples as they should be

# names_a_program COMMAND: whether COMMAND runs one of the programs (a name
# inside a path, as in samples/tally.in, does not count).
names_a_program() {
  local program
  for program in "${programs[@]}"; do
    [[ $1 =~ (^|[^a-z_./])$program([^a-z_./]|$) ]] && return 0
  done
  return 1
}

# differ EXPECTED GOT: where the two files first differ, in words.
differ() {
  local said
  said=$(cmp "$1" "$2" 2>&1) || true
  case $said in
    *"EOF on $1"*) echo "the document's report ends after byte ${said##* byte }" ;;
    *"EOF on $2"*) echo "the programs' report ends after byte ${said##* byte }" ;;
    *) echo "first at ${said#*differ: }" ;;
  esac
}

# check DOCUMENT LINE COMMAND REPORT-LINE...: runs one example.
check() {
  local document=$1 line=$2 command=$3
  shift 3
  examples=$((examples + 1))
  # The report as the document shows it.
  if (($# == 0)); then
    : > "$work/expected"
  elif [[ ${!#} == "$no_line_end" ]]; then
    printf '%s\n' "${@:1:$#-1}" > "$work/expected"
    truncate -s -1 "$work/expected"
  else
    printf '%s\n' "$@" > "$work/expected"
  fi
  local status=0 why=""
  (cd "$source_dir" && set +e && eval "$command") < /dev/null > "$work/got" 2> "$work/err" ||
    status=$?
  if ! names_a_program "$command"; then
    why="the command runs none of the programs"
  elif ((status != 0)); then
    why="exit status $status"
  elif [[ -s $work/err ]]; then
    why="it wrote on standard error"
  elif ! cmp -s "$work/expected" "$work/got"; then
    why="the report differs: $(differ "$work/expected" "$work/got")"
  fi
  [[ -z $why ]] && return 0
  failed=$((failed + 1))
  echo "${document#"$source_dir"/}:$line: \$ $command"
  echo "  fails: $why"
  echo "  --- the document shows (cat -A)"
  cat -A "$work/expected" | sed 's/^/  /'
  echo
  echo "  --- the programs write (cat -A)"
  cat -A "$work/got" | sed 's/^/  /'
  echo
  if [[ -s $work/err ]]; then
    echo "  --- standard error"
    sed 's/^/  /' "$work/err"
  fi
}

# Every example of one document, in order.
check_document() {
  local document=$1 number=0 in_block=false in_example=false command="" at=0 text
  local -a report=()
  local before=$examples
  while IFS= read -r text || [[ -n $text ]]; do
    number=$((number + 1))
    if ! $in_block; then
      if [[ $text == '```console' ]]; then
        in_block=true
      elif [[ $text =~ ^[[:space:]]+'```console' ]]; then
        # An indented block would be skipped without a word: refuse it.
        echo "${document#"$source_dir"/}:$number: an indented console block is not run"
        problems=$((problems + 1))
      fi
      continue
    fi
    if [[ $text == '```' ]]; then
      $in_example && check "$document" "$at" "$command" "${report[@]}"
      in_block=false in_example=false
    elif [[ $text == '$ '* ]]; then
      $in_example && check "$document" "$at" "$command" "${report[@]}"
      in_example=true command=${text#'$ '} at=$number report=()
    elif $in_example; then
      report+=("$text")
    elif [[ -n $text ]]; then
      echo "${document#"$source_dir"/}:$number: a console block must begin with a \$ command"
      problems=$((problems + 1))
    fi
  done < "$document"
  if $in_block; then
    echo "${document#"$source_dir"/}: a console block is not closed"
    problems=$((problems + 1))
  fi
  echo "${document#"$source_dir"/}: $((examples - before)) examples"
}

shopt -s nullglob
for document in "$source_dir/README.md" "$source_dir"/docs/*.md; do
  check_document "$document"
done
echo "examples: $((examples - failed)) passed, $failed failed"
((examples > 0)) || { echo "no examples found"; exit 1; }
((problems == 0)) || { echo "$problems blocks are not examples as they should be"; exit 1; }
((failed == 0))
