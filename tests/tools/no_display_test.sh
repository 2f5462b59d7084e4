#!/usr/bin/env bash
# The program started where there is no display (an SSH session, a console):
# it must say so in one line and end with a non-zero status before any window,
# never wait on a screen nobody sees.
#
#   no_display_test.sh program PROGRAM       # the program alone
#   no_display_test.sh run-command PROGRAM   # tools/run.sh on PROGRAM's build folder:
#                                            # its stand-in ends and its files go too
#
# The run command's case is skipped (77) when the build folder holds service
# files of an earlier run.
set -u
mode=$1 prog=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$(dirname "$prog")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/in"
mkdir -m 700 "$work/run"
printf 'a,b\r\n1,2\r\n' >"$work/in/in.csv"

fail() {
  echo "FAILED no display, $mode: $*" >&2
  exit 1
}

# How long a start may take before it counts as hanging: the run command's
# install check and build step alone took half a minute at a load of 40 to 60,
# so only a hang passes this (CTest's limit for the test stands above it).
bound=240
[ "$mode" = run-command ] && bound=420

# Runs a command without any display, in private user folders, and waits for
# it to end; a hang ends after the bound (with the whole process group: a
# stand-in of the run command too). DISPLAY_VALUE, when set, is a DISPLAY that
# names no running X server; WAYLAND_VALUE a WAYLAND_DISPLAY that names no
# compositor.
without_display() {
  local display=()
  [ -n "${DISPLAY_VALUE:-}" ] && display+=(DISPLAY="$DISPLAY_VALUE")
  [ -n "${WAYLAND_VALUE:-}" ] && display+=(WAYLAND_DISPLAY="$WAYLAND_VALUE")
  (cd "$work/in" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${display[@]}" HOME="$work/home" \
     XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
     XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" timeout -k 5 "$bound" "$@" \
     >"$work/out" 2>"$work/err")
}

# Fails, saying what was waited for, when the start did not end within the bound.
check_ended() {
  local what=$1 status=$2 printed
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    printed=$(cat "$work/out" "$work/err")
    fail "$what: did not end within $bound s (waited for it to say in one line that there is no display" \
         "and end); printed so far: ${printed:-nothing}"
  fi
}

# The one line of a start without a display, and the status 1.
check_line() {
  local what=$1 status=$2
  check_ended "$what" "$status"
  [ "$status" -eq 1 ] || fail "$what: ended with status $status, not 1: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: not one line on stderr: $(cat "$work/err")"
  grep -q 'DISPLAY' "$work/err" || fail "$what: the line does not name DISPLAY: $(cat "$work/err")"
  grep -q '画面がありません' "$work/err" || fail "$what: the line does not say there is no display: $(cat "$work/err")"
}

case $mode in
  program)
    # A DISPLAY naming an X server that is not running: the same line, never
    # the toolkit's abort.
    number=97
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    status=0
    DISPLAY_VALUE=":$number" without_display "$prog" in.csv || status=$?
    check_line "DISPLAY=:$number with no X server" "$status"
    # A WAYLAND_DISPLAY whose socket nobody listens on, in the runtime folder
    # and as a full path: the same line, never the toolkit's abort.
    : >"$work/run/wayland-dead"
    for wayland in wayland-dead wayland-none "$work/run/wayland-dead"; do
      status=0
      WAYLAND_VALUE=$wayland without_display "$prog" in.csv || status=$?
      check_line "WAYLAND_DISPLAY=$wayland with no compositor" "$status"
    done
    status=0
    without_display "$prog" in.csv || status=$?
    ;;
  run-command)
    for name in TabroDeployment.ini TabroSystem.ini TabroSystemOnpremises.ini; do
      if [ -e "$build/$name" ]; then
        echo "skipped: $build holds $name of an earlier run"
        exit 77
      fi
    done
    status=0
    TABRO_BUILD=$build without_display bash "$root/tools/run.sh" in.csv || status=$?
    check_ended "the run command" "$status"
    grep -q '^Documents come from the local stand-in service' "$work/out" ||
      fail "the run command started no stand-in: $(cat "$work/out" "$work/err")"
    url=$(sed -n 's/^Documents come from the local stand-in service (\([^,]*\),.*/\1/p' "$work/out")
    . "$root/tools/local_service.sh"
    local_service_answers "$url" && fail "the stand-in still answers at $url"
    for name in TabroDeployment.ini TabroSystem.ini; do
      [ -e "$build/$name" ] && fail "the stand-in left $build/$name behind"
    done
    ;;
  *) fail "unknown mode" ;;
esac

check_ended "the program" "$status"
[ "$status" -ne 0 ] || fail "ended with status 0"
line=$(grep -c 'DISPLAY' "$work/err")
[ "$line" -eq 1 ] || fail "no one line naming DISPLAY on stderr: $(cat "$work/err")"
grep -q '画面がありません' "$work/err" || fail "the line does not say there is no display: $(cat "$work/err")"
[ -f "$work/in/in.csv" ] || fail "the input was deleted"
echo "no display, $mode: ok (status $status)"
