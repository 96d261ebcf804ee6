#!/usr/bin/env bash
# Runs every fuzz target for a bounded time over its kept corpus.
# Prints "fuzz: N passed, N failed" (one per target).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
seconds=${1:-30}
passed=0
failed=0
for target in "$QM_BUILD"/fuzz/tests/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$root/tests/fuzz/corpus/$name"
  work=$(mktemp -d)
  mkdir -p "$corpus"
  # New inputs go to a scratch folder so the kept corpus changes only by hand.
  if "$target" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=10 -print_final_stats=0 \
       -artifact_prefix="$QM_BUILD/fuzz/$name-" "$work" "$corpus" >"$QM_BUILD/fuzz/$name.log" 2>&1; then
    echo "$name: ok ($seconds s)"
    passed=$((passed + 1))
  else
    echo "$name: FAILED (see $QM_BUILD/fuzz/$name.log)"
    tail -n 20 "$QM_BUILD/fuzz/$name.log"
    failed=$((failed + 1))
  fi
  rm -rf "$work"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
