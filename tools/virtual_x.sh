# Sourced by scripts that drive the program on a virtual X server of their own.
#
# The server picks a free display number itself (-displayfd), under its own
# lock: runs started side by side never share a screen. (xvfb-run -a chooses
# the number before the server takes it, and two journeys started together
# were seen on one display, the second's window manager refused.)

# start_virtual_x FOLDER SCREEN: a server of SCREEN (WIDTHxHEIGHTxDEPTH) whose
# number is written to FOLDER/display; exports DISPLAY, sets virtual_x_pid.
start_virtual_x() {
  local dir=$1 screen=$2
  virtual_x_pid=""
  for _ in 1 2 3 4 5; do
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    virtual_x_pid=$!
    # The number is written once the server takes connections.
    for _ in $(seq 300); do
      [ -s "$dir/display" ] && break
      kill -0 "$virtual_x_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$dir/display" ]; then
      export DISPLAY=":$(tr -d '\n' <"$dir/display")"
      xwininfo -root >/dev/null 2>&1 && return 0
    fi
    kill "$virtual_x_pid" 2>/dev/null || true
    wait "$virtual_x_pid" 2>/dev/null || true
    virtual_x_pid=""
  done
  echo "no virtual X server came up (see $dir/xvfb.log)" >&2
  return 1
}

# start_window_manager SECONDS [LOG]: openbox on DISPLAY, waited for until it
# has taken the screen; sets window_manager_pid. LOG keeps what openbox says.
start_window_manager() {
  local i
  openbox >"${2:-/dev/null}" 2>&1 &
  window_manager_pid=$!
  for ((i = 0; i < $1 * 10; i++)); do
    # No pipe: grep -q leaving early would fail it under pipefail.
    [[ $(xwininfo -root -tree 2>/dev/null) == *'"Openbox"'* ]] && return 0
    kill -0 "$window_manager_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the window manager did not start within $1 s" >&2
  return 1
}

stop_virtual_x() {
  local p
  for p in ${window_manager_pid:-} ${virtual_x_pid:-}; do kill "$p" 2>/dev/null || true; done
  window_manager_pid="" virtual_x_pid=""
}
