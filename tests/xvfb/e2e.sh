#!/usr/bin/env bash
# The whole game in a real window, as a player meets it: real X input (xdotool pointer moves,
# clicks, drags and keys; no driver commands) into the game under a virtual X server with a window
# manager, and a screenshot read back at every step (tesseract for the texts that say which screen
# it is, and a check that the frame is not blank). From the load screen through the menu carousel,
# a resize and full screen (F11), the settings and the statistics, then one whole game of each
# mode (language selection, help, twenty answers, the game-over screen; the first in a wide
# window), the statistics again, and
# finally the results the game recorded on disk.
# usage: e2e.sh TAVLORA_BINARY
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
game_pid="" wm_pid=""
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
trap xvfb_cleanup EXIT
xvfb_tools tesseract openbox

fail() {
  local saved=${TMPDIR:-/tmp}/tavlora-xvfb-e2e-failed.png
  [ -f "$work/shot.png" ] && cp "$work/shot.png" "$saved"
  echo "e2e: $* (last screenshot: $saved)" >&2
  tail -20 "$work/stderr.log" >&2 || true
  exit 1
}
step() { echo "e2e: $*"; }

# Every wait below is for something the game shows or the X server reports, bounded only by a
# time that a hang reaches (a busy machine makes the game slow, never wrong).
hang=120
# Polls the command until it succeeds; fails with WHAT after the bound.
wait_until() {
  local what=$1 start=$SECONDS
  shift
  until "$@"; do
    [ $((SECONDS - start)) -lt "$hang" ] || fail "$what (still not so after $hang s)"
    sleep 0.1
  done
}

# A screen larger than the window, upright and sideways, so the window manager can place it whole.
xvfb_start 2000x2100
openbox --sm-disable --startup "touch $work/wm.ready" >"$work/wm.log" 2>&1 &
wm_pid=$!
wait_until "the window manager did not start" test -e "$work/wm.ready"
mkdir -p "$work/data" "$work/xdg" && chmod 700 "$work/xdg"
XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8 \
  "$bin" --device-lang en --os-locale en --seed 16 --data-dir "$work/data" >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!
win=$(timeout "$hang" xdotool search --sync --onlyvisible --name Tavlora | head -1) || fail "no Tavlora window appeared"

# The window's client area on the screen: left, top, width, height.
geometry() {
  xdotool getwindowgeometry --shell "$win" >"$work/geo"
  # shellcheck disable=SC1091
  . "$work/geo"
  wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
}
# How the game fits its canvas into the window (as it draws): a window from 9:20 to 3:4 is covered,
# any other shape shows the part a window of the nearest such shape shows, whole and centred.
# Sets s (scale) and ox, oy (where canvas point 0,0 lands in the window).
FIT='function fit(w, h,   shape, cw, ch) {
    shape = w / h; if (shape < 9 / 20) shape = 9 / 20; if (shape > 3 / 4) shape = 3 / 4
    if (shape < 1080 / 1920) { cw = 1920 * shape; ch = 1920 } else { cw = 1080; ch = 1080 / shape }
    s = w / cw; if (h / ch < s) s = h / ch
    ox = (w - cw * s) / 2 - (1080 - cw) / 2 * s; oy = (h - ch * s) / 2 - (1920 - ch) / 2 * s }'
# Canvas units to screen pixels.
to_screen() {
  awk -v x="$1" -v y="$2" -v wx="$wx" -v wy="$wy" -v w="$ww" -v h="$wh" "$FIT"' BEGIN {
    fit(w, h); printf "%d %d\n", wx + ox + x * s, wy + oy + y * s }'
}
# A canvas region WxH+X+Y as a region of the window's screenshot.
region() {
  awk -v w0="$1" -v h0="$2" -v x="$3" -v y="$4" -v w="$ww" -v h="$wh" "$FIT"' BEGIN {
    fit(w, h); printf "%dx%d+%d+%d\n", w0 * s, h0 * s, ox + x * s, oy + y * s }'
}
click() { read -r px py < <(to_screen "$1" "$2"); xdotool mousemove "$px" "$py" click 1; }
# Press, move in steps over about 0.3 s, release.
drag() {
  local i px py
  read -r px py < <(to_screen "$1" "$2")
  xdotool mousemove "$px" "$py" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    read -r px py < <(to_screen "$(( $1 + ($3 - $1) * i / 8 ))" "$(( $2 + ($4 - $2) * i / 8 ))")
    xdotool mousemove "$px" "$py"
    sleep 0.04
  done
  xdotool mouseup 1
}
key() { xdotool key "$1"; }
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game exited ($*)"; }
# True once the window's client area is W x H.
sized() { geometry; [ "$ww" -eq "$1" ] && [ "$wh" -eq "$2" ]; }

# Waits (up to SECONDS, by default the hang bound) for a screenshot whose canvas region W H X Y
# reads TEXT (case ignored) and which is not a blank frame. `seen` does the same and answers false
# instead of failing.
expect() { seen "$@" || fail "$1: \"$2\" not shown after ${7:-$hang} s (read: ${read:-nothing})"; }
seen() {
  local what=$1 text=$2 w=$3 h=$4 x=$5 y=$6 limit=${7:-$hang} start
  read=""
  start=$(date +%s)
  while :; do
    alive "$what"
    geometry
    import -window "$win" "$work/shot.png" 2>/dev/null || true
    if [ -s "$work/shot.png" ]; then
      read=$(ocr "$work/shot.png" "$(region "$w" "$h" "$x" "$y")")
      if grep -qiF -- "$text" <<<"$read" &&
         awk -v s="$(spread "$work/shot.png")" 'BEGIN { exit !(s > 0.04) }'; then
        step "$what: \"$text\" shown"
        return 0
      fi
    fi
    [ $(( $(date +%s) - start )) -lt "$limit" ] || return 1
    sleep 0.3
  done
}
menu_label() { expect "$1" "$2" 700 150 190 1160 "${3:-$hang}"; }
edge=0  # how far the visible part of the canvas starts below its top (and ends above its bottom)

expect "load screen" "Loading" 1080 180 0 1300
menu_label "menu" "Spelling"

# The window follows a resize with the canvas scaled to cover it, and F11 toggles full screen.
xdotool windowsize "$win" 1080 1400
wait_until "the window did not take the size 1080x1400" sized 1080 1400
menu_label "menu in a 1080x1400 window" "Spelling"
key F11
wait_until "F11 did not make the window full screen" sized 2000 2100
menu_label "menu in full screen" "Spelling"
key F11
wait_until "F11 again did not bring the window back" sized 1080 1400
xdotool windowsize "$win" 1080 1920
wait_until "the window did not take the size 1080x1920" sized 1080 1920
menu_label "menu in a 1080x1920 window" "Spelling"

click 886 1795
expect "settings" "Settings" 1080 200 0 0
expect "settings" "Music" 1080 200 0 580
key Escape
menu_label "menu after Escape" "Spelling"
click 194 1795
expect "statistics" "Statistics" 1080 220 0 0
key Escape
menu_label "menu after Escape" "Spelling"

# A screenshot of the window into $work/shot.png; false when there is none to read.
snap() {
  alive "$1"
  geometry
  import -window "$win" "$work/shot.png" 2>/dev/null || true
  [ -s "$work/shot.png" ]
}
# True when the last screenshot's canvas region W H X Y reads TEXT.
shows() {
  read=$(ocr "$work/shot.png" "$(region "$2" "$3" "$4" "$5")")
  grep -qiF -- "$1" <<<"$read"
}

# Answers every question of the game under way with KEY, each once its counter shows it, until
# the game-over screen comes. A question takes its answer once its pictures are in; a press that
# came before (the first question's counter shows while its pictures load) is made again when the
# counter has not moved for a while. Presses that land in a feedback are ignored by the game.
answer_all() {
  local mode=$1 answer=$2 last="" pressed=0 progress=$SECONDS n
  while :; do
    n=""
    if snap "$mode game"; then
      shows "/20" 300 140 390 "$edge" || true
      n=$(grep -oE '(^|[^0-9])[0-9]{1,2}/20' <<<"$read" | head -1 | grep -oE '[0-9]{1,2}/20' || true)
    fi
    if [ -z "$n" ]; then
      seen "game-over after $mode" "Game over" 1080 170 0 "$edge" 0 && return 0
    elif [ "$n" != "$last" ]; then
      step "$mode game: question $n shown"
      key "$answer"
      last=$n pressed=$SECONDS progress=$SECONDS
    elif [ $((SECONDS - pressed)) -ge 6 ]; then
      key "$answer"
      pressed=$SECONDS
    fi
    [ $((SECONDS - progress)) -lt "$hang" ] || fail "$mode game: stuck on question ${last:-none} for $hang s (read: ${read:-nothing})"
    sleep 0.2
  done
}

# Taps the centred card of the menu until the language selection shows: a tap while the cards
# still slide after a swipe does nothing, so it is made again while the menu is still there.
choose_mode() {
  local mode=$1 label=$2 start=$SECONDS tapped=-1000
  while :; do
    if snap "menu on $mode"; then
      if shows "Pick a language" 1080 200 0 "$edge"; then
        step "language selection: \"Pick a language\" shown"
        return 0
      fi
      if [ $((SECONDS - tapped)) -ge 6 ] && shows "$label" 700 150 190 1160; then
        click 540 960
        tapped=$SECONDS
      fi
    fi
    [ $((SECONDS - start)) -lt "$hang" ] || fail "language selection: \"Pick a language\" not shown after $hang s (read: ${read:-nothing})"
    sleep 0.2
  done
}

# One game of each mode; the carousel moves on one step with a swipe before the next.
play() {
  local mode=$1 label=$2 help=$3 answer=$4
  if [ "$mode" != spelling ]; then
    drag 900 960 300 960
  fi
  menu_label "menu on $mode" "$label"
  choose_mode "$mode" "$label"
  click 352 $((270 + edge))   # English, easy
  expect "$mode game help" "$help" 1080 600 0 800
  click 540 1650  # the help goes away with a tap
  expect "$mode game" "1/20" 300 140 390 "$edge"
  if [ "$mode" = flashcards ]; then
    # A letter tile dragged up into the word row.
    drag 165 946 240 611
  fi
  answer_all "$mode" "$answer"
  key Escape
  menu_label "menu after the $mode game" "$label"
}
# A wide window: the canvas fitted whole in its middle, showing the part of it a 3:4 screen shows
# (240 units less above and below), the corner buttons in reach, a game played.
xdotool windowsize "$win" 1920 1080
wait_until "the window did not take the size 1920x1080" sized 1920 1080
edge=240
menu_label "menu in a 1920x1080 window" "Spelling"
click 194 $((1795 - edge))
expect "statistics from the wide window" "Statistics" 1080 220 0 "$edge"
key Escape
menu_label "menu in a 1920x1080 window" "Spelling"
click 886 $((1795 - edge))
expect "settings from the wide window" "Settings" 1080 200 0 "$edge"
key Escape
play spelling Spelling "Pick the right spelling" 1
xdotool windowsize "$win" 1080 1920
wait_until "the window did not take the size 1080x1920" sized 1080 1920
edge=0
play multipicture Multipicture "Pick the image" 2
play flashcards Flashcard "Drag the letters" Return

click 194 1795
expect "statistics after three games" "Statistics" 1080 220 0 0
key Escape
menu_label "menu" "Flashcard"

# The three results, recorded by the game-over screen, are on disk.
kill -TERM "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
today=$(tr -d '\r' <"$work/data/ENtoday.stat" 2>/dev/null | sed -n 's/^stats://p')
[ "$(tr ',' '\n' <<<"$today" | grep -c .)" -eq 3 ] || fail "ENtoday.stat does not hold the three games: '$today'"
step "three results recorded: $today"
echo "the whole game played in a real window"
