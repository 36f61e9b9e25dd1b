#!/usr/bin/env bash
# Frame benchmarks against a bare SDL2 replay of the same draws: runs every frame benchmark once
# (each records the draws of the frames it times and replays them with plain SDL2 calls in the
# same run, bench/support/FrameReplay.hpp) and prints one Markdown row per screen: the game's CPU
# time per frame, the replay's, and the ratio game / replay (median, 99th percentile, worst).
# usage: bench/frames/run.sh [BIN_DIR]   (default build/release/bin; built when missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
bindir=${1:-build/release/bin}
benches=(bench_menu bench_gamescreens bench_flashcard bench_results)
missing=()
for b in "${benches[@]}"; do [ -x "$bindir/$b" ] || missing+=("$b"); done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$bindir" = build/release/bin ] || { echo "missing in $bindir: ${missing[*]}" >&2; exit 1; }
  cmake --preset release >/dev/null
  cmake --build --preset release -j 4 --target "${missing[@]}" >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# benchmark program, filter (a regular expression over the benchmark names)
run() {
  "$bindir/$1" --benchmark_filter="$2" --benchmark_out="$work/$1.json" --benchmark_out_format=json >/dev/null 2>&1 ||
    { echo "$1 failed" >&2; exit 1; }
}
run bench_menu 'CarouselSlides'
run bench_gamescreens '^BM_FeedbackFrame/'
run bench_flashcard 'DragFrame|FeedbackFrame'
run bench_results 'Chart|Scrolling'

python3 - "$work" <<'PY'
import json, pathlib, sys
work = pathlib.Path(sys.argv[1])
rows = [  # screen, program, benchmark name (without /iterations:N)
    ("Menu carousel sliding", "bench_menu", "BM_MenuFrameWhileTheCarouselSlides"),
    ("Multipicture feedback", "bench_gamescreens", "BM_FeedbackFrame/multipicture"),
    ("Spelling feedback", "bench_gamescreens", "BM_FeedbackFrame/spelling"),
    ("Flashcard feedback", "bench_flashcard", "BM_FlashcardFeedbackFrame"),
    ("Flashcard drag", "bench_flashcard", "BM_FlashcardDragFrame"),
    ("Statistics graph scrolling", "bench_results", "BM_StatsGraphScrollingAYear"),
    ("Game-over pie chart growing", "bench_results", "BM_GameOverChartGrowing"),
]
found = {}
for f in work.glob("*.json"):
    for b in json.loads(f.read_text())["benchmarks"]:
        found[(f.stem, b["name"].split("/iterations:")[0])] = b
print("| Screen | Game ms (median / p99 / worst) | Replay ms (median / p99 / worst) | Game / replay (median / p99 / worst) | Frames |")
print("|---|---|---|---|---|")
for screen, prog, name in rows:
    b = found.get((prog, name))
    if b is None or "ratio_median" not in b:
        print(f"| {screen} | not measured: {b.get('error_message', 'no result') if b else 'no result'} | | | |")
        continue
    trio = lambda p: " / ".join(f"{b[p + k]:.2f}" for k in ("median_ms", "p99_ms", "max_ms"))
    ratios = " / ".join(f"{b['ratio_' + k]:.2f} ×" for k in ("median", "p99", "max"))
    missing = f" ({int(b['replay_missing_pixels'])} uploads without pixels)" if b.get("replay_missing_pixels") else ""
    print(f"| {screen} | {trio('')} | {trio('replay_')} | **{ratios}** | {int(b['replay_frames'])}{missing} |")
PY
