#!/usr/bin/env bash
# Hand-over benchmark: microseconds per call handed from a worker thread to
# the window thread and back, for each way of doing it and for the engine's
# Synchronize. Prints the figures; never a pass or fail.
#
#   tools/bench-handover.sh [calls] [runs] [gap-us]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
calls=${1:-5000}
runs=${2:-5}
gap=${3:-0}
limit=${QM_BENCH_TIMEOUT:-600}

bench="$QM_BUILD/win/tests/bench/win/handover_bench.exe"
if [ ! -f "$bench" ]; then
  echo "bench-handover: $bench is missing; build it with tools/build.sh win" >&2
  exit 2
fi
work="$QM_BUILD/bench-handover"
mkdir -p "$work"

# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
trap qm_stop_own_processes EXIT
trap 'exit 130' INT TERM
qm_start_display || exit 1
qm_init_prefix

timeout --kill-after=10 "$limit" wine "$bench" --calls "$calls" --runs "$runs" --gap "$gap" \
  2>"$work/wine.log" | tee "$work/result.txt"
exit "${PIPESTATUS[0]}"
