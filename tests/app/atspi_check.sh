#!/usr/bin/env bash
# The program as a screen reader meets it: under a private X server, a D-Bus session and the
# accessibility bus, with Qt's bridge switched on as a screen reader switches it on, atspi_question.py
# reads the drill's question through the real accessibility tree, answers it and hears the next one.
# Where one of those pieces is missing or cannot start here, the check says which and reports itself
# skipped (77) instead of passing.
#   atspi_check.sh SOURCE_DIR VELMO_BINARY
set -uo pipefail
src=$1
velmo=$(readlink -f "$2")
skip() {
  echo "SKIP: $*"
  exit 77
}
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdpyinfo dbus-run-session dbus-send "$launcher"; do
  command -v "$tool" >/dev/null || skip "$tool is missing (bash scripts/install-deps.sh)"
done
# Debian's pyatspi is for Debian's own python, whatever python comes first in PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing (bash scripts/install-deps.sh)"
[ -x "$velmo" ] || { echo "FAIL: no program at $velmo"; exit 1; }

source "$src/scripts/xvfb.sh"
tmp=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT
start_xvfb "$tmp" 1024x768 || skip "Xvfb did not start: $(cat "$tmp/xvfb.log")"
# On a busy machine the program once found no display behind the number Xvfb gave: it starts only once a
# client has been served.
tries=0
until xdpyinfo -display "$XVFB_DISPLAY" >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || skip "Xvfb on $XVFB_DISPLAY does not answer: $(cat "$tmp/xvfb.log")"
  sleep 0.1
done

# A working folder with the shipped tables, and settings and a runtime folder of this run alone.
mkdir -p "$tmp/work" "$tmp/config"
mkdir -m 700 "$tmp/runtime"
cp "$src/data/99.txt" "$src/data/999.txt" "$tmp/work/"
cd "$tmp/work" || exit 1
export DISPLAY=$XVFB_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp/runtime XDG_CONFIG_HOME=$tmp/config
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE WAYLAND_DISPLAY

# Inside the session: the accessibility bus first, then the program, then the reader.
session() {
  "$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
  local bus=$!
  # The program asks for the accessibility bus once, as it starts: it must be there by then. On a busy
  # machine the launcher can take a while to claim its name.
  local tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || { echo "SKIP: the accessibility bus did not come up"; return 77; }
    sleep 0.05
  done
  "$velmo" >"$tmp/velmo.log" 2>&1 &
  local program=$!
  "$python" "$src/tests/app/atspi_question.py"
  local status=$?
  kill "$program" "$bus" 2>/dev/null
  wait "$program" "$bus" 2>/dev/null
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- the program said:"
    cat "$tmp/velmo.log"
    echo "--- Xvfb said:"
    cat "$tmp/xvfb.log"
  fi
  return "$status"
}
export -f session
export launcher velmo python src tmp
dbus-run-session -- bash -c session 2> >(grep -v "fd limit" >&2)
status=$?
[ "$status" -eq 127 ] && skip "dbus-run-session could not start a session bus"
exit "$status"
