#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds on its
# seed corpus (copied, so the corpus in the tree is never changed), the targets
# side by side. Fails on any crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTABRO_FUZZ=ON -DTABRO_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"
# One target's run; its verdict line and, on failure, the end of its log go to
# the file named second.
run_target() {  # target report
  local target=$1 report=$2 name work
  name=$(basename "$target")
  work=$(mktemp -d)
  [ -d "fuzz/corpus/${name%_fuzz}" ] && cp -r "fuzz/corpus/${name%_fuzz}/." "$work/"
  # From a folder of its own: a target may write settings files where it runs.
  mkdir "$work.cwd"
  if (cd "$work.cwd" && "$OLDPWD/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$work/" "$work") >"$work.log" 2>&1; then
    echo "fuzz: $name: ok" >"$report"
  else
    { echo "fuzz: $name: FAILED"; tail -n 40 "$work.log"; } >"$report"
  fi
  rm -rf "$work" "$work.log" "$work.cwd"
}

# The targets run side by side, as many at a time as there are cores; their
# lines come in the targets' order.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
running=0
for target in build-fuzz/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  run_target "$target" "$reports/$(basename "$target")" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=0
for report in "$reports"/*; do
  [ -f "$report" ] || continue
  cat "$report"
  grep -q ': FAILED$' "$report" && failed=1
done
exit $failed
