#!/usr/bin/env bash
# The layer rule, bottom up (src/CMakeLists.txt):
#  - the engine's core folder (engine/core) includes nothing of the engine but itself;
#  - the engine includes nothing of the framework or the game, the framework nothing of the game;
#  - nothing above the backends includes an SDL, curl or emscripten header or a header of a platform
#    backend (engine/platform/sdl, engine/platform/curl).
# usage: tests/layers/layers.sh SOURCE_DIR
set -uo pipefail
src="${1:?source folder}/src"
inc='^\s*#\s*include\s*[<"]'
failed=0

# refuse MESSAGE LINES: reports the offending include lines, if any.
refuse() {
  [ -z "$2" ] && return
  echo "$1:" >&2
  echo "$2" >&2
  failed=1
}

refuse "platform headers included above the backends" \
  "$(grep -rnE "$inc(SDL|SDL2/|curl/|emscripten|engine/platform/(sdl|curl)/)" \
       --include='*.cpp' --include='*.hpp' "$src/engine" "$src/framework" "$src/game" \
     | grep -vE "^$src/engine/platform/(sdl|curl)/")"
refuse "the engine includes the framework or the game" \
  "$(grep -rnE "$inc(framework|game)/" --include='*.cpp' --include='*.hpp' "$src/engine")"
refuse "the framework includes the game" \
  "$(grep -rnE "${inc}game/" --include='*.cpp' --include='*.hpp' "$src/framework")"
refuse "the engine's core includes the engine above it" \
  "$(grep -rnE "${inc}engine/" --include='*.cpp' --include='*.hpp' "$src/engine/core" \
     | grep -vE 'include\s*[<"]engine/core/')"

[ "$failed" = 0 ] || exit 1
echo "layers ok"
