# shellcheck shell=bash
# Sourced by the scripts that draw on a private X server.
#
#   start_xvfb FOLDER [WxH]
#                       starts Xvfb on a display it picks itself, so parallel runs never meet, with a
#                       screen of WxH pixels (1280x1024 unless given), and sets XVFB_PID and XVFB_DISPLAY
#                       (":N") once it accepts clients; returns 1 if it did not come up (its log is
#                       FOLDER/xvfb.log)
#   stop_xvfb           stops it again, if it was started; safe to call from an EXIT trap
XVFB_PID=""
XVFB_DISPLAY=""

start_xvfb() {
  local fifo=$1/xvfb-display number="" size=${2:-1280x1024}
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >"$1/xvfb.log" 2>&1 &
  XVFB_PID=$!
  # Xvfb writes its display number once it accepts clients; if it dies first, the read meets end of file.
  read -r number <"$fifo" || true
  [ -n "$number" ] || return 1
  XVFB_DISPLAY=:$number
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}
