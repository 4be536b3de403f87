#!/usr/bin/env bash
# Renders raylith.svg into the PNGs the program and the install use, and the
# multi-image raylith.ico of Windows builds (its 256-pixel image kept as PNG,
# the others as 32-bit images with alpha). The renders are checked in, so a
# build never needs the rasterizer; rerun this after changing the drawing:
#   packaging/icons/render-icons.sh [output directory]
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
mkdir -p "$out"

sizes=(256 128 64 48 32 16)
for tool in rsvg-convert icotool; do
  command -v "$tool" >/dev/null || { echo "render-icons: $tool is missing" >&2; exit 1; }
done

pngs=()
for size in "${sizes[@]}"; do
  png=$out/raylith-$size.png
  rsvg-convert --width "$size" --height "$size" --format png "$here/raylith.svg" --output "$png"
  pngs+=("$png")
done

icotool --create --bit-depth=32 --output="$out/raylith.ico" --raw="${pngs[0]}" "${pngs[@]:1}"
echo "render-icons: wrote ${#sizes[@]} PNGs and raylith.ico to $out"
