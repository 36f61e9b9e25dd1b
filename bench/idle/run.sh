#!/usr/bin/env bash
# Idle benchmark: the game in a real window (Xvfb) resting on the menu. Counts the main thread's
# wake-ups (context switches) per second and the CPU share of one core the process takes, over a
# quiet stretch after the menu has settled. A bare SDL2 program waiting on its events is measured
# the same way beside it as the reference (it is what "asleep" costs on this machine).
# usage: bench/idle/run.sh [TAVLORA_BINARY [SECONDS]]   (default build/release/bin/tavlora, 20 s)
# IDLE_AUDIO=pulse plays through a private PulseAudio server with a silent 48 kHz sink, as on a
# player's desktop, and measures the server's share too (needs the pulseaudio package); the
# default is SDL's dummy audio driver, which mixes as usual and throws the sound away.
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
export DISPLAY=":$display" XDG_RUNTIME_DIR="$work/xdg"
mkdir -p "$work/xdg" "$work/data" && chmod 700 "$work/xdg"
server=
if [ "${IDLE_AUDIO:-dummy}" = pulse ]; then
  HOME="$work" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=silent rate=48000" -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
  server=$!
  pids+=($server)
  for _ in $(seq 100); do [ -S "$work/xdg/pulse/native" ] && break; sleep 0.1; done
  export SDL_AUDIODRIVER=pulseaudio
else
  export SDL_AUDIODRIVER=dummy
fi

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

# CPU time in nanoseconds (the scheduler's own account, finer than the clock ticks of
# /proc/PID/stat): of the whole process (its live threads), of its main thread; context switches
# of its main thread; every thread as "name nanoseconds switches" lines
cpu() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }
maincpu() { awk '{ print $1 }' "/proc/$1/task/$1/schedstat"; }
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/task/$1/status"; }
threads() {
  for t in /proc/"$1"/task/*; do
    [ "${t##*/}" = "$1" ] && continue
    printf '%s/%s %s %s\n' "$(tr ' ' _ <"$t/comm")" "${t##*/}" "$(awk '{ print $1 }' "$t/schedstat")" \
      "$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$t/status")"
  done
}

measure() {
  local label=$1 pid=$2
  local c0 m0 s0 t0 c1 m1 s1 t1 a0=0 a1=0 th0 th1
  [ -n "$server" ] && a0=$(cpu "$server")
  th0=$(threads "$pid") c0=$(cpu "$pid") m0=$(maincpu "$pid") s0=$(switches "$pid") t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu "$pid") m1=$(maincpu "$pid") s1=$(switches "$pid") t1=$(date +%s.%N) th1=$(threads "$pid")
  [ -n "$server" ] && a1=$(cpu "$server")
  awk -v l="$label" -v c="$((c1 - c0))" -v m="$((m1 - m0))" -v s="$((s1 - s0))" -v t0="$t0" -v t1="$t1" '
    BEGIN { t = t1 - t0; printf "%-8s main thread wake-ups %6.1f /s   CPU %6.3f %% of a core, main thread %6.3f %%   (%d switches in %.1f s)\n",
                                l, s / t, c / 1e7 / t, m / 1e7 / t, s, t }'
  # every other thread that woke, and the sound server
  awk -v t0="$t0" -v t1="$t1" -v a="$((a1 - a0))" -v server="$server" '
    FNR == NR { c[$1] += $2; s[$1] += $3; next }
    { c[$1] = $2 - c[$1]; s[$1] = $3 - s[$1]; seen[$1] = 1 }
    END { t = t1 - t0
          for (n in seen) if (s[n] > 0) printf "         thread %-16s wake-ups %6.1f /s   CPU %6.3f %%\n", n, s[n] / t, c[n] / 1e7 / t
          if (server != "") printf "         sound server                          CPU %6.3f %% of a core\n", a / 1e7 / t }' \
    <(echo "$th0") <(echo "$th1")
}

"$work/bare" & pids+=($!)
bare=$!
(cd "$work" && exec "$bin" --data-dir "$work/data" --device-lang en --os-locale en >/dev/null 2>&1) & pids+=($!)
game=$!
sleep 8   # start-up, the load screen and the menu's arrival
measure bare "$bare"
measure tavlora "$game"
