#!/usr/bin/env bash
# Installed size: the release build installed (stripped) into a fresh prefix, in all and by part.
# usage: bench/install/run.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
if [ ! -x "$build/bin/tavlora" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release >/dev/null
fi
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }
total=$(du -sb "$prefix" | cut -f1)
echo "installed: $(mb "$total") in $(find "$prefix" -type f | wc -l) files (goal: under 25 MB)"
for part in bin share/tavlora/assets share/tavlora/assets/generic/clueimages share/tavlora/assets/fonts share/doc share/applications share/icons; do
  [ -e "$prefix/$part" ] && printf '  %-42s %s\n' "$part" "$(mb "$(du -sb "$prefix/$part" | cut -f1)")"
done
