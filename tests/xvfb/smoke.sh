#!/usr/bin/env bash
# Real-window smoke test: start the game in a window on a virtual X server, click into it with
# real X input, take a screenshot and check that it shows the load screen's splash picture.
# usage: smoke.sh TAVLORA_BINARY ASSET_ROOT
set -euo pipefail
bin=$1
assets=$2
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)" >&2; exit 1; }
done

# :99 as usual; the first free display after it when something else holds it (or takes it first).
display=""
for d in 99 $(seq 100 160); do
  [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] && continue
  Xvfb ":$d" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    DISPLAY=":$d" xdotool getdisplaygeometry >/dev/null 2>&1 && { display=$d; break; }
    sleep 0.1
  done
  [ -n "$display" ] && break
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
[ -n "$display" ] || { echo "could not start Xvfb" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

mkdir -p "$work/data" "$work/xdg"
chmod 700 "$work/xdg"
XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy \
  "$bin" --assets "$assets" --data-dir "$work/data" >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!

if ! timeout 30 xdotool search --sync --onlyvisible --name Tavlora >"$work/win" 2>/dev/null; then
  echo "no Tavlora window appeared" >&2
  cat "$work/stderr.log" >&2
  exit 1
fi
sleep 1
xdotool mousemove 540 960 click 1
sleep 1
kill -0 "$game_pid" || { echo "the game exited after the click" >&2; cat "$work/stderr.log" >&2; exit 1; }
import -window root "$work/shot.png"

# The splash is centred at the top of the canvas; the screen matches the canvas 1:1.
splash="$assets/assets/embedded/splash.png"
read -r sw sh < <(identify -format '%w %h\n' "$splash")
offset=$(( (1080 - sw) / 2 ))
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:; }
fails=0
for p in "0.5 0.2" "0.25 0.5" "0.75 0.5" "0.5 0.8"; do
  read -r fx fy <<<"$p"
  x=$(awk -v f="$fx" -v w="$sw" 'BEGIN{print int(f*w)}')
  y=$(awk -v f="$fy" -v h="$sh" 'BEGIN{print int(f*h)}')
  [ "$y" -lt 1300 ] || continue   # leave the progress text's band out
  read -r er eg eb < <(pixel "$splash" "$x" "$y")
  read -r ar ag ab < <(pixel "$work/shot.png" $((x + offset)) "$y")
  d=$(( (er>ar ? er-ar : ar-er) + (eg>ag ? eg-ag : ag-eg) + (eb>ab ? eb-ab : ab-eb) ))
  if [ "$d" -gt 48 ]; then
    echo "pixel ($((x + offset)),$y): screenshot $ar,$ag,$ab, splash $er,$eg,$eb" >&2
    fails=$((fails + 1))
  fi
done
if [ "$fails" -gt 0 ]; then
  cp "$work/shot.png" "${TMPDIR:-/tmp}/tavlora-xvfb-failed.png" || true
  echo "the screenshot does not show the load screen (saved as ${TMPDIR:-/tmp}/tavlora-xvfb-failed.png)" >&2
  exit 1
fi
echo "load screen shown in a real window"
