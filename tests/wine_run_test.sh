#!/usr/bin/env bash
# wine_run_test.sh WINE-RUN
#
# samples/wine-run against a stand-in for wine, which plays one part at each
# start: "unmapped" is wine's own failure to start (its message, status 1,
# before the program runs); "echo STATUS [ERROR]" is a program that copies
# its input to its output, writes ERROR to standard error and exits STATUS.
# A start that failed inside wine must be made again, with the input still
# whole; a program's own failure, whatever it writes, never.
set -euo pipefail
wine_run=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
cat > "$scratch/bin/wine" << 'EOF'
#!/usr/bin/env bash
starts=$(($(cat "$FAKE/starts" 2>/dev/null || echo 0) + 1))
echo "$starts" > "$FAKE/starts"
# Whether this start has address-space randomisation off.
(((0x$(cat /proc/self/personality) & 0x40000) != 0)) && echo "$starts" >> "$FAKE/unrandomised"
read -r part status error < <(sed -n "${starts}p" "$FAKE/parts")
case $part in
  unmapped)
    echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
    exit 1
    ;;
  echo)
    cat
    [[ -z ${error:-} ]] || printf '%b' "$error" >&2
    exit "$status"
    ;;
esac
EOF
printf '#!/bin/sh\nexit 0\n' > "$scratch/bin/wineboot"
printf '#!/bin/sh\nexit 2\n' > "$scratch/bin/wineserver"
chmod +x "$scratch/bin/"*
export PATH=$scratch/bin:$PATH FAKE=$scratch WINEPREFIX=$scratch/prefix
failures=0

# check CASE PARTS WANT-STATUS WANT-STARTS WANT-ERROR: wine-run given the
# input "row", with the stand-in playing PARTS (one a line).
check() {
  local case=$1 parts=$2 want_status=$3 want_starts=$4 want_err=$5
  printf '%s\n' "$parts" > "$scratch/parts"
  rm -f "$scratch/starts" "$scratch/unrandomised"
  local status=0
  printf 'row\n' | "$wine_run" program.exe > "$scratch/out" 2> "$scratch/err" || status=$?
  local starts unrandomised err
  starts=$(cat "$scratch/starts")
  unrandomised=0
  [[ ! -f $scratch/unrandomised ]] || unrandomised=$(wc -l < "$scratch/unrandomised")
  err=$(cat "$scratch/err")
  local want_out=row
  ((want_status == 0 || want_starts < 3)) || want_out=
  if [[ $status != "$want_status" || $starts != "$want_starts" || $err != "$want_err" ||
        $(cat "$scratch/out") != "$want_out" || $unrandomised != "$starts" ]]; then
    echo "FAIL $case: status $status (want $want_status), starts $starts (want $want_starts)," \
      "$unrandomised without randomisation, stderr '$err' (want '$want_err')," \
      "output '$(cat "$scratch/out")'"
    failures=$((failures + 1))
  else
    echo "ok   $case"
  fi
}

check "a program that succeeds" "echo 0" 0 1 ""
check "its exit status" "echo 3" 3 1 ""
check "wine failed to start, then started" $'unmapped\necho 0' 0 2 ""
check "wine failed twice" $'unmapped\nunmapped\necho 0' 0 3 ""
check "wine failed three times" $'unmapped\nunmapped\nunmapped' 1 3 \
  "wine-run: wine failed to start, three times"
check "the program's own failure" "echo 1 program: cannot read standard input" 1 1 \
  "program: cannot read standard input"
check "the program's own failure, in wine's words" \
  "echo 1 wine: failed to map the shared user data: c0000018\nand more" 1 1 \
  $'wine: failed to map the shared user data: c0000018\nand more'
check "wine's words from a program that succeeds" \
  "echo 0 wine: failed to map the shared user data: c0000018\n" 0 1 \
  "wine: failed to map the shared user data: c0000018"
check "another of wine's errors in laying out memory" \
  "echo 1 err:virtual:map_view out of memory\n" 1 1 "err:virtual:map_view out of memory"

((failures == 0))
