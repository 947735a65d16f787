#!/usr/bin/env bash
# doc_examples.sh [--crlf] [--edits BUILD_COMMAND] [--sizes] [--copy-code]
#                 PROGRAM_DIR SOURCE_DIR
#
# Checks every example that README.md and docs/*.md show against the
# programs built in PROGRAM_DIR and the sources in SOURCE_DIR. A document's
# fenced blocks are of five kinds:
#
# ```console   Examples. A line that begins with "$ " is a command; the lines
#              after it, up to the next command or the end of the block, are
#              what it writes on standard output, each followed by a line
#              end. A last line "[no line end]" says that the output ends
#              without one. Each command is run by bash in SOURCE_DIR (so
#              `< samples/tally.in` finds its file), with nothing on
#              standard input unless the command gives it some; a program's
#              name in it runs the built program. The command must name a
#              program, exit with status 0 (every part of a pipeline) and
#              write nothing on standard error.
# ```cpp       Code taken from a source file (```text: a file's text, an
#              input or a report), when the line before the block
#              is "<!-- from FILE -->" (the whole file) or
#              "<!-- from FILE: TEXT -->" (from the line that begins with
#              TEXT to the first later line that begins with "}" at the same
#              indentation). The block must be that text exactly. With
#              --copy-code, a block that is not is written over with it in
#              the document (after a change to a source that a lesson
#              shows), and said so.
# ```diff      An edit to try: a unified diff that `git apply` takes from
#              the project's top, "--- a/FILE" and "+++ b/FILE", then hunks,
#              each "@@ -L,N +L,M @@" and its lines, which begin with " "
#              (kept), "-" (taken out) or "+" (put in). FILE is a program's
#              source; each hunk's kept and taken-out lines must be those of
#              FILE from line L on, its counts right. The edit is applied by
#              git apply (patch -p1 without git) to a copy of FILE; the
#              edited program is built and
#              runs in place of the program in the next console block, which
#              must come before any other block. It is built as the build
#              builds a program: BUILD_COMMAND is a file that holds the
#              command, one word a line, in which @SOURCE@ and @OUTPUT@
#              stand for the source and the program.
# ```c         A C program, compiled with the host's C compiler (cc) into
#              ./a.out; the next console block runs in its folder and each
#              command must run ./a.out. A first line
#              "// on MACHINE, MACHINE: ..." names the machines (the first
#              word of `cc -dumpmachine`) on which the reports hold; on any
#              other, as where there is no cc, the block is skipped, saying
#              so.
# ```          A table of a record's fields, when the line before the block
#              is "<!-- sizes of OBJECT in PROGRAM -->". A row of a field
#              ends in four numbers: the 16-bit platform's size and offset,
#              then this build's sizeof and offsetof; the field's name is
#              the word before them (without [N] or *), and a row indented
#              deeper than the one before is a member of it. The row
#              "whole record" ends in the two sizes. With --sizes (a build
#              for the machine whose column the documents show) PROGRAM is
#              built with a check of sizeof(OBJECT) and each field's sizeof
#              and offset, made at the end of main (every table's program in
#              one program, built once); without it the table is skipped,
#              saying so.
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

usage() {
  echo "usage: doc_examples.sh [--crlf] [--edits BUILD_COMMAND] [--sizes] [--copy-code] PROGRAM_DIR SOURCE_DIR" >&2
  exit 2
}
crlf=false sizes=false copy_code=false build_command=""
while (($# > 0)); do
  case $1 in
    --crlf)
      crlf=true
      shift
      ;;
    --sizes)
      sizes=true
      shift
      ;;
    --copy-code)
      copy_code=true
      shift
      ;;
    --edits)
      (($# >= 2)) || usage
      build_command=$2
      shift 2
      ;;
    --*) usage ;;
    *) break ;;
  esac
done
(($# == 2)) || usage
program_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
read -ra emulator <<< "${CON_EMULATOR:-}"
suffix=${CON_EXECUTABLE_SUFFIX:-}
no_line_end='[no line end]'

# shellcheck source=samples/programs.sh
source "$source_dir/samples/programs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# wrappers FOLDER [PROGRAM BINARY]: in FOLDER, a command for each program
# that runs its built binary (BINARY for PROGRAM), so that a program's name
# runs it from the commands' shell.
wrappers() {
  local folder=$1 program binary
  mkdir -p "$folder"
  for program in "${programs[@]}"; do
    binary=$program_dir/$program$suffix
    [[ $program == "${2:-}" ]] && binary=$3
    [[ -x $binary ]] || { echo "no program $binary" >&2; exit 2; }
    {
      echo '#!/usr/bin/env bash'
      if $crlf; then
        printf 'source %q\n' "$source_dir/samples/programs.sh"
        printf 'set -o pipefail\n%s "$@" | without_crlf\n' "$(printf '%q ' "${emulator[@]}" "$binary")"
      else
        printf 'exec %s "$@"\n' "$(printf '%q ' "${emulator[@]}" "$binary")"
      fi
    } > "$folder/$program"
    chmod +x "$folder/$program"
  done
}
wrappers "$work/bin"

examples=0  # examples run
failed=0    # checks that failed: examples, code, edits, tables
problems=0  # blocks that are not what their kind must be
skipped=()  # what could not be checked here, and why

# Where the current block is, for messages.
document="" at=0
where() { echo "${document#"$source_dir"/}:$at"; }
problem() {
  echo "$(where): $1"
  problems=$((problems + 1))
}
fail() {
  echo "$(where): $1"
  failed=$((failed + 1))
}

# What the next console block runs: "" (the programs), "edit PROGRAM"
# (the edited program) or "c" (./a.out of the last C block).
next_runs=""
next_bin=$work/bin next_folder=$source_dir

# names COMMAND: whether COMMAND runs what it must: ./a.out after a C block,
# else one of the programs (a name inside a path, as in samples/tally.in,
# does not count), and after an edit the edited program.
names() {
  local program
  case $next_runs in
    c) [[ $1 =~ (^|[^a-z_./])\./a\.out([^a-z_./]|$) ]] ;;
    edit\ *)
      program=${next_runs#edit }
      [[ $1 =~ (^|[^a-z_./])$program([^a-z_./]|$) ]]
      ;;
    *)
      for program in "${programs[@]}"; do
        [[ $1 =~ (^|[^a-z_./])$program([^a-z_./]|$) ]] && return 0
      done
      return 1
      ;;
  esac
}

# differ EXPECTED GOT: where the two files first differ, in words.
differ() {
  local said
  said=$(cmp "$1" "$2" 2>&1) || true
  case $said in
    *"EOF on $1"*) echo "the document's report ends after byte ${said##* byte }" ;;
    *"EOF on $2"*) echo "the report written ends after byte ${said##* byte }" ;;
    *) echo "first at ${said#*differ: }" ;;
  esac
}

# expect FILE LINE...: FILE holds the LINEs as a report shows them.
expect() {
  local file=$1
  shift
  if (($# == 0)); then
    : > "$file"
  elif [[ ${!#} == "$no_line_end" ]]; then
    printf '%s\n' "${@:1:$#-1}" > "$file"
    truncate -s -1 "$file"
  else
    printf '%s\n' "$@" > "$file"
  fi
}

# run_example LINE COMMAND REPORT-LINE...: runs one example.
run_example() {
  local line=$1 command=$2
  shift 2
  examples=$((examples + 1))
  expect "$work/expected" "$@"
  local status=0 why=""
  (cd "$next_folder" && PATH=$next_bin:$PATH bash -o pipefail -c "$command") \
    < /dev/null > "$work/got" 2> "$work/err" || status=$?
  if ! names "$command"; then
    case $next_runs in
      c) why="the command runs no ./a.out, the C program above it" ;;
      edit\ *) why="the command runs no ${next_runs#edit }, the edited program above it" ;;
      *) why="the command runs none of the programs" ;;
    esac
  elif ((status != 0)); then
    why="exit status $status"
  elif [[ -s $work/err ]]; then
    why="it wrote on standard error"
  elif ! cmp -s "$work/expected" "$work/got"; then
    why="the report differs: $(differ "$work/expected" "$work/got")"
  fi
  [[ -z $why ]] && return 0
  at=$line fail "\$ $command"
  echo "  fails: $why"
  echo "  --- the document shows (cat -A)"
  cat -A "$work/expected" | sed 's/^/  /'
  echo
  echo "  --- written (cat -A)"
  cat -A "$work/got" | sed 's/^/  /'
  echo
  if [[ -s $work/err ]]; then
    echo "  --- standard error"
    sed 's/^/  /' "$work/err"
  fi
}

# console_block: the examples of the block in `block`, from line at + 1.
console_block() {
  local number=$at command="" line=0 text
  local -a report=()
  local in_example=false
  for text in "${block[@]}"; do
    number=$((number + 1))
    if [[ $text == '$ '* ]]; then
      $in_example && run_example "$line" "$command" "${report[@]}"
      in_example=true command=${text#'$ '} line=$number report=()
    elif $in_example; then
      report+=("$text")
    elif [[ -n $text ]]; then
      at=$number problem "a console block must begin with a \$ command"
    fi
  done
  $in_example && run_example "$line" "$command" "${report[@]}"
  next_runs="" next_bin=$work/bin next_folder=$source_dir
}

# excerpt FILE [TEXT]: the whole of FILE, or its lines from the one that
# begins with TEXT to the first later one that begins with "}" at the same
# indentation.
excerpt() {
  local file=$1 start=${2:-}
  if [[ -z $start ]]; then
    cat "$file"
    return
  fi
  awk -v start="$start" '
    !taking && index($0, start) == 1 { taking = 1; indent = match($0, /[^ ]/) }
    taking { print }
    taking && match($0, /[^ ]/) == indent && substr($0, indent, 1) == "}" { found = 1; exit }
    END { exit found ? 0 : 1 }' "$file"
}

# cpp_block MARKER: the block must be the code the marker names.
cpp_block() {
  local marker=$1 file start=""
  [[ $marker =~ ^'<!-- from '([^:]+)(: (.*))?' -->'$ ]] || return 0
  file=${BASH_REMATCH[1]} start=${BASH_REMATCH[3]}
  if [[ ! -f $source_dir/$file ]]; then
    fail "no file $file, which the code below names"
    return
  fi
  printf '%s\n' "${block[@]}" > "$work/shown"
  if ! excerpt "$source_dir/$file" "$start" > "$work/code"; then
    fail "$file has no lines from \"$start\" to a closing brace"
  elif ! cmp -s "$work/code" "$work/shown"; then
    if $copy_code; then
      # Replaced once the document is read: its block, from the line after
      # the opening one, by the file's text.
      copies+=("$at $((at + ${#block[@]}))")
      cp "$work/code" "$work/copy.${#copies[@]}"
      echo "$(where): $file's code copied over the block that showed it"
      return
    fi
    fail "the code shown is not $file's (- shown, + the file's):"
    diff -u "$work/shown" "$work/code" | tail -n +3 | sed 's/^/  /' || true
  fi
}

# copy_code_over DOCUMENT: writes the code of each block in copies over
# the block's lines in DOCUMENT.
copies=()
copy_code_over() {
  ((${#copies[@]} > 0)) || return 0
  local document=$1 copy=0 first last line=0 skip_to=0 text
  {
    while IFS= read -r text || [[ -n $text ]]; do
      line=$((line + 1))
      ((line <= skip_to)) && continue
      printf '%s\n' "$text"
      ((copy < ${#copies[@]})) || continue
      read -r first last <<< "${copies[copy]}"
      if ((line == first)); then
        copy=$((copy + 1))
        cat "$work/copy.$copy"
        skip_to=$last
      fi
    done < "$document"
  } > "$work/copied.md"
  cat "$work/copied.md" > "$document"
  copies=()
}

# build_edited NAME SOURCE: builds SOURCE as $edited/NAME (a program's
# edited copy, or "sizes"); fails when it cannot be built, saying why.
edited=$work/edited
build_edited() {
  local name=$1 source=$2 word
  if [[ -z $build_command ]]; then
    echo "no command to build a program with was given (--edits)"
    return 1
  fi
  mkdir -p "$edited"
  cp "$source" "$edited/$name.cpp"
  local -a words=() command=()
  mapfile -t words < "$build_command"
  for word in "${words[@]}"; do
    case $word in
      "") ;;
      @SOURCE@) command+=("$edited/$name.cpp") ;;
      @OUTPUT@) command+=("$edited/$name$suffix") ;;
      *) command+=("$word") ;;
    esac
  done
  if ! "${command[@]}" > "$work/build.log" 2>&1; then
    echo "it does not build:"
    grep -E 'error' "$work/build.log" | head -5 | sed 's/^/  /'
    return 1
  fi
}

# diff_block: applies the edit in `block`, a unified diff of one program's
# source, and builds the program it edits.
diff_block() {
  local file="" program
  if ((${#block[@]} < 3)) || [[ ${block[0]} != '--- a/'* || ${block[1]} != "+++ b/${block[0]#'--- a/'}" ]]; then
    problem "an edit must begin with \"--- a/FILE\" and \"+++ b/FILE\", the same file"
    return
  fi
  file=${block[0]#'--- a/'}
  program=${file%%/*}
  if [[ $file != "$program/$program.cpp" ]] || ! names_program "$program"; then
    problem "an edit must be to a program's source, PROGRAM/PROGRAM.cpp, not $file"
    return
  fi
  local why
  if ! why=$(hunks_in_place "$source_dir/$file"); then
    if [[ $why == problem:* ]]; then problem "${why#problem:}"; else fail "the edit of $file: $why"; fi
    next_runs=skip
    return
  fi
  # Applied as a reader applies it, from the project's top, to a copy.
  rm -rf "$work/apply"
  mkdir -p "$work/apply/$program"
  cp "$source_dir/$file" "$work/apply/$file"
  printf '%s\n' "${block[@]}" > "$work/edit.diff"
  if ! why=$(apply_edit "$work/apply" "$work/edit.diff" 2>&1); then
    fail "the edit of $file does not apply: $why"
    next_runs=skip
    return
  fi
  if ! why=$(build_edited "$program" "$work/apply/$file"); then
    fail "the edit of $file: $why"
    next_runs=skip
    return
  fi
  next_runs="edit $program"
  rm -rf "$work/edited-bin"
  wrappers "$work/edited-bin" "$program" "$edited/$program$suffix"
  next_bin=$work/edited-bin
}

# apply_edit FOLDER PATCH: applies PATCH in FOLDER with git apply (patch -p1
# where there is no git), which a folder inside no repository takes as
# plain files.
apply_edit() {
  if command -v git > /dev/null; then
    (cd "$1" && GIT_CEILING_DIRECTORIES=$(dirname "$1") git apply --whitespace=nowarn - < "$2")
  else
    patch -s -p1 -d "$1" --dry-run < "$2" && patch -s -p1 -d "$1" < "$2"
  fi
}

# hunks_in_place FILE: whether each hunk of the edit in `block` counts its
# lines rightly and finds them in FILE at the very line its header names
# (git apply would take a hunk some lines off, a reader's tool may not);
# says why not, after "problem:" where the block is not a unified diff.
hunks_in_place() {
  local -a lines=()
  mapfile -t lines < "$1"
  local text old=0 new=0 at=-1 old_count=0 new_count=0 hunks=0
  for text in "${block[@]:2}"; do
    if [[ $text =~ ^@@\ -([0-9]+)(,([0-9]+))?\ \+([0-9]+)(,([0-9]+))?\ @@ ]]; then
      if ((old != old_count || new != new_count)); then
        echo "the hunk before \"$text\" counts $old_count and $new_count lines, not $old and $new"
        return 1
      fi
      at=$((BASH_REMATCH[1] - 1)) old_count=${BASH_REMATCH[3]:-1} new_count=${BASH_REMATCH[6]:-1}
      old=0 new=0 hunks=$((hunks + 1))
      continue
    fi
    ((hunks > 0)) || { echo "problem:an edit's first hunk must begin with \"@@ -L,N +L,N @@\""; return 1; }
    case $text in
      ' '* | -*)
        if [[ ${lines[at + old]-} != "${text:1}" ]]; then
          echo "its line \"${text:1}\" is not line $((at + old + 1)) of the source"
          return 1
        fi
        old=$((old + 1))
        [[ $text == -* ]] || new=$((new + 1))
        ;;
      +*) new=$((new + 1)) ;;
      *)
        echo "problem:a line of an edit must begin with a blank, - or +: $text"
        return 1
        ;;
    esac
  done
  ((hunks > 0)) || { echo "problem:an edit's first hunk must begin with \"@@ -L,N +L,N @@\""; return 1; }
  if ((old != old_count || new != new_count)); then
    echo "its last hunk's header counts $old_count and $new_count lines, not $old and $new"
    return 1
  fi
}

# names_program NAME: whether NAME is one of the programs.
names_program() {
  local program
  for program in "${programs[@]}"; do [[ $program == "$1" ]] && return 0; done
  return 1
}

# c_block: compiles the C program in `block` for the next console block.
c_block() {
  next_runs=c
  local machine="" on=""
  if ! command -v cc > /dev/null; then
    skipped+=("$(where): the C program and its report: no C compiler (cc)")
    next_runs="skip"
    return
  fi
  machine=$(cc -dumpmachine)
  machine=${machine%%-*}
  if [[ ${block[0]} =~ ^'// on '([a-z0-9_, ]+): ]]; then
    on=${BASH_REMATCH[1]}
    if [[ ! " ${on//,/ } " == *" $machine "* ]]; then
      skipped+=("$(where): the C program's report holds on $on, cc builds for $machine")
      next_runs="skip"
      return
    fi
  fi
  rm -rf "$work/c"
  mkdir "$work/c"
  printf '%s\n' "${block[@]}" > "$work/c/program.c"
  if ! (cd "$work/c" && cc -o a.out program.c) > "$work/c/log" 2>&1; then
    fail "the C program does not compile:"
    sed 's/^/  /' "$work/c/log"
    next_runs="skip"
    return
  fi
  next_bin=$work/bin next_folder=$work/c
}

# sizes_table MARKER: checks this build's column of the table in `block`.
sizes_table() {
  local marker=$1 object program
  [[ $marker =~ ^'<!-- sizes of '(.+)' in '([a-z]+)' -->'$ ]] || return 0
  object=${BASH_REMATCH[1]} program=${BASH_REMATCH[2]}
  if ! names_program "$program"; then
    problem "no program $program, whose sizes the table gives"
    return
  fi
  if ! $sizes; then
    skipped+=("$(where): this build's sizes of $program's $object: the table shows x86-64's")
    return
  fi
  # The rows: each field's path and this build's size and offset, and the
  # record's size.
  local -a paths=() wanted=() indents=() names=()
  local text record="" indent name
  for text in "${block[@]}"; do
    if [[ $text =~ ^whole\ record\ +[0-9]+\ +([0-9]+)$ ]]; then
      record=${BASH_REMATCH[1]}
    elif [[ $text =~ ^( +)(.*[^ ])\ +[0-9]+\ +[0-9]+\ +([0-9]+)\ +([0-9]+)$ ]]; then
      indent=${#BASH_REMATCH[1]}
      name=${BASH_REMATCH[2]##* }
      name=${name#\*}
      name=${name%%[*}
      wanted+=("${BASH_REMATCH[3]} ${BASH_REMATCH[4]}")
      # The enclosing rows are those before, less indented.
      while ((${#indents[@]} > 0)) && ((${indents[${#indents[@]} - 1]} >= indent)); do
        unset 'indents[-1]' 'names[-1]'
      done
      indents+=("$indent") names+=("$name")
      paths+=("$(IFS=.; echo "${names[*]}")")
    fi
  done
  if [[ -z $record || ${#paths[@]} == 0 ]]; then
    problem "a table of sizes needs its fields' rows and a \"whole record\" row"
    return
  fi
  # The program in a namespace of its own, its main a function that writes
  # the sizes on standard error before it ends: every table's program is
  # built into one, once the documents are read (check_sizes).
  tables=$((tables + 1))
  local file=$source_dir/$program/$program.cpp table=$work/sizes/$tables
  mkdir -p "$work/sizes"
  echo "$(where): $program's $object" > "$table.name"
  printf '%s\n' "${paths[@]}" > "$table.paths"
  {
    echo "$record"
    printf '%s\n' "${wanted[@]}"
  } > "$table.expected"
  grep '^#include' "$file" >> "$work/sizes/includes"
  {
    echo "namespace table_$tables {"
    awk -v object="$object" -v paths="${paths[*]}" '
      /^#include/ { next }
      { lines[++count] = $0 }
      /^int main\(\) \{$/ { in_main = 1; lines[count] = "void lesson_main() {" }
      in_main && $0 == "}" && !end { end = count }
      END {
        for (i = 1; i < end; i++) print lines[i]
        printf "  std::fprintf(stderr, \"%%zu\\n\", sizeof(%s));\n", object
        n = split(paths, path, " ")
        for (i = 1; i <= n; i++)
          printf "  std::fprintf(stderr, \"%%zu %%zu\\n\", sizeof(%s.%s), std::size_t(reinterpret_cast<const char*>(&%s.%s) - reinterpret_cast<const char*>(&%s)));\n", object, path[i], object, path[i], object
        for (i = end; i <= count; i++) print lines[i]
      }' "$file"
    echo "}  // namespace table_$tables"
  } >> "$work/sizes/tables.cpp"
}

# check_sizes: builds the tables' programs as one and compares the sizes
# each writes with its table's.
tables=0
check_sizes() {
  ((tables > 0)) || return 0
  local table
  {
    echo '#include <cstddef>'
    echo '#include <cstdio>'
    sort -u "$work/sizes/includes"
    cat "$work/sizes/tables.cpp"
    echo 'int main() {'
    for ((table = 1; table <= tables; table++)); do
      printf '  std::fprintf(stderr, "table %d\\n");\n' "$table"
      echo "  table_$table::lesson_main();"
    done
    echo '}'
  } > "$work/sizes.cpp"
  local why
  if ! why=$(build_edited sizes "$work/sizes.cpp"); then
    document="the tables of sizes" at=0 fail "their check: $why"
    return
  fi
  "${emulator[@]}" "$edited/sizes$suffix" < /dev/null 2> "$work/sizes/got" > /dev/null || true
  awk -v folder="$work/sizes" '/^table [0-9]+$/ { file = folder "/" $2 ".got"; next } file != "" { print > file }' \
    "$work/sizes/got"
  for ((table = 1; table <= tables; table++)); do
    [[ -f $work/sizes/$table.got ]] || : > "$work/sizes/$table.got"
    cmp -s "$work/sizes/$table.expected" "$work/sizes/$table.got" && continue
    echo "$(cat "$work/sizes/$table.name"): this build's sizes differ from the table's:"
    failed=$((failed + 1))
    echo "  whole record: table $(head -1 "$work/sizes/$table.expected")," \
      "this build $(head -1 "$work/sizes/$table.got")"
    echo "  each field, sizeof and offsetof:"
    paste "$work/sizes/$table.paths" <(tail -n +2 "$work/sizes/$table.expected") \
      <(tail -n +2 "$work/sizes/$table.got") |
      awk -F'\t' '{ printf "    %-20s table %-8s this build %s\n", $1, $2, $3 }'
  done
}

# A block, its kind, the line it opens on and the marker line before it.
block=() kind="" at=0 marker=""

# end_block: checks the block just closed.
end_block() {
  if [[ -n $next_runs && $kind != console ]]; then
    problem "an edit or a C program must be followed by its console block"
    next_runs="" next_bin=$work/bin next_folder=$source_dir
  fi
  case $kind in
    console)
      if [[ $next_runs == skip ]]; then
        next_runs="" next_bin=$work/bin next_folder=$source_dir
      else
        console_block
      fi
      ;;
    cpp | text) cpp_block "$marker" ;;
    diff) diff_block ;;
    c) c_block ;;
    "") sizes_table "$marker" ;;
  esac
}

# Every block of one document, in order.
check_document() {
  document=$1
  local number=0 in_block=false text previous="" examples_before=$examples
  while IFS= read -r text || [[ -n $text ]]; do
    number=$((number + 1))
    if ! $in_block; then
      if [[ $text =~ ^'```'([a-z]*)$ ]]; then
        in_block=true kind=${BASH_REMATCH[1]} at=$number marker=$previous block=()
      elif [[ $text =~ ^[[:space:]]+'```'(console|diff|cpp|c)$ ]]; then
        # An indented block would be skipped without a word: refuse it.
        at=$number problem "an indented ${BASH_REMATCH[1]} block is not checked"
      fi
      [[ -z $text ]] || previous=$text
      continue
    fi
    if [[ $text == '```' ]]; then
      end_block
      in_block=false previous=""
    else
      block+=("$text")
    fi
  done < "$document"
  if $in_block; then
    at=$number problem "a block is not closed"
  fi
  if [[ -n $next_runs ]]; then
    at=$number problem "an edit or a C program must be followed by its console block"
    next_runs="" next_bin=$work/bin next_folder=$source_dir
  fi
  copy_code_over "$document"
  echo "${document#"$source_dir"/}: $((examples - examples_before)) examples"
}

shopt -s nullglob
for document in "$source_dir/README.md" "$source_dir"/docs/*.md; do
  check_document "$document"
done
check_sizes
for reason in "${skipped[@]}"; do echo "not checked here: $reason"; done
echo "examples: $examples run; $failed checks failed"
((examples > 0)) || { echo "no examples found"; exit 1; }
((problems == 0)) || { echo "$problems blocks are not as their kind must be"; exit 1; }
((failed == 0))
