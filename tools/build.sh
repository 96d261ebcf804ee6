#!/usr/bin/env bash
# Configures and builds one or more of the trees: win, native, fuzz, bench.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
: "${QM_BUILD:=$root/build}"
jobs=$(nproc)

configure_and_build() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" -j "$jobs" -- --no-print-directory -s
}

for tree in "${@:-win}"; do
  case "$tree" in
    win)    configure_and_build "$QM_BUILD/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release ;;
    native) configure_and_build "$QM_BUILD/native" -DCMAKE_BUILD_TYPE=Debug ;;
    fuzz)   configure_and_build "$QM_BUILD/fuzz" -DQM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang ;;
    bench)  configure_and_build "$QM_BUILD/bench" -DQM_BENCH=ON -DCMAKE_BUILD_TYPE=Release ;;
    *) echo "build: unknown tree $tree" >&2; exit 2 ;;
  esac
done
