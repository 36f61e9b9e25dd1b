#!/usr/bin/env bash
# The layer boundary: the engine's core and the framework and game above it include no SDL, curl or
# emscripten header and no header of a platform backend (engine/platform/sdl, engine/platform/curl,
# engine/platform/speechd) or of speech-dispatcher.
# usage: tests/layers/layers.sh SOURCE_DIR
set -uo pipefail
src="${1:?source folder}/src"
bad=$(grep -rnE '^\s*#\s*include\s*[<"](SDL|SDL2/|curl/|speech-dispatcher/|emscripten|engine/platform/(sdl|curl|speechd)/)' \
        --include='*.cpp' --include='*.hpp' "$src/engine" "$src/framework" "$src/game" \
      | grep -vE "^$src/engine/platform/(sdl|curl|speechd)/")
if [ -n "$bad" ]; then
  echo "platform headers included above the backends:" >&2
  echo "$bad" >&2
  exit 1
fi
echo "layers ok"
