# shellcheck shell=bash
# The fault cases every build's programs must pass, whatever runs them:
# sourced by the driver of each platform (faults.sh for a program of this
# system or one under an emulator, wine_check.sh for a Windows program).
#
# What a failure must look like: reported on standard error as
# "NAME: WHAT: REASON" and a line end, with exit status 1, never passed off
# as success; a failed read keeps the report of empty input; nothing hangs.
#
# The driver sets, before calling fault_cases:
#   program    the program to check, as the driver's run() starts it
#   name       the name it reports under
#   reads      non-empty for a program that reads standard input
#   crlf       non-empty for a program that writes each line end as CR LF
#   err_end    the line end of a message on standard error
#   pipe_status, pipe_message
#              how the program ends when standard output is a pipe that
#              nobody reads (the message empty for none)
#   scratch    a scratch folder, removed by the driver
# and defines run: a function that starts the program once, under a time
# limit, with the caller's standard input, output and error.
#
# A case that a platform cannot give has its reason in cannot[CASE]: it is
# listed as "skip NAME: CASE: cannot run here: REASON", never dropped
# silently. A message that a platform words otherwise is a pattern in
# message_here[CASE], in place of the case's own message.
# shellcheck disable=SC2154 # the driver's variables, above
declare -A cannot=() message_here=()
failures=0

# shellcheck source=samples/programs.sh
source "$(dirname "${BASH_SOURCE[0]}")/../samples/programs.sh"

fail() {
  echo "FAIL $name: $1"
  failures=$((failures + 1))
}

# expect CASE STATUS MESSAGE: checks the last run's status (in status) and
# its whole standard error: "NAME: MESSAGE" and a line end, MESSAGE a
# pattern; nothing at all for an empty MESSAGE.
expect() {
  local case=$1 want_status=$2 want=$3 err
  err=$(cat "$scratch/err"; echo .)
  err=${err%.}
  [[ -z $want ]] || want="$name: $want$err_end"
  if [[ $status != "$want_status" ]] || ! [[ $err =~ ^$want$ ]]; then
    fail "$case: status $status (want $want_status), stderr '$err' (want /^$want$/)"
  else
    echo "ok   $name: $case"
  fi
}

# here CASE: whether this platform can give CASE; if not, says why.
here() {
  [[ -z ${cannot[$1]:-} ]] && return 0
  echo "skip $name: $1: cannot run here: ${cannot[$1]}"
  return 1
}

# attempt INPUT OUTPUT: one run, with standard error to $scratch/err.
# INPUT is a file, "closed" or "endless" (line after line of a word);
# OUTPUT a file, "closed", "report" ($scratch/out) or "unread pipe" (a pipe
# whose reading end is closed).
attempt() {
  (
    case $1 in
      closed) exec <&- ;;
      endless) exec < <(yes Ko) ;;
      *) exec < "$1" ;;
    esac
    case $2 in
      closed) exec >&- ;;
      report) exec > "$scratch/out" ;;
      "unread pipe")
        [[ -p $scratch/pipe ]] || mkfifo "$scratch/pipe"
        # Opened for reading and writing first, so that opening it for
        # writing does not wait for a reader; then no reader is left.
        # shellcheck disable=SC2094
        exec 3<> "$scratch/pipe" 4> "$scratch/pipe" 3<&-
        exec >&4 4>&-
        ;;
      *) exec > "$2" ;;
    esac
    run
  ) 2> "$scratch/err"
}

# same CASE INPUT-A INPUT-B: both inputs must give the same report, each
# run with exit status 0 and nothing on standard error.
same() {
  local case=$1 first
  here "$case" || return 0
  printf '%s' "$2" > "$scratch/a.in"
  printf '%s' "$3" > "$scratch/b.in"
  run < "$scratch/a.in" > "$scratch/a.out" 2> "$scratch/err"
  first=$?
  run < "$scratch/b.in" > "$scratch/b.out" 2>> "$scratch/err"
  status=$?
  ((first == 0)) || status=$first
  if ! cmp -s "$scratch/a.out" "$scratch/b.out"; then
    fail "$case: the reports differ"
  else
    expect "$case" 0 ""
  fi
}

# line_ends: standard input to standard output, each line end as the
# program writes it.
line_ends() {
  if [[ -n $crlf ]]; then with_crlf; else cat; fi
}

# exact CASE INPUT-FILE EXPECTED-FILE: the report must be these bytes, with
# exit status 0 and nothing on standard error.
exact() {
  here "$1" || return 0
  run < "$2" > "$scratch/a.out" 2> "$scratch/err"
  status=$?
  if cmp -s "$scratch/a.out" "$3"; then
    expect "$1" 0 ""
  else
    fail "$1: the report differs: $(od -An -c "$scratch/a.out" | tr -s ' ' | head -c 400)"
  fi
}

# fault_cases: every case for $program, in turn.
fault_cases() {
  local row case input output want_status message
  # What the program writes on empty input: the report a failed read keeps.
  run < /dev/null > "$scratch/empty.out" 2> /dev/null

  local rows=(
    # CASE|INPUT|OUTPUT|STATUS|MESSAGE (see attempt and expect)
    "standard output full|/dev/null|/dev/full|1|cannot write standard output: No space left on device"
    "standard output closed|/dev/null|closed|1|cannot write standard output: Bad file descriptor"
    "standard output a pipe nobody reads|/dev/null|unread pipe|$pipe_status|$pipe_message"
  )
  [[ -z $reads ]] || rows+=(
    "standard input closed|closed|report|1|cannot read standard input: Bad file descriptor"
    "standard input a directory|/|report|1|cannot read standard input: Is a directory"
    # Both fail: the write ends the program, and only it is reported.
    "standard input a directory, standard output full|/|/dev/full|1|cannot write standard output: No space left on device"
    "endless input|endless|/dev/null|0|"
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r case input output want_status message <<< "$row"
    here "$case" || continue
    attempt "$input" "$output"
    status=$?
    expect "$case" "$want_status" "${message_here[$case]:-$message}"
    if [[ $output == report ]] && ! cmp -s "$scratch/out" "$scratch/empty.out"; then
      fail "$case: the report is not the one of empty input"
    fi
  done
  [[ -n $reads ]] || return 0

  # A missing file never becomes the input: the shell refuses it and the
  # program does not start, so no part of a report appears.
  if here "missing input file"; then
    rm -f "$scratch/out"
    run 2> /dev/null < "$scratch/missing" > "$scratch/out"
    status=$?
    if [[ $status != 0 && ! -s $scratch/out ]]; then
      echo "ok   $name: missing input file"
    else
      fail "missing input file: status $status, output $(wc -c < "$scratch/out") bytes"
    fi
  fi

  local words='1001 Ko f t Orlun 1002 Dag m t Ko'
  same "no final line end" "$words" "$words"$'\n'
  same "Ctrl-Z in the middle of a word" $'1001 Ko f t Or\x1alun 1002 Dag' '1001 Ko f t Or'
  same "CR LF line ends" $'1001\r\nKo f\r\nt Orlun\r\n1002 Dag m t Ko\r\n' "$words"

  # A word of 64 MiB is one word, kept as its first bytes: the report is
  # that of its first nine.
  { printf '1001 '; head -c $((64 << 20)) /dev/zero | tr '\0' a; printf ' f t Orlun 1002 Dag m t Ko\n'; } > "$scratch/long.in"
  printf '1001 aaaaaaaaa f t Orlun 1002 Dag m t Ko\n' > "$scratch/short.in"
  run < "$scratch/short.in" > "$scratch/short.out" 2> /dev/null
  exact "one word of 64 MiB" "$scratch/long.in" "$scratch/short.out"

  # A word of 1.7 MiB made of every control byte that is neither white space
  # nor Ctrl-Z, NUL included, with a CR in each run of them that is dropped.
  # It is one word, kept as its first bytes: 0x01 to 0x08, then 0x0e on.
  printf '\1\2\3\4\5\6\7\10\r\16\17\20\21\22\23\24\25\26\27\30\31\33\34\35\36\37\0' > "$scratch/word"
  for _ in {1..16}; do cat "$scratch/word" "$scratch/word" > "$scratch/twice"; mv "$scratch/twice" "$scratch/word"; done
  { printf '1001 '; cat "$scratch/word"; printf ' f t Orlun 1002 Dag m t Ko\n'; } > "$scratch/control.in"
  local heading='\nno       name      sex         class\n'
  case $name in
    tally) printf '\n   Ko:0\nOrlun:1\n  Dag:0\n' ;;
    tallyx) printf '\n   Ko:0\nOrlun:1\n  Dag:0\n  fei:17\n2' ;;
    staffreg) printf '%b' "$heading"'1001   \1\2\3\4\5\6\7\10\16  f   t   Orlun \n1002   Dag        m   t   Ko    \n' ;;
  esac | line_ends > "$scratch/control.out"
  exact "a long word of control bytes" "$scratch/control.in" "$scratch/control.out"
}
