#!/usr/bin/env bash
# Download benchmark: the real program fetching a large release file from the
# local update server with its wizard on the screen, against a plain WinInet
# read loop with the same buffer size, for 4096 and 65536 bytes; then the
# engine alone with and without a progress handler (tools/bench-http.sh).
# Prints the figures; never a pass or fail on speed.
#
#   tools/bench-download.sh [MiB] [runs]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
mib=${1:-64}
runs=${2:-5}
limit=${QM_BENCH_TIMEOUT:-1200}

bench="$QM_BUILD/win/tests/bench/win/upgrade_download_bench.exe"
# QM_BENCH_PROGRAM: another build of the program to measure (an earlier one).
program=${QM_BENCH_PROGRAM:-$QM_BUILD/win/app/QuillmarkWebInstall.exe}
for f in "$bench" "$program"; do
  if [ ! -f "$f" ]; then
    echo "bench-download: $f is missing; build it with tools/build.sh win" >&2
    exit 2
  fi
done

work="$QM_BUILD/bench-download"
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
port=$(cat "$work/port")
qm_route_update_host "$port" || exit 1

export QM_E2E_SERVER="127.0.0.1:$port"
export QM_E2E_APP="Z:$program"
# In a desktop as in the end-to-end tests; the desktop hides the exit code,
# the printed figures count.
timeout --kill-after=10 "$limit" \
  wine explorer /desktop=qm-bench-download,1024x768 "$bench" --mib "$mib" --runs "$runs" ${QM_BENCH_VERBOSE:+--verbose} \
  2>"$work/wine.log" | tee "$work/result.txt"
status=${PIPESTATUS[0]}
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "bench-download: stopped after $limit s" >&2
fi
grep -q '65536' "$work/result.txt"
