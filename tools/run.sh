#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it in a Wine virtual
# desktop, with the demo update server answering for the update host.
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
qm_start_demo_server
echo "Quillmark Web Install runs on display $DISPLAY; close its dialog to end."
# The run lasts as long as the program does, and the program an upgrade
# starts again.
qm_run_in_desktop Quillmark "$QM_BUILD/win/app/QuillmarkWebInstall.exe"
