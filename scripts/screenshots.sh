#!/usr/bin/env bash
# Saves a picture of every page and dialog into docs/screenshots/, drawn by the real windows under a
# private X server.
#   screenshots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
mkdir -p "$out"
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tools/screenshots/velmo_screenshots" data "$out"
DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$build/tools/screenshots/velmo_screenshots" data "$out/x2" --only-title
echo "Screenshots in $out/"
