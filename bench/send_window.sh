#!/usr/bin/env bash
# The send of the largest job (3000 lines x 256 columns, the job limit) through
# the real program's window: 実行 on the sheet until the saved document is in
# the output folder, against curl uploading the identical body to the same
# stand-in service and saving the answer. Every program is started, loaded and
# brought to its sheet beforehand, each alone and active on a virtual X server
# with openbox of its own, so a timed road is the click, the send and the save.
#
#   bench/send_window.sh BUILD_DIR prepare STATE RUNS   X, the stand-in, the body curl
#                                 sends, and RUNS programs waiting at their sheets
#   bench/send_window.sh BUILD_DIR road STATE    one road: 実行 on the next sheet,
#                                 until its document is saved: the button, held down
#                                 since prepare, is let go; prints the time from the
#                                 start of that xdotool to the saved file
#   bench/send_window.sh BUILD_DIR curl STATE    curl uploads the body, saves the answer;
#                                 prints the time from curl's start to its end
# Both sides are the same shape: a shell that starts no process but the one that
# acts (xdotool's click, curl) and reads its clock with builtins, so the whole
# process of either carries the same overhead.
#   bench/send_window.sh BUILD_DIR finish STATE  ends every program, prints each one's
#                                 peak memory (GNU time) beside that of a program that
#                                 loaded the same file and sent nothing; stops X
#   bench/send_window.sh BUILD_DIR pairs PAIRS   all of it, road and curl taking turns,
#                                 timed here (date), the pairs and medians printed
#
# With SEND_CSV=FILE set, prepare (and pairs) sends that file rather than the
# 30000 x 256 rows file: make_bench_csv's ledger3000x256.sjis.csv is the sales
# ledger in 256 columns (a body of some 17 MB).
#
# With PROBE_MS set, each road also starts a grabber PROBE_MS after the click
# that covers the sheet with a window of its own, takes it away 10 ms after it
# shows and prints how long the sheet took to show itself again; the line says
# when the uncover came and whether the document was saved by then (the
# grabber's own start takes some 100 ms, so PROBE_MS 0 already lands inside).
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mode=${2:?mode}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tools/virtual_x.sh"

# The generated 30000 x 256 Shift_JIS file (or the file SEND_CSV names), cut to
# the job limit.
job_file() {
  local data=/tmp/tabro_bench
  [ -n "${SEND_CSV:-}" ] || [ -f "$data/rows30000x256.sjis.csv" ] || "$build/bench/make_bench_csv" "$data" >/dev/null
  head -n 3000 "${SEND_CSV:-$data/rows30000x256.sjis.csv}" >"$1"
}

# The newest visible window of a process whose name matches, waiting up to 60 s.
wait_window() {  # pid name
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window '$2' of $1" >&2
  return 1
}

start_standin() {  # state [options]
  local state=$1 url
  shift
  rm -f "$state/standin.log" "$state/url"
  "$build/tests/tabro_standin" --program-folder "$state/standin-prog" "$@" >"$state/standin.log" 2>&1 &
  echo $! >"$state/standin.pid"
  for _ in $(seq 100); do
    url=$(sed -n 's/^stand-in document service at \(http[^ ]*\).*/\1/p' "$state/standin.log" 2>/dev/null || true)
    [ -n "$url" ] && { echo "$url" >"$state/url"; return 0; }
    sleep 0.1
  done
  echo "the stand-in did not start" >&2
  return 1
}
stop_standin() { kill "$(cat "$1/standin.pid")" 2>/dev/null || true; sleep 0.3; }

# A virtual X server with openbox of its own in folder w: each program waits
# alone on its screen, active, so that a road is one click.
start_x() {  # w
  start_virtual_x "$1" 1400x1000x24 || return 1
  echo "$virtual_x_pid" >"$1/xvfb.pid"
  start_window_manager 30 || true
  echo "$window_manager_pid" >"$1/openbox.pid"
}
stop_x() { kill "$(cat "$1/openbox.pid")" "$(cat "$1/xvfb.pid")" 2>/dev/null || true; }

# Starts program n under GNU time and brings it to its sheet: the new-file
# dialog, Return, the sheet. Keeps the program's process and sheet.
start_program() {  # state n
  local state=$1 n=$2 w="$1/p$2" timepid pid dlg sheet
  mkdir -p "$w/prog/res" "$w/home"
  start_x "$w"
  mkdir -m 700 "$w/run"
  cp "$build/TabroConnect" "$w/prog/TabroConnect"
  cp "$state/standin-prog"/*.ini "$w/prog/"
  ln -s "$here/../res/images" "$w/prog/res/images"
  (cd "$w" && HOME="$w/home" XDG_RUNTIME_DIR="$w/run" QT_QPA_PLATFORM=xcb \
     exec /usr/bin/time -v -o "$w/time.txt" "$w/prog/TabroConnect" "$state/job.csv" >"$w/program.log" 2>&1) &
  timepid=$!
  for _ in $(seq 100); do
    pid=$(pgrep -P "$timepid" || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  echo "$pid" >"$w/pid"
  dlg=$(wait_window "$pid" '新規ファイル作成モード')
  xdotool windowactivate --sync "$dlg" key Return
  sheet=$(wait_window "$pid" 'job\.csv')
  echo "$sheet" >"$w/sheet"
  xdotool getwindowgeometry --shell "$sheet" >"$w/geometry"
  xdotool windowactivate --sync "$sheet"
}

# Ends program n: Return on its boxes until it is gone, TERM after 20 s.
end_program() {  # state n
  local w="$1/p$2" pid box
  pid=$(cat "$w/pid")
  export DISPLAY=":$(cat "$w/display")"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    box=$(xdotool search --all --onlyvisible --pid "$pid" --name 'タブロコネクト' 2>/dev/null | tail -n 1 || true)
    [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
}

max_rss() { sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$1"; }

case "$mode" in
  prepare)
    state=${3:?state folder}
    runs=${4:-6}
    rm -rf "$state" && mkdir -p "$state/standin-prog" "$state/bodies"
    job_file "$state/job.csv"
    # The body the program sends, as the stand-in keeps it; program 0 sends it.
    start_standin "$state" --bodies "$state/bodies"
    start_program "$state" 0
    sheet=$(cat "$state/p0/sheet")
    eval "$(cat "$state/p0/geometry")"
    xdotool mousemove --window "$sheet" $((WIDTH - 125)) $((HEIGHT - 27)) click 1
    for _ in $(seq 300); do [ -f "$state/p0/home/Desktop/job.pdf" ] && break; sleep 0.1; done
    end_program "$state" 0
    stop_x "$state/p0"
    cp "$(grep -l 'csvdata=' "$state"/bodies/*.body | head -n 1)" "$state/body"
    rm -rf "$state/bodies"
    stop_standin "$state"
    # The timed roads, against a stand-in that keeps no bodies on disk; the
    # baseline program loads the file and sends nothing.
    start_standin "$state"
    for n in $(seq 1 "$runs") baseline; do start_program "$state" "$n"; done
    # The button acts when it is let go: each timed road's click is that release,
    # on 実行 held down beforehand (every program has an X server of its own).
    for n in $(seq 1 "$runs"); do
      w="$state/p$n"
      mkfifo "$w/tick"
      export DISPLAY=":$(cat "$w/display")"
      eval "$(cat "$w/geometry")"
      xdotool mousemove --window "$(cat "$w/sheet")" $((WIDTH - 125)) $((HEIGHT - 27)) mousedown 1
    done
    echo 1 >"$state/next"
    echo "body $(stat -c %s "$state/body") bytes; $runs programs at their sheets"
    ;;
  road)
    # Everything between the two clock readings is the click's one process
    # (xdotool) and the wait for the saved document, as curl's side is its one
    # process; the script around both starts no other process (builtins only).
    state=${3:?state folder}
    read -r n <"$state/next"
    echo $((n + 1)) >"$state/next"
    w="$state/p$n"
    [ -f "$w/sheet" ] || { echo "no program $n is waiting" >&2; exit 1; }
    read -r display <"$w/display"
    export DISPLAY=":$display"
    read -r sheet <"$w/sheet"
    source "$w/geometry"
    # The wait: a read that times out on a pipe nobody writes, 2 ms a turn.
    exec 4<>"$w/tick"
    started=$EPOCHREALTIME
    xdotool mouseup 1
    if [ -n "${PROBE_MS:-}" ]; then
      eval "$(xwininfo -id "$sheet" | sed -n -e 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/X=\1/p' \
        -e 's/^ *Absolute upper-left Y: *\(-*[0-9]*\)/Y=\1/p')"
      # The grabber prints how long after the uncover the sheet was back; the
      # uncover is that long before it ended.
      (sleep "$(printf '%d.%03d' $((PROBE_MS / 1000)) $((PROBE_MS % 1000)))"
       back=$("$build/tests/tabro_screen_grab" --cover "$X" "$Y" "$WIDTH" "$HEIGHT" 10 || true)
       ended=$EPOCHREALTIME
       ms=${back//[!0-9]/}
       echo "$((${ended/./} - ${ms:-0} * 1000)) $back" >"$w/probe") &
      probe=$!
    fi
    until [ -f "$w/home/Desktop/job.pdf" ]; do read -r -t 0.002 -u 4 || true; done
    saved=$EPOCHREALTIME
    echo "road $n: saved $(((${saved/./} - ${started/./}) / 1000)) ms after the click's start"
    if [ -n "${PROBE_MS:-}" ]; then
      wait "$probe"
      read -r uncovered back <"$w/probe"
      echo "road $n: uncovered $(((uncovered - ${started/./}) / 1000)) ms" \
           "after the click ($([ "$uncovered" -lt "${saved/./}" ] && echo during || echo after) the send), $back"
    fi
    ;;
  curl)
    # curl's one process, from its start until it saved the answer.
    state=${3:?state folder}
    read -r url <"$state/url"
    # The transfer alone is curl's own clock (-w %{time_total}): from the
    # request's start, the body already read into memory, to the answer's last
    # byte; the whole is that plus curl's start and its read of the body file.
    started=$EPOCHREALTIME
    transfer=$(curl -sS -f -o "$state/curl.pdf" -w '%{time_total}' \
      -H 'Content-Type: application/x-www-form-urlencoded' -H 'Expect:' \
      --data-binary "@$state/body" "$url/csvTabro/webapi/document/v1_0/csvTabroDoc/")
    saved=$EPOCHREALTIME
    echo "curl: saved $(((${saved/./} - ${started/./}) / 1000)) ms after its start, transfer ${transfer} s"
    ;;
  finish)
    state=${3:?state folder}
    for w in "$state"/p[0-9]* "$state/pbaseline"; do
      n=${w##*/p}
      if [ "$n" = baseline ] || [ ! -f "$w/home/Desktop/job.pdf" ]; then
        kill "$(cat "$w/pid")" 2>/dev/null || true  # sent nothing: ended as it stands
      else
        end_program "$state" "$n"
      fi
    done
    sleep 1
    for w in "$state"/p[0-9]* "$state/pbaseline"; do
      n=${w##*/p}
      sent=$([ -f "$w/home/Desktop/job.pdf" ] && echo sent || echo "sent nothing")
      echo "program $n ($sent): peak memory $(max_rss "$w/time.txt") kB"
    done
    for w in "$state"/p[0-9]* "$state/pbaseline"; do stop_x "$w"; done
    stop_standin "$state"
    ;;
  pairs)
    # Each pair: the road and curl as whole processes (date around each), what
    # each printed of itself (the road from the click's start to the saved file;
    # curl's transfer alone), and xdotool's own start with nothing to do (the
    # part of the road that is the click's process, not the program).
    pairs=${3:-7}
    state=$(mktemp -d)
    "$0" "$build" prepare "$state" "$pairs"
    median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
    spread() { sort -n | awk '{v[NR]=$1} END {printf "%g-%g", v[1], v[NR]}'; }
    : >"$state/pairs"
    export DISPLAY=":$(cat "$state/p1/display")"
    for i in $(seq "$pairs"); do
      a=$(date +%s%N); road=$("$0" "$build" road "$state"); b=$(date +%s%N)
      curl=$("$0" "$build" curl "$state"); c=$(date +%s%N)
      s0=$EPOCHREALTIME; xdotool getmouselocation >/dev/null; s1=$EPOCHREALTIME
      r=$(sed -n 's/.*saved \([0-9]*\) ms after the click.*/\1/p' <<<"$road")
      t=$(sed -n 's/.*transfer \([0-9.]*\) s$/\1/p' <<<"$curl")
      x=$(((${s1/./} - ${s0/./}) / 1000))
      echo "$(((b - a) / 1000)) $(((c - b) / 1000)) $r $t $x" | tee -a "$state/pairs" |
        awk '{printf "pair %d: whole: program %.3f s, curl %.3f s, ratio %.2f; road %d ms (click process %d ms), curl transfer %.0f ms, ratio %.2f\n", '"$i"', $1/1e6, $2/1e6, $1/$2, $3, $5, $4*1000, ($3-$5)/($4*1000)}'
    done
    echo "median, whole processes: program $(awk '{print $1/1e6}' "$state/pairs" | median) s," \
         "curl $(awk '{print $2/1e6}' "$state/pairs" | median) s," \
         "ratio $(awk '{print $1/$2}' "$state/pairs" | median) (median of the pairs)"
    echo "median, road from the click's arrival against curl's transfer:" \
         "road $(awk '{print $3-$5}' "$state/pairs" | median) ms ($(awk '{print $3-$5}' "$state/pairs" | spread))," \
         "curl $(awk '{print $4*1000}' "$state/pairs" | median) ms ($(awk '{print $4*1000}' "$state/pairs" | spread))," \
         "ratio $(awk '{print ($3-$5)/($4*1000)}' "$state/pairs" | median) (median of the pairs)," \
         "click process $(awk '{print $5}' "$state/pairs" | median) ms"
    "$0" "$build" finish "$state"
    rm -rf "$state"
    ;;
  *)
    echo "usage: $0 BUILD_DIR prepare STATE RUNS | road STATE | curl STATE | finish STATE | pairs PAIRS" >&2
    exit 2
    ;;
esac
