#!/usr/bin/env bash
# Real-window test of showing only the changed parts of a frame: the game in a window swipes its
# menu carousel twice and rests; the window must then show exactly what the same steps show when
# every frame is drawn and presented whole (--draw-frames whole). A changed part left out of the
# present, or put at the wrong place, leaves stale pixels in the window that the whole run has not.
# usage: present.sh TAVLORA_BINARY
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
game_pid=""
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
trap xvfb_cleanup EXIT
xvfb_tools tesseract compare
xvfb_start 1080x1920
fail() { echo "$*" >&2; exit 1; }

# Waits (bounded only against a hang) until two screenshots a moment apart are the same, and
# leaves the last one in FILE.
settled() {
  local file=$1 prev=${1%.png}-prev.png deadline=$((SECONDS + 120))
  shot "$prev"
  while :; do
    sleep 0.5
    shot "$file"
    [ "$(compare -metric AE "$file" "$prev" null: 2>&1 || true)" = 0 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "the window did not come to rest"
    mv "$file" "$prev"
  done
}

# Runs the game with OPTIONS, waits for the menu, shoots it at rest (NAME-rest.png), swipes the
# carousel twice and shoots it at rest again (NAME-swiped.png).
run() {
  local name=$1 deadline
  shift
  rm -rf "$work/data" "$work/xdg"
  mkdir -p "$work/data" "$work/xdg" && chmod 700 "$work/xdg"
  XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" --device-lang en --os-locale en \
    "$@" >"$work/$name.log" 2>&1 &
  game_pid=$!
  deadline=$((SECONDS + 120))
  until { shot "$work/menu.png" && ocr "$work/menu.png" 700x150+190+1160 | grep -qi Spelling; }; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited ($name)"
    [ "$SECONDS" -lt "$deadline" ] || fail "the menu did not show ($name)"
    sleep 0.3
  done
  settled "$work/$name-rest.png"
  for _ in 1 2; do
    xdotool mousemove 850 1000 mousedown 1 sleep 0.05 mousemove 600 1000 sleep 0.05 mousemove 300 1000 sleep 0.05 mouseup 1
    settled "$work/$name-swiped.png"
  done
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

run parts
run whole --draw-frames whole
[ "$(compare -metric AE "$work/parts-rest.png" "$work/parts-swiped.png" null: 2>&1 || true)" != 0 ] ||
  fail "the swipes changed nothing on the screen"
for s in rest swiped; do
  d=$(compare -metric AE "$work/parts-$s.png" "$work/whole-$s.png" null: 2>&1 || true)
  if [ "$d" != 0 ]; then
    cp "$work/parts-$s.png" "${TMPDIR:-/tmp}/tavlora-present-parts.png" || true
    cp "$work/whole-$s.png" "${TMPDIR:-/tmp}/tavlora-present-whole.png" || true
    fail "the menu $s: $d pixels differ between presenting changed parts and whole frames (saved in ${TMPDIR:-/tmp})"
  fi
done
echo "changed parts presented alone show the same window as whole frames"
