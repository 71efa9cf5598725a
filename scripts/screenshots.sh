#!/usr/bin/env bash
# Saves a picture of every page and dialog into docs/screenshots/, drawn by the real windows under a
# private X server, and the title page once more at double scale into docs/screenshots/x2/ to show how
# the program looks on a HiDPI screen.
#   screenshots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool=$build/tools/screenshots/velmo_screenshots
out=docs/screenshots
if [ ! -x "$tool" ]; then
  echo "screenshots: $tool is not built (make screenshots builds it)" >&2
  exit 1
fi
mkdir -p "$out/x2"

# The tools are not beside the program: they find its modules (the voice of the spoken numbers) here.
export VELMO_MODULE_DIR=$(cd "$build" && pwd)/src/app/modules
source scripts/xvfb.sh
tmp=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT
if ! start_xvfb "$tmp"; then
  echo "screenshots: Xvfb did not start" >&2
  exit 1
fi

# The pictures must not depend on the desktop settings of whoever runs this.
mkdir -m 700 "$tmp/runtime"
shoot() {
  env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_ENABLE_HIGHDPI_SCALING \
    -u QT_STYLE_OVERRIDE DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" "$@"
}
shoot "$tool" data "$out"
shoot QT_SCALE_FACTOR=2 "$tool" data "$out/x2" --only-title
# The printed 00–99 table: its PDF page as a picture (18-printed-table.png).
if [ -f "$out/18-printed-table.pdf" ]; then
  pdftoppm -r 60 -png -singlefile "$out/18-printed-table.pdf" "$out/18-printed-table"
  rm "$out/18-printed-table.pdf"
fi
# The import of contacts, with its preview dialog (16-import-preview.png).
import_tool=$build/tools/screenshots/velmo_import_screenshot
if [ -x "$import_tool" ]; then
  shoot "$import_tool" data "$out"
else
  echo "screenshots: $import_tool is not built, 16-import-preview.png left as it is" >&2
fi
# The practice modes of the drill pages, at both scales, and a finished sprint (19- to 21-…png).
practice_tool=$build/tools/screenshots/velmo_practice_screenshot
if [ -x "$practice_tool" ]; then
  shoot TZ=Europe/Moscow "$practice_tool" data "$out"
  shoot TZ=Europe/Moscow QT_SCALE_FACTOR=2 "$practice_tool" data "$out/x2" --only-pages
else
  echo "screenshots: $practice_tool is not built, the practice pictures left as they are" >&2
fi
# Binary digits and dates, memorised and scored (26- to 29-…png).
disciplines_tool=$build/tools/screenshots/velmo_disciplines_screenshot
if [ -x "$disciplines_tool" ]; then
  shoot "$disciplines_tool" data "$out"
else
  echo "screenshots: $disciplines_tool is not built, the disciplines' pictures left as they are" >&2
fi
echo "Screenshots in $out/"
