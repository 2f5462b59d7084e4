#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# tests (CTest), a short run of each fuzz target on its seed corpus, and the unit
# tests again under the sanitizers (tools/sanitize.sh; SANITIZE=0 leaves them out),
# and the check that every library function is linked (tools/dead_code.sh).
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: bash tools/test.sh

Installs what is missing, builds everything and runs every test: the unit tests
and journeys (CTest), each fuzz target for a few seconds, the unit tests again
under the sanitizers, and the check that every library function is used. Ends
with one line of passed and failed counts; the status is 0 only when all passed.

  Installs  the Debian packages of tools/install-deps.sh that are missing
            (compilers, CMake, Ninja, Qt 6, ICU, libcurl, fonts, clang, Xvfb,
            openbox, xdotool, GoogleTest, Google Benchmark, ...), through sudo
            when not run as root.
  Builds    in build/ of the source tree (warnings as errors), reusing what the
            run command built there, and in the build-* folders beside it
            for the fuzz targets and the sanitizers (the dead-code check reads
            the sanitizer build).
  Takes     about 9 minutes on a clean clone on 8 cores of a quiet machine, and
            about 3 minutes for a second run after a one-line change (it
            rebuilds only what changed); a busy machine takes much longer.

Environment: FUZZ_SECONDS (seconds per fuzz target, default 5); SANITIZE=0
leaves the sanitizer runs out.

Options:
  -h, --help  show this text and exit
EOF
}

for arg in "$@"; do
  case $arg in
    -h | --help) usage; exit 0 ;;
    *) echo "test.sh: unknown argument: $arg" >&2; usage >&2; exit 2 ;;
  esac
done

cd "$(dirname "$0")/.."
bash tools/install-deps.sh

export TZ=Asia/Tokyo LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
log=$(mktemp)
side=$(mktemp)
trap 'rm -f "$log" "$side" "$side.status"' EXIT

. tools/main_build.sh
main_build_configure . build
cmake --build build -j "$jobs"
# While CTest runs (the journeys leave cores idle waiting for windows), the fuzz
# targets are built and run, then the sanitizer build is made; their lines
# follow CTest's.
(
  status=0
  bash tools/fuzz.sh "${FUZZ_SECONDS:-5}" >"$side" 2>&1 || status=$?
  echo "$status" >"$side.status"
  # Its failure is told again by tools/sanitize.sh, which builds it once more.
  if [ "${SANITIZE:-1}" != 0 ]; then bash tools/asan_build.sh >/dev/null 2>&1 || true; fi
) &
side_pid=$!
unit_status=0
ctest --test-dir build --output-on-failure -j "$jobs" | tee "$log" || unit_status=$?
wait "$side_pid" || true
tee -a "$log" <"$side"
fuzz_status=$(cat "$side.status" 2>/dev/null || echo 1)
sanitize_status=0
if [ "${SANITIZE:-1}" != 0 ]; then
  bash tools/sanitize.sh | tee -a "$log" || sanitize_status=$?
fi
dead_status=0
bash tools/dead_code.sh | tee -a "$log" || dead_status=$?

# One closing line over both kinds of test.
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
unit_failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -n 1)
fuzz_ok=$(grep -c ': ok$' "$log" || true)            # fuzz, sanitizer and dead-code runs
fuzz_failed=$(grep -c ': FAILED$' "$log" || true)
passed=$(( ${total:-0} - ${unit_failed:-0} + fuzz_ok ))
failed=$(( ${unit_failed:-0} + fuzz_failed ))
[ "$unit_status" -ne 0 ] && [ "$failed" -eq 0 ] && failed=1
[ "$fuzz_status" -ne 0 ] && [ "$failed" -eq 0 ] && failed=1
[ "$sanitize_status" -ne 0 ] && [ "$failed" -eq 0 ] && failed=1
[ "$dead_status" -ne 0 ] && [ "$failed" -eq 0 ] && failed=1
echo "all: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
