#!/usr/bin/env bash
# Saves docs/screenshots/11-statistics.png and 11-statistics-numbers.png: the statistics window after a month of made-up practice,
# drawn under a private X server with the same settings as scripts/screenshots.sh; and
# docs/screenshots/x2/11-statistics-screen.png: the same window on a 1024 × 768 screen at double scale.
#   tools/screenshots/stats-screenshot.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
tool=$build/tools/screenshots/velmo_stats_screenshot
out=docs/screenshots
if [ ! -x "$tool" ]; then
  echo "stats-screenshot: $tool is not built (cmake --build $build --target velmo_stats_screenshot)" >&2
  exit 1
fi

source scripts/xvfb.sh
tmp=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT
if ! start_xvfb "$tmp"; then
  echo "stats-screenshot: Xvfb did not start" >&2
  exit 1
fi
# The picture must not depend on the desktop settings of whoever runs this.
mkdir -m 700 "$tmp/runtime"
shoot() {
  env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_ENABLE_HIGHDPI_SCALING \
    -u QT_STYLE_OVERRIDE DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" "$@"
}
shoot "$tool" data "$out"
# A small screen at double scale: every control must still be within reach.
stop_xvfb
mkdir "$tmp/small"
if ! start_xvfb "$tmp/small" 1024x768; then
  echo "stats-screenshot: Xvfb did not start at 1024x768" >&2
  exit 1
fi
mkdir -p "$out/x2"
shoot QT_SCALE_FACTOR=2 "$tool" data "$out/x2" --screen
echo "Screenshots in $out/11-statistics.png, 11-statistics-numbers.png and x2/11-statistics-screen.png"
