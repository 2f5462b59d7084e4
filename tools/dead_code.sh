#!/usr/bin/env bash
# Lists the functions of the program's libraries that nothing uses, and exits 1
# when it finds one:
# - functions defined in the libraries' headers whose name nothing else in the
#   tree uses (tools/unused_header_functions.sh);
# - functions compiled into the libraries that nothing links: neither the
#   program, nor a test, a benchmark or a tool. It reads the sanitizer build
#   (tools/asan_build.sh, quick when tools/sanitize.sh built it), which keeps
#   every called function out of line and lets the linker drop each function
#   section that nothing reaches, so a function missing from every executable
#   is called by nobody.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
headers_status=0
headers=$(bash tools/unused_header_functions.sh) || headers_status=$?
dir=build-asan
bash tools/asan_build.sh "dead code: build" || exit 1

# Names are compared demangled: the variants of a constructor or destructor
# (complete, base, deleting) read as one name. tools/dead_code.allow lists the
# functions kept on purpose, each with its reason.
allowed() { grep -v -e '^#' -e '^$' tools/dead_code.allow | sed 's/  *#.*//' | sort -u; }

# Functions defined in the libraries' own objects (not the code Qt's moc writes).
defined=$(mktemp); linked=$(mktemp)
trap 'rm -f "$defined" "$linked"' EXIT
for lib in "$dir"/lib*.a; do
  nm --defined-only -A "$lib" 2>/dev/null |
    awk '$2 == "T" && $1 !~ /(mocs_compilation|moc_|qrc_|empty_)[^:]*\.o:/ { print $3 }'
done | c++filt | sort -u >"$defined"

# Functions present in any executable that was linked.
find "$dir" -type f -perm -u+x ! -name '*.so*' ! -path '*/CMakeFiles/*' -print0 |
  while IFS= read -r -d '' exe; do
    head -c 4 "$exe" | grep -q 'ELF' && nm --defined-only "$exe" 2>/dev/null | awk '{ print $3 }'
  done | c++filt | sort -u >"$linked"

dead=$(comm -23 "$defined" "$linked" | comm -23 - <(allowed))
if [ -n "$dead" ] || [ "$headers_status" -ne 0 ]; then
  if [ -n "$dead" ]; then
    echo "dead code: functions nothing calls:"
    printf '%s\n' "$dead" | sed 's/^/  /'
  fi
  if [ "$headers_status" -ne 0 ]; then printf '%s\n' "$headers"; fi
  echo "dead code: FAILED"
  exit 1
fi
echo "dead code: ok"
