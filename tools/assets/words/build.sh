#!/bin/sh
# Regenerates assets/database/database_complete.csv and every picture in
# assets/generic/clueimages/ from the CLDR names, the Noto artwork and review.tsv.
# Only this pipeline needs these tools; building the game does not.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../../.." && pwd)
OUT=${WORDS_OUT:-$HERE/out}

need_pkgs=""
command -v rsvg-convert >/dev/null 2>&1 || need_pkgs="$need_pkgs librsvg2-bin"
command -v pngquant >/dev/null 2>&1 || need_pkgs="$need_pkgs pngquant"
command -v optipng >/dev/null 2>&1 || need_pkgs="$need_pkgs optipng"
command -v npm >/dev/null 2>&1 || need_pkgs="$need_pkgs npm"
[ -d /usr/share/unicode/cldr/common/annotations ] || need_pkgs="$need_pkgs unicode-cldr-core"
/usr/bin/python3 -c 'import PIL' 2>/dev/null || need_pkgs="$need_pkgs python3-pil"
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need_pkgs="$need_pkgs fonts-dejavu-core"
[ -f /usr/share/common-licenses/Apache-2.0 ] || need_pkgs="$need_pkgs base-files"
if [ -n "$need_pkgs" ]; then
    echo "installing:$need_pkgs"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $need_pkgs
fi

cd "$HERE"
# The lock file pins the artwork; reinstall only when it changed.
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.lock-copy; then
    npm ci --no-audit --no-fund
    cp package-lock.json node_modules/.lock-copy
fi

/usr/bin/python3 "$HERE/build_words.py" --repo "$REPO" --out "$OUT"

# Licence texts shipped beside the assets.
mkdir -p "$REPO/assets/licenses"
cp /usr/share/common-licenses/Apache-2.0 "$REPO/assets/licenses/Apache-2.0.txt"
/usr/bin/python3 "$HERE/unicode_license.py" /usr/share/doc/unicode-cldr-core/copyright \
    "$REPO/assets/licenses/Unicode-DFS.txt"

# Optional review aid: unknown words per language, if hunspell is installed.
if command -v hunspell >/dev/null 2>&1; then
    /usr/bin/python3 "$HERE/spellcheck.py" "$OUT/spelling.txt" >/dev/null || true
fi
echo "contact sheets: $OUT/contact/"
