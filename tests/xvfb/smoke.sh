#!/usr/bin/env bash
# Real-window smoke test: start the game in a window on a virtual X server, click into it with
# real X input, take a screenshot and check that it shows the load screen's splash picture.
# usage: smoke.sh TAVLORA_BINARY ASSET_ROOT
set -euo pipefail
bin=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
game_pid=""
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
trap xvfb_cleanup EXIT
xvfb_tools
xvfb_start 1080x1920

mkdir -p "$work/data" "$work/xdg"
chmod 700 "$work/xdg"
XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy \
  "$bin" --assets "$assets" --data-dir "$work/data" >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!

# Generous bounds, reached only when something hangs: on a busy machine the window and its first
# frames come late, but they come.
if ! timeout 120 xdotool search --sync --onlyvisible --name Tavlora >"$work/win" 2>/dev/null; then
  echo "no Tavlora window appeared" >&2
  cat "$work/stderr.log" >&2
  exit 1
fi
xdotool mousemove 540 960 click 1

# The splash is centred at the top of the canvas; the screen matches the canvas 1:1.
splash="$assets/assets/embedded/splash.png"
read -r sw sh < <(identify -format '%w %h\n' "$splash")
offset=$(( (1080 - sw) / 2 ))
# Sample points of the splash (the progress text's band left out) and their expected colours.
points=()
for p in "0.5 0.2" "0.25 0.5" "0.75 0.5" "0.5 0.8"; do
  read -r fx fy <<<"$p"
  x=$(awk -v f="$fx" -v w="$sw" 'BEGIN{print int(f*w)}')
  y=$(awk -v f="$fy" -v h="$sh" 'BEGIN{print int(f*h)}')
  [ "$y" -lt 1300 ] || continue
  points+=("$x $y $(pixel "$splash" "$x" "$y")")
done
# The number of sample points where the screenshot differs from the splash.
mismatches() {
  local n=0 x y er eg eb ar ag ab d
  for p in "${points[@]}"; do
    read -r x y er eg eb <<<"$p"
    read -r ar ag ab < <(pixel "$work/shot.png" $((x + offset)) "$y")
    d=$(( (er>ar ? er-ar : ar-er) + (eg>ag ? eg-ag : ag-eg) + (eb>ab ? eb-ab : ab-eb) ))
    if [ "$d" -gt 48 ]; then
      [ "${1:-}" = report ] && echo "pixel ($((x + offset)),$y): screenshot $ar,$ag,$ab, splash $er,$eg,$eb" >&2
      n=$((n + 1))
    fi
  done
  echo "$n"
}
# The load screen stays up for seconds; its frames are read until one shows the splash.
shown=0
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$game_pid" 2>/dev/null || { echo "the game exited after the click" >&2; cat "$work/stderr.log" >&2; exit 1; }
  import -window root "$work/shot.png"
  [ "$(mismatches)" -eq 0 ] && { shown=1; break; }
  sleep 0.2
done
if [ "$shown" = 0 ]; then
  mismatches report >/dev/null
  cp "$work/shot.png" "${TMPDIR:-/tmp}/tavlora-xvfb-failed.png" || true
  echo "the screenshot does not show the load screen (saved as ${TMPDIR:-/tmp}/tavlora-xvfb-failed.png)" >&2
  exit 1
fi
echo "load screen shown in a real window"
