#!/usr/bin/env bash
# The desktop icon (apps/tavlora/desktop/tavlora.png, 256 x 256): the logo's first letter and
# stars on the menu's blue, cut from assets/menuscreen/logo.png with ImageMagick.
# usage: tools/assets/icon.sh   (run by build.sh after the pictures)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
logo="$ROOT/assets/menuscreen/logo.png"
out="$ROOT/apps/tavlora/desktop/tavlora.png"
mkdir -p "$(dirname "$out")"
convert -size 256x256 xc:none -fill '#2f7fd8' -draw 'roundrectangle 8,8 247,247 44,44' \
  \( "$logo" +gravity -crop 116x150+47+86 +repage -resize 180x180 \) -gravity center -geometry +0+10 -composite \
  \( "$logo" +gravity -crop 50x50+20+44 +repage -resize 56x56 \) -gravity northwest -geometry +22+18 -composite \
  -strip "PNG32:$out"
echo "icon: $out"
