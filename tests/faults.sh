#!/usr/bin/env bash
# faults.sh PROGRAM [reads]
#
# What PROGRAM does when its surroundings fail: standard output full, closed
# or a pipe closed early; and, for a program that reads, standard input
# closed, a directory, or an endless stream. A failure must be reported on
# standard error with exit status 1, never passed off as success, and nothing
# may hang.
#
# A program built for another processor runs under the emulator that
# $CON_EMULATOR names, with its arguments, separated by blanks (the build
# sets it); a native program runs as it is.
set -u
program=$1
reads=${2:-}
name=$(basename "$program")
read -ra emulator <<< "${CON_EMULATOR:-}"
command=("${emulator[@]}" "$program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL $name: $1"
  failures=$((failures + 1))
}

# expect CASE STATUS STDERR-PATTERN: checks the last run's status and stderr.
expect() {
  local case=$1 want_status=$2 want_err=$3
  local err
  err=$(cat "$scratch/err")
  if [[ $status != "$want_status" ]] || ! [[ $err =~ $want_err ]]; then
    fail "$case: status $status (want $want_status), stderr '$err' (want /$want_err/)"
  else
    echo "ok   $name: $case"
  fi
}

# What the program writes on empty input: the report a failed read must keep.
timeout 10 "${command[@]}" < /dev/null > "$scratch/empty.out" 2>/dev/null

timeout 10 "${command[@]}" < /dev/null > /dev/full 2> "$scratch/err"; status=$?
expect "standard output full" 1 "^$name: cannot write standard output: No space left on device$"

timeout 10 "${command[@]}" < /dev/null >&- 2> "$scratch/err"; status=$?
expect "standard output closed" 1 "^$name: cannot write standard output: Bad file descriptor$"

# A reader that leaves at once: the program ends at once too, by SIGPIPE if
# its output has not all gone into the pipe yet.
(timeout 10 "${command[@]}" < /dev/null 2> "$scratch/err"; echo $? > "$scratch/status") | head -c 1 > /dev/null
status=$(cat "$scratch/status")
[[ $status == 141 ]] && status=0
expect "standard output a pipe closed early" 0 "^$"

if [[ -n $reads ]]; then
  timeout 10 "${command[@]}" <&- > "$scratch/out" 2> "$scratch/err"; status=$?
  expect "standard input closed" 1 "^$name: cannot read standard input: Bad file descriptor$"
  cmp -s "$scratch/out" "$scratch/empty.out" || fail "closed input changed the report"

  timeout 10 "${command[@]}" < / > "$scratch/out" 2> "$scratch/err"; status=$?
  expect "standard input a directory" 1 "^$name: cannot read standard input: Is a directory$"
  cmp -s "$scratch/out" "$scratch/empty.out" || fail "unreadable input changed the report"

  # Both fail: the write ends the program, and only it is reported.
  timeout 10 "${command[@]}" < / > /dev/full 2> "$scratch/err"; status=$?
  expect "standard input a directory, standard output full" 1 "^$name: cannot write standard output: No space left on device$"

  yes Ko | timeout 10 "${command[@]}" > /dev/null 2> "$scratch/err"; status=${PIPESTATUS[1]}
  expect "endless input" 0 "^$"

  # same CASE INPUT-A INPUT-B: both inputs must give the same report, with
  # exit status 0 and nothing on standard error.
  same() {
    local case=$1
    printf '%s' "$2" > "$scratch/a.in"
    printf '%s' "$3" > "$scratch/b.in"
    timeout 20 "${command[@]}" < "$scratch/a.in" > "$scratch/a.out" 2> "$scratch/err"; status=$?
    timeout 20 "${command[@]}" < "$scratch/b.in" > "$scratch/b.out" 2>> "$scratch/err"
    if ! cmp -s "$scratch/a.out" "$scratch/b.out"; then
      fail "$case: the reports differ"
    else
      expect "$case" 0 "^$"
    fi
  }
  row='1001 Ko f t Orlun 1002 Dag m t Ko'
  same "no final line end" "$row" "$row"$'\n'
  same "Ctrl-Z in the middle of a word" $'1001 Ko f t Or\x1alun 1002 Dag' '1001 Ko f t Or'
  same "CR LF line ends" $'1001\r\nKo f\r\nt Orlun\r\n1002 Dag m t Ko\r\n' "$row"

  # A word of 64 MiB is one word, kept as its first bytes.
  { printf '1001 '; head -c $((64 << 20)) /dev/zero | tr '\0' a; printf ' f t Orlun 1002 Dag m t Ko\n'; } > "$scratch/long.in"
  timeout 20 "${command[@]}" < "$scratch/long.in" > "$scratch/a.out" 2> "$scratch/err"; status=$?
  printf '1001 aaaaaaaaa f t Orlun 1002 Dag m t Ko\n' | "${command[@]}" > "$scratch/b.out"
  if cmp -s "$scratch/a.out" "$scratch/b.out"; then expect "one word of 64 MiB" 0 "^$"
  else fail "one word of 64 MiB: the report differs"; fi

  # exact CASE INPUT-FILE EXPECTED-FILE: the report must be these bytes,
  # with exit status 0 and nothing on standard error. A program built for
  # DOS text mode writes each line end as CR LF.
  exact() {
    if grep -q $'\r' "$scratch/empty.out"; then
      local report
      report=$(cat "$3"; printf .)
      report=${report%.}
      printf '%s' "${report//$'\n'/$'\r\n'}" > "$3"
    fi
    timeout 20 "${command[@]}" < "$2" > "$scratch/a.out" 2> "$scratch/err"; status=$?
    if cmp -s "$scratch/a.out" "$3"; then expect "$1" 0 "^$"
    else fail "$1: the report differs: $(od -An -c "$scratch/a.out" | tr -s ' ' | head -c 400)"; fi
  }
  heading='\nno       name      sex         class\n'

  # A word of 1.7 MiB made of every control byte that is neither white space
  # nor Ctrl-Z, NUL included, with a CR in each run of them that is dropped.
  # It is one word, kept as its first bytes: 0x01 to 0x08, then 0x0e on.
  printf '\1\2\3\4\5\6\7\10\r\16\17\20\21\22\23\24\25\26\27\30\31\33\34\35\36\37\0' > "$scratch/word"
  for _ in {1..16}; do cat "$scratch/word" "$scratch/word" > "$scratch/twice"; mv "$scratch/twice" "$scratch/word"; done
  { printf '1001 '; cat "$scratch/word"; printf ' f t Orlun 1002 Dag m t Ko\n'; } > "$scratch/control.in"
  case $name in
    tally) printf '\n   Ko:0\nOrlun:1\n  Dag:0\n' ;;
    tallyx) printf '\n   Ko:0\nOrlun:1\n  Dag:0\n  fei:17\n2' ;;
    staffreg) printf "$heading"'1001   \1\2\3\4\5\6\7\10\16  f   t   Orlun \n1002   Dag        m   t   Ko    \n' ;;
  esac > "$scratch/control.out"
  exact "a long word of control bytes" "$scratch/control.in" "$scratch/control.out"
fi

((failures == 0))
