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
program=QuillmarkWebInstall.exe
echo "Quillmark Web Install runs on display $DISPLAY; close its dialog to end."
wine explorer /desktop=Quillmark,1024x768 "$QM_BUILD/win/app/$program" &
desktop=$!
# The run lasts as long as the program does, and the program an upgrade
# starts again; not as long as the prefix's Wine server, which other runs
# may keep busy.
for _ in $(seq 1 300); do
  [ -n "$(qm_program_pids "$program")" ] && break
  kill -0 "$desktop" 2>/dev/null || break
  sleep 0.2
done
qm_wait_for_program "$program"
