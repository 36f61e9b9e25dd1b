#!/usr/bin/env bash
# Idle benchmark: the game in a real window (Xvfb) resting on the menu. Counts the main thread's
# wake-ups (context switches) per second and the CPU share of one core the process takes, over a
# quiet stretch after the menu has settled. A bare SDL2 program waiting on its events is measured
# the same way beside it as the reference (it is what "asleep" costs on this machine).
# usage: bench/idle/run.sh [TAVLORA_BINARY [SECONDS]]   (default build/release/bin/tavlora, 20 s)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(realpath "${1:-build/release/bin/tavlora}")
seconds=${2:-20}
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

display=120
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/xdg"
mkdir -p "$work/xdg" "$work/data" && chmod 700 "$work/xdg"

# The bare reference: a window that waits for events and draws nothing.
cat >"$work/bare.c" <<'C'
#include <SDL.h>
int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) if (e.type == SDL_QUIT) break;
    return 0;
}
C
cc -O2 "$work/bare.c" -o "$work/bare" $(sdl2-config --cflags --libs)

# ticks of CPU (user + system) of the whole process and of its main thread; context switches of
# its main thread
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
maincpu() { awk '{ print $14 + $15 }' "/proc/$1/task/$1/stat"; }
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/task/$1/status"; }

measure() {
  local label=$1 pid=$2
  local c0 m0 s0 t0 c1 m1 s1 t1
  c0=$(cpu "$pid") m0=$(maincpu "$pid") s0=$(switches "$pid") t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu "$pid") m1=$(maincpu "$pid") s1=$(switches "$pid") t1=$(date +%s.%N)
  awk -v l="$label" -v c="$((c1 - c0))" -v m="$((m1 - m0))" -v s="$((s1 - s0))" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" '
    BEGIN { t = t1 - t0; printf "%-8s wake-ups %6.1f /s   CPU %5.2f %% of a core, main thread %5.2f %%   (%d switches, %d ticks in %.1f s)\n",
                                l, s / t, 100 * c / hz / t, 100 * m / hz / t, s, c, t }'
}

"$work/bare" & pids+=($!)
bare=$!
(cd "$work" && exec "$bin" --data-dir "$work/data" --device-lang en --os-locale en >/dev/null 2>&1) & pids+=($!)
game=$!
sleep 8   # start-up, the load screen and the menu's arrival
measure bare "$bare"
measure tavlora "$game"
