#!/usr/bin/env bash
# Partial presents in a real window (Xvfb 1080 x 1920): the game rests on the menu, is shot, then
# its carousel is swiped twice, shot after each. Prints the X server's CPU ticks and the game's
# main thread CPU over the swipes. Run it for two builds (or one with --draw-frames whole) and
# compare their shots pixel for pixel (`compare -metric AE a/slid1.png b/slid1.png null:`).
# usage: bench/present/run.sh TAVLORA_BINARY OUT_DIR [GAME OPTIONS...]
set -euo pipefail
bin=$(realpath "$1") out=$2; shift 2
d=150
while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d + 1)); done
Xvfb ":$d" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 & x=$!
trap 'kill "${g:-}" "$x" 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=":$d" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$out/data" "$out/xdg" && chmod 700 "$out/xdg"
DISPLAY=":$d" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$out/xdg" "$bin" --data-dir "$out/data" --device-lang en --os-locale en "$@" >"$out/log" 2>&1 &
g=$!
sleep 10   # start-up and the menu's arrival
xs() { awk '{ print $14 + $15 }' "/proc/$x/stat"; }
gm() { awk '{ print $1 }' "/proc/$g/task/$g/schedstat"; }
DISPLAY=":$d" import -window root "$out/rest.png"
x0=$(xs) g0=$(gm)
for i in 1 2; do
  DISPLAY=":$d" xdotool mousemove 850 1000 mousedown 1 sleep 0.05 mousemove 600 1000 sleep 0.05 mousemove 300 1000 sleep 0.05 mouseup 1
  sleep 2
  DISPLAY=":$d" import -window root "$out/slid$i.png"
done
x1=$(xs) g1=$(gm)
echo "$out: X server $((x1 - x0)) ticks of $(getconf CLK_TCK) a second, game main thread $(((g1 - g0) / 1000000)) ms over two slides"
