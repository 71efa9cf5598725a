#!/usr/bin/env bash
# Starts Velmo in the learner's own working folder, seeding it with the default image tables the first
# time. A table the learner already has is never overwritten.
#   installed, as `velmo`:   velmo [Qt options]
#   from a checkout:         scripts/velmo-launch.sh [path-to-velmo-binary]
set -euo pipefail

# The folder this launcher really lives in, even when started through a symbolic link.
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")

# Where an install puts the real program and the default tables, relative to this launcher. The
# install rewrites these two lines when it was told to use other folders.
installed_binary=../libexec/velmo/velmo
installed_data=../share/velmo/data

if [ -x "$here/$installed_binary" ] && [ ! -d "$here/$installed_binary" ]; then
  binary=$here/$installed_binary
  defaults=$here/$installed_data
else
  # A checkout: `make run` names the freshly built program; the tables are the ones beside the sources.
  binary=${1:-$here/../build/src/app/velmo}
  [ $# -gt 0 ] && shift
  defaults=$here/../data
fi
if [ ! -x "$binary" ] || [ -d "$binary" ]; then
  echo "velmo: программа не найдена: $binary (соберите её: make run)." >&2
  exit 1
fi
binary=$(readlink -f "$binary")

workdir="${XDG_DATA_HOME:-$HOME/.local/share}/velmo"
mkdir -p "$workdir"
for table in 99.txt 999.txt; do
  [ -e "$workdir/$table" ] && continue
  if [ -f "$defaults/$table" ]; then
    # -n: a table that appeared meanwhile (a second start) is the learner's, not ours to replace.
    cp -n "$defaults/$table" "$workdir/$table"
  else
    echo "velmo: нет исходной таблицы $defaults/$table." >&2
  fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "velmo: нет экрана для окна программы (не задан DISPLAY или WAYLAND_DISPLAY)." >&2
  exit 1
fi

cd "$workdir"
exec "$binary" "$@"
