#!/usr/bin/env bash
# fault_cases_test.sh TALLY [--crlf]
#
# The fault tests themselves, against stand-ins for TALLY (a reader built
# for this system): each stand-in is tally with one fault, which one case
# must catch, while tally as it is passes that case: among them one that
# fails as tally does, with the same message but for its reason, which
# every case with a message must catch. Both drivers of
# fault_cases.sh are tried: faults.sh, and wine_check.sh with the stand-in
# run as a .exe that the system starts itself. And a case that a platform
# declares it cannot give is listed, with its reason.
#
# A program built for another processor runs under the emulator that
# $CON_EMULATOR names, with its arguments, separated by blanks.
#
# With --crlf (TALLY writes each line end as CR LF) only faults.sh is tried:
# wine_check.sh would want a Windows program's CR LF on standard error too.
set -euo pipefail
tally=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
crlf=${2:-}
tests=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The stand-in: tally, but for the fault that $FAULT names.
cat > "$scratch/tally" << 'EOF_STAND_IN'
#!/usr/bin/env bash
read -ra emulator <<< "$TALLY_EMULATOR"
real=("${emulator[@]}" "$TALLY")
case $FAULT in
  quiet-when-output-full) [[ ! /dev/stdout -ef /dev/full ]] || exit 0 ;;
  quiet-when-output-closed) [[ -e /dev/stdout ]] || exit 0 ;;
  quiet-when-output-a-pipe) [[ ! -p /dev/stdout ]] || exit 0 ;;
  quiet-when-input-closed) [[ -e /dev/stdin ]] || exit 0 ;;
  more-when-input-a-directory) [[ ! -d /dev/stdin ]] || echo more ;;
  read-failure-first)
    if [[ -d /dev/stdin && /dev/stdout -ef /dev/full ]]; then
      echo "tally: cannot read standard input: Is a directory" >&2
      exit 1
    fi
    ;;
  stops-on-a-pipe) [[ ! -p /dev/stdin ]] || exit 2 ;;
  status-3-after-a-line-feed)
    # /dev/stdin opened again: its own offset, not that of standard input.
    if [[ -f /dev/stdin && $(tail -c 1 /dev/stdin | od -An -tx1) == " 0a" ]]; then
      "${real[@]}"
      exit 3
    fi
    ;;
  ctrl-z-dropped) tr -d '\032' | "${real[@]}"; exit ;;
  cr-a-letter) tr '\r' x | "${real[@]}"; exit ;;
  reads-a-mebibyte) head -c $((1 << 20)) | "${real[@]}"; exit ;;
  nul-ends-input) tr '\0' '\032' | "${real[@]}"; exit ;;
  wrong-reason)
    # tally's own status and message, but for its reason, which is another.
    err=$(mktemp)
    status=0
    "${real[@]}" 2> "$err" || status=$?
    sed -E 's/^([^:]+: [^:]+): .+$/\1: Input\/output error/' "$err" >&2
    rm -f "$err"
    exit "$status"
    ;;
esac
exec "${real[@]}"
EOF_STAND_IN
chmod +x "$scratch/tally"
ln -s tally "$scratch/tally.exe"
# The stand-ins are scripts, which start tally under its emulator, if any.
export TALLY=$tally TALLY_EMULATOR=${CON_EMULATOR:-}
misses=0

# check DRIVER: every fault below under DRIVER ("faults" or "wine").
check() {
  local driver=$1 row fault case sound listing
  local -A listings=()
  # drive FAULT: sets listing to the driver's listing for the stand-in with
  # FAULT, made once.
  drive() {
    if [[ -z ${listings[$1]+made} ]]; then
      if [[ $driver == faults ]]; then
        listings[$1]=$(FAULT=$1 CON_EMULATOR="" bash "$tests/faults.sh" "$scratch/tally" reads ${crlf:+"$crlf"} || true)
      else
        listings[$1]=$(FAULT=$1 CON_EMULATOR="" bash "$tests/wine_check.sh" faults "$scratch/tally.exe" reads || true)
      fi
    fi
    listing=${listings[$1]}
  }
  drive none
  sound=$listing
  for row in \
    "quiet-when-output-full|standard output full" \
    "quiet-when-output-closed|standard output closed" \
    "quiet-when-output-a-pipe|standard output a pipe nobody reads" \
    "quiet-when-input-closed|standard input closed" \
    "more-when-input-a-directory|standard input a directory" \
    "read-failure-first|standard input a directory, standard output full" \
    "stops-on-a-pipe|endless input" \
    "status-3-after-a-line-feed|no final line end" \
    "ctrl-z-dropped|Ctrl-Z in the middle of a word" \
    "cr-a-letter|CR LF line ends" \
    "reads-a-mebibyte|one word of 64 MiB" \
    "nul-ends-input|a long word of control bytes" \
    "wrong-reason|standard output full" \
    "wrong-reason|standard output closed" \
    "wrong-reason|standard input closed" \
    "wrong-reason|standard input a directory" \
    "wrong-reason|standard input a directory, standard output full"; do
    IFS='|' read -r fault case <<< "$row"
    # Under wine the reason for a closed standard input depends on the
    # descriptor wine puts there: that case takes any reason.
    if [[ $driver == wine && $fault == wrong-reason && $case == "standard input closed" ]]; then
      echo "skip $driver: \"$case\" takes any reason under wine"
      continue
    fi
    # The wine driver wants a Windows program's broken pipe: tally's own
    # end by SIGPIPE fails there, so only the fault is compared.
    if [[ $driver == faults || $case != "standard output a pipe nobody reads" ]] &&
      ! grep -qxF "ok   tally: $case" <<< "$sound"; then
      echo "FAIL $driver: tally as it is fails \"$case\""
      misses=$((misses + 1))
    elif drive "$fault" && ! grep -qF "FAIL tally: $case:" <<< "$listing"; then
      echo "FAIL $driver: \"$case\" misses a stand-in that is $fault"
      misses=$((misses + 1))
    else
      echo "ok   $driver: \"$case\" catches a stand-in that is $fault"
    fi
  done
}
check faults
if [[ -z $crlf ]]; then
  check wine
else
  echo "skip wine: a CR LF build of this system writes LF on standard error"
fi

# A case that a platform cannot give is listed with its reason, and not run.
listing=$(
  export FAULT=none
  # What the driver sets; run starts the stand-in, as it is.
  name=tally reads=reads err_end=$'\n' pipe_status=141 pipe_message=""
  # shellcheck disable=SC2317 # called by fault_cases
  run() { timeout 20 "$scratch/tally"; }
  # shellcheck source=tests/fault_cases.sh
  source "$tests/fault_cases.sh"
  cannot["standard input closed"]="no closed descriptor here"
  fault_cases
)
if grep -qxF "skip tally: standard input closed: cannot run here: no closed descriptor here" \
  <<< "$listing" && ! grep -qE "^(ok  |FAIL) tally: standard input closed" <<< "$listing"; then
  echo "ok   a case that cannot run here is listed with its reason"
else
  echo "FAIL a case that cannot run here: $listing"
  misses=$((misses + 1))
fi
((misses == 0))
