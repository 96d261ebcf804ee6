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
python=/usr/bin/python3
[ -x "$python" ] || python=python3

work="$QM_BUILD/bench-http"
mkdir -p "$work"
rm -f "$work/port"

# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY no_proxy NO_PROXY

server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  local p
  for p in "${QM_STARTED_PIDS[@]}"; do
    kill "$p" 2>/dev/null || true
  done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

qm_start_display || exit 1
qm_init_prefix

"$python" "$root/tests/server/update_server.py" --port 0 --port-file "$work/port" \
  --lifetime $((limit + 60)) --log "$work/server.log" >/dev/null 2>>"$work/server.log" &
server_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/port" ]; then
  echo "bench-http: the update server did not start (see $work/server.log)" >&2
  exit 1
fi

timeout --kill-after=10 "$limit" wine "$bench" --port "$(cat "$work/port")" --mib "$mib" --runs "$runs" \
  2>"$work/wine.log" | tee "$work/result.txt"
exit "${PIPESTATUS[0]}"
