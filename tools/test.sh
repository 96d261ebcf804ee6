#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs every test: native unit
# tests (ASan/UBSan), Windows-side tests and end-to-end tests under Wine, and
# the fuzzers for a bounded time. Ends with "N passed, N failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export QM_BUILD="${QM_BUILD:-$root/build}"
logs="$QM_BUILD/test-logs"

bash tools/setup.sh || exit 1
tools/build.sh native win fuzz || { echo "0 passed, 1 failed"; exit 1; }
mkdir -p "$logs"
rm -f "$logs"/*.log

failures=0
run_suite() {  # name, command...
  local name=$1; shift
  echo "== $name"
  "$@" >"$logs/$name.log" 2>&1
  local rc=$?
  tail -n 3 "$logs/$name.log"
  if [ $rc -ne 0 ]; then
    echo "!! $name exited with $rc (log: $logs/$name.log)"
    grep -E '^\[  FAILED  \]' "$logs/$name.log" | head -20
    failures=$((failures + 1))
  fi
}

run_suite native build/native/tests/native_tests --gtest_brief=1
[ -x tools/run-win-tests.sh ] && run_suite win tools/run-win-tests.sh
[ -x tools/run-e2e.sh ] && run_suite e2e tools/run-e2e.sh
[ -x tools/run-fuzz.sh ] && run_suite fuzz tools/run-fuzz.sh "${QM_FUZZ_SECONDS:-30}"

# GoogleTest prints "[  PASSED  ] N tests." and "[  FAILED  ] N tests," per run;
# the fuzz script prints "fuzz: N passed, N failed".
passed=$(cat "$logs"/*.log | sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p; s/^fuzz: \([0-9]*\) passed.*/\1/p' | awk '{s+=$1} END {print s+0}')
failed=$(cat "$logs"/*.log | sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p; s/^fuzz: [0-9]* passed, \([0-9]*\) failed.*/\1/p' | awk '{s+=$1} END {print s+0}')
passed=${passed:-0}
failed=${failed:-0}
if [ "$failures" -gt 0 ] && [ "$failed" -eq 0 ]; then failed=$failures; fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$failures" -eq 0 ]
