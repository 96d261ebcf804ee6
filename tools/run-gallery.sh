#!/usr/bin/env bash
# Builds the skin gallery and runs it in a Wine virtual desktop.
#
#   tools/run-gallery.sh [stored skin file | unpacked skin folder]
#
# Without a file the gallery shows the built-in LunaMetallic; with one (a
# packed .skin file, as tools/skinpack writes it) it shows that skin first.
# A folder (as skinpack unpack writes it) is shown and loaded again whenever
# one of its files changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export QM_BUILD="${QM_BUILD:-$root/build}"
bash tools/setup.sh
tools/build.sh win
source tools/wine-env.sh
qm_start_display
qm_init_prefix
trap qm_stop_own_processes EXIT
args=()
if [ $# -gt 0 ]; then
  args+=("$(winepath -w "$(realpath "$1")")")
fi
echo "Skin Gallery runs on display $DISPLAY; close its window to end."
qm_run_in_desktop Gallery "$QM_BUILD/win/gallery/SkinGallery.exe" "${args[@]}"
