#!/usr/bin/env bash
# HTTP engine throughput benchmark: the engine downloading from the local
# update server to a file, against a minimal WinInet read loop, for buffer
# sizes 4096 and 65536. Prints the figures; never a pass or fail on speed.
#
#   tools/bench-http.sh [MiB] [runs]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
mib=${1:-64}
runs=${2:-3}
limit=${QM_BENCH_TIMEOUT:-900}

bench="$QM_BUILD/win/tests/bench/win/http_throughput_bench.exe"
if [ ! -f "$bench" ]; then
  echo "bench-http: $bench is missing; build it with tools/build.sh win" >&2
  exit 2
fi

work="$QM_BUILD/bench-http"
mkdir -p "$work"
rm -f "$work/port"

# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY no_proxy NO_PROXY

trap qm_stop_own_processes EXIT
trap 'exit 130' INT TERM

qm_start_display || exit 1
qm_init_prefix
# What the run adds to the WinInet cache goes again at its end.
qm_keep_cache_as_found || exit 1

qm_start_update_server "$work" --lifetime $((limit + 60)) || exit 1

timeout --kill-after=10 "$limit" wine "$bench" --port "$(cat "$work/port")" --mib "$mib" --runs "$runs" \
  2>"$work/wine.log" | tee "$work/result.txt"
exit "${PIPESTATUS[0]}"
