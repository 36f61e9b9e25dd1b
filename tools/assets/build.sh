#!/usr/bin/env bash
# Regenerates the installed assets under assets/ from their sources:
# fonts, translation files, styles, configuration, language list, sounds and
# interface pictures; then the word file and its pictures (tools/assets/words/,
# when present); then checks font coverage and writes review sheets to
# build/assets-review/. Running it twice gives the same files.
#
# Usage: tools/assets/build.sh [--no-review]
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
ASSETS="$ROOT/assets"
WORK="$ROOT/build/assets-work"
REVIEW="$ROOT/build/assets-review"
PY=/usr/bin/python3  # Debian's interpreter: python3-fonttools is installed for it

review=1
[ "${1:-}" = "--no-review" ] && review=0

# Debian tools of the pipeline (not needed to build or run the game), each
# checked by a file it provides: some machines get node and npm elsewhere.
NEEDS=(
  "/usr/bin/python3:python3"
  "/usr/lib/python3/dist-packages/fontTools:python3-fonttools"
  "/usr/bin/rsvg-convert:librsvg2-bin"
  "/usr/bin/pngquant:pngquant"
  "/usr/bin/optipng:optipng"
  "/usr/bin/sox:sox"
  "/usr/bin/lame:lame"
  "/usr/bin/montage:imagemagick"
  "/usr/bin/fc-list:fontconfig"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:fonts-dejavu-core"
  "/usr/share/unicode/cldr/common/main/en.xml:unicode-cldr-core"
)
missing=()
for need in "${NEEDS[@]}"; do
  [ -e "${need%%:*}" ] || missing+=("${need##*:}")
done
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "assets: installing ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >&2
fi

# npm sources, exactly as pinned by package-lock.json
(cd "$HERE" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

mkdir -p "$WORK"
"$PY" "$HERE/fonts.py" "$ASSETS" 2>&1 | grep -v -e "NOT subset" -e "^WARNING" || true
"$PY" "$HERE/texts.py" "$ASSETS"
"$PY" "$HERE/config_files.py" "$ASSETS"
"$PY" "$HERE/sounds.py" "$ASSETS" "$WORK/sounds"
"$PY" "$HERE/pictures.py" "$ASSETS" "$WORK"
# licence texts of the fonts, shipped beside them
mkdir -p "$ASSETS/licenses"
cp "$HERE/node_modules/@fontsource/baloo-2/LICENSE" "$ASSETS/licenses/OFL-1.1.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$ASSETS/licenses/DejaVu-Fonts-License.txt"

if [ -f "$HERE/words/build.sh" ]; then
  bash "$HERE/words/build.sh"
fi

bash "$HERE/icon.sh"

# Every letter of the texts, and of the word file once it exists, must be in the fonts.
"$PY" "$HERE/fonts.py" "$ASSETS" --check-only

if [ "$review" = 1 ]; then
  mkdir -p "$REVIEW"
  font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  cd "$ASSETS"
  backgrounds=(generic/bg_blue.png menuscreen/bg.png embedded/menu_background.png embedded/splash.png
               statscreen/bg_statistics.png)
  montage -font "$font" -pointsize 14 -background '#8fa3b8' -label '%d/%t\n%wx%h' "${backgrounds[@]}" \
    -geometry 360x640+10+10 -tile 5x "$REVIEW/backgrounds.png"
  mapfile -t others < <(find . -name '*.png' ! -path './generic/clueimages/*' | sed 's|^\./||' | sort |
                         grep -v -x -F -f <(printf '%s\n' "${backgrounds[@]}"))
  montage -font "$font" -pointsize 13 -background '#8fa3b8' -label '%d/%t\n%wx%h' "${others[@]}" \
    -geometry '300x300>+8+8' -tile 7x "$REVIEW/interface.png"
  cd "$ROOT"
  FONTCONFIG_FILE="$WORK/fontconfig/fonts.conf" "$PY" "$HERE/review_screens.py" "$ASSETS" "$REVIEW" "$WORK"
  echo "assets: review sheets in $REVIEW"
fi
echo "assets: done ($(du -sh "$ASSETS" | cut -f1) in assets/)"
