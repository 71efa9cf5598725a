#!/usr/bin/env bash
# Makes the two JPEG pictures of the record pages from the SVG drawings of the lists page:
#   resources/pictures/telephone.jpg   75 x 65, on the "phonenew" page's peach (243,198,149)
#   resources/pictures/card-index.jpg  77 x 69, on the "phoneview" page's pale green (211,232,200)
# QtSvg (the program's own renderer, through render_pictures.cpp) draws each picture onto its page's
# colour, so the JPEG's edges melt into the panel; ImageMagick then writes a baseline JPEG, quality 90,
# 8-bit sRGB, three components, no chroma subsampling (the red telephone keeps clean edges) and no
# metadata, so the same drawing always gives the same bytes.
#
#   tools/render_pictures.sh          rewrite the two JPEGs
#   tools/render_pictures.sh check    render every SVG under resources/ and fail on any QtSvg warning
#
# Needs g++, pkg-config, qt6-svg-dev and imagemagick (all in scripts/install-deps.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
pictures="$root/resources/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046  # pkg-config prints several words on purpose
g++ -std=c++20 -O1 -fPIC -Wall -Wextra $(pkg-config --cflags Qt6Svg Qt6Gui) \
  "$root/tools/render_pictures.cpp" -o "$work/render_pictures" $(pkg-config --libs Qt6Svg Qt6Gui)

if [ "${1:-}" = check ]; then
  status=0
  while IFS= read -r -d '' svg; do
    if ! "$work/render_pictures" "$svg" "$work/check.png" 64 64; then
      echo "render_pictures: QtSvg complains about ${svg#"$root"/}" >&2
      status=1
    fi
  done < <(find "$root/resources" -name '*.svg' -print0 | sort -z)
  exit $status
fi

# picture  width height  background  viewBox part that fills the frame (x y w h)
jpeg() {
  local name=$1 width=$2 height=$3 background=$4
  shift 4
  "$work/render_pictures" "$pictures/$name.svg" "$work/$name.png" "$width" "$height" "$background" "$@"
  convert "$work/$name.png" -background "$background" -alpha remove -alpha off \
    -colorspace sRGB -depth 8 -type TrueColor -sampling-factor 1x1 -interlace none \
    -quality 90 -strip "$pictures/$name.jpg"
}

jpeg telephone 75 65 '#f3c695' -3 6 105 91
jpeg card-index 77 69 '#d3e8c8' -4.7 2 109.4 98
