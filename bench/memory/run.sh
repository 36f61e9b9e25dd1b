#!/usr/bin/env bash
# Peak memory after visiting every screen and playing three games (one of each mode): the game's
# peak resident memory (VmHWM) as the soak harness reads it, in the release build.
# usage: bench/memory/run.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
if [ ! -x "$build/bin/tavlora" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target tavlora >/dev/null
fi
SOAK_PRELUDE=bench/memory/visit_screens.txt bash tests/soak/soak.sh "$build/bin/tavlora" 3 1000000 |
  sed 's/^soak: /memory: /'
