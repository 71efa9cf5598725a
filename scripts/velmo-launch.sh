#!/usr/bin/env bash
# Starts Velmo in the learner's own working folder, seeding it with the default image tables the first
# time. A table the learner already has is never overwritten.
#   velmo-launch.sh [path-to-velmo-binary]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
binary=${1:-}
if [ -z "$binary" ]; then
  binary=$(command -v velmo || true)
fi
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
  echo "velmo: программа не найдена (соберите её: make run)." >&2
  exit 1
fi
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")

# Default tables: beside the sources when run from a checkout, else where the package put them.
for candidate in "$here/../data" "$here/../share/velmo/data" /usr/share/velmo/data /usr/local/share/velmo/data; do
  if [ -f "$candidate/99.txt" ] && [ -f "$candidate/999.txt" ]; then
    defaults=$(cd "$candidate" && pwd)
    break
  fi
done

workdir="${XDG_DATA_HOME:-$HOME/.local/share}/velmo"
mkdir -p "$workdir"
if [ -n "${defaults:-}" ]; then
  for table in 99.txt 999.txt; do
    # -n: never replace the learner's own table.
    [ -e "$workdir/$table" ] || cp -n "$defaults/$table" "$workdir/$table"
  done
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "velmo: нет экрана для окна программы (не задан DISPLAY или WAYLAND_DISPLAY)." >&2
  exit 1
fi

cd "$workdir"
exec "$binary"
