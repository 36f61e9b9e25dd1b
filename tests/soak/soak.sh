#!/usr/bin/env bash
# Soak run: one game process, headless on virtual time, plays GAMES games through the driver
# (cycling flashcards, spelling and multipicture; tests/soak/<mode>.txt is one game from the menu
# back to the menu), and compares its memory after the last game with its memory after the first.
# Fails on any driver error or when the resident memory grew by more than MAX_GROWTH_KB.
# The reference is the memory after the first two games of each mode: the first games warm what
# stays for the whole run (the word database, each screen's pictures, the allocator's arenas of
# the picture workers), and the memory is flat from there on.
# usage: soak.sh TAVLORA_BINARY [GAMES] [MAX_GROWTH_KB]      (defaults: 30 games, 4096 kB)
# Prints one summary line; SOAK_LOG=FILE keeps the driver's answers; SOAK_PRELUDE=FILE runs the
# commands of FILE once on the menu before the first game (the memory benchmark visits the other
# screens so); SOAK_WINDOW=1 runs the game in a window on $DISPLAY instead of headless (every
# changed frame is then drawn, with its textures).
set -euo pipefail
bin=$(realpath "$1") games=${2:-30} limit=${3:-4096}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
log=${SOAK_LOG:-$work/answers.log}
game_pid=""
cleanup() { [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# The menu starts on spelling; each game script first moves the carousel one step on.
modes=()
for m in multipicture flashcards spelling; do [ -f "$here/$m.txt" ] && modes+=("$m"); done
[ ${#modes[@]} -gt 0 ] || { echo "soak: no game scripts in $here" >&2; exit 1; }

mkdir -p "$work/data" "$work/xdg" && chmod 700 "$work/xdg"
headless=--headless
if [ "${SOAK_WINDOW:-0}" = 1 ]; then
  headless=""
  # No speech service in a window run: the words would be spoken by whatever speech-dispatcher
  # the machine starts (its memory and delays are not the game's), so it is pointed at a socket
  # that does not exist and the game plays without a voice, as headless does.
  export SPEECHD_ADDRESS="unix_socket:$work/no-speech-service.sock"
fi
# The help of each mode was closed in an earlier run, so every game starts alike.
printf '%s\r\n' help.gamemode_flashcardsalreadyclosed:1 help.gamemode_spellingalreadyclosed:1 \
  help.gamemode_multipicturealreadyclosed:1 >"$work/data/HelpState.dat"
coproc GAME { cd "$work" && XDG_RUNTIME_DIR="$work/xdg" exec "$bin" ${headless} --virtual-time --seed 16 \
                --device-lang en --os-locale en --data-dir "$work/data" --script - 2>"$work/stderr.log"; }
game_pid=$GAME_PID

# One command; its answer on success; the run ends on an error.
send() {
  printf '%s\n' "$1" >&"${GAME[1]}"
  local line
  while IFS= read -r -t 300 line <&"${GAME[0]}"; do
    printf '%s\t%s\n' "$1" "$line" >>"$log"
    case $line in
      ok|ok\ *) answer=${line#ok}; answer=${answer# }; return 0 ;;
      error*) echo "soak: '$1' answered '$line' in game $played" >&2; tail -5 "$work/stderr.log" >&2; exit 1 ;;
    esac
  done
  echo "soak: no answer to '$1' in game $played" >&2; tail -20 "$work/stderr.log" >&2; exit 1
}
# Every command of a script file (comments and blank lines left out).
play() { while IFS= read -r cmd; do case $cmd in ''|\#*) ;; *) send "$cmd" ;; esac; done <"$1"; }
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }
peak() { awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status"; }

played=0
send "until-screen MenuScreen 10000"
send "wait 500"
[ -n "${SOAK_PRELUDE:-}" ] && play "$SOAK_PRELUDE"
start=$(date +%s.%N)
after_one="" after_first=""
for ((g = 0; g < games; g++)); do
  mode=${modes[$((g % ${#modes[@]}))]}
  play "$here/$mode.txt"
  played=$((g + 1))
  send "expect-screen MenuScreen"
  printf 'game %d\t%s\t%s kB\n' "$played" "$mode" "$(rss)" >>"$log"
  [ "$played" -eq 1 ] && after_one=$(rss)
  [ "$played" -eq $((2 * ${#modes[@]})) ] && after_first=$(rss)
done
last=$(rss) top=$(peak)
[ -n "$after_first" ] || after_first=$last
send quit
elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
growth=$((last - after_first))
echo "soak: $played games (${modes[*]}) in ${elapsed} s; memory after game 1 ${after_one} kB, after game $((2 * ${#modes[@]})) ${after_first} kB, after the last ${last} kB (growth ${growth} kB, limit ${limit} kB), peak ${top} kB"
[ "$growth" -le "$limit" ] || { echo "soak: memory grew by ${growth} kB over $played games" >&2; exit 1; }
