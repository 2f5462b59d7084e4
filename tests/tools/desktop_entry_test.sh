#!/usr/bin/env bash
# The installed desktop entry starts the installed program with a PATH that does
# not hold the prefix's bin folder (a fresh ~/.local/bin before the next login).
#
#   desktop_entry_test.sh BUILD_DIR
#
# The entry's Exec line is started as a file manager does, with a CSV for %f, in
# a session without a display: the program itself answers that (status 1), where
# a program not found gives 127.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix"   # a blank in the prefix must survive the quoting
mkdir -p "$work/home" "$work/in"
mkdir -m 700 "$work/run"
printf 'a,b\r\n1,2\r\n' >"$work/in/in.csv"

fail() {
  echo "FAILED desktop entry: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
entry="$prefix/share/applications/tabroconnect.desktop"
[ -f "$entry" ] || fail "no $entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$exec_line" ] || fail "the entry has no Exec line"
# The entry's value unescaped as a launcher does: "\\" is one backslash, then
# the quoted program name splits like a shell word.
value=${exec_line//\\\\/\\}
eval "set -- ${value//%f/\"\$work/in/in.csv\"}"
[ "$1" = "$prefix/bin/TabroConnect" ] || fail "Exec names '$1', not the installed program"

# Only a hang passes this bound; a busy machine starts the program slowly.
bound=240
status=0
(cd "$work/in" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH=/usr/bin:/bin \
   HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
   XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" timeout -k 5 "$bound" "$@" \
   >"$work/out" 2>"$work/err") || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  fail "the entry's program did not end within $bound s (waited for its one line that there is no display);" \
       "it printed: $(cat "$work/out" "$work/err")"
fi
[ "$status" -eq 1 ] || fail "the entry's program ended with $status: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "the program did not answer in its one line: $(cat "$work/err")"
echo "desktop entry: $exec_line"
