#!/usr/bin/env bash
# Runs the Windows-side tests (win_tests.exe) under Wine, with the local update
# server started for the network tests and stopped afterwards.
#
#   tools/run-win-tests.sh [gtest filter]
#
# The tests read the server's port from QM_TEST_SERVER_PORT (Wine passes the
# environment through); without it they skip the network tests. The server
# listens on 127.0.0.1 only. Exit code 0 only when every selected test passed.
# QM_WIN_TESTS_TIMEOUT bounds the run in seconds (default 2400).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
filter=${1:-}
limit=${QM_WIN_TESTS_TIMEOUT:-2400}

exe="$QM_BUILD/win/tests/win_tests.exe"
if [ ! -f "$exe" ]; then
  echo "run-win-tests: $exe is missing; build it with tools/build.sh win" >&2
  exit 2
fi

work="$QM_BUILD/win-tests-run"
mkdir -p "$work"
rm -f "$work/port"

# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
# WinInet falls back to http_proxy when the prefix names no proxy; loopback
# requests must go straight to the server.
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY no_proxy NO_PROXY

trap qm_stop_own_processes EXIT
trap 'exit 130' INT TERM

qm_start_display || exit 1
qm_init_prefix
# What the run adds to the WinInet cache goes again at its end.
qm_keep_cache_as_found || exit 1
qm_use_desktop qm-win-tests || exit 1
# The tests reach the local server directly.
qm_connect_directly || exit 1

# The engine's HTTPS tests: certificates made for this run, the test
# authority trusted by the prefix until the EXIT trap takes it back.
qm_trust_test_ca "$work/tls" || exit 1
rm -f "$work/tls-ports"
qm_start_update_server "$work" --lifetime $((limit + 60)) \
  "${QM_TLS_ARGS[@]}" --tls-ports "$work/tls-ports" || exit 1
export QM_TEST_SERVER_PORT QM_TEST_TLS_PORTS
QM_TEST_SERVER_PORT=$(cat "$work/port")
# "loopback=PORT,other-host=PORT,expired=PORT,unknown-ca=PORT"
QM_TEST_TLS_PORTS=$(paste -sd, "$work/tls-ports")

# The helper's tests across volumes need a folder on another file system than
# the prefix; a memory file system serves.
if [ -z "${QM_TEST_OTHER_VOLUME:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export QM_TEST_OTHER_VOLUME='Z:\dev\shm'
fi

args=()
[ -n "$filter" ] && args+=("--gtest_filter=$filter")
timeout --kill-after=10 "$limit" wine "$exe" "${args[@]}" 2>"$work/wine.log"
status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "run-win-tests: the tests did not finish within $limit s" >&2
fi
# The prefix trusts what it trusted before, or the run fails.
qm_untrust_test_ca || exit 1
exit "$status"
