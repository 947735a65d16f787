# shellcheck shell=bash
# Sourced by .ci/run: its steps, each named, and the summary at the end.
#   heading TEXT          the heading of the steps that follow
#   timed NAME COMMAND... one step, timed, its tests counted
# A failure ends the run with "== NAME failed", NAME the timed step's, or the
# heading's for a command outside one; the summary is printed however the
# run ends, and no step's log is left behind.
summary=()
# step: the step that is running, and step_log its log, while there is one.
step="" step_log=""
# The summary is printed however the run ends, after the name of the step
# that stopped it, if one did.
finish() {
  local status=$?
  [[ -z $step_log ]] || rm -f "$step_log"
  if ((status != 0)) && [[ -n $step ]]; then
    echo "== $step failed"
    summary+=("$(printf '%-34s FAILED' "$step")")
  fi
  echo "== summary (wall time on $(nproc) cores)"
  printf '%s\n' "${summary[@]}"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# heading TEXT: the heading of the steps that follow; a failure in them that
# is not in a timed step is named by it.
heading() {
  step=$1
  echo "== $1"
}

# timed NAME COMMAND...: runs COMMAND (a function runs with set -e, as the
# rest does) and keeps its wall time, and the number of tests it ran, for the
# summary at the end. A failure ends the run, under this step's NAME.
timed() {
  local name=$1 start=$SECONDS status tests outer=$step
  shift
  step=$name
  step_log=$(mktemp)
  set +e
  (set -e; "$@") | tee "$step_log"
  status=${PIPESTATUS[0]}
  set -e
  tests=$(awk '/tests failed out of/ {s += $NF} END {print s + 0}' "$step_log")
  rm -f "$step_log"
  step_log=""
  ((status == 0)) || exit "$status"
  step=$outer
  summary+=("$(printf '%-34s %4s tests %5s s' "$name" "$tests" $((SECONDS - start)))")
}
