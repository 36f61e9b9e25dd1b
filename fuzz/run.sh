#!/usr/bin/env bash
# Builds the fuzz targets (clang-14, libFuzzer, ASan + UBSan) and runs them on their seed corpus.
#   fuzz/run.sh [--seconds S] [TARGET...]          each target for S seconds (default 5)
#   fuzz/run.sh --runs N [--jobs J] [TARGET...]    N runs per target in all, in J parallel jobs
# TARGET is a folder name of fuzz/ (word_file, driver, …); default: all of them. What a run
# finds is kept in build/fuzz/corpus/TARGET (the growing corpus, not committed) and any crash,
# hang or leak input in build/fuzz/findings/TARGET; the exit status is 1 when there is one.
# Long runs go on past a slow input (J fuzzing processes at once) and check each one afterwards
# on its own: on a busy machine an input may wait longer than the limit without being slow.
# Reproduce a finding with: build/fuzz/bin/fuzz_TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=5 runs="" jobs=1 targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n 2,8p "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/*/; do [ -n "$(ls "$d"*.cpp 2>/dev/null)" ] && targets+=("$(basename "$d")"); done
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" $(printf ' --target fuzz_%s' "${targets[@]}") >/dev/null

# A hang is an input that runs for 30 s (they take well under a second); memory beyond 2.5 GB is a
# fault too.
common=(-timeout=30 -rss_limit_mb=2560 -max_len=4096 -print_final_stats=1)
run_one() {
  local t=$1 bin="$root/build/fuzz/bin/fuzz_$1"
  local corpus="$root/build/fuzz/corpus/$t" found="$root/build/fuzz/findings/$t"
  mkdir -p "$corpus" "$found"
  local args=("${common[@]}" "-artifact_prefix=$found/")
  if [ -n "$runs" ]; then
    args+=("-runs=$runs" "-fork=$jobs" "-ignore_timeouts=1")
  else
    args+=("-max_total_time=$seconds")
  fi
  ( cd "$found" && "$bin" "${args[@]}" "$corpus" "$root/fuzz/$t/corpus" >"$found/run.log" 2>&1 ) || return 1
  # A slow input of a long run counts only if it is slow on its own too.
  local slow
  for slow in "$found"/timeout-*; do
    [ -e "$slow" ] || continue
    if timeout 30 "$bin" "$slow" >/dev/null 2>&1; then
      mv "$slow" "$found/slow-on-a-busy-machine-$(basename "$slow")"
    else
      return 1
    fi
  done
}

status=0 pids=() names=()
parallel=$(( $(nproc) > 1 ? 2 : 1 ))
[ -n "$runs" ] && parallel=1
for t in "${targets[@]}"; do
  run_one "$t" & pids+=($!); names+=("$t")
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || { echo "fuzz_${names[0]}: FAULT (see build/fuzz/findings/${names[0]})" >&2; status=1; }
    pids=("${pids[@]:1}"); names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz_${names[$i]}: FAULT (see build/fuzz/findings/${names[$i]})" >&2; status=1; }
done
for t in "${targets[@]}"; do
  f="build/fuzz/findings/$t"
  # A plain run's final count, or the last "#N:" line of a long (fork) run.
  total=$(awk '/stat::number_of_executed_units/ { n = $2 } /^#[0-9]+: / { sub(/^#/, "", $1); sub(/:$/, "", $1); n = $1 }
               END { print n + 0 }' "$f/run.log" 2>/dev/null || echo 0)
  echo "fuzz_$t: $total runs, corpus $(ls "build/fuzz/corpus/$t" | wc -l) inputs, $(ls "$f" | grep -cE '^(crash|timeout|leak|oom)-' || true) findings"
done
exit $status
