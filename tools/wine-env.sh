# Sourced by the run and test scripts: a Wine prefix inside the build folder and
# an X display. Only the processes started here are stopped here.
: "${QM_BUILD:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}"
export WINEPREFIX="$QM_BUILD/wineprefix"
export WINEARCH=win32
export WINEDEBUG=-all
# The prefix's first boot would otherwise stop to offer Mono and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
QM_STARTED_PIDS=()
# Every process started from here on inherits this mark: the Wine server when
# this script is the one that starts it, the programs, and whatever those
# start in turn (a helper, the program it restarts). So the script can stop
# exactly its own processes, on a prefix that other runs may share.
QM_RUN_MARK="qm-$(basename "$0" .sh)-$$-$RANDOM"
export QM_RUN_MARK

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

# The processes carrying a mark ("QM_RUN_MARK=..." by default), one id a line.
qm_marked_pids() {
  local mark=${1:-QM_RUN_MARK=$QM_RUN_MARK} p
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" = "$BASHPID" ] && continue
    grep -qxzF "$mark" "$p/environ" 2>/dev/null && echo "${p#/proc/}"
  done
  return 0
}

qm_is_wineserver() {
  case "$(readlink "/proc/$1/exe" 2>/dev/null)" in
    */wineserver*) return 0 ;;
  esac
  return 1
}

# Whether a process of this prefix runs that this script did not start.
qm_prefix_has_foreign_processes() {
  local p
  for p in $(qm_marked_pids "WINEPREFIX=$WINEPREFIX"); do
    qm_is_wineserver "$p" && continue
    grep -qxzF "QM_RUN_MARK=$QM_RUN_MARK" "/proc/$p/environ" 2>/dev/null || return 0
  done
  return 1
}

# Stops every process this script started and what those started: its Wine
# programs (a restarted program too), the Wine server when this script
# started it and nobody else uses it, the display, the update server.
qm_stop_marked_processes() {
  local p server=""
  for p in $(qm_marked_pids); do
    if qm_is_wineserver "$p"; then
      server=$p
    else
      kill -KILL "$p" 2>/dev/null || true
    fi
  done
  # The server goes down in order (it ends its prefix's own services), and
  # only when no other run's program still talks to it; otherwise it ends
  # by itself once that run is done.
  if [ -n "$server" ] && ! qm_prefix_has_foreign_processes; then
    wineserver -k >/dev/null 2>&1 || true
    timeout 10 wineserver -w >/dev/null 2>&1 || true
  fi
}

# The program's update host name does not resolve, and Wine reads neither the
# prefix's hosts file nor anything but the Unix resolver for names. WinInet
# with preconfigured access does honour the prefix's proxy settings, so the
# host is routed by making the local update server the proxy. Loopback
# addresses bypass it, so a test can still reach a port where nothing listens.
qm_internet_settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'

qm_route_update_host() {
  local port=$1
  qm_save_internet_settings || return 1
  wine reg add "$qm_internet_settings" /v ProxyServer /t REG_SZ /d "127.0.0.1:$port" /f >/dev/null 2>&1 &&
  wine reg add "$qm_internet_settings" /v ProxyOverride /t REG_SZ /d '127.0.0.1;localhost;<local>' /f >/dev/null 2>&1 &&
  wine reg add "$qm_internet_settings" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null 2>&1 || {
    echo "wine-env: could not route the update host to port $port" >&2
    return 1
  }
}

# For tests that reach the local servers directly: no proxy while they run.
# A route left by a run that was stopped hard would send them to a proxy
# that is gone.
qm_connect_directly() {
  qm_save_internet_settings || return 1
  wine reg add "$qm_internet_settings" /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null 2>&1 || {
    echo "wine-env: could not switch the prefix's proxy off" >&2
    return 1
  }
}

# The proxy settings as they were before this script changed them, for
# qm_restore_internet_settings (which qm_stop_own_processes calls): left
# changed, the prefix would send later requests to a port where nothing
# listens any more.
qm_save_internet_settings() {
  [ -n "${QM_SAVED_INTERNET_SETTINGS:-}" ] && return 0
  QM_SAVED_INTERNET_SETTINGS=$(mktemp --suffix=.reg) || return 1
  if ! wine reg export "$qm_internet_settings" "Z:$QM_SAVED_INTERNET_SETTINGS" /y >/dev/null 2>&1; then
    : >"$QM_SAVED_INTERNET_SETTINGS" # the prefix had no such key
  fi
}

# The three values go, and the saved settings come back: a value the prefix
# did not have stays away.
qm_restore_internet_settings() {
  local value
  [ -n "${QM_SAVED_INTERNET_SETTINGS:-}" ] || return 0
  for value in ProxyServer ProxyOverride ProxyEnable; do
    wine reg delete "$qm_internet_settings" /v "$value" /f >/dev/null 2>&1 || true
  done
  if [ -s "$QM_SAVED_INTERNET_SETTINGS" ] && ! wine reg import "Z:$QM_SAVED_INTERNET_SETTINGS" >/dev/null 2>&1; then
    echo "wine-env: the prefix's proxy settings could not be put back (saved in $QM_SAVED_INTERNET_SETTINGS)" >&2
  else
    rm -f "$QM_SAVED_INTERNET_SETTINGS"
  fi
  QM_SAVED_INTERNET_SETTINGS=""
}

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

# Makes the certificates of the HTTPS tests in the folder given (afresh, see
# tests/server/make_test_certs.sh) and has the prefix trust their test
# authority until qm_stop_own_processes. QM_TLS_ARGS holds the update
# server's arguments for its https ports: one per certificate case.
qm_trust_test_ca() {
  local dir=$1 root name
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  "$root/tests/server/make_test_certs.sh" "$dir" "$(basename "$0" .sh)" || return 1
  # Set first: a run stopped during the adding still takes it back.
  QM_TRUSTED_CA="$dir/test-ca.der"
  wine "$QM_BUILD/win/tests/support/trust_test_ca.exe" add "Z:$QM_TRUSTED_CA" >/dev/null || {
    echo "wine-env: the test authority could not be made trusted" >&2
    return 1
  }
  QM_TLS_ARGS=()
  for name in loopback other-host expired unknown-ca; do
    QM_TLS_ARGS+=(--tls "$name:$dir/$name.pem:$dir/$name.key")
  done
}

# Takes the test authority out of the prefix's trusted roots again; the
# prefix is as it was, or the run says it is not.
qm_untrust_test_ca() {
  local tool="$QM_BUILD/win/tests/support/trust_test_ca.exe"
  [ -n "${QM_TRUSTED_CA:-}" ] || return 0
  local status
  wine "$tool" remove "Z:$QM_TRUSTED_CA" >/dev/null
  wine "$tool" check "Z:$QM_TRUSTED_CA" >/dev/null
  status=$?
  QM_TRUSTED_CA=""
  # 1: not trusted any more; 0: still trusted; else the check failed.
  if [ "$status" != 1 ]; then
    echo "wine-env: the test authority may still be trusted by $WINEPREFIX" >&2
    return 1
  fi
}

# Programs started with plain `wine` (the Wine-side tests) run inside a Wine
# desktop, as the end-to-end tests do with explorer /desktop: outside one,
# Wine waits up to two seconds for a window manager to take each top-level
# window away, and Xvfb has none. The prefix names the desktop until
# qm_stop_own_processes takes it back.
qm_explorer_key='HKCU\Software\Wine\Explorer'

qm_use_desktop() {
  local name=$1
  # The key goes again afterwards when this run made it.
  QM_EXPLORER_KEY_MADE=1
  wine reg query "$qm_explorer_key" >/dev/null 2>&1 && QM_EXPLORER_KEY_MADE=0
  # Set first: a run stopped during the adding still takes it back.
  QM_OWN_DESKTOP=$name
  wine reg add "$qm_explorer_key\Desktops" /v "$name" /t REG_SZ /d 1280x1024 /f >/dev/null 2>&1 &&
  wine reg add "$qm_explorer_key" /v Desktop /t REG_SZ /d "$name" /f >/dev/null 2>&1 || {
    echo "wine-env: the prefix could not be given the desktop $name" >&2
    return 1
  }
}

qm_drop_desktop() {
  [ -n "${QM_OWN_DESKTOP:-}" ] || return 0
  wine reg delete "$qm_explorer_key" /v Desktop /f >/dev/null 2>&1 || true
  wine reg delete "$qm_explorer_key\Desktops" /v "$QM_OWN_DESKTOP" /f >/dev/null 2>&1 || true
  # The keys the adding made, when nothing else is in them.
  qm_delete_key_if_empty "$qm_explorer_key\Desktops"
  [ "${QM_EXPLORER_KEY_MADE:-0}" = 1 ] && qm_delete_key_if_empty "$qm_explorer_key"
  QM_OWN_DESKTOP=""
}

# Deletes a registry key that holds neither values nor keys (reg query lists
# an empty key as a blank line).
qm_delete_key_if_empty() {
  wine reg query "$1" 2>/dev/null | tr -d '\r' | grep -q '[^[:space:]]' ||
    wine reg delete "$1" /f >/dev/null 2>&1 || true
}

# The WinInet cache of the prefix's users: the tests fetch from the local
# servers through it, as the program does. qm_keep_cache_as_found notes the
# start of the run; qm_stop_own_processes then takes out what the run added.
qm_cache_folders() {
  local user
  for user in "$WINEPREFIX"/drive_c/users/*/; do
    [ -d "$user/AppData" ] || continue
    echo "$user/AppData/Local/Microsoft/Windows/INetCache"
    echo "$user/AppData/Local/Microsoft/Windows/INetCookies"
    echo "$user/AppData/Local/Microsoft/Windows/History"
  done
}

qm_keep_cache_as_found() {
  QM_CACHE_SINCE=$(date +%s)
  QM_CACHE_BEFORE=$(mktemp) || return 1
  qm_cache_paths >"$QM_CACHE_BEFORE"
}

# Every file and folder of the cache folders, sorted.
qm_cache_paths() {
  local folder
  while read -r folder; do
    [ -e "$folder" ] && find "$folder"
  done < <(qm_cache_folders) | LC_ALL=C sort
}

qm_restore_cache() {
  [ -n "${QM_CACHE_SINCE:-}" ] || return 0
  # The entries go through WinInet, so that an index the prefix had before
  # stays whole.
  wine "$QM_BUILD/win/tests/support/forget_cache_entries.exe" "$QM_CACHE_SINCE" >/dev/null ||
    echo "wine-env: the cache entries of this run may still be in $WINEPREFIX" >&2
  # What is left that was not there before: the files of entries the run
  # replaced (no index names them any more), and indexes and folders that
  # the run made.
  qm_cache_paths | LC_ALL=C comm -13 "$QM_CACHE_BEFORE" - | xargs -r -d '\n' rm -rf --
  rm -f "$QM_CACHE_BEFORE"
  QM_CACHE_SINCE=""
}

# Stops what this script started, and nothing else (other runs may share the
# prefix's Wine server): its Wine processes, the update server, the display.
qm_stop_own_processes() {
  local p
  qm_restore_internet_settings
  qm_untrust_test_ca
  qm_restore_cache
  qm_drop_desktop
  if [ -n "${QM_SERVER_PID:-}" ]; then
    kill "$QM_SERVER_PID" 2>/dev/null || true
    wait "$QM_SERVER_PID" 2>/dev/null || true
    QM_SERVER_PID=""
  fi
  for p in "${QM_STARTED_PIDS[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  QM_STARTED_PIDS=()
  qm_stop_marked_processes
}

# The ids of this script's processes whose executable's name contains name
# (Wine shows a program's Windows path as its first argument).
qm_program_pids() {
  local name=$1 p
  for p in $(qm_marked_pids); do
    head -z -n 1 "/proc/$p/cmdline" 2>/dev/null | tr -d '\0' | grep -qiF "$name" && echo "$p"
  done
  return 0
}

# Waits while a program of this script whose name contains name runs: the
# program itself, its helper ("Update <program>") and the program the helper
# starts again after an upgrade.
qm_wait_for_program() {
  while [ -n "$(qm_program_pids "$1")" ]; do
    sleep 1
  done
}

# Runs the Windows program exe (further arguments passed on) in a virtual
# desktop named desktop, and returns when the program has ended: not when the
# prefix's Wine server does, which other runs may keep busy.
qm_run_in_desktop() {
  local desktop=$1 exe=$2 program shell
  shift 2
  program=$(basename "$exe")
  wine explorer "/desktop=$desktop,1024x768" "$exe" "$@" &
  shell=$!
  for _ in $(seq 1 300); do
    [ -n "$(qm_program_pids "$program")" ] && break
    kill -0 "$shell" 2>/dev/null || break
    sleep 0.2
  done
  qm_wait_for_program "$program"
}

# The demo update server for trying the program by hand: it announces a newer
# release on the update host. qm_stop_own_processes stops it with the display.
qm_start_demo_server() {
  qm_start_update_server "$QM_BUILD/demo-server" --demo || return 1
  QM_STARTED_PIDS+=("$QM_SERVER_PID")
  qm_route_update_host "$QM_SERVER_PORT"
}
