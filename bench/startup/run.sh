#!/usr/bin/env bash
# Start-up benchmark: process start to first presented frame, the game against a bare SDL2
# program, headless and in a real window under Xvfb, with the ratio of the two medians.
# usage: bench/startup/run.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
if [ ! -x "$build/bin/bench_startup" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target tavlora bench_startup >/dev/null
fi
bench="$build/bin/bench_startup"
export TAVLORA_BIN="$build/bin/tavlora"

report() {
  local label=$1 csv=$2
  awk -F, -v label="$label" '
    /BM_BareSdl\/.*_median/ { bare = $3 } /BM_BareSdlWithGameLibraries.*_median/ { libs = $3 }
    /BM_Tavlora.*_median/ { game = $3 }
    END { printf "%-9s bare SDL2 %6.1f ms  tavlora %6.1f ms  ratio %.2f   (bare + the game'"'"'s libraries %6.1f ms, ratio %.2f)\n",
                 label, bare, game, game / bare, libs, game / libs }' "$csv"
}

opts=(--benchmark_format=csv)
env -u DISPLAY BENCH_HEADLESS=1 "$bench" "${opts[@]}" >/tmp/tavlora-bench-headless.csv 2>/dev/null

# A virtual X server on a display it picks itself (see tests/xvfb/xvfb.sh).
work=$(mktemp -d)
# shellcheck source=../../tests/xvfb/xvfb.sh
source tests/xvfb/xvfb.sh
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start 1080x1920
"$bench" "${opts[@]}" >/tmp/tavlora-bench-xvfb.csv 2>/dev/null

report headless /tmp/tavlora-bench-headless.csv
report xvfb /tmp/tavlora-bench-xvfb.csv
