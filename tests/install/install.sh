#!/usr/bin/env bash
# Installs the build into a fresh prefix as a desktop game and checks it: the programs, the assets
# with their fonts and licences, the menu entry and the icon in the freedesktop places; then moves
# the prefix elsewhere and plays from there, proving the game reads the installed assets (a text
# changed in the installed copy is the one shown), and runs the two tools on the installed files.
# usage: install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
p=$work/prefix
for f in bin/tavlora bin/tavlora-hussle bin/tavlora-worddb; do [ -x "$p/$f" ] || fail "no program $f"; done
for f in share/tavlora/assets/config/config.xml share/tavlora/assets/config/text_EN.xml \
         share/tavlora/assets/database/database_complete.csv share/tavlora/assets/sounds/button.mp3 \
         share/tavlora/assets/CREDITS.md share/doc/tavlora/CREDITS.md share/doc/tavlora/LICENSE \
         share/applications/tavlora.desktop share/icons/hicolor/256x256/apps/tavlora.png; do
  [ -s "$p/$f" ] || fail "missing $f"
done
[ -n "$(ls "$p"/share/tavlora/assets/fonts/*.ttf 2>/dev/null)" ] || fail "no fonts installed"
for l in OFL-1.1.txt DejaVu-Fonts-License.txt; do
  [ -s "$p/share/tavlora/assets/licenses/$l" ] && [ -s "$p/share/doc/tavlora/licenses/$l" ] || fail "licence $l not installed"
done

# The menu entry: a valid desktop file that starts the installed program and names the icon.
desktop=$p/share/applications/tavlora.desktop
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "invalid desktop file"; fi
exec_path=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_path" = "$p/bin/tavlora" ] || fail "the menu entry starts '$exec_path', not the installed game"
grep -qx 'Icon=tavlora' "$desktop" || fail "the menu entry names no icon tavlora"
size=$(identify -format '%wx%h' "$p/share/icons/hicolor/256x256/apps/tavlora.png")
[ "$size" = 256x256 ] || fail "the icon is $size, not 256x256"

# Moved elsewhere, with a text changed in the installed copy only.
mv "$p" "$work/moved"
m=$work/moved
sed -i 's|>Spelling<|>Spelling installed<|' "$m/share/tavlora/assets/config/text_EN.xml"
grep -q '>Spelling installed<' "$m/share/tavlora/assets/config/text_EN.xml" || fail "no menu text to change in the installed copy"
mkdir -p "$work/data" "$work/xdg" && chmod 700 "$work/xdg"
cd "$work"
out=$(printf 'until-screen MenuScreen 10000\nwait 200\nexpect-text Spelling installed\nquit\n' |
      XDG_RUNTIME_DIR="$work/xdg" LANG=en_US.UTF-8 timeout 60 "$m/bin/tavlora" --headless --virtual-time \
        --device-lang en --data-dir "$work/data" --script - 2>"$work/game.log") || {
  echo "$out" >&2; tail -20 "$work/game.log" >&2; fail "the installed game did not show the menu from its own assets"; }
"$m/bin/tavlora-worddb" check >"$work/check.log" || { cat "$work/check.log" >&2; fail "tavlora-worddb check failed on the installed word file"; }
grep -q "^word file	$m/share/tavlora/assets/database/database_complete.csv" "$work/check.log" ||
  fail "tavlora-worddb did not read the installed word file: $(head -1 "$work/check.log")"
[ "$("$m/bin/tavlora-hussle" --seed 1 DE katze | cut -f1)" = katze ] || fail "tavlora-hussle does not run installed"
echo "installed: $(du -sb "$m" | cut -f1) bytes in $(find "$m" -type f | wc -l) files"
