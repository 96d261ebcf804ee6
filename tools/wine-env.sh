# Sourced by the run and test scripts: a Wine prefix inside the build folder and
# an X display. Only the processes started here are stopped here.
: "${QM_BUILD:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}"
export WINEPREFIX="$QM_BUILD/wineprefix"
export WINEARCH=win32
export WINEDEBUG=-all
# The prefix's first boot would otherwise stop to offer Mono and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
QM_STARTED_PIDS=()

qm_start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n
  for n in $(seq 91 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    QM_STARTED_PIDS+=($!)
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  done
  echo "wine-env: no X display could be started" >&2
  return 1
}

qm_init_prefix() {
  # wineboot takes tens of seconds: the prefix is made once and reused.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  # Debian's Wine looks for its own fonts (Tahoma; Marlett, which draws the
  # caption buttons) in a folder it cannot resolve; the prefix's Fonts folder works.
  if [ -d /usr/share/wine/fonts ]; then
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  # Keep the server alive between the many short Wine runs of one script.
  wineserver -p 60 >/dev/null 2>&1 || true
}

qm_stop_started() {
  wineserver -k >/dev/null 2>&1 || true
  local p
  for p in "${QM_STARTED_PIDS[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  QM_STARTED_PIDS=()
}

# The program's update host name does not resolve, and Wine reads neither the
# prefix's hosts file nor anything but the Unix resolver for names. WinInet
# with preconfigured access does honour the prefix's proxy settings, so the
# host is routed by making the local update server the proxy. Loopback
# addresses bypass it, so a test can still reach a port where nothing listens.
qm_internet_settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'

qm_route_update_host() {
  local port=$1
  wine reg add "$qm_internet_settings" /v ProxyServer /t REG_SZ /d "127.0.0.1:$port" /f >/dev/null 2>&1 &&
  wine reg add "$qm_internet_settings" /v ProxyOverride /t REG_SZ /d '127.0.0.1;localhost;<local>' /f >/dev/null 2>&1 &&
  wine reg add "$qm_internet_settings" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null 2>&1 || {
    echo "wine-env: could not route the update host to port $port" >&2
    return 1
  }
}

qm_unroute_update_host() {
  wine reg add "$qm_internet_settings" /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
}

# The demo update server for trying the program by hand: it announces a newer
# release on the update host. qm_stop_started stops it with the display.
# Starts the local update server (loopback only) on a free port, its files and
# log in the folder given; QM_SERVER_PID and QM_SERVER_PORT tell where it is.
# Further arguments go to the server (--demo, --lifetime N).
qm_start_update_server() {
  local dir=$1 root python=/usr/bin/python3 i
  shift
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [ -x "$python" ] || python=python3
  mkdir -p "$dir"
  rm -f "$dir/port"
  "$python" "$root/tests/server/update_server.py" --port 0 --port-file "$dir/port" \
    --log "$dir/server.log" "$@" >/dev/null 2>>"$dir/server.log" &
  QM_SERVER_PID=$!
  for i in $(seq 1 100); do
    [ -s "$dir/port" ] && break
    kill -0 "$QM_SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$dir/port" ]; then
    echo "wine-env: the update server did not start (see $dir/server.log)" >&2
    return 1
  fi
  QM_SERVER_PORT=$(cat "$dir/port")
}

# Stops the update server and the display started by this script, and nothing
# else (other runs may share the prefix's Wine server).
qm_stop_own_processes() {
  local p
  if [ -n "${QM_SERVER_PID:-}" ]; then
    kill "$QM_SERVER_PID" 2>/dev/null || true
    wait "$QM_SERVER_PID" 2>/dev/null || true
    QM_SERVER_PID=""
  fi
  for p in "${QM_STARTED_PIDS[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  QM_STARTED_PIDS=()
}

qm_start_demo_server() {
  qm_start_update_server "$QM_BUILD/demo-server" --demo || return 1
  QM_STARTED_PIDS+=("$QM_SERVER_PID")
  qm_route_update_host "$QM_SERVER_PORT"
}
