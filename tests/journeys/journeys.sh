#!/usr/bin/env bash
# Journeys: the built program as a user drives it. Under a virtual X server with
# openbox, real key presses and mouse clicks go through the X server (xdotool);
# the stand-in document service answers. Each step waits for its window by name
# with a deadline, saves a picture of the screen under OUT and checks that every
# window it waited for has painted; a failure names the journey and the step.
#
#   journeys.sh TABROCONNECT STANDIN SCREEN_GRAB OUT [JOURNEY...]
#
# The screen is 1400x1000; JOURNEY_SCREEN=WIDTHxHEIGHT sets another.
#
# run_command, named alone, is the README's first command on a fresh clone:
# tools/run.sh with the build folder of TABROCONNECT (its build step finds it
# current), no service configured, a CSV named on its command line. It exits 77
# (skipped) when that folder holds settings of an earlier run.
#
# The positions clicked are those of the dialogs' templates with the installed
# fonts, relative to the window's client area.
set -u

if [ $# -lt 4 ]; then
  echo "usage: $0 TABROCONNECT STANDIN SCREEN_GRAB OUT [JOURNEY...]" >&2
  exit 2
fi

for tool in Xvfb openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "journeys: $tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done
rm -rf "$4" && mkdir -p "$4"

prog=$1 standin=$2 grab=$3 out=$4
shift 4
images=$(cd "$(dirname "$0")/../../res/images" && pwd)
data=$(cd "$(dirname "$0")/../data" && pwd)
export LC_ALL=C.UTF-8 TZ=Asia/Tokyo
unset QT_QPA_PLATFORM

. "$(dirname "$0")/../../tools/virtual_x.sh"
trap stop_virtual_x EXIT
# JOURNEY_SCREEN: the screen's size, for journeys on a small screen.
# A busy machine may take long to start the window manager; journeys without it
# see no frames. One that ends at once (seen once among runs side by side) gets
# a new server.
wm_started=""
for _ in 1 2; do
  start_virtual_x "$out" "${JOURNEY_SCREEN:-1400x1000}x24" || exit 1
  if start_window_manager 60 "$out/openbox.log"; then wm_started=1; break; fi
  stop_virtual_x
done
[ -n "$wm_started" ] || { echo "journeys: no window manager" >&2; exit 1; }

journey="" step="" shot_no=0 work="" pid="" service_pid=""
failures=0 skipped=0

cleanup_journey() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "${panel_pid:-}" ] && kill "$panel_pid" 2>/dev/null && wait "$panel_pid" 2>/dev/null
  panel_pid=""
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  pid="" service_pid=""
}
trap 'cleanup_journey; stop_virtual_x' EXIT

fail() {
  echo "FAILED journey '$journey', step '$step': $*" >&2
  shot "failed" || true
  exit 1
}

# Saves the whole screen as the journey's next picture.
shot() {
  # Counted from the pictures already kept: steps run in subshells too.
  shot_no=$(($(find "$out" -maxdepth 1 -name "$journey-*.png" | wc -l) + 1))
  "$grab" "$out/$(printf '%s-%02d-%s' "$journey" "$shot_no" "$1").png" >/dev/null 2>&1
}

# The newest visible window whose name matches, waiting up to $2 seconds.
wait_window() {
  local name=$1 deadline=$((SECONDS + ${2:-30})) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# How many windows named so are visible.
count_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

wait_count() {
  local name=$1 want=$2 deadline=$((SECONDS + ${3:-30}))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(count_windows "$name")" -eq "$want" ] && return 0
    sleep 0.2
  done
  return 1
}

wait_gone() {  # window [seconds]
  local deadline=$((SECONDS + ${2:-30}))
  while [ $SECONDS -lt $deadline ]; do
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.2
  done
  return 1
}

# Answers every message box over the main window with Return, checking that
# each paints first; at least one must come within the deadline.
answer_boxes() {  # label seconds
  local label=$1 box n=0
  wait_count 'タブロコネクト' 2 "${2:-20}" || fail "no message box"
  while [ "$(count_windows 'タブロコネクト')" -ge 2 ] && [ $n -lt 5 ]; do
    n=$((n + 1))
    box=$(xdotool search --onlyvisible --name 'タブロコネクト' | tail -n 1)
    check_paints "$box"
    shot "$label-$n"
    keys "$box" Return
    wait_gone "$box" || fail "Return did not close box $n"
    sleep 0.5
  done
}

wait_until() {  # seconds condition
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    eval "$2" && return 0
    sleep 0.3
  done
  return 1
}

# The program ends within 20 s of what $1 names, with status 0.
ends_cleanly() {
  local status=0
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end $1"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
}

# Where a window's client area is on the screen: sets the caller's x, y, w, h.
window_geometry() {
  eval "$(xwininfo -id "$1" | sed -n \
    -e 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p' -e 's/^ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p' \
    -e 's/^ *Width: *\([0-9]*\)/w=\1/p' -e 's/^ *Height: *\([0-9]*\)/h=\1/p')"
}

# The colour (rrggbb) the screen shows at (x, y) of a window's client area.
pixel() {  # window x y
  local x y w h
  window_geometry "$1"
  "$grab" --pixel $((x + $2)) $((y + $3)) 2>/dev/null
}

# What the screen shows of a window's client area, as a picture of its own.
window_picture() {  # window file
  local x y w h
  window_geometry "$1"
  "$grab" "$2" "$x" "$y" "$w" "$h" >/dev/null 2>&1
}

# A window has painted when its client area on the screen holds more than a
# few colours (a black or blank window holds one or two).
check_paints() {
  local id=$1 deadline=$((SECONDS + 30)) x y w h colours
  while [ $SECONDS -lt $deadline ]; do
    window_geometry "$id"
    colours=$("$grab" "$out/paint-check.png" "$x" "$y" "$w" "$h" 2>/dev/null)
    [ "${colours:-0}" -gt 8 ] && return 0
    sleep 0.3
  done
  fail "window $(xdotool getwindowname "$id" 2>/dev/null) did not paint (${colours:-0} colours)"
}

# Waits for a window, checks it paints and keeps a picture.
see() {
  local name=$1 label=$2 id
  id=$(wait_window "$name" "${3:-30}") || fail "no window '$name' appeared"
  check_paints "$id"
  shot "$label"
  echo "$id"
}

click() {  # window x y [button]
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
  sleep 0.3
}

keys() {  # window key...
  local id=$1
  shift
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  xdotool key --delay 80 "$@"
  sleep 0.3
}

typed() {  # window text
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool type --delay 80 "$2"
  sleep 0.3
}

# A fresh program folder, home and stand-in service for each journey.
start_journey() {
  journey=$1 step="start" shot_no=0
  trap cleanup_journey EXIT
  echo "journey: $journey"
  work="$out/$journey.work"
  mkdir -p "$work/prog" "$work/home" "$work/in" "$work/bodies"
  mkdir -m 700 "$work/run"
  cp "$prog" "$work/prog/TabroConnect"
  mkdir -p "$work/prog/res" && ln -s "$images" "$work/prog/res/images"   # as installed beside it
  "$standin" --program-folder "$work/prog" --bodies "$work/bodies" ${standin_options:-} >"$work/service.log" 2>&1 &
  service_pid=$!
  # Ready at once on a quiet machine; only a hang passes the minute.
  wait_until 60 '[ -f "$work/prog/TabroSystem.ini" ]' ||
    fail "the stand-in service did not write its settings within 60 s: $(cat "$work/service.log")"
  sales_csv "$work/in/売上.csv"
}

# A small Shift_JIS sales list with times.
sales_csv() {
  printf '品名,数量,金額,開始,終了\r\nAPPLE,3,300,9:00,17:30\r\nMIKAN,5,250,8:15,12:00\r\n' |
    iconv -f UTF-8 -t SHIFT_JIS >"$1"
}

# run_as: a command the program is started through (empty: none).
run_program() {
  (cd "$work" && HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
     exec ${run_as:-} "$work/prog/TabroConnect" "$@" >"$work/program.log" 2>&1) &
  pid=$!
}

# The body of the last document request the service received.
document_body() {
  local f
  f=$(grep -l 'csvdata=' "$work"/bodies/*.body 2>/dev/null | sort -t/ -k2 -V | tail -n 1)
  [ -n "$f" ] && cat "$f"
}

# From the command line to the sheet: the new-file dialog, Return, the sheet.
open_sheet() {
  step="new-file dialog"
  local dlg sheet
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  step="Return on the new-file dialog"
  keys "$dlg" Return
  step="the settings sheet"
  sheet=$(see '売上\.csv' sheet) || exit 1
  echo "$sheet"
}

sheet_run() { click "$1" $(($2 - 125)) $(($3 - 27)); }   # 実行

sheet_size() { xwininfo -id "$1" | sed -n 's/^ *\(Width\|Height\): *\([0-9]*\)/\2/p' | tr '\n' ' '; }

# 実行 on the sheet, then the body of the document request it made.
run_and_read_body() {  # sheet width height
  step="実行"
  sheet_run "$1" "$2" "$3"
  local deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ] && ! document_body >/dev/null; do sleep 0.2; done
  document_body || fail "no document was asked for"
}

# The new-file dialog with the tools ticked, then one tool of the order
# dialog (its button at x y) and 実行.
choose_one_tool() {  # name x y
  local dlg order
  step="new-file dialog with the tools ticked"
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  click "$dlg" 28 71
  keys "$dlg" Return
  step="the tool order: $1, 実行"
  order=$(see 'データ加工・集計ツール選択画面' tool-order) || exit 1
  click "$order" "$2" "$3"
  click "$order" 290 455
}

# The sheet the tools led to, 実行, and the body of the document request.
sheet_body() {
  local sheet w h
  step="the sheet after the tools"
  sheet=$(see '売上\.csv' sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  run_and_read_body "$sheet" "$w" "$h"
}

# The CSV page in edit mode: its tab, 編集, and Return on the question.
enter_edit_mode() {  # sheet
  local box
  click "$1" 155 24
  shot csv-page
  step="編集 (edit mode)"
  click "$1" 136 73
  wait_count 'タブロコネクト' 2 30 || fail "no question before edit mode"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | tail -n 1)
  check_paints "$box"
  shot edit-mode-question
  keys "$box" Return
  wait_gone "$box" || fail "Return did not answer the question"
}

journey_command_line_to_pdf() {
  start_journey command-line-to-pdf
  run_program "$work/in/売上.csv"
  local sheet box
  sheet=$(open_sheet) || exit 1
  step="実行"
  read -r w h <<<"$(sheet_size "$sheet")"
  sheet_run "$sheet" "$w" "$h"
  local deadline=$((SECONDS + 30)) pdf=""
  while [ $SECONDS -lt $deadline ] && [ -z "$pdf" ]; do
    pdf=$(find "$work/home" -name '売上.pdf' 2>/dev/null | head -n 1)
    sleep 0.2
  done
  [ -n "$pdf" ] || fail "no 売上.pdf in the output folder"
  head -c 5 "$pdf" | grep -q '%PDF-' || fail "the saved document is not a PDF"
  step="the box after saving"
  answer_boxes saved 20
  [ -f "$work/in/売上.csv" ] || fail "the input was deleted"
  # The program's own box says that no program opens the document; the toolkit says nothing.
  ! grep -q 'launcher' "$work/program.log" || fail "the terminal shows: $(cat "$work/program.log")"
  cleanup_journey
}

# Regression: a name with a character beyond U+FFFF whose low half looks like
# a kept byte (📊) was refused as a file that cannot be read.
journey_name_beyond_bmp() {
  start_journey name-beyond-bmp
  local name='売上📊' sheet dlg
  mv "$work/in/売上.csv" "$work/in/$name.csv"
  run_program "$work/in/$name.csv"
  step="new-file dialog"
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  keys "$dlg" Return
  step="the settings sheet of $name.csv"
  sheet=$(see "$name\\.csv" sheet) || exit 1
  step="実行"
  read -r w h <<<"$(sheet_size "$sheet")"
  sheet_run "$sheet" "$w" "$h"
  wait_until 30 '[ -n "$(find "$work/home" -name "$name.pdf" 2>/dev/null)" ]' || fail "no $name.pdf in the output folder"
  document_body | grep -q 'MIKAN' || fail "the data was not sent"
  step="the box after saving"
  answer_boxes saved 20
  [ -f "$work/in/$name.csv" ] || fail "the input was deleted"
  cleanup_journey
}

# Regression: a service host that drops packets kept the program without a
# window until the connect limit (60 s): the start-up requests ran first. The
# window is on the screen at once and answers within a few seconds. Started
# as su or ssh start it, without a runtime folder: the toolkit says nothing.
journey_unanswered_service() {
  start_journey unanswered-service
  local started ref main ms
  step="the main window with a service that answers, for reference"
  # Times only against this reference, taken on the same machine a moment
  # before: a busy machine slows both alike.
  started=$(date +%s%N)
  run_program
  main=$(wait_window 'タブロコネクト' 60) || fail "no main window appeared"
  ref=$((($(date +%s%N) - started) / 1000000))
  kill "$pid" && wait "$pid" 2>/dev/null
  pid=""
  step="a service host that does not answer the connect"
  kill "$service_pid" && wait "$service_pid" 2>/dev/null
  "$(dirname "$grab")/tabro_unanswered_port" >"$work/port" 2>&1 &
  service_pid=$!
  wait_until 30 '[ -s "$work/port" ]' || fail "no unanswered port: $(cat "$work/port")"
  printf 'ServerBaseUrl=http://127.0.0.1:%s\r\nUserId=u\r\nPassword=p\r\nAccessKey=k\r\n' "$(cat "$work/port")" \
    >"$work/prog/TabroDeployment.ini"
  printf 'OperationMode=0\r\nProxyType=1\r\nTimeout=0\r\n' >"$work/prog/TabroSystem.ini"
  started=$(date +%s%N)
  (cd "$work" && exec env -u XDG_RUNTIME_DIR HOME="$work/home" QT_QPA_PLATFORM=xcb \
     "$work/prog/TabroConnect" >"$work/program.log" 2>&1) &
  pid=$!
  step="the main window"
  main=$(wait_window 'タブロコネクト' 60) || fail "no main window appeared"
  ms=$((($(date +%s%N) - started) / 1000000))
  check_paints "$main"
  shot main-window
  echo "main window after $ms ms; $ref ms with a service that answers"
  # Waiting for the start-up requests would add their limits (4 s each).
  [ "$ms" -le $((2 * ref + 2000)) ] ||
    fail "the main window came after $ms ms; with a service that answers after $ref ms"
  step="終了 answered"
  # Clicks while a request waits are dropped, as in any send: a user clicks
  # again until the window answers. The bound is far above the start-up
  # requests' own limits and below a request's default connect limit (60 s).
  wait_until 45 'click "$main" 296 262; sleep 0.5; ! kill -0 "$pid" 2>/dev/null' ||
    fail "the program did not end on 終了"
  pid=""
  step="no line of the toolkit's on the terminal"
  ! grep -q 'QStandardPaths' "$work/program.log" || fail "the terminal shows: $(cat "$work/program.log")"
  cleanup_journey
}

# Regression: a service trickling the start-up token answer steadily kept the
# window dropping every click on 終了 for as long as it liked. The start-up
# requests end within a few seconds in all, and 終了 meanwhile ends the program.
journey_trickling_token() {
  standin_options="--trickle token" start_journey trickling-token
  run_program
  local main
  step="the main window"
  main=$(see 'タブロコネクト' main-window 10) || exit 1
  step="終了 while the token answer trickles"
  click "$main" 296 262
  ends_cleanly "on 終了"
  grep -q 'oauth2' "$work/service.log" || fail "no token request: $(cat "$work/service.log")"
  cleanup_journey
}

# A document answer trickling steadily: the window manager's close of the
# sheet while it comes ends the program at once, the input kept and nothing
# of the document written.
journey_trickling_document() {
  standin_options="--trickle document" start_journey trickling-document
  run_program "$work/in/売上.csv"
  local sheet w h
  sheet=$(open_sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  step="実行 with a document answer that trickles"
  sheet_run "$sheet" "$w" "$h"
  wait_until 20 'document_body >/dev/null' || fail "no document was asked for"
  shot trickling
  step="the window manager's close of the sheet"
  keys "$sheet" alt+F4
  ends_cleanly "on the close"
  [ -f "$work/in/売上.csv" ] || fail "the input was deleted"
  [ -z "$(find "$work/home" -name '*売上*' 2>/dev/null)" ] || fail "something was written: $(find "$work/home" -name '*売上*')"
  cleanup_journey
}

# While a slow service keeps the document, the sheet keeps its picture: covered
# and uncovered, it shows itself again at once; a click on another tab meanwhile
# changes nothing, and the document comes as ever.
journey_slow_service_picture() {
  # Long enough that the steps below end before the answer on a busy machine.
  standin_options="--document-delay 20000" start_journey slow-service-picture
  run_program "$work/in/売上.csv"
  local sheet w h x y back pdf=""
  sheet=$(open_sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  step="実行 with a service that answers after 20 s"
  sheet_run "$sheet" "$w" "$h"
  wait_until 10 'document_body >/dev/null' || fail "no document was asked for"
  shot waiting
  step="the sheet covered and uncovered while the answer waits"
  window_geometry "$sheet"
  back=$("$grab" --cover "$x" "$y" "$w" "$h" 500) || fail "the sheet's picture did not come back: $back"
  back=${back//[!0-9]/}
  # Far from both the normal case (a repaint, tens of ms) and the fault (the
  # picture back only with the answer, seconds later); the time itself is a
  # benchmark's figure.
  [ "$back" -le 3000 ] || fail "the sheet's picture came back after $back ms"
  step="a click on another tab while the answer waits"
  # The picture at rest first: a busy machine may still be repainting it.
  wait_until 30 "window_picture $sheet $work/before-click.png && sleep 0.3 &&
                 window_picture $sheet $work/settled.png && cmp -s $work/before-click.png $work/settled.png" ||
    fail "the sheet's picture does not settle"
  xdotool mousemove --window "$sheet" 155 24 click 1
  sleep 0.5
  window_picture "$sheet" "$work/after-click.png"
  shot clicked-tab-while-waiting
  cmp -s "$work/before-click.png" "$work/after-click.png" || fail "the click changed the sheet"
  step="the document"
  wait_until 30 '[ -n "$(find "$work/home" -name "売上.pdf")" ]' || fail "no 売上.pdf in the output folder"
  answer_boxes saved 20
  [ "$(grep -c 'csvTabroDoc' "$work/service.log")" -eq 1 ] || fail "not one document request: $(cat "$work/service.log")"
  cleanup_journey
}

journey_csv_page_keys() {
  start_journey csv-page-keys
  run_program "$work/in/売上.csv"
  local sheet
  sheet=$(open_sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  enter_edit_mode "$sheet"
  step="arrows, Enter, F2 and typing"
  click "$sheet" 219 253           # row 2, column 2: the cell editor takes the focus
  keys "$sheet" Return Right Left  # Enter moves down to row 3 in the grid
  keys "$sheet" F2
  typed "$sheet" Z9
  keys "$sheet" Return Escape
  shot typed
  step="Delete of a selected column"
  click "$sheet" 117 211           # heading of column 1
  keys "$sheet" Delete
  shot column-deleted
  local body
  body=$(run_and_read_body "$sheet" "$w" "$h") || exit 1
  case "$body" in
    *'Z9%2C250%2C8%3A15'*) ;;
    *) fail "the typed cell is not row 3, column 2: $body" ;;
  esac
  case "$body" in
    *APPLE*|*MIKAN*) fail "column 1 was not deleted: $body" ;;
  esac
  cleanup_journey
}

journey_row_menu() {
  start_journey row-menu
  run_program "$work/in/売上.csv"
  local sheet
  sheet=$(open_sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  enter_edit_mode "$sheet"
  step="row 3 selected, then a right click on it"
  click "$sheet" 39 274
  click "$sheet" 39 274 3
  sleep 0.5
  shot row-menu
  step="削除 (D) in the menu"
  xdotool key d
  sleep 0.5
  shot row-deleted
  local body
  body=$(run_and_read_body "$sheet" "$w" "$h") || exit 1
  case "$body" in
    *MIKAN*) fail "row 3 was not deleted from the menu: $body" ;;
    *APPLE*) ;;
    *) fail "row 2 was lost: $body" ;;
  esac
  cleanup_journey
}

journey_clipboard_lf() {
  start_journey clipboard-lf
  run_program
  local main sheet
  main=$(see 'タブロコネクト' main-window) || exit 1
  # Copied while the program runs: its start empties the clipboard.
  step="a table with LF line ends on the clipboard"
  printf '品名\t数量\nAPPLE\t3\nMIKAN\t5\n' >"$work/clip.txt"
  "$(dirname "$grab")/tabro_clipboard_owner" "$work/clip.txt" >"$work/clip.log" 2>&1 &
  clip_pid=$!
  trap 'kill ${clip_pid:-} 2>/dev/null; cleanup_journey' EXIT
  for _ in $(seq 50); do grep -q ready "$work/clip.log" && break; sleep 0.1; done
  step="クリップボードから"
  click "$main" 185 165
  local name
  name=$(see 'CSVファイル名設定' name-dialog) || exit 1
  step="Return on the name dialog"
  keys "$name" Return
  step="the sheet on the clipboard table"
  sheet=$(see 'クリップボード' sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  local body
  body=$(run_and_read_body "$sheet" "$w" "$h") || exit 1
  case "$body" in
    *'APPLE%2C3%0D%0AMIKAN%2C5'*) ;;
    *) fail "the clipboard lines are not rows: $body" ;;
  esac
  kill "$clip_pid" 2>/dev/null
  cleanup_journey
}

journey_page_buttons() {
  start_journey page-buttons
  run_program "$work/in/売上.csv"
  local sheet dlg
  sheet=$(open_sheet) || exit 1
  step="書式優先(集計表)"
  click "$sheet" 180 169           # 時間差 serves the summary table
  click "$sheet" 155 24
  step="列選択"
  click "$sheet" 39 73
  dlg=$(see '列選択' column-choice) || exit 1
  keys "$dlg" Escape
  wait_count '列選択' 0 10 || fail "Esc did not close 列選択"
  step="ﾌｨﾙﾀ"
  click "$sheet" 231 73
  dlg=$(see 'フィルター' filter) || exit 1
  keys "$dlg" Escape
  wait_count 'フィルター' 0 10 || fail "Esc did not close フィルター"
  step="時間差"
  click "$sheet" 434 211           # heading of column 4 (開始)
  xdotool keydown shift
  click "$sheet" 540 211           # and with Shift column 5 (終了)
  xdotool keyup shift
  click "$sheet" 561 73
  dlg=$(see '時間差設定' time-span) || exit 1
  keys "$dlg" Escape
  wait_count '時間差設定' 0 10 || fail "Esc did not close 時間差設定"
  cleanup_journey
}

# The upload name of the last document request, decoded: the command it carries.
sent_name() {
  local encoded
  encoded=$(document_body | tr '&' '\n' | sed -n 's/^csvname=//p' | tail -n 1)
  printf '%b' "$(printf '%s' "$encoded" | sed 's/+/ /g; s/%/\\x/g')"
}

# How many colours a rectangle of a window's client area shows on the screen.
colours_in() {  # window x y width height
  local x y
  eval "$(xwininfo -id "$1" | sed -n -e 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p' \
    -e 's/^ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p')"
  "$grab" "$out/colour-check.png" $((x + $2)) $((y + $3)) "$4" "$5" 2>/dev/null
}

# The first run sets a time difference up and keeps it as a job; the job chosen
# again shows its result column and, run unchanged, sends the same command and
# leaves the stored job alone.
journey_time_span_job() {
  start_journey time-span-job
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  run_program "$work/in/売上.csv"
  local sheet dlg save choice first stored
  sheet=$(open_sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  step="書式優先(集計表), the CSV page"
  click "$sheet" 180 169
  click "$sheet" 155 24
  step="columns 4 and 5, 時間差"
  click "$sheet" 434 211
  xdotool keydown shift
  click "$sheet" 540 211
  xdotool keyup shift
  click "$sheet" 561 73
  dlg=$(see '時間差設定' time-span) || exit 1
  step="the minutes box on opening"
  # Inside the box (dialog units 12..68 x 35..43 of 210 x 78): only its white
  # and the caret; a digit or a selection brings the font's grey shades.
  read -r dw dh <<<"$(sheet_size "$dlg")"
  local inside
  inside=$(colours_in "$dlg" $((dw * 12 / 210)) $((dh * 35 / 78)) $((dw * 56 / 210)) $((dh * 8 / 78)))
  [ "${inside:-99}" -le 2 ] || fail "the minutes box does not open empty ($inside colours)"
  step="30 minutes"
  typed "$dlg" 30
  keys "$dlg" Return
  wait_gone "$dlg" || fail "Return did not close 時間差設定"
  shot time-span-column
  run_and_read_body "$sheet" "$w" "$h" >/dev/null || exit 1
  answer_boxes saved 20
  first=$(sent_name)
  case "$first" in
    *'Select=1~6'*'TimeSpan(時間差,終了,開始,30)'*'FieldN=6[時間差]'*) ;;
    *) fail "the first run sent $first" ;;
  esac
  step="ジョブ保存画面: Return keeps a new job"
  save=$(see 'ジョブ保存画面' job-save) || exit 1
  keys "$save" Return
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end after its file"
  stored=$(cat "$work/prog/ReuseCommandFile.txt")
  case "$stored" in
    *'FieldN=6[時間差]'*) ;;
    *) fail "the job was not stored: $stored" ;;
  esac
  rm -f "$work"/bodies/*.body

  step="the same file again"
  run_program "$work/in/売上.csv"
  choice=$(see '再利用ジョブ選択' job-choice) || exit 1
  keys "$choice" Return
  sheet=$(see '売上\.csv' sheet-again) || exit 1
  step="the CSV page of the chosen job"
  click "$sheet" 155 24
  shot job-columns
  # The title cell of column 6 holds 時間差, as after the first run: more
  # colours than an empty cell's one.
  [ "$(colours_in "$sheet" 600 224 90 16)" -gt 8 ] || fail "column 6 時間差 is not on the page"
  run_and_read_body "$sheet" "$w" "$h" >/dev/null || exit 1
  answer_boxes saved 20
  [ "$(sent_name)" = "$first" ] || fail "the job sent $(sent_name), not $first"
  step="no offer to overwrite"
  if wait_window 'ジョブ保存画面' 5 >/dev/null; then
    save=$(see 'ジョブ保存画面' job-save-again 5) || exit 1
    keys "$save" Return
    fail "the unchanged job was offered for overwrite"
  fi
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end after its file"
  [ "$(cat "$work/prog/ReuseCommandFile.txt")" = "$stored" ] || fail "the stored job changed"
  cleanup_journey
}

# A job stored by the previous version (no headings) meets a file with 備考
# added: after the box that it does not fit, the CSV page shows the file's own
# seven columns under their headings and 横計 after them, and 実行 sends that.
journey_old_job_after_count_box() {
  start_journey old-job-after-count-box
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeTX;Select=1~4,7,5,6;SUM(横計,数量,金額);FieldN=5[横計]","PDF","集計",0,0,0,""\n' \
    >"$work/prog/ReuseCommandFile.txt"
  printf '店舗,品名,数量,金額,開始,終了,備考\r\nHONTEN,APPLE,3,300,9:00,17:30,SALE\r\n' |
    iconv -f UTF-8 -t SHIFT_JIS >"$work/in/売上.csv"
  local stored choice sheet sent
  stored=$(cat "$work/prog/ReuseCommandFile.txt")
  run_program "$work/in/売上.csv"
  choice=$(see '再利用ジョブ選択' job-choice) || exit 1
  keys "$choice" Return
  step="the box: stored without headings, six columns then and seven now"
  answer_boxes count-box 20
  sheet=$(see '売上\.csv' sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  step="the CSV page after the box"
  click "$sheet" 155 24
  shot csv-page-after-count-box
  run_and_read_body "$sheet" "$w" "$h" >/dev/null || exit 1
  answer_boxes saved 20
  sent=$(sent_name)
  case "$sent" in
    *'Select=1~8'*'FieldN=8[横計]'*) ;;
    *) fail "the sheet sent $sent" ;;
  esac
  step="ジョブ保存画面: Esc keeps the stored job"
  local save
  save=$(see 'ジョブ保存画面' job-save) || exit 1
  keys "$save" Escape
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end after its file"
  [ "$(cat "$work/prog/ReuseCommandFile.txt")" = "$stored" ] || fail "the stored job changed"
  cleanup_journey
}

journey_service_down() {
  start_journey service-down
  run_program "$work/in/売上.csv"
  local sheet box
  sheet=$(open_sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  step="the service stops"
  kill "$service_pid" && wait "$service_pid" 2>/dev/null
  service_pid=""
  step="実行 with the service down"
  sheet_run "$sheet" "$w" "$h"
  answer_boxes failure 40
  [ -f "$work/in/売上.csv" ] || fail "the input was deleted"
  [ -z "$(find "$work/home" -name '*.pdf')" ] || fail "a document was saved"
  cleanup_journey
}

journey_filter_in_chain() {
  start_journey filter-in-chain
  run_program "$work/in/売上.csv"
  local filter body
  choose_one_tool フィルタ 355 220
  step="a click on the first value's box"
  filter=$(see '^フィルタ$' filter) || exit 1
  click "$filter" 23 90
  shot value-checked
  step="フィルタ実行"
  click "$filter" 477 579
  body=$(sheet_body) || exit 1
  case "$body" in
    *MIKAN*) fail "the row the filter left out was sent: $body" ;;
    *APPLE*) ;;
    *) fail "the checked row was not sent: $body" ;;
  esac
  cleanup_journey
}

# Drags the mouse with the left button held, in steps, within a window.
drag() {  # window x1 y1 x2 y2
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1
  local i
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$1" $(($2 + ($4 - $2) * i / 6)) $(($3 + ($5 - $3) * i / 6))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
}

journey_join_by_drag() {
  start_journey join-by-drag
  # An ASCII name: xdotool types other characters through a borrowed key, which
  # a busy application may read after the key has been given back.
  printf '品名,産地\r\nMIKAN,愛媛\r\nAPPLE,青森\r\n' >"$work/in/origin.csv"
  run_program "$work/in/売上.csv"
  local view chooser body
  choose_one_tool 追加CSVファイル 355 140
  step="CSV追加 in the join editor"
  view=$(see '【売上】' join-editor) || exit 1
  click "$view" 49 458
  step="the additional CSV typed into the file chooser"
  chooser=$(see 'データ元CSVファイル選択' file-chooser) || exit 1
  typed "$chooser" "$work/in/origin.csv"
  keys "$chooser" Return
  step="a link dragged from 品名 to 品名"
  view=$(see '【売上】/【origin】' two-lists) || exit 1
  drag "$view" 71 52 298 52
  shot linked
  step="実行 in the join editor"
  click "$view" 726 458
  body=$(sheet_body) || exit 1
  # 青森 and 愛媛, percent-encoded, beside their rows.
  case "$body" in
    *'17%3A30%2C%E9%9D%92%E6%A3%AE'*'12%3A00%2C%E6%84%9B%E5%AA%9B'*) ;;
    *) fail "the joined column is not in the rows sent: $body" ;;
  esac
  cleanup_journey
}

# A program that drags the file (or folder) onto the main window and drops it
# there, as a file manager does; drag_pid is the program, which ends once the
# drop was answered.
drop_on_main() {  # main file
  local source X Y WIDTH HEIGHT i
  "$(dirname "$grab")/tabro_drag_source" "$2" >"$work/drag.log" 2>&1 &
  drag_pid=$!
  trap 'kill ${drag_pid:-} 2>/dev/null; cleanup_journey' EXIT
  source=$(wait_window 'drag-source') || fail "the drag source did not show"
  check_paints "$source"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool windowmove --sync "$source" $((X + WIDTH + 40)) "$Y"
  xdotool windowactivate --sync "$source" >/dev/null 2>&1 || true
  xdotool mousemove --window "$source" 40 40 mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((X + WIDTH + 80 - (WIDTH / 2 + 80) * i / 8)) $((Y + HEIGHT / 2))
    sleep 0.1
  done
  xdotool mouseup 1
}

# A file dragged from another program onto the main window: the drag source
# hears that the drop is done while the file's job still asks its first question.
journey_drop_from_another_program() {
  start_journey drop-from-another-program
  run_program
  local main dlg drag_pid=""
  main=$(see 'タブロコネクト' main-window) || exit 1
  step="the file dragged onto the main window and dropped"
  drop_on_main "$main" "$work/in/売上.csv"
  step="the job's first question"
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  wait_until 30 'grep -q "^answered" "$work/drag.log"' || fail "the drag source still waits for the drop's answer"
  keys "$dlg" Escape
  cleanup_journey
}

# What the window says of a drop it does not take, and what its file chooser
# offers: a file it may not read, a workbook, a folder, an empty file. Each
# box's picture is kept (its text is what the window tests check).
journey_desk_words() {
  start_journey desk-words
  local main chooser drag_pid="" run_as=""
  # Root reads a file whatever its rights: the program then runs without that power.
  if [ "$(id -u)" -eq 0 ]; then
    if setpriv --bounding-set -dac_override,-dac_read_search true 2>/dev/null; then
      run_as="setpriv --bounding-set -dac_override,-dac_read_search"
    else
      echo "journey desk_words: root without setpriv: the unreadable file is left out"
    fi
  fi
  printf '品名,数量\r\nりんご,3\r\n' >"$work/in/鍵付き.csv"
  chmod 000 "$work/in/鍵付き.csv"
  printf 'PK\003\004' >"$work/in/売上.xlsx"
  mkdir "$work/in/月次"
  : >"$work/in/空(#TypeL).csv"
  run_program
  main=$(see 'タブロコネクト' main-window) || exit 1
  if [ "$(id -u)" -ne 0 ] || [ -n "$run_as" ]; then
    step="a file the user may not read, dropped"
    drop_on_main "$main" "$work/in/鍵付き.csv"
    answer_boxes no-right-to-read 30
  fi
  local thing
  for thing in 売上.xlsx 月次; do
    step="$thing dropped"
    drop_on_main "$main" "$work/in/$thing"
    answer_boxes "not-csv-$thing" 30
  done
  step="an empty file dropped"
  drop_on_main "$main" "$work/in/空(#TypeL).csv"
  answer_boxes empty-file 30
  step="ファイル選択: the file chooser"
  click "$main" 64 165
  chooser=$(see 'データ元CSVファイル選択' file-chooser) || exit 1
  keys "$chooser" Escape
  wait_gone "$chooser" || fail "Esc did not close the file chooser"
  cleanup_journey
}

# A reusable job for 売上 whose chain holds all five tools, replayed without
# their dialogs: join, filter, sort, aggregation, macro column.
write_five_tool_job() {
  printf '品名,産地\r\nMIKAN,愛媛\r\nAPPLE,青森\r\n' >"$work/in/産地.csv"
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeTX","PDF","売上",0,0,0,"02-00/03-00/04-00/01-00/05-00"\n' >"$work/prog/ReuseCommandFile.txt"
  mkdir -p "$work/prog/DataEditTool"
  cat >"$work/prog/DataEditTool/売上.txt" <<EOF
@Header
Version=1.0
EditInf=0,2,0
EditInf=1,3,0
EditInf=2,4,0
EditInf=3,1,0
EditInf=4,5,0

@AddCSV
AddCSVFg=0
SerealFg=0
AddCsvCnt=1
AddColms=0
AddCsvUpdateFg=0
AddCsv=0,2,3,0,"$work/in/産地.csv","産地"
AdelSelect=0,0,0,0
ListPosition=0,0,0,0,0
ListPosition=1,0,0,0,0
ArrayCount=0,1
AlignArry=0,0,0,1,0,0
ArrayCount=1,0
ArrayCount=2,0

@Filter
FilterCnt=1
ItemCnt=1
filter=0,1,1,1,1
filterKey=0,0,"1"

@Sort
sortCnt=1
sortdata=0,2,1,1

@Pivot
Colms=6
SumType=0
SumStyl=0
TotalFg=0
NendMonth=4
SumClmArryCount=1
SumClmArry=0,2,1,0
GrpClmArryCount=1
GrpClmArry=0,0,1,0,1,0,0,0,0

@Macro
colms=2
EditDatclms=2
ClmArry_Count=3
ClmArry=0,1,0,"","品名"
ClmArry=1,2,0,"","金額"
ClmArry=2,-1,1,"Accumu([金額])","累計"
EOF
}

journey_confirmation_slots() {
  start_journey confirmation-slots
  write_five_tool_job
  run_program "$work/in/売上.csv"
  local choice sheet form dlg
  step="再利用ジョブ選択"
  choice=$(see '再利用ジョブ選択' job-choice) || exit 1
  step="a double click on the job"
  xdotool windowactivate --sync "$choice" >/dev/null 2>&1 || true
  xdotool mousemove --window "$choice" 100 108 click --repeat 2 --delay 80 1
  step="the sheet after the five tools"
  sheet=$(see '売上\.csv' sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  step="メニュー確認"
  click "$sheet" 82 449
  form=$(see 'データ加工・集計ツール選択画面' confirmation-form) || exit 1
  # Each slot, top to bottom, opens its tool's dialog; Esc closes it and the
  # form stays.
  local slot_y=(100 170 239 310 378)
  local names=('【売上】/【産地】' 'フィルタ' 'ソート' 'データ集計【確認モード】' '並び替え・演算')
  local labels=(join filter sort aggregation macro)
  for i in 0 1 2 3 4; do
    step="slot $((i + 1)) (${labels[$i]})"
    click "$form" 87 "${slot_y[$i]}"
    dlg=$(see "${names[$i]}" "slot-${labels[$i]}") || exit 1
    keys "$dlg" Escape
    wait_gone "$dlg" || fail "Esc did not close the ${labels[$i]} dialog"
    [ "$(count_windows 'データ加工・集計ツール選択画面')" -eq 1 ] || fail "the confirmation form closed"
  done
  step="終了 on the confirmation form"
  keys "$form" Escape
  wait_gone "$form" || fail "Esc did not close the confirmation form"
  # Viewing changed nothing: the document gets what the chain made.
  local body
  body=$(run_and_read_body "$sheet" "$w" "$h") || exit 1
  case "$body" in
    *'APPLE%2C300%2C300%0D%0AMIKAN%2C250%2C550'*) ;;
    *) fail "the chain's result is not what was sent: $body" ;;
  esac
  cleanup_journey
}

# Waits until the screen shows the colour at (x, y) of a window.
expect_pixel() {  # window x y colour what
  local deadline=$((SECONDS + 5)) seen
  while :; do
    seen=$(pixel "$1" "$2" "$3")
    [ "$seen" = "$4" ] && return 0
    [ $SECONDS -ge $deadline ] && fail "$5 shows $seen, not $4"
    sleep 0.3
  done
}

# The aggregation dialog in cross mode marks the side being edited in white,
# and only that side: the captions and the column side's two "計表示" checks
# of the other side show the dialog's face, however often the side changes.
journey_aggregation_sides() {
  start_journey aggregation-sides
  # Columns that repeat their values are offered as group items.
  printf '地区,品名,区分,金額\r\n東,APPLE,A,100\r\n東,MIKAN,B,200\r\n西,APPLE,A,300\r\n西,MIKAN,B,400\r\n%s\r\n%s\r\n' \
    東,APPLE,B,500 西,MIKAN,A,600 >"$work/in/地区.csv"
  run_program "$work/in/地区.csv"
  local pivot face i
  choose_one_tool データ積算 355 100
  step="クロス集計"
  pivot=$(see 'データ集計' aggregation) || exit 1
  click "$pivot" 155 25
  step="地区 on the row side, 品名 and 区分 on the column side, 計表示"
  click "$pivot" 749 146
  click "$pivot" 297 160
  click "$pivot" 749 164
  click "$pivot" 749 182
  click "$pivot" 265 25
  face=$(pixel "$pivot" 320 470)
  [ -n "$face" ] && [ "$face" != ffffff ] || fail "no face colour beside the lists: '$face'"
  # Client pixels: beside the text of each caption, above each check's text.
  local sides=(column row column) radio_x=(297 10 297) column_look row_look
  for i in 0 1 2; do
    step="the ${sides[$i]} side edited"
    click "$pivot" "${radio_x[$i]}" 160
    xdotool mousemove --window "$pivot" 320 470   # nothing read is under the pointer
    shot "${sides[$i]}-side"
    column_look=ffffff row_look=$face
    [ "${sides[$i]}" = row ] && column_look=$face row_look=ffffff
    expect_pixel "$pivot" 545 131 "$column_look" "the caption 分類計 列グループ"
    expect_pixel "$pivot" 676 153 "$column_look" "the column side's upper 計表示"
    expect_pixel "$pivot" 676 189 "$column_look" "the column side's lower 計表示"
    expect_pixel "$pivot" 255 131 "$row_look" "the caption 分類計 行グループ"
  done
  cleanup_journey
}

# Waits until a window's picture differs from both others: the focus moved
# away from the stop before and shows (a caret may blink a while first).
focus_shown() {  # window picture previous unfocused
  local deadline=$((SECONDS + 5))
  while [ $SECONDS -lt $deadline ]; do
    window_picture "$1" "$2"
    ! cmp -s "$2" "$3" && ! cmp -s "$2" "$4" && return 0
    sleep 0.3
  done
  return 1
}

# Each stop that Tab reaches on the basic page, from its tab on, shows where
# the focus is; Space presses the button that shows it.
journey_basic_page_focus() {
  start_journey basic-page-focus
  run_program "$work/in/売上.csv"
  local sheet n
  sheet=$(open_sheet) || exit 1
  step="a click on the 基本設定 tab"
  click "$sheet" 40 25
  window_picture "$sheet" "$work/stop-0.png"   # a click shows no focus yet
  # The list type and character code are disabled for PDF.
  local stops=(キャンセル 用紙優先 書式優先 PDF Excel CSV 処理後CSVファイルを削除 設定コマンド 実行 全設定クリア
               テスト実行 基本設定)
  for n in $(seq 1 ${#stops[@]}); do
    step="Tab to ${stops[$((n - 1))]}"
    keys "$sheet" Tab
    focus_shown "$sheet" "$work/stop-$n.png" "$work/stop-$((n - 1)).png" "$work/stop-0.png" ||
      fail "no focus shows on the screen"
    shot "tab-$n"
  done
  step="Shift+Tab back to テスト実行, Space"
  keys "$sheet" shift+Tab
  wait_until 30 "window_picture $sheet $work/back.png && cmp -s $work/back.png $work/stop-11.png" ||
    fail "the focus is not back on テスト実行"
  keys "$sheet" space
  wait_until 30 '[ -n "$(find "$work/prog/TestModeOutTemp" -name "*.pdf" 2>/dev/null)" ]' ||
    fail "no test document was made"
  answer_boxes test-run 20
  [ -z "$(find "$work/home" -name '*.pdf')" ] || fail "a document was saved as by 実行"
  [ "$(count_windows '売上\.csv')" -eq 1 ] || fail "the sheet closed"
  cleanup_journey
}

# A stored job for 売上 whose chain filters the rows: 数量 of at least 4
# keeps MIKAN and drops APPLE; stored with the headings it was made on.
# $1: 1 for a locked (編集不可) job.
write_filter_job() {  # locked
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeL","PDF","売上",0,%s,0,"03-00/00-00/00-00/00-00/00-00","品名,数量,金額,開始,終了"\n' "$1" \
    >"$work/prog/ReuseCommandFile.txt"
  mkdir -p "$work/prog/DataEditTool"
  printf '@Header\nVersion=1.0\nEditInf=0,3,0\n\n@Filter\nFilterCnt=1\nItemCnt=1\nfilter=0,1,1,1,1\n%s\n%s\n\n' \
    'filterKey=0,0,"4"' 'Heading=0,"品名"
Heading=1,"数量"
Heading=2,"金額"
Heading=3,"開始"
Heading=4,"終了"' >"$work/prog/DataEditTool/売上.txt"
}

# The job chosen by a double click on its row; then the document the service
# got must hold the filtered rows only, and the program ends.
expect_filtered_document() {  # label
  local choice body
  choice=$(see '再利用ジョブ選択' "$1-job-choice") || exit 1
  xdotool windowactivate --sync "$choice" >/dev/null 2>&1 || true
  xdotool mousemove --window "$choice" 100 108 click --repeat 2 --delay 80 1
  step="$1: the document"
  wait_until 30 'document_body >/dev/null' || fail "no document was asked for"
  answer_boxes "$1-saved" 20
  body=$(document_body)
  case "$body" in *MIKAN*) ;; *) fail "the filter's row was not sent: $(printf %.300s "$body")" ;; esac
  case "$body" in *APPLE*) fail "a row the filter drops was sent: $(printf %.300s "$body")" ;; esac
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
}

# A job with tools sent without the sheet sends what its chain made: a locked
# job named with CMD(LPEX), and a job chosen with Ctrl held at a command-line
# start.
journey_tool_job_without_sheet() {
  start_journey tool-job-without-sheet
  write_filter_job 1
  step="a locked filter job with CMD(LPEX)"
  run_program "$work/in/売上.csv" 'CMD(LPEX)'
  expect_filtered_document lpex
  rm -f "$work"/bodies/*.body
  write_filter_job 0
  step="the filter job with Ctrl held at the start"
  xdotool keydown ctrl
  run_program "$work/in/売上.csv"
  wait_window '再利用ジョブ選択' 20 >/dev/null || { xdotool keyup ctrl; fail "no job choice with Ctrl held"; }
  xdotool keyup ctrl
  expect_filtered_document ctrl
  cleanup_journey
}

# A locked job of commands alone named with CMD(LPEX) on a file of more rows
# than a job may send: nobody is there to narrow them, so nothing is sent, a
# box names the limit, the program ends and the file stays.
journey_lpex_over_row_limit() {
  start_journey lpex-over-row-limit
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeTX;Sum=金額;Grp=品名","PDF","売上",0,1,0,""\n' >"$work/prog/ReuseCommandFile.txt"
  { printf '品名,数量,金額,開始,終了\r\n'
    for i in $(seq 3001); do printf 'ROW%s,3,300,9:00,17:30\r\n' "$i"; done; } >"$work/in/売上.csv"
  local before choice
  before=$(cksum <"$work/in/売上.csv")
  step="the locked job with CMD(LPEX) on 3001 rows"
  run_program "$work/in/売上.csv" 'CMD(LPEX)'
  choice=$(see '再利用ジョブ選択' job-choice) || exit 1
  xdotool windowactivate --sync "$choice" >/dev/null 2>&1 || true
  xdotool mousemove --window "$choice" 100 108 click --repeat 2 --delay 80 1
  step="the box that names the limit"
  answer_boxes refused 30
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
  ! document_body >/dev/null || fail "a document was asked for: $(document_body | head -c 300)"
  [ "$(cksum <"$work/in/売上.csv")" = "$before" ] || fail "the input file was changed or removed"
  cleanup_journey
}

# Shift held at a command-line start on a file of more rows than a job may
# send: the narrowing question shows; "キャンセル" sends nothing and the
# program ends with the file kept.
journey_shift_start_over_row_limit() {
  start_journey shift-start-over-row-limit
  printf 'ShiftStartExcelListType=1\r\n' >"$work/prog/TabroUserSetting.ini"
  { printf '品名,数量\r\n'
    for i in $(seq 3001); do printf 'ROW%s,3\r\n' "$i"; done; } >"$work/in/在庫.csv"
  local before box
  before=$(cksum <"$work/in/在庫.csv")
  step="Shift held at the start on 3001 rows"
  xdotool keydown shift
  run_program "$work/in/在庫.csv"
  wait_count 'タブロコネクト' 2 30 || { xdotool keyup shift; fail "no narrowing question"; }
  xdotool keyup shift
  step="the narrowing question"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | tail -n 1)
  check_paints "$box"
  shot question
  keys "$box" Escape
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
  ! document_body >/dev/null || fail "a document was asked for: $(document_body | head -c 300)"
  [ "$(cksum <"$work/in/在庫.csv")" = "$before" ] || fail "the input file was changed or removed"
  cleanup_journey
}

# A locked job that sorts by 金額, descending, stored with the headings it was
# made on; next month's file has 単価 inserted before 金額 ($1: the file's
# heading of 金額). Sorted by the column that now stands where 金額 stood the
# order would be GRAPE, MIKAN, APPLE.
write_sort_job_and_moved_file() {  # amount-heading
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeL","PDF","売上",0,1,0,"04-00/00-00/00-00/00-00/00-00"\n' >"$work/prog/ReuseCommandFile.txt"
  mkdir -p "$work/prog/DataEditTool"
  printf '@Header\nVersion=1.0\nEditInf=0,4,0\n\n@Sort\nsortCnt=1\nsortdata=0,2,1,1\n%s\n\n' \
    'Heading=0,"品名"
Heading=1,"数量"
Heading=2,"金額"' >"$work/prog/DataEditTool/売上.txt"
  printf '品名,数量,単価,%s\r\nAPPLE,3,10,300\r\nMIKAN,5,50,250\r\nGRAPE,2,450,900\r\n' "$1" |
    iconv -f UTF-8 -t SHIFT_JIS >"$work/in/売上.csv"
}

# The locked job chosen by a double click on its row.
choose_locked_job() {  # label
  local choice
  choice=$(see '再利用ジョブ選択' "$1-job-choice") || exit 1
  xdotool windowactivate --sync "$choice" >/dev/null 2>&1 || true
  xdotool mousemove --window "$choice" 100 108 click --repeat 2 --delay 80 1
}

# A locked tool job named with CMD(LPEX) on a file whose columns moved sorts
# by the column it was made on, found by its heading; where that heading is
# gone it sends nothing and ends with a message.
journey_tool_job_on_moved_columns() {
  start_journey tool-job-on-moved-columns
  write_sort_job_and_moved_file 金額
  step="a locked sort job with CMD(LPEX) on a file with 単価 inserted"
  run_program "$work/in/売上.csv" 'CMD(LPEX)'
  choose_locked_job inserted
  step="inserted: the document"
  wait_until 30 'document_body >/dev/null' || fail "no document was asked for"
  answer_boxes inserted-saved 20
  local body
  body=$(document_body)
  case "$body" in *GRAPE*APPLE*MIKAN*) ;; *) fail "not sorted by 金額: $(printf %.300s "$body")" ;; esac
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
  rm -f "$work"/bodies/*.body
  write_sort_job_and_moved_file 売上金額
  step="the same job on a file whose 金額 is renamed"
  run_program "$work/in/売上.csv" 'CMD(LPEX)'
  choose_locked_job renamed
  step="renamed: the message"
  answer_boxes renamed-message 20
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end after its message"
  ! document_body >/dev/null || fail "a document was sent on a file without 金額"
  cleanup_journey
}

# The store the previous release (10f2683) wrote itself, driven through its
# windows as a user makes jobs (tests/data/previous_store): a
# locked filter job for 売上 that keeps APPLE (数量 3) by its column's
# position, and a time-span job for 仕入, both without headings. Next month's 売上.csv has 単価
# inserted: the filter job holds its column by position alone, so with
# CMD(LPEX) it sends nothing and says it must be run once by hand, the file
# and the list untouched. Chosen by hand, the sheet's 実行 sends it and writes
# that job's headings field alone; then CMD(LPEX) sends it by them.
journey_previous_store() {
  start_journey previous-store
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  cp -R "$data/previous_store/." "$work/prog/"
  printf '品名,数量,単価,金額,開始,終了\r\nAPPLE,3,100,300,9:00,17:30\r\nMIKAN,5,50,250,8:15,12:00\r\n' |
    iconv -f UTF-8 -t SHIFT_JIS >"$work/in/売上.csv"
  local list input sheet save w h body
  list=$(cksum <"$work/prog/ReuseCommandFile.txt")
  input=$(cksum <"$work/in/売上.csv")
  step="the locked job with CMD(LPEX) before it was run by hand"
  run_program "$work/in/売上.csv" 'CMD(LPEX)'
  choose_locked_job lpex-before
  step="the box that says to run it once by hand"
  answer_boxes refused 30
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
  ! document_body >/dev/null || fail "a document was asked for: $(document_body | head -c 300)"
  [ "$(cksum <"$work/in/売上.csv")" = "$input" ] || fail "the input file was changed or removed"
  [ "$(cksum <"$work/prog/ReuseCommandFile.txt")" = "$list" ] || fail "the job list was written"
  step="the job chosen by hand"
  run_program "$work/in/売上.csv"
  choose_locked_job chooser
  sheet=$(see '売上\.csv' sheet 30) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  body=$(run_and_read_body "$sheet" "$w" "$h") || exit 1
  case "$body" in *APPLE*) ;; *) fail "the filter's row was not sent: $(printf %.300s "$body")" ;; esac
  case "$body" in *MIKAN*) fail "a row the filter drops was sent: $(printf %.300s "$body")" ;; esac
  answer_boxes chooser-saved 20
  if save=$(wait_window 'ジョブ保存画面' 10); then keys "$save" Escape; fi
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
  sed '/^"売上"/ s/$/,"品名,数量,単価,金額,開始,終了"/' "$data/previous_store/ReuseCommandFile.txt" >"$work/expected-list"
  cmp "$work/expected-list" "$work/prog/ReuseCommandFile.txt" ||
    fail "the list is not the stored one with the job's headings alone: $(cat "$work/prog/ReuseCommandFile.txt")"
  rm -f "$work"/bodies/*.body
  step="the locked job with CMD(LPEX) after it was run by hand"
  run_program "$work/in/売上.csv" 'CMD(LPEX)'
  choose_locked_job lpex-after
  wait_until 30 'document_body >/dev/null' || fail "no document was asked for"
  answer_boxes lpex-saved 20
  body=$(document_body)
  case "$body" in *APPLE*) ;; *) fail "the filter's row was not sent: $(printf %.300s "$body")" ;; esac
  case "$body" in *MIKAN*) fail "a row the filter drops was sent: $(printf %.300s "$body")" ;; esac
  wait_until 20 '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
  cleanup_journey
}

# What the screen shows of part of a window's client area, as a picture.
region_picture() {  # window file x y width height
  local x y w h
  window_geometry "$1"
  "$grab" "$2" $((x + $3)) $((y + $4)) "$5" "$6" >/dev/null 2>&1
}

# Tab goes round a window's stops, given in the order Tab reaches them (each as
# "x y width height" of its client area, the one holding the focus last): the
# area of each must change on the screen when the focus comes to it.
tab_stops_show_focus() {  # window label name=region...
  local win=$1 label=$2 n=0 stop name region
  shift 2
  xdotool mousemove --window "$win" 2 2   # no control under the pointer
  for stop in "$@"; do
    n=$((n + 1)) name=${stop%%=*} region=${stop#*=}
    step="$label: Tab to $name"
    region_picture "$win" "$work/$label-$n-before.png" $region
    keys "$win" Tab
    wait_until 30 "region_picture $win $work/$label-$n-after.png $region &&
                  ! cmp -s $work/$label-$n-before.png $work/$label-$n-after.png" ||
      fail "no focus shows on $name"
    shot "$label-tab-$n"
  done
}

# Every Tab stop of the job choice and of the job editor shows the focus on
# the screen, the default button included.
journey_reuse_dialogs_focus() {
  start_journey reuse-dialogs-focus
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeL","PDF","売上",0,0,0,""\n"売上","TypeTX","EXCEL","集計",0,0,0,""\n' \
    >"$work/prog/ReuseCommandFile.txt"
  run_program
  local main choice editor
  main=$(see 'タブロコネクト' main-window) || exit 1
  step="再利用ジョブ編集"
  click "$main" 64 214
  editor=$(see '再利用ジョブ編集' job-editor) || exit 1
  # The dialog opens on its chosen order, ファイル名順.
  tab_stops_show_focus "$editor" editor 作成順="642 46 72 24" list="12 80 780 340" OK="633 432 75 28" \
    キャンセル="717 432 75 28" ファイル名順="540 46 96 24"
  keys "$editor" Escape
  wait_gone "$editor" || fail "Esc did not close the job editor"
  cleanup_journey
  start_journey reuse-dialogs-focus-choice
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeL","PDF","売上",0,0,0,""\n"売上","TypeTX","EXCEL","集計",0,0,0,""\n' \
    >"$work/prog/ReuseCommandFile.txt"
  run_program "$work/in/売上.csv"
  choice=$(see '再利用ジョブ選択' job-choice) || exit 1
  step="a click on the first job"   # OK waits for a chosen row
  click "$choice" 100 108
  tab_stops_show_focus "$choice" choice OK="414 352 78 32" 新規作成="498 352 78 32" \
    キャンセル="582 352 81 32" list="12 76 651 240"
  keys "$choice" Escape
  wait_gone "$choice" || fail "Esc did not close the job choice"
  cleanup_journey
}

# The macro-insert dialog's column list keeps the place it was scrolled to
# after a heading is clicked and after a slot is ticked: scrolled part of the
# way, the columns left of the clicked one show the very same picture after
# each (a ticked slot inserts its column at the clicked one).
journey_macro_list_place() {
  start_journey macro-list-place
  local c r
  # Twenty columns: wider than the list.
  { for c in $(seq -w 1 20); do printf 'C%s%s' "$c" "$([ "$c" -lt 20 ] && echo ,)"; done; printf '\r\n'
    for r in 1 2 3; do
      for c in $(seq 1 20); do printf '%d%s' $((r * 100 + c)) "$([ "$c" -lt 20 ] && echo ,)"; done
      printf '\r\n'
    done; } >"$work/in/wide.csv"
  run_program "$work/in/wide.csv"
  local dlg macro x y w h
  choose_one_tool マクロ 355 180
  step="the column list scrolled part of the way to the right"
  dlg=$(see '並び替え・演算' macro-insert) || exit 1
  # The headings and rows of the columns left of the one clicked below.
  left_columns() {
    window_geometry "$dlg"
    "$grab" "$1" $((x + 14)) $((y + 96)) 250 60 >/dev/null 2>&1
  }
  xdotool mousemove --window "$dlg" 300 420
  sleep 0.3
  left_columns "$work/columns-first.png"
  click "$dlg" 560 264
  xdotool mousemove --window "$dlg" 300 420
  wait_until 30 'left_columns "$work/columns-scrolled.png" && ! cmp -s "$work/columns-scrolled.png" "$work/columns-first.png"' ||
    fail "the list did not scroll"
  sleep 0.3
  left_columns "$work/columns-scrolled.png"
  shot scrolled
  local action
  for action in header-clicked slot-ticked; do
    case $action in
      header-clicked)
        step="a click on a column heading"
        click "$dlg" 300 104 ;;
      slot-ticked)
        step="マクロ１ ticked, an expression, OK"
        click "$dlg" 21 314
        macro=$(see 'マクロ設定' macro-dialog) || exit 1
        click "$macro" 300 355
        typed "$macro" '[C01]*2'
        click "$macro" 470 570
        wait_gone "$macro" || fail "OK did not close マクロ設定" ;;
    esac
    xdotool mousemove --window "$dlg" 300 420
    wait_until 30 'left_columns "$work/columns-now.png" && cmp -s "$work/columns-now.png" "$work/columns-scrolled.png"' ||
      fail "the list left the place it was scrolled to"
    shot "$action"
  done
  cleanup_journey
}

# The program's own files in its folder; a fresh clone has none of them (an
# empty folder or a lock file holds no settings).
program_files=(TabroDeployment.ini TabroSystem.ini TabroSystemOnpremises.ini TabroUserSetting.ini
               TabroConnectInf.txt ReuseCommandFile.txt ReuseCommandFile.lock DataEditTool TestModeOutTemp)

# Removes what the run made in the build folder.
remove_made() {
  local name
  for name in "${made[@]}"; do rm -rf "${build:?}/$name"; done
  made=()
}

journey_run_command() {
  journey=run-command step="a fresh program folder"
  local root name status sheet w h pdf deadline url dlg
  root=$(cd "$(dirname "$0")/../.." && pwd)
  build=$(cd "$(dirname "$prog")" && pwd) made=() run_pid=""
  for name in "${program_files[@]}"; do
    if [ ! -e "$build/$name" ] && [ ! -L "$build/$name" ]; then
      made+=("$name")
    elif ! { [ -d "$build/$name" ] && [ -z "$(ls -A "$build/$name")" ]; } && [ "${name%.lock}" = "$name" ]; then
      echo "journey run-command: skipped: $build holds $name of an earlier run, not a fresh clone's build folder"
      exit 77
    fi
  done
  # The user's folders are temporary ones, and what the run makes in the build
  # folder goes when the journey ends, also when it fails.
  # A failed step leaves the program and the stand-in running: run.sh's children go first.
  trap 'if [ -n "$run_pid" ]; then kill $(pgrep -P "$run_pid") "$run_pid" 2>/dev/null; wait "$run_pid"; fi
        remove_made' EXIT
  work="$out/$journey.work"
  mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache" "$work/in"
  mkdir -m 700 "$work/run"
  sales_csv "$work/in/売上.csv"
  step="bash tools/run.sh 売上.csv"
  (cd "$work/in" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
     XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" \
     TABRO_BUILD="$build" QT_QPA_PLATFORM=xcb bash "$root/tools/run.sh" 売上.csv >"$work/run.log" 2>&1) &
  run_pid=$!
  step="the new-file dialog"
  dlg=$(see '新規ファイル作成モード' new-file-dialog 120) || fail "$(cat "$work/run.log")"
  grep -q '^Documents come from the local stand-in service' "$work/run.log" ||
    fail "no line about the local stand-in: $(cat "$work/run.log")"
  url=$(sed -n 's/^Documents come from the local stand-in service (\([^,]*\),.*/\1/p' "$work/run.log")
  step="Return on the new-file dialog"
  keys "$dlg" Return
  step="the settings sheet"
  sheet=$(see '売上\.csv' sheet) || exit 1
  step="実行"
  read -r w h <<<"$(sheet_size "$sheet")"
  sheet_run "$sheet" "$w" "$h"
  deadline=$((SECONDS + 30)) pdf=""
  while [ $SECONDS -lt $deadline ] && [ -z "$pdf" ]; do
    pdf=$(find "$work/home/Desktop" -name '売上.pdf' 2>/dev/null | head -n 1)
    sleep 0.2
  done
  [ -n "$pdf" ] || fail "no 売上.pdf in the output folder: $(cat "$work/run.log")"
  head -c 5 "$pdf" | grep -q '%PDF-' || fail "the saved document is not a PDF"
  step="the box after saving"
  answer_boxes saved 20
  step="the program ends, and the stand-in with it"
  deadline=$((SECONDS + 20))
  while [ $SECONDS -lt $deadline ] && kill -0 "$run_pid" 2>/dev/null; do sleep 0.2; done
  kill -0 "$run_pid" 2>/dev/null && fail "the program did not end after its command-line file"
  status=0
  wait "$run_pid" || status=$?
  run_pid=""
  [ "$status" -eq 0 ] || fail "tools/run.sh ended with $status: $(cat "$work/run.log")"
  . "$root/tools/local_service.sh"
  local_service_answers "$url" && fail "the stand-in still answers at $url"
  for name in TabroDeployment.ini TabroSystem.ini; do
    [ -e "$build/$name" ] && fail "the stand-in left $build/$name behind"
  done
  [ -f "$work/in/売上.csv" ] || fail "the input was deleted"
  remove_made
}

# The watch folder under ordinary accidents, with a slow service: a link is left
# alone and nothing is sent for it; a file its writer holds open is not taken
# until the writer closes it; a new version renamed over a file while that is
# being sent survives the job and is sent in its turn; the notice that no
# program opens the documents holds none of this up.
journey_watch_folder() {
  standin_options="--document-delay 1500" start_journey watch-folder
  mkdir -p "$work/watch"
  printf 'WatchingMode=1\r\nWatching01=%s\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  printf 'item,qty\r\nSECRET,9\r\n' >"$work/in/secret.csv"
  ln -s "$work/in/secret.csv" "$work/watch/leak(#TypeL).csv"
  run_program
  see 'タブロコネクト' main-window >/dev/null || exit 1
  step="a writer holds its file open and pauses"
  local open="$work/watch/open(#TypeL).csv" daily="$work/watch/daily(#TypeL).csv"
  exec 7>"$open"
  printf 'item,qty\r\nHALF,1\r\n' >&7
  sleep 4
  [ -e "$open" ] || fail "the file was taken while its writer held it"
  [ -z "$(document_body)" ] || fail "something was sent while the writer held its file"
  step="the writer ends"
  printf 'REST,2\r\n' >&7
  exec 7>&-
  wait_until 30 '[ ! -e "$open" ]' || fail "the closed file was not taken"
  case "$(document_body)" in *HALF*REST*) ;; *) fail "rows are missing: $(document_body)" ;; esac
  step="a new version renamed over the file being sent"
  printf 'item,qty\r\nDAYONE,1\r\n' >"$work/in/part" && mv "$work/in/part" "$daily"
  wait_until 30 'document_body | grep -q DAYONE' || fail "the first version was not sent"
  printf 'item,qty\r\nDAYTWO,2\r\n' >"$work/in/part" && mv "$work/in/part" "$daily"
  wait_until 30 'document_body | grep -q DAYTWO' || fail "the new version was deleted unsent"
  wait_until 20 '[ ! -e "$daily" ]' || fail "the new version stayed after its document"
  step="the link"
  shot watched
  # No program opens the documents here: one notice, which held nothing up.
  [ "$(count_windows 'タブロコネクト')" -le 2 ] || fail "more than one box over the main window"
  [ -L "$work/watch/leak(#TypeL).csv" ] || fail "the link was deleted"
  [ -f "$work/in/secret.csv" ] || fail "the link's target was deleted"
  ! grep -q SECRET "$work"/bodies/*.body || fail "the link's target was sent"
  watch_waits_in_dialog
  cleanup_journey
}

# Regression: a named pipe in the place of the run note froze the start, and
# closing a notice box through the window manager while a watched file was
# sent ended the whole program. The program starts and watches; the box's close
# closes the box once the answer came, and the watch goes on.
journey_watch_box_closed_during_send() {
  standin_options="--document-delay 6000" start_journey watch-box-closed-during-send
  mkdir -p "$work/watch"
  printf 'WatchingMode=1\r\nWatching01=%s\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  mkfifo "$work/prog/WatchedRun.txt"
  run_program
  local main box first="$work/watch/first(#TypeL).csv" second="$work/watch/second(#TypeL).csv"
  local third="$work/watch/third(#TypeL).csv"
  main=$(see 'タブロコネクト' main-window) || exit 1
  step="the first file: its document, and the notice that no program opens it"
  printf 'item,qty\r\nFIRST,1\r\n' >"$first"
  wait_until 60 '[ ! -e "$first" ]' || fail "the first file was not taken (the start waits on the note?)"
  wait_count 'タブロコネクト' 2 30 || fail "no notice over the main window"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | grep -vx "$main" | tail -n 1)
  check_paints "$box"
  step="the window manager's close of the notice while the next file is sent"
  printf 'item,qty\r\nSECOND,2\r\n' >"$second"
  wait_until 30 'document_body | grep -q SECOND' || fail "the second file was not sent"
  shot sending
  keys "$box" alt+F4
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the program ended on the notice's close"
  wait_gone "$box" 30 || fail "the notice did not close once the answer came"
  wait_until 30 '[ ! -e "$second" ]' || fail "the second file was not taken whole"
  step="the watch goes on"
  printf 'item,qty\r\nTHIRD,3\r\n' >"$third"
  wait_until 60 '[ ! -e "$third" ]' || fail "the watch stopped"
  document_body | grep -q THIRD || fail "the third file was not sent"
  shot watching-on
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  [ "$(count_windows 'タブロコネクト')" -ge 1 ] || fail "the main window went"
  [ ! -e "$work/prog/WatchedRun.txt" ] || fail "the pipe in the note's place was left"
  cleanup_journey
}

# With reusable jobs switched on and none stored, the job choice asks a watched
# file's new-file question and the file goes through the sheet: the same
# guards hold from its load to its deletion.
journey_watch_job_choice() {
  start_journey watch-job-choice
  mkdir -p "$work/watch"
  printf 'WatchingMode=1\r\nWatching01=%s\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  run_program
  see 'タブロコネクト' main-window >/dev/null || exit 1
  watch_waits_in_dialog sheet
  cleanup_journey
}

# The window manager's stacking, bottom first: whether window $1 is above $2.
stands_above() {  # upper lower
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local i=0 upper=-1 lower=-1 w
  for w in $order; do
    [ $((w)) -eq $(($1)) ] && upper=$i
    [ $((w)) -eq $(($2)) ] && lower=$i
    i=$((i + 1))
  done
  [ "$upper" -gt "$lower" ] && [ "$lower" -ge 0 ]
}

# On the watch road the boxes that hold nothing up (the document nobody opens,
# a refused file) stand above the main window and close with Return.
journey_watch_notices() {
  start_journey watch-notices
  mkdir -p "$work/watch"
  printf 'WatchingMode=1\r\nWatching01=%s/\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  run_program
  local main dlg box
  main=$(see 'タブロコネクト' main-window) || exit 1
  step="a file without a command: its question names it; Return"
  printf 'item,qty\r\nONE,1\r\n' >"$work/watch/nocmd.csv"
  dlg=$(see '新規ファイル作成モード' new-file-dialog 30) || exit 1
  keys "$dlg" Return
  wait_gone "$dlg" || fail "Return did not close the new-file dialog"
  step="the notice that no program opens the document"
  wait_count 'タブロコネクト' 2 30 || fail "no notice over the main window"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | grep -vx "$main" | tail -n 1)
  check_paints "$box"
  shot notice
  stands_above "$box" "$main" || fail "the notice is behind the main window"
  keys "$box" Return
  wait_gone "$box" || fail "Return did not close the notice"
  step="an empty file: its box says so and that it stays"
  : >"$work/watch/empty(#TypeL).csv"
  wait_count 'タブロコネクト' 2 30 || fail "no box for the empty file"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | grep -vx "$main" | tail -n 1)
  check_paints "$box"
  shot empty-file
  stands_above "$box" "$main" || fail "the box is behind the main window"
  keys "$box" Return
  wait_gone "$box" || fail "Return did not close the box"
  [ -e "$work/watch/empty(#TypeL).csv" ] || fail "the empty file was deleted"
  [ "$(count_windows 'タブロコネクト')" -eq 1 ] || fail "boxes are left over the main window"
  cleanup_journey
}

# A stored job whose column the watched file lacks (金額 is now 売上金額): the
# file is not sent and stays, a box that holds nothing up and a Log.txt line
# name the job and the column.
journey_watch_refuses_renamed_column() {
  start_journey watch-refuses-renamed-column
  mkdir -p "$work/watch"
  printf 'WatchingMode=1\r\nWatching01=%s/\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  printf 'CommandReUse=1\r\n' >"$work/prog/TabroUserSetting.ini"
  printf '"売上","TypeTX;Sum=金額;Grp=品名","PDF","売上",0,0,0,"","品名,数量,金額,開始,終了"\n' \
    >"$work/prog/ReuseCommandFile.txt"
  run_program
  local main box
  main=$(see 'タブロコネクト' main-window) || exit 1
  step="next month's file in the watch folder"
  printf '品名,数量,売上金額,開始,終了\r\nAPPLE,3,300,9:00,17:30\r\n' | iconv -f UTF-8 -t SHIFT_JIS \
    >"$work/watch/売上.csv"
  wait_count 'タブロコネクト' 2 30 || fail "no box for the file that was not sent"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | grep -vx "$main" | tail -n 1)
  check_paints "$box"
  shot refused
  stands_above "$box" "$main" || fail "the box is behind the main window"
  grep -q '売上.csv\] 再利用ジョブ「売上」: 送信しませんでした。CSVにジョブの列「金額」がありません。' \
    "$work/watch/Log.txt" || fail "no line in Log.txt: $(cat "$work/watch/Log.txt" 2>/dev/null)"
  keys "$box" Return
  wait_gone "$box" || fail "Return did not close the box"
  [ -e "$work/watch/売上.csv" ] || fail "the file was deleted"
  ! document_body >/dev/null || fail "a document was asked for"
  cleanup_journey
}

# A refused file's box holds nothing up: the folder's next file is sent while
# it stands. A name too long is refused with the program's own OK box, which
# the watched run shows without waiting; a second refusal while it stands is
# told in Log.txt alone, so that refused files do not stack a box each.
journey_watch_goes_on_past_refusal() {
  start_journey watch-goes-on-past-refusal
  mkdir -p "$work/watch"
  printf 'WatchingMode=1\r\nWatching01=%s/\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  run_program
  local main box long next="$work/watch/next(#TypeL).csv"
  long=$(printf 'a%.0s' $(seq 201))
  main=$(see 'タブロコネクト' main-window) || exit 1
  step="a file whose name is too long: its box"
  printf 'item,qty\r\nLONG,1\r\n' >"$work/watch/$long(#TypeL).csv"
  wait_count 'タブロコネクト' 2 30 || fail "no box for the file that was refused"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | grep -vx "$main" | tail -n 1)
  check_paints "$box"
  shot refused
  step="a second refused file while the box stands: Log.txt alone"
  printf 'item,qty\r\nLONGER,1\r\n' >"$work/watch/b$long(#TypeL).csv"
  wait_until 30 '[ "$(grep -c "200文字以内" "$work/watch/Log.txt" 2>/dev/null)" = 2 ]' ||
    fail "the second refusal was not logged: $(cat "$work/watch/Log.txt" 2>/dev/null)"
  [ "$(count_windows 'タブロコネクト')" -eq 2 ] || fail "a second box stands over the first"
  step="the next file while the box stands"
  printf 'item,qty\r\nNEXT,1\r\n' >"$next"
  wait_until 30 'document_body | grep -q NEXT' || fail "the next file was not sent while the box stood"
  wait_until 30 '[ ! -e "$next" ]' || fail "the next file was not taken whole"
  shot next-sent
  xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable' || fail "the refused file's box went by itself"
  step="Return on the refused file's box"
  keys "$box" Return
  wait_gone "$box" || fail "Return did not close the box"
  [ -e "$work/watch/$long(#TypeL).csv" ] || fail "the refused file was deleted"
  cleanup_journey
}

# Regression: a service outage held the watch road at a box until somebody
# came, and the file that met it was never sent again, without a word. With
# nobody at the desk and the service's port closed, the first file's failure
# is a box that holds nothing up and a line of Log.txt; the files dropped
# after it wait behind it; once the service is back every file goes by
# itself, each once, the first one included.
journey_watch_outage() {
  standin_options="--outage closed" start_journey watch-outage
  mkdir -p "$work/watch"
  printf 'WatchingMode=1\r\nWatching01=%s/\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  run_program
  local main box f
  local first="$work/watch/c(#TypeL).csv" second="$work/watch/b(#TypeL).csv" third="$work/watch/a(#TypeL).csv"
  main=$(see 'タブロコネクト' main-window) || exit 1
  step="the service goes down"
  kill -USR1 "$service_pid"
  wait_until 20 'grep -q "^outage begins$" "$work/service.log"' || fail "the stand-in did not go down"
  step="the first file meets the outage"
  printf 'item,qty\r\nFIRST,1\r\n' >"$first"
  wait_until 30 'grep -q "接続を拒否されました" "$work/watch/Log.txt" 2>/dev/null' ||
    fail "no Log.txt line for the first file: $(cat "$work/watch/Log.txt" 2>/dev/null)"
  grep -q 'c(#TypeL).csv\] http://127.0.0.1:[0-9]*: 接続を拒否されました。サービスはこのファイルを受け取っていません。ファイルは監視フォルダに残し、30秒後に自動で送り直します' \
    "$work/watch/Log.txt" || fail "the line does not say what became of the file: $(cat "$work/watch/Log.txt")"
  wait_count 'タブロコネクト' 2 30 || fail "no box for the failure"
  box=$(xdotool search --onlyvisible --name 'タブロコネクト' | grep -vx "$main" | tail -n 1)
  check_paints "$box"
  shot outage-box
  step="more files while it is down: they wait behind the first"
  printf 'item,qty\r\nSECOND,2\r\n' >"$second"
  printf 'item,qty\r\nTHIRD,3\r\n' >"$third"
  sleep 2
  [ -e "$first" ] && [ -e "$second" ] && [ -e "$third" ] || fail "a file went while the service was down"
  # Only the first file is tried while the service is away (again after its
  # wait, on a slow machine), never the ones behind it.
  ! grep -q -e 'b(#TypeL)' -e 'a(#TypeL)' "$work/watch/Log.txt" ||
    fail "the waiting files were tried: $(cat "$work/watch/Log.txt")"
  step="the service is back: every file goes by itself"
  kill -USR2 "$service_pid"
  wait_until 150 '[ ! -e "$first" ] && [ ! -e "$second" ] && [ ! -e "$third" ]' ||
    fail "files are left: $(ls "$work/watch")"
  shot all-sent
  for f in FIRST SECOND THIRD; do
    [ "$(grep -l "$f" "$work"/bodies/*.body | wc -l)" = 1 ] || fail "$f was not sent once"
  done
  ! grep -q -e 'b(#TypeL)' -e 'a(#TypeL)' "$work/watch/Log.txt" ||
    fail "the waiting files were tried: $(cat "$work/watch/Log.txt")"
  xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable' || fail "the failure's box went by itself"
  step="Return on the failure's box"
  keys "$box" Return
  wait_gone "$box" || fail "Return did not close the box"
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  cleanup_journey
}

# The window lies on the screen whole, and the screen shows its button at
# (bx, by) of the client area (a button face, not the black beyond the screen).
# Two programs, each with its own program folder, home and run folder (two
# accounts, or two PCs on a share), watch one folder: every file is sent by
# exactly one of them, the one that finds the other says so once in Log.txt,
# and no claim is left behind.
journey_watch_two_programs() {
  standin_options="--document-delay 300" start_journey watch-two-programs
  mkdir -p "$work/watch" "$work/prog2" "$work/home2"
  mkdir -m 700 "$work/run2"
  printf 'WatchingMode=1\r\nWatching01=%s\r\n' "$work/watch" >"$work/prog/TabroConnectInf.txt"
  cp "$work/prog/TabroConnect" "$work/prog/TabroSystem.ini" "$work/prog/TabroDeployment.ini" \
     "$work/prog/TabroConnectInf.txt" "$work/prog2/"
  mkdir -p "$work/prog2/res" && ln -s "$images" "$work/prog2/res/images"
  run_program
  local first=$pid
  (cd "$work" && HOME="$work/home2" XDG_RUNTIME_DIR="$work/run2" QT_QPA_PLATFORM=xcb \
     exec "$work/prog2/TabroConnect" >"$work/program2.log" 2>&1) &
  second_pid=$!
  trap 'kill "$second_pid" 2>/dev/null; cleanup_journey' EXIT
  wait_count 'タブロコネクト' 2 60 || fail "the two main windows did not come"
  shot two-programs
  step="16 files renamed into the folder"
  local i
  for i in $(seq 1 16); do
    printf 'item,qty\r\nKEY%dEND,%d\r\n' "$i" "$i" >"$work/in/part"
    mv "$work/in/part" "$work/watch/f$i(#TypeL).csv"
  done
  wait_until 240 '! ls "$work/watch" | grep -q "\.csv$"' || fail "files were left: $(ls "$work/watch")"
  shot all-taken
  step="each file printed once"
  local times
  for i in $(seq 1 16); do
    times=$(grep -l "KEY${i}END" "$work"/bodies/*.body 2>/dev/null | wc -l)
    [ "$times" -eq 1 ] || fail "f$i was sent $times times"
  done
  kill -0 "$first" 2>/dev/null && kill -0 "$second_pid" 2>/dev/null || fail "a program ended"
  grep -q '別のプログラムも監視しています' "$work/watch/Log.txt" ||
    fail "neither program said that another serves the folder: $(cat "$work/watch/Log.txt" 2>/dev/null)"
  [ -z "$(ls -A "$work/watch" | grep tabroconnect)" ] || fail "claims were left: $(ls -A "$work/watch")"
  kill "$second_pid" 2>/dev/null && wait "$second_pid" 2>/dev/null
  cleanup_journey
}

fits_screen() {  # window bx by label
  local x y w h sw sh face
  window_geometry "$1"
  read -r sw sh <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fail "$4: the window at ${x},${y} of ${w}x${h} leaves the ${sw}x${sh} screen"
  face=$(pixel "$1" "$2" "$3")
  [ -n "$face" ] && [ "$face" != 000000 ] || fail "$4: the screen shows no button at $2,$3 ('$face')"
}

# On a 1366x768 or 1024x768 screen the aggregation dialog shows its OK and キャンセル.
journey_aggregation_fits() {
  start_journey aggregation-fits
  printf '地区,品名,金額\r\n東,APPLE,100\r\n西,MIKAN,200\r\n東,MIKAN,300\r\n' >"$work/in/地区.csv"
  run_program "$work/in/地区.csv"
  local pivot
  choose_one_tool データ積算 355 100
  step="the aggregation dialog"
  pivot=$(see 'データ集計' aggregation) || exit 1
  fits_screen "$pivot" 870 616 "OK"
  fits_screen "$pivot" 960 616 "キャンセル"
  step="キャンセル"
  click "$pivot" 960 616
  wait_gone "$pivot" || fail "キャンセル did not close the dialog"
  cleanup_journey
}

# On a 1024x768 screen the settings sheet lies whole on the screen, its title
# bar included, and shows 実行.
journey_sheet_fits() {
  start_journey sheet-fits
  run_program "$work/in/売上.csv"
  local sheet w h x y
  sheet=$(open_sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  fits_screen "$sheet" $((w - 125)) $((h - 27)) "実行"
  window_geometry "$sheet"
  [ "$y" -ge 15 ] || fail "the title bar is above the screen (client at y $y)"
  cleanup_journey
}

# The new-file question opens with the focus on its check box, where Space
# ticks it: the box shows its focus mark before any key is pressed, just as
# after Tab and Shift+Tab bring the focus back to it.
journey_new_file_focus() {
  start_journey new-file-focus
  run_program "$work/in/売上.csv"
  local dlg
  step="the new-file question"
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  sleep 0.5
  window_picture "$dlg" "$work/first.png"
  step="Tab, Shift+Tab"
  keys "$dlg" Tab
  keys "$dlg" shift+Tab
  wait_until 5 "window_picture $dlg $work/back.png && cmp -s $work/back.png $work/first.png" ||
    fail "the check box showed no focus mark before a key was pressed"
  step="Space ticks the box, Return"
  keys "$dlg" space
  window_picture "$dlg" "$work/ticked.png"
  ! cmp -s "$work/ticked.png" "$work/first.png" || fail "Space changed nothing on the screen"
  cleanup_journey
}

# The tool order with マクロでデータ作成 chosen: its slot shows the whole caption
# beside the picture, neither side cut.
journey_macro_slot_caption() {
  start_journey macro-slot-caption
  run_program "$work/in/売上.csv"
  local dlg order
  step="new-file dialog with the tools ticked"
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  click "$dlg" 28 71
  keys "$dlg" Return
  step="マクロでデータ作成"
  order=$(see 'データ加工・集計ツール選択画面' tool-order) || exit 1
  click "$order" 355 180
  xdotool mousemove --window "$order" 2 2   # no tip over the slot
  sleep 0.5
  shot macro-chosen
  step="the first slot's caption"
  region_picture "$order" "$work/slot.png" 32 82 110 40
  local ink
  ink=$(caption_ink "$work/slot.png")
  read -r tile frame left right <<<"$ink"
  [ "$tile" -ge 0 ] && [ "$frame" -gt "$tile" ] || fail "no tool picture in the slot ($ink)"
  [ "$left" -ge $((tile + 5)) ] && [ "$right" -le $((frame - 5)) ] ||
    fail "the caption runs to the picture's edges (tile to $tile, frame at $frame, text $left to $right)"
  cleanup_journey
}

# In a tool picture: the last column of the blue tile, the column of the right
# frame, and the first and last columns of the caption's dark ink.
caption_ink() {  # picture
  pngtopnm -plain "$1" | awk '
    NR == 2 { w = $1 } NR <= 3 { next }
    { for (i = 1; i <= NF; i++) v[n++] = $i }
    END {
      tile = -1; frame = -1; lo = -1; hi = -1
      for (p = 0; p * 3 + 2 < n; p++) {
        x = p % w; r = v[p * 3]; g = v[p * 3 + 1]; b = v[p * 3 + 2]
        if (r == 68 && g == 114 && b == 196 && x > tile) tile = x
        if (r == 143 && g == 170 && b == 220 && x > frame) frame = x
      }
      for (p = 0; p * 3 + 2 < n; p++) {
        x = p % w; r = v[p * 3]; g = v[p * 3 + 1]; b = v[p * 3 + 2]
        if (r < 110 && g < 110 && b < 110 && x > tile && x < frame) { if (lo < 0 || x < lo) lo = x; if (x > hi) hi = x }
      }
      print tile, frame, lo, hi
    }'
}

# The CSV page of a short file draws its cell lines down to the foot of the
# grid, on every screen size.
journey_csv_page_lines() {
  start_journey csv-page-lines
  run_program "$work/in/売上.csv"
  local sheet
  sheet=$(open_sheet) || exit 1
  step="the CSV page"
  click "$sheet" 155 24
  sleep 1
  shot csv-page
  step="the grid's foot, below its 13 rows"
  local lines
  region_picture "$sheet" "$work/foot.png" 115 500 1 80
  lines=$(pngtopnm -plain "$work/foot.png" | awk 'NR > 3 { for (i = 1; i <= NF; i += 3) n += ($i < 240) } END { print n + 0 }')
  [ "$lines" -ge 3 ] || fail "no cell lines below the last row ($lines dark pixels)"
  cleanup_journey
}

# A first start before the service's address is written: the sheet's usage
# query and 実行 each show one box that says what to do, and no other box.
journey_no_address_boxes() {
  start_journey no-address-boxes
  rm "$work/prog/TabroDeployment.ini"
  run_program "$work/in/売上.csv"
  local dlg sheet w h box
  step="new-file dialog, Return"
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  keys "$dlg" Return
  for action in sheet 実行; do
    step="one box before the $action"
    [ "$action" = 実行 ] && sheet_run "$sheet" "$w" "$h"
    wait_count 'タブロコネクト' 2 20 || fail "no box"
    box=$(xdotool search --onlyvisible --name 'タブロコネクト' | tail -n 1)
    check_paints "$box"
    shot "box-$action"
    keys "$box" Return
    wait_gone "$box" || fail "Return did not close the box"
    [ "$action" = sheet ] && { sheet=$(see '売上\.csv' sheet) || exit 1; read -r w h <<<"$(sheet_size "$sheet")"; }
    sleep 3
    [ "$(count_windows 'タブロコネクト')" -le 1 ] || fail "a second box after the $action"
  done
  cleanup_journey
}

# Regression: a deployment file with blanks around its "=" was said to set no
# address. Its boxes, before the sheet and at 実行, paint and close with
# Return, and the input stays.
journey_failure_words() {
  start_journey failure-words
  local port dlg sheet w h
  port=$(sed -n 's/^ServerBaseUrl=http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/prog/TabroDeployment.ini" | tr -d '\r')
  [ -n "$port" ] || fail "no stand-in port in TabroDeployment.ini"
  printf 'ServerBaseUrl = http://127.0.0.1:%s\r\nUserId=u\r\nPassword=p\r\nAccessKey=k\r\n' "$port" \
    >"$work/prog/TabroDeployment.ini"
  run_program "$work/in/売上.csv"
  step="new-file dialog, Return"
  dlg=$(see '新規ファイル作成モード' new-file-dialog) || exit 1
  keys "$dlg" Return
  step="the usage query's box before the sheet"
  answer_boxes before-sheet 30
  step="the sheet, 実行"
  sheet=$(see '売上\.csv' sheet) || exit 1
  read -r w h <<<"$(sheet_size "$sheet")"
  sheet_run "$sheet" "$w" "$h"
  answer_boxes after-run 40
  [ -f "$work/in/売上.csv" ] || fail "the input was deleted"
  cleanup_journey
}

# A desktop panel along the screen's bottom edge: a window that reserves its
# strip of the screen (a strut), as a desktop's task bar does. Sets panel_top.
start_panel() {  # height
  local sw sh id
  read -r sw sh <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')"
  xlogo -title tabro-panel -geometry "${sw}x$1+0+$((sh - $1))" >/dev/null 2>&1 &
  panel_pid=$!
  id=$(wait_window tabro-panel) || fail "the panel did not show"
  xprop -id "$id" -f _NET_WM_STRUT_PARTIAL 32c \
    -set _NET_WM_STRUT_PARTIAL "0,0,0,$1,0,0,0,0,0,0,0,$((sw - 1))"
  panel_top=$((sh - $1))
  wait_until 5 "[ \"\$(xprop -root _NET_WORKAREA | sed 's/.*= *//' | cut -d, -f4 | tr -d ' ')\" = $panel_top ]" ||
    fail "the window manager did not take the panel's strip ($(xprop -root _NET_WORKAREA))"
}

# With a 32-pixel panel at the bottom of a 1024x768 screen the settings sheet
# lies in the rest of the screen: its 実行 and キャンセル above the panel, its
# title bar on the screen.
journey_sheet_above_panel() {
  start_journey sheet-above-panel
  start_panel 32
  run_program "$work/in/売上.csv"
  local sheet w h x y
  sheet=$(open_sheet) || exit 1
  window_geometry "$sheet"
  [ $((y + h)) -le "$panel_top" ] || fail "the sheet's foot (y $((y + h))) lies under the panel (from y $panel_top)"
  [ "$y" -ge 15 ] || fail "the title bar is above the screen (client at y $y)"
  local face
  face=$(pixel "$sheet" $((w - 125)) $((h - 27)))
  [ -n "$face" ] && [ "$face" != 000000 ] || fail "the screen shows no 実行 ('$face')"
  step="the 詳細設定 page"
  click "$sheet" 310 24
  sleep 1
  shot command-page
  cleanup_journey
}

# Rows NEW<from>..NEW<to> of a CSV.
rows() { local i; for i in $(seq "$1" "$2"); do printf 'NEW%d,%d\r\n' "$i" "$i"; done; }

# A watched file without a command waits in the new-file dialog: a writer that
# rewrites it meanwhile and holds it open is not cut short, and a file deleted
# meanwhile raises no box and holds up no other file. With "sheet" the whole
# file goes through the settings sheet, run there.
watch_waits_in_dialog() {  # [sheet]
  step="a file without a command waits in the new-file dialog"
  local nocmd="$work/watch/nocmd.csv" gone="$work/watch/zgone.csv" after="$work/watch/after(#TypeL).csv" dlg
  printf 'item,qty\r\nOLD,1\r\n' >"$nocmd"
  dlg=$(see '新規ファイル作成モード' new-file-dialog 30) || exit 1
  step="a writer rewrites it and holds it open; Return"
  exec 8>"$nocmd"
  { printf 'item,qty\r\n'; rows 1 100; } >&8
  keys "$dlg" Return
  wait_gone "$dlg" || fail "Return did not close the new-file dialog"
  sleep 4
  shot writer-holds
  [ -e "$nocmd" ] || fail "the file was deleted while its writer held it"
  ! document_body | grep -q NEW1%2C || fail "half the file was sent while its writer held it"
  step="the writer ends"
  rows 101 200 >&8
  exec 8>&-
  dlg=$(see '新規ファイル作成モード' new-file-dialog-again 30) || exit 1
  keys "$dlg" Return
  if [ "${1:-}" = sheet ]; then
    step="the settings sheet of the whole file, 実行"
    local sheet w h
    sheet=$(see 'nocmd\.csv' sheet 30) || exit 1
    read -r w h <<<"$(sheet_size "$sheet")"
    sheet_run "$sheet" "$w" "$h"
  fi
  wait_until 30 '[ ! -e "$nocmd" ]' || fail "the whole file was not taken"
  case "$(document_body)" in *NEW1%2C*NEW200%2C*) ;; *) fail "rows are missing: $(document_body | head -c 300)" ;; esac
  step="a file deleted while it waits in the dialog"
  printf 'item,qty\r\nGONE,1\r\n' >"$gone"
  dlg=$(see '新規ファイル作成モード' new-file-dialog-gone 30) || exit 1
  printf 'item,qty\r\nAFTER,1\r\n' >"$after"
  rm "$gone"
  keys "$dlg" Return
  wait_gone "$dlg" || fail "Return did not close the new-file dialog"
  step="the next file is taken without a box"
  wait_until 30 '[ ! -e "$after" ]' || fail "the next file was not taken"
  shot gone-no-box
  [ "$(count_windows 'タブロコネクト')" -le 2 ] || fail "a box over the main window"
  document_body | grep -q AFTER || fail "the next file was not sent"
  grep -q 'zgone.csv\] 該当のファイルはありません' "$work/watch/Log.txt" || fail "no line in Log.txt"
}

# The journeys run when none is named. CTest runs each as a test of its own,
# side by side (tests/CMakeLists.txt reads this list, one name a line): a new
# journey is its function above and its name below.
all=(
  command_line_to_pdf
  name_beyond_bmp
  unanswered_service
  slow_service_picture
  csv_page_keys
  row_menu
  page_buttons
  time_span_job
  filter_in_chain
  join_by_drag
  confirmation_slots
  service_down
  clipboard_lf
  watch_folder
  watch_job_choice
  drop_from_another_program
  aggregation_sides
  basic_page_focus
  macro_list_place
  watch_notices
  watch_box_closed_during_send
  tool_job_without_sheet
  reuse_dialogs_focus
  trickling_token
  trickling_document
  lpex_over_row_limit
  watch_refuses_renamed_column
  watch_goes_on_past_refusal
  watch_two_programs
  tool_job_on_moved_columns
  new_file_focus
  no_address_boxes
  shift_start_over_row_limit
  failure_words
  watch_outage
  old_job_after_count_box
  previous_store
)
chosen=("$@")
[ ${#chosen[@]} -eq 0 ] && chosen=("${all[@]}")
for j in "${chosen[@]}"; do
  ( "journey_$j" )
  case $? in
    0) echo "journey $j: ok" ;;
    77) skipped=$((skipped + 1)) ;;
    *) echo "journey $j: FAILED"
       failures=$((failures + 1)) ;;
  esac
  cleanup_journey
done
echo "journeys: $((${#chosen[@]} - failures - skipped)) passed, $failures failed, $skipped skipped"
[ "$failures" -eq 0 ] || exit 1
[ "$skipped" -lt ${#chosen[@]} ] || exit 77
