#!/usr/bin/env bash
# The send of the largest job (3000 rows x 256 columns, the job limit): the
# program's road from the send to the saved document (build/bench/send_csv,
# after its own load) against curl uploading the identical body to the same
# stand-in service, the two taking turns, RUNS pairs; prints each pair and the
# medians. The body curl sends is the one the stand-in received from the program.
# Usage: bench/compare_send.sh BUILD_DIR [RUNS]   (files are made under /tmp/tabro_bench)
set -euo pipefail
build=${1:?build folder}
runs=${2:-7}
data=/tmp/tabro_bench
tmp=$(mktemp -d)
standin_pid=""
trap '[ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
[ -f "$data/rows30000x256.sjis.csv" ] || "$build/bench/make_bench_csv" "$data" >/dev/null
head -n 3001 "$data/rows30000x256.sjis.csv" >"$tmp/job3000x256.csv"
mkdir -p "$tmp/prog" "$tmp/bodies" "$tmp/out"

# Starts the stand-in (extra options follow) and sets url.
start_standin() {
  "$build/tests/tabro_standin" --program-folder "$tmp/prog" "$@" >"$tmp/standin.log" 2>&1 &
  standin_pid=$!
  for _ in $(seq 100); do
    url=$(sed -n 's/^stand-in document service at \(http[^ ]*\).*/\1/p' "$tmp/standin.log")
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "the stand-in did not start" >&2
  exit 1
}
stop_standin() { kill "$standin_pid" && wait "$standin_pid" 2>/dev/null || true; standin_pid=""; }

# The body the program sends, as the stand-in keeps it.
start_standin --bodies "$tmp/bodies"
"$build/bench/send_csv" "$tmp/job3000x256.csv" "$url" "$tmp/out" 1 >/dev/null
sleep 0.5
body=$(grep -l 'csvdata=' "$tmp"/bodies/*.body | head -n 1)
stop_standin
echo "CSV $(stat -c %s "$tmp/job3000x256.csv") bytes, body $(stat -c %s "$body") bytes"

# The timed pairs, against a stand-in that keeps no bodies on disk.
start_standin
"$build/bench/send_csv" "$tmp/job3000x256.csv" "$url" "$tmp/out" "$runs" --vs-curl "$body"
stop_standin
