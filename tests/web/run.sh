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

# Two versions of one site for the update test: the test build, and a next version that differs
# only in its game script (a comment more, so another hash, another name and another worker
# version). The update server serves whichever the link `site` points at; the test switches it.
updates=$out/updates
mkdir -p "$updates"
cp -a build/web-probe "$updates/next"
ln -sfn "$root/build/web-probe" "$updates/site"
(
  cd "$updates/next"
  old=$(grep -o 'tavlora\.js?v=[0-9a-f]*' index.html | head -n 1)
  printf '\n// The next version.\n' >>tavlora.js
  new="tavlora.js?v=$(sha256sum tavlora.js | cut -c1-12)"
  version=$(sha256sum index.html sw.js tavlora.js | sha256sum | cut -c1-16)
  if [ -z "$old" ] || ! grep -q "$old" sw.js || ! grep -q "^const VERSION = '[0-9a-f]*';" sw.js; then
    echo "web test: the site's names of its files are not as the update test expects" >&2; exit 1
  fi
  sed -i "s#$old#$new#g" index.html sw.js
  sed -i "s/^const VERSION = '[0-9a-f]*';/const VERSION = '$version';/" sw.js
  for f in tavlora.js index.html sw.js; do gzip -9 -k -n -f "$f"; done
)

# Servers on this machine only: the test build (logging every request), the site as it ships,
# the yardstick, and the site of the update test. Ports are picked by the OS.
start_server() { # dir logfile [option] -> pid; the port is read from the log
  python3 scripts/web_server.py --dir "$1" --host 127.0.0.1 --port 0 ${3:-} >/dev/null 2>"$2" &
  echo $!
}
game_pid=$(start_server build/web-probe "$out/server-game.log" --log)
shipped_pid=$(start_server build/web "$out/server-shipped.log")
bare_pid=$(start_server "$bare" "$out/server-bare.log")
update_pid=$(start_server "$updates/site" "$out/server-update.log")
trap 'kill $game_pid $shipped_pid $bare_pid $update_pid 2>/dev/null || true' EXIT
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
UPDATE_URL="http://127.0.0.1:$(port_of "$out/server-update.log")/" UPDATE_SITE="$updates/site" \
UPDATE_FIRST="$root/build/web-probe" UPDATE_NEXT="$updates/next" \
OUT_DIR="$out" node --test --test-concurrency=1 "$@" tests/web/browser.test.mjs
