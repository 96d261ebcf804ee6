#!/usr/bin/env bash
# Start-up benchmark: how long the program takes until its dialog shows skinned,
# against a bare dialog built with the same flags, without and with the
# version 6 common controls, inside a Wine desktop.
#
#   tools/bench-startup.sh [runs [startup_bench options and programs...]]
#
# e.g. two builds of the program against each other:
#   tools/bench-startup.sh 20 --both-skinned 'Z:\path\new.exe' 'Z:\path\old.exe'
#
# Needs a Windows build (tools/build.sh win). Prints the medians and their
# ratios; the figures are for reading, never a pass or fail.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
runs=${1:-10}
shift $(( $# > 0 ? 1 : 0 ))
limit=${QM_BENCH_TIMEOUT:-900}

bench="$QM_BUILD/win/tests/bench/win/startup_bench.exe"
if [ ! -f "$bench" ]; then
  echo "bench-startup: $bench is missing; build it with tools/build.sh win" >&2
  exit 2
fi

# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
trap qm_stop_own_processes EXIT
qm_start_display || exit 1
qm_init_prefix

work="$QM_BUILD/bench-startup"
mkdir -p "$work"
# Inside a desktop as in the end-to-end tests, so both programs meet the same
# window manager; the desktop hides the exit code, the printed figures count.
timeout --kill-after=10 "$limit" \
  wine explorer /desktop=qm-bench,1024x768 "$bench" --runs "$runs" "$@" 2>"$work/wine.log" | tee "$work/result.txt"
status=${PIPESTATUS[0]}
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "bench-startup: stopped after $limit s" >&2
fi
# Slow is a figure, not a failure; only a run that measured nothing fails.
grep -q 'median' "$work/result.txt"
