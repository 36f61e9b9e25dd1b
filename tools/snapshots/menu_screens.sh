#!/usr/bin/env bash
# Snapshots of the main menu, the language selection and the settings (list open and closed), in
# English and in German, on a 16:9 phone, a 19.5:9 phone and a 4:3 tablet, for looking at.
# usage: tools/snapshots/menu_screens.sh [OUT_DIR]   (default: build/snapshots/menu)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin="$root/build/dev/bin/tavlora"
out=${1:-"$root/build/snapshots/menu"}
[ -x "$bin" ] || { echo "build first: cmake --preset dev && cmake --build --preset dev" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 1080x1920 1080x2340 1536x2048; do
  for lang in EN DE; do
    rm -rf "$work/data" && mkdir -p "$work/data"
    if [ "$lang" = DE ]; then printf 'musicOn:1\r\neffectsOn:1\r\nuilang:DE\r\n' > "$work/data/SaveState.dat"; fi
    p="$out/$size-$lang"
    cat > "$work/script.txt" <<SCRIPT
until-screen MenuScreen 10000
wait 500
snapshot $p-menu.png
tap-at 540 960
until-screen LanguageSelectScreen 2000
wait 500
snapshot $p-language.png
tap button_back
until-screen MenuScreen 2000
wait 300
tap btn_menu_settings
until-screen SettingsScreen 2000
wait 500
snapshot $p-settings.png
tap dropdownLanguage/hitarea
wait 600
snapshot $p-settings-list.png
SCRIPT
    "$bin" --headless --virtual-time --data-dir "$work/data" --device-lang en --screen "$size" \
      --script "$work/script.txt" > "$work/out.txt" 2> "$work/err.txt" || { cat "$work/out.txt" >&2; exit 1; }
  done
done
echo "snapshots in $out"
