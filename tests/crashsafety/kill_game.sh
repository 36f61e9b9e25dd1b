#!/usr/bin/env bash
# Kills the game itself with SIGKILL at random moments while it plays, records results and writes
# settings, ROUNDS times over one private folder. Each round starts the game on what the rounds
# before left, plays a spelling game to its game-over screen (which records the result), opens
# the settings, flips the sound effects and leaves (which writes SaveState.dat), and so on until
# the kill. After every kill each stat file must be whole CR LF lines of its keys, and every
# result whose game-over screen had been shown before the kill must still be in ENtoday.stat.
# usage: kill_game.sh TAVLORA_BINARY [ROUNDS]     (default 150)
set -euo pipefail
bin=$(realpath "$1") rounds=${2:-150}
work=$(mktemp -d)
game_pid=""
cleanup() { [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# A command written to a game that was just killed must fail, not end this script.
trap '' PIPE
data=$work/data
mkdir -p "$data" "$work/xdg" && chmod 700 "$work/xdg"
printf '%s\r\n' help.gamemode_spellingalreadyclosed:1 >"$data/HelpState.dat"
fail() { echo "kill_game: after kill $round: $*" >&2; exit 1; }

# A file of whole "key:value" CR LF lines whose keys are among KEYS; empty or missing is fine.
whole() {
  local file=$1 keys=$2
  [ -e "$data/$file" ] || return 0
  LC_ALL=C awk -v keys="$keys" -v RS='\n' '
    BEGIN { n = split(keys, k, " "); for (i = 1; i <= n; i++) ok[k[i]] = 1; bad = 0 }
    { if ($0 !~ /\r$/) bad = 1; line = $0; sub(/\r$/, "", line)
      c = index(line, ":"); if (c == 0 || !(substr(line, 1, c - 1) in ok)) bad = 1 }
    END { exit bad }' "$data/$file" || fail "$file is damaged: $(od -c "$data/$file" | head -5)"
  # The file must end with its last line end.
  [ ! -s "$data/$file" ] || [ "$(tail -c 2 "$data/$file" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    fail "$file ends in the middle of a line"
}
results() { tr -d '\r' <"$data/ENtoday.stat" 2>/dev/null | sed -n 's/^stats://p' | tr ',' '\n' | grep -c . || true; }

recorded=0 kills=0
for ((round = 1; round <= rounds; round++)); do
  coproc GAME { cd "$work" && XDG_RUNTIME_DIR="$work/xdg" exec "$bin" --headless --virtual-time --device-lang en \
                  --os-locale en --data-dir "$data" --script - 2>/dev/null; }
  game_pid=$GAME_PID
  # The kill: 20 to 400 ms in, which lands anywhere from start-up to the third game.
  ( sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + r / 32768 * 0.38 }')"; kill -9 "$game_pid" 2>/dev/null ) &
  killer=$!
  acked=0
  send() {
    printf '%s\n' "$1" >&"${GAME[1]}" 2>/dev/null || return 1
    local line
    IFS= read -r -t 30 line <&"${GAME[0]}" || return 1
    [[ $line == ok* ]] || fail "'$1' answered '$line' before the kill"
  }
  play() {
    send "until-screen MenuScreen 10000" && send "wait 300" || return 1
    while :; do
      send "tap gamemode spelling" && send "until-screen LanguageSelectScreen 5000" && send "wait 300" &&
        send "tap-at 352 270" && send "until-screen SpellingGameScreen 5000" && send "wait 1200" || return 1
      for _ in $(seq 20); do send "key 1" && send "wait 2700" || return 1; done
      send "until-screen GameOverScreen 5000" && send "wait 500" || return 1
      acked=$((acked + 1))
      send "tap button_back" && send "until-screen MenuScreen 5000" && send "wait 300" || return 1
      send "tap btn_menu_settings" && send "until-screen SettingsScreen 5000" && send "wait 500" &&
        send "tap effectsswitch/switch_button" && send "wait 300" && send "key Escape" &&
        send "until-screen MenuScreen 5000" && send "wait 300" || return 1
    done
  }
  play || true
  wait "$killer" 2>/dev/null || true
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  kills=$((kills + 1))
  recorded=$((recorded + acked))
  whole ENtoday.stat "stats avg date"
  whole SaveState.dat "musicOn effectsOn reviewOn uilang"
  whole HelpState.dat "help.gamemode_spellingalreadyclosed"
  held=$(results)
  # The game in flight may have been recorded without its game-over answer reaching us.
  [ "$held" -ge "$recorded" ] && [ "$held" -le $((recorded + 1)) ] ||
    fail "ENtoday.stat holds $held results, $recorded were shown recorded"
  recorded=$held
done
[ "$recorded" -gt 0 ] && [ -s "$data/SaveState.dat" ] || fail "no result or no settings were ever written"
strays=$(find "$data" -name '*.tmp*' | wc -l)
[ "$strays" -le 1 ] || fail "$strays unfinished writes left in the private folder"
echo "kill_game: $kills kills of the game, $recorded results recorded and kept, every file whole"
