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

# Every process of this run carries this mark, whichever script started it,
# so that what is still running at the end can be found (and stopped).
QM_TEST_RUN="test-$$-$RANDOM"
export QM_TEST_RUN

failures=0
run_suite() {  # name, command...
  local name=$1; shift
  echo "== $name"
  if [ ! -x "$1" ]; then
    # A suite that cannot run is a failure, never a silent skip.
    if [ -e "$1" ]; then
      echo "!! $name cannot run: $1 is not executable (chmod +x $1)" | tee "$logs/$name.log"
    else
      echo "!! $name cannot run: $1 is missing" | tee "$logs/$name.log"
    fi
    failures=$((failures + 1))
    return
  fi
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
run_suite win tools/run-win-tests.sh
run_suite e2e tools/run-e2e.sh
run_suite fuzz tools/run-fuzz.sh "${QM_FUZZ_SECONDS:-30}"

# Each suite stops what it started; a process still running now escaped that
# (a program restarted by a test, say) and is a failure of the run. A Wine
# server is left alone: a suite keeps it only while another run of the prefix
# uses it, and it ends by itself after that run.
left=()
for p in /proc/[0-9]*; do
  [ "${p#/proc/}" = "$BASHPID" ] && continue
  case "$(readlink "$p/exe" 2>/dev/null)" in */wineserver*) continue ;; esac
  grep -qxzF "QM_TEST_RUN=$QM_TEST_RUN" "$p/environ" 2>/dev/null && left+=("${p#/proc/}")
done
if [ ${#left[@]} -gt 0 ]; then
  echo "!! processes left running after the suites (stopped now):"
  for p in "${left[@]}"; do
    echo "   $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"
    kill -KILL "$p" 2>/dev/null || true
  done
  failures=$((failures + 1))
fi

# GoogleTest prints "[  PASSED  ] N tests." and "[  FAILED  ] N tests," per run;
# the fuzz script prints "fuzz: N passed, N failed".
passed=$(cat "$logs"/*.log | sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p; s/^fuzz: \([0-9]*\) passed.*/\1/p' | awk '{s+=$1} END {print s+0}')
failed=$(cat "$logs"/*.log | sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p; s/^fuzz: [0-9]* passed, \([0-9]*\) failed.*/\1/p' | awk '{s+=$1} END {print s+0}')
passed=${passed:-0}
failed=${failed:-0}
if [ "$failures" -gt 0 ] && [ "$failed" -eq 0 ]; then failed=$failures; fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$failures" -eq 0 ]
