#!/usr/bin/env bash
# Runs the end-to-end tests inside a Wine virtual desktop, with the local
# update server standing in for the maker's update host.
#
#   tools/run-e2e.sh [gtest filter]
#
# Needs a Windows build (tools/build.sh win). Pictures the tests take land as
# PNG files in build/e2e-pictures/; the run's logs and the test report in
# build/e2e-run/. Exit code 0 only when every selected test passed.
# QM_E2E_TIMEOUT bounds the whole test run in seconds (default 1800).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
filter=${1:-}
limit=${QM_E2E_TIMEOUT:-1800}

exe="$QM_BUILD/win/tests/e2e/e2e_tests.exe"
if [ ! -f "$exe" ]; then
  echo "run-e2e: $exe is missing; build it with tools/build.sh win" >&2
  exit 2
fi
python=/usr/bin/python3
[ -x "$python" ] || python=python3
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

pictures="$QM_BUILD/e2e-pictures"
work="$QM_BUILD/e2e-run"
mkdir -p "$pictures" "$work"
rm -f "$pictures"/*.bmp "$pictures"/*.png "$work/e2e.xml" "$work/port" "$work/tls-ports"

# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
# WinInet falls back to http_proxy when the prefix names no proxy.
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY no_proxy NO_PROXY

trap qm_stop_own_processes EXIT
trap 'exit 130' INT TERM

qm_start_display || exit 1
qm_init_prefix
# What the run adds to the WinInet cache goes again at its end.
qm_keep_cache_as_found || exit 1

# The HTTPS tests' certificates; the prefix trusts their authority until the
# end of the run (the EXIT trap takes it back, also after a failure).
qm_trust_test_ca "$work/tls" || exit 1
qm_start_update_server "$work" --demo --lifetime $((limit + 120)) \
  "${QM_TLS_ARGS[@]}" --tls-ports "$work/tls-ports" || exit 1
port=$(cat "$work/port")
qm_route_update_host "$port" || exit 1

# The tests read these as Windows paths; Z: is the prefix's view of /.
export QM_E2E_OUT="Z:$pictures"
export QM_E2E_SERVER="127.0.0.1:$port"
# "loopback=PORT,other-host=PORT,expired=PORT,unknown-ca=PORT": the https ports.
QM_E2E_TLS_PORTS=$(paste -sd, "$work/tls-ports")
export QM_E2E_TLS_PORTS
args=("--gtest_output=xml:Z:$work/e2e.xml")
[ -n "$filter" ] && args+=("--gtest_filter=$filter")

# The desktop hides the test program's exit code, so the XML report decides.
timeout --kill-after=10 "$limit" \
  wine explorer /desktop=qm-e2e,1024x768 "$exe" "${args[@]}" 2>"$work/wine.log" | tee "$work/e2e.out"
run_status=${PIPESTATUS[0]}

# The prefix trusts what it trusted before, or the run fails.
qm_untrust_test_ca || exit 1

for bmp in "$pictures"/*.bmp; do
  [ -e "$bmp" ] || continue
  if "$convert" "$bmp" "${bmp%.bmp}.png" 2>>"$work/convert.log"; then
    rm -f "$bmp"
  fi
done

if [ "$run_status" = 124 ] || [ "$run_status" = 137 ]; then
  echo "run-e2e: the tests did not finish within $limit s" >&2
  exit 1
fi
if [ ! -s "$work/e2e.xml" ]; then
  echo "run-e2e: no test report was written; the test program crashed or did not start (see $work/wine.log)" >&2
  exit 1
fi

# Totals from the report's test cases.
read -r passed failed skipped < <("$python" - "$work/e2e.xml" <<'EOF'
import sys, xml.etree.ElementTree as ET
passed = failed = skipped = 0
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.find("failure") is not None or case.find("error") is not None:
        failed += 1
    elif case.get("status") == "notrun" or case.get("result") in ("skipped", "suppressed"):
        skipped += 1
    else:
        passed += 1
print(passed, failed, skipped)
EOF
) || { echo "run-e2e: the test report cannot be read" >&2; exit 1; }

[ -n "$(ls "$pictures" 2>/dev/null)" ] && echo "run-e2e: pictures in $pictures"
echo "e2e: $passed passed, $failed failed"
if [ $((passed + failed)) = 0 ]; then
  echo "run-e2e: no test matched${filter:+ the filter $filter}" >&2
  exit 1
fi
[ "$failed" = 0 ]
