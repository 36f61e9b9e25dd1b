#!/usr/bin/env bash
# The browser test of the web build (scripts/web --test runs it after building build/web):
# Debian's chromium, driven by playwright-core from npm, plays the game with touch at a phone
# and a tablet viewport, and measures start-up against a bare SDL2 program built the same way.
# Screenshots and measurements go to build/web-test/. Arguments go on to `node --test`, e.g.
#   bash tests/web/run.sh --test-name-pattern='held sideways'
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build/web-test
rm -rf "$out"
mkdir -p "$out"

# Debian's chromium, Node.js and npm, installed when missing (a Node.js from elsewhere that brings
# its own npm is used as it is).
need=()
command -v chromium >/dev/null 2>&1 || need+=(chromium)
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v npm >/dev/null 2>&1 || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing missing packages: ${need[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}" >&2
fi
# playwright-core as the lock file pins it (again when an earlier one is installed).
locked=$(node -p "require('./tests/web/package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(node -p "try { require('./tests/web/node_modules/playwright-core/package.json').version } catch { '' }")
if [ "$installed" != "$locked" ]; then
  (cd tests/web && npm ci --no-audit --no-fund >&2)
fi

# The yardstick: a bare SDL2 program with the same compiler, flags and SDL.
prefix=${TAVLORA_WEB_PREFIX:-$(bash scripts/web-deps)}
bare=$root/build/web-bare
mkdir -p "$bare"
NODE_PATH=/usr/share/nodejs emcc -O3 -sUSE_SDL=0 -I"$prefix/include/SDL2" tests/web/bare_sdl.c "$prefix/lib/libSDL2.a" \
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -o "$bare/bare.js"
cp tests/web/bare.html "$bare/index.html"
for f in bare.js bare.wasm index.html; do gzip -9 -k -n -f "$bare/$f"; done

# Servers on this machine only: the test build (logging every request), the site as it ships,
# and the yardstick. Ports are picked by the OS.
start_server() { # dir logfile [option] -> pid; the port is read from the log
  python3 scripts/web_server.py --dir "$1" --host 127.0.0.1 --port 0 ${3:-} >/dev/null 2>"$2" &
  echo $!
}
game_pid=$(start_server build/web-probe "$out/server-game.log" --log)
shipped_pid=$(start_server build/web "$out/server-shipped.log")
bare_pid=$(start_server "$bare" "$out/server-bare.log")
trap 'kill $game_pid $shipped_pid $bare_pid 2>/dev/null || true' EXIT
port_of() {
  for _ in $(seq 50); do
    p=$(sed -n 's#.*http://127.0.0.1:\([0-9]*\)/.*#\1#p' "$1")
    [ -n "$p" ] && { echo "$p"; return; }
    sleep 0.1
  done
  echo "web test: the test server did not start" >&2; exit 1
}
GAME_URL="http://127.0.0.1:$(port_of "$out/server-game.log")/" GAME_LOG="$out/server-game.log" GAME_DIR="$root/build/web-probe" \
SHIPPED_URL="http://127.0.0.1:$(port_of "$out/server-shipped.log")/" \
BARE_URL="http://127.0.0.1:$(port_of "$out/server-bare.log")/" \
OUT_DIR="$out" node --test --test-concurrency=1 "$@" tests/web/browser.test.mjs
