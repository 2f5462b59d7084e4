#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it with the given
# arguments (relative file names are taken from the current folder).
#
# Documents come from the local stand-in service, started for this run and
# stopped when the program ends, unless the program folder (the build folder)
# holds a service configuration of the user's own (tools/local_service.sh).
# The program's exit status is the script's. TABRO_BUILD names the build
# folder (default build/ of the source tree).
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: bash tools/run.sh [FILE...]

Installs what is missing, builds the program and starts it on the CSV or TSV
files named (relative names are taken from the current folder); without a file
its window waits for one to be dropped on it.

  Installs  the Debian packages of tools/install-deps.sh that are missing
            (compilers, CMake, Ninja, Qt 6, ICU, libcurl, fonts, test tools),
            through sudo when not run as root.
  Builds    TabroConnect and the stand-in service in build/ of the source tree
            (TABRO_BUILD names another folder), which is the program's folder:
            its settings are kept there. Warnings are errors, as in the test
            command, which reuses this build.
  Takes     about 3 minutes on two cores of a quiet machine the first time,
            much longer on a busy machine (installing packages comes on top);
            later runs rebuild only what changed.
  Service   without a service configuration of your own in that folder,
            documents come from a local stand-in service for this run only.

A file whose name begins with "-" is named as ./-NAME.

Options:
  -h, --help  show this text and exit
EOF
}

for arg in "$@"; do
  case $arg in
    -h | --help) usage; exit 0 ;;
    -*) echo "run.sh: unknown option: $arg" >&2; usage >&2; exit 2 ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TABRO_BUILD:-$root/build}
bash "$root/tools/install-deps.sh"
. "$root/tools/main_build.sh"
# An existing build keeps its own options; the build step reconfigures it when needed.
[ -f "$build/CMakeCache.txt" ] || main_build_configure "$root" "$build"
cmake --build "$build" -j "$(nproc)" --target TabroConnect tabro_standin

. "$root/tools/local_service.sh"
trap local_service_stop EXIT
local_service_start "$build" "$build/tests/tabro_standin"
status=0
"$build/TabroConnect" "$@" || status=$?
exit "$status"
