#!/usr/bin/env bash
# Peak memory after visiting every screen and playing three games (one of each mode): the game's
# peak resident memory (VmHWM) as the soak harness reads it, in the release build; headless, and
# in a real window under Xvfb (where every changed frame is drawn and textures are made).
# usage: bench/memory/run.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
if [ ! -x "$build/bin/tavlora" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target tavlora >/dev/null
fi
SOAK_PRELUDE=bench/memory/visit_screens.txt bash tests/soak/soak.sh "$build/bin/tavlora" 3 1000000 |
  sed 's/^soak: /memory headless: /'

display=110
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$display" SDL_AUDIODRIVER=dummy SOAK_WINDOW=1 SOAK_PRELUDE=bench/memory/visit_screens.txt \
  bash tests/soak/soak.sh "$build/bin/tavlora" 3 1000000 | sed 's/^soak: /memory window: /'
