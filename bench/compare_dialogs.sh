#!/usr/bin/env bash
# Times the opening of the filter and the aggregation dialogs on large inputs,
# the real dialogs through the program's own steps (build/bench/open_dialog,
# offscreen), each run taking turns with its peer:
# - the filter dialog on the 30000-line sales ledger (texts30000x20: dates,
#   shops, names, amounts, codes), its step's CPU seconds against sqlite3
#   importing the same file (UTF-8) and listing the distinct values of the ten
#   columns the dialog counts (SELECT DISTINCT), as a whole process;
# - the aggregation dialog on 3000 rows x 256 columns against the same dialog
#   on 3000 rows x 20 columns of the same shape, step against step, on the
#   generated rows file and on the ledger's columns repeated across 256;
# - the macro-column dialog on 3000 rows x 256 columns against 3000 x 26.
# Prints the medians of RUNS pairs and the median of the pairs' ratios; the two
# sides of a pair take turns going first.
# Usage: bench/compare_dialogs.sh BUILD_DIR [RUNS]   (files under /tmp/tabro_bench)
set -euo pipefail
build=${1:?build folder}
runs=${2:-9}
data=/tmp/tabro_bench
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ -f "$data/texts30000x20.utf8.csv" ] || "$build/bench/make_bench_csv" "$data" >/dev/null
for f in rows3000x26 texts3000x256; do
  [ -f "$data/$f.sjis.csv" ] || "$build/bench/make_bench_csv" "$data" "$f" >/dev/null
done
for f in rows30000x20 rows30000x256 texts30000x20; do
  g=${f/30000/3000}
  [ -f "$data/$g.sjis.csv" ] || head -n 3001 "$data/$f.sjis.csv" >"$data/$g.sjis.csv"
done
export QT_QPA_PLATFORM=offscreen TZ=Asia/Tokyo LC_ALL=C.UTF-8

ledger=$data/texts30000x20
# The first ten titles of the ledger: the columns the filter dialog counts.
query=$(head -n 1 "$ledger.utf8.csv" | tr -d '\r' | cut -d, -f1-10 | tr ',' '\n' |
  awk '{ printf "SELECT DISTINCT \"%s\" FROM t;", $0 }')

# The dialog step's CPU seconds, as the command prints them.
step() { "$build/bench/open_dialog" "$1" "$2" | sed -n 's/.*dialog step CPU \([0-9.]*\) s.*/\1/p'; }
# A whole process's CPU seconds (user + system).
process_cpu() { "$build/bench/measure_process" "$@" | awk '{ print $2 }'; }

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One pair of dialog steps, appended to OUT; the wide side goes first in odd rounds.
pair() {  # ROUND OUT DIALOG WIDE-FILE NARROW-FILE
  local a b
  if (( $1 % 2 )); then
    a=$(step "$3" "$4"); b=$(step "$3" "$5")
  else
    b=$(step "$3" "$5"); a=$(step "$3" "$4")
  fi
  echo "$a $b" >>"$2"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for round in $(seq "$runs"); do
  ours=$(step filter "$ledger.sjis.csv")
  theirs=$(process_cpu sqlite3 :memory: -cmd '.mode csv' ".import $ledger.utf8.csv t" "$query")
  echo "$ours $theirs" >>"$tmp/filter"
  pair "$round" "$tmp/aggregation" aggregation "$data/rows3000x256.sjis.csv" "$data/rows3000x20.sjis.csv"
  pair "$round" "$tmp/ledger" aggregation "$data/texts3000x256.sjis.csv" "$data/texts3000x20.sjis.csv"
  pair "$round" "$tmp/macro" macro "$data/rows3000x256.sjis.csv" "$data/rows3000x26.sjis.csv"
done

report() {  # file label-A label-B
  local a b r
  a=$(awk '{ print $1 }' "$1" | median)
  b=$(awk '{ print $2 }' "$1" | median)
  r=$(awk '$2 > 0 { print $1 / $2 }' "$1" | median)
  awk -v l="$2" -v m="$3" -v a="$a" -v b="$b" -v r="$r" -v n="$runs" 'BEGIN {
    printf "| %s | %.4f s | %s | %.4f s | %.2fx (%d pairs) |\n", l, a, m, b, r, n }'
}
echo
echo "| ours (CPU) | median | peer (CPU) | median | ratio, median of the pairs |"
echo "|---|---|---|---|---|"
report "$tmp/filter" "filter dialog step, 30000-line ledger" "sqlite3 import + SELECT DISTINCT of 10 columns"
report "$tmp/aggregation" "aggregation dialog step, 3000 x 256" "the same step, 3000 x 20"
report "$tmp/ledger" "aggregation dialog step, ledger 3000 x 256" "the same step, ledger 3000 x 20"
report "$tmp/macro" "macro-column dialog step, 3000 x 256" "the same step, 3000 x 26"
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
