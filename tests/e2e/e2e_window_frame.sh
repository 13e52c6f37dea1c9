#!/usr/bin/env bash
# Runs the real program under a window manager (openbox) in a private Xvfb of 1280 x 1024 at several
# scale factors and checks that the main window's frame, title bar included, as the window manager
# reports it in _NET_FRAME_EXTENTS, lies inside the work area; where the window fits at its first
# size (800 x 600 at scale 1) it keeps that size.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_window_frame.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_window_frame.sh PATH_TO_SINELOG}
e2e_tag=e2e-frame
step_timeout=15
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

require_tools Xvfb openbox xdotool xprop xwininfo
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
# The program runs in the work folder, so its path must not depend on the folder it was named from.
sinelog=$(cd "$(dirname "$sinelog")" && pwd)/$(basename "$sinelog")

e2e_work "${TMPDIR:-/tmp}/sinelog-e2e-frame.XXXXXX"
e2e_pids="app_pid wm_pid xvfb_pid"
wm_pid=
e2e_failure_logs=("$work/app.err" "$work/openbox.out")
start_xvfb

openbox --sm-disable >"$work/openbox.out" 2>&1 &
wm_pid=$!
# The window manager publishes the work area once it manages the screen.
wm_running() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= '; }
wait_for "openbox to manage the screen" wm_running

# The work area's left, top, right and bottom, from the first desktop's _NET_WORKAREA.
read -r area_l area_t area_w area_h <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')"
area_r=$((area_l + area_w))
area_b=$((area_t + area_h))
log "work area ${area_w}x${area_h}+${area_l}+${area_t}"

# The client window's place and size and the frame's extents, into client_* and frame_*; fails
# (returns 1) while the window manager has not framed the window yet.
measure_frame() {
  local extents
  extents=$(xprop -id "$frame" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  [ -n "$extents" ] || return 1
  read -r ext_l ext_r ext_t ext_b <<<"$extents"
  read -r client_x client_y client_w client_h <<<"$(xwininfo -id "$frame" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print x, y, w, h}')"
  frame_l=$((client_x - ext_l))
  frame_t=$((client_y - ext_t))
  frame_r=$((client_x + client_w + ext_r))
  frame_b=$((client_y + client_h + ext_b))
}
frame_inside() {
  measure_frame || return 1
  [ "$frame_l" -ge "$area_l" ] && [ "$frame_t" -ge "$area_t" ] && [ "$frame_r" -le "$area_r" ] && [ "$frame_b" -le "$area_b" ]
}

for scale in 1 1.5 2 3; do
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$sinelog") >>"$work/app.out" 2>>"$work/app.err" &
  app_pid=$!
  wait_for "the main window at scale $scale" window_shown "Untitled - Sinelog"
  frame=$(cat "$work/found")
  wait_for "the window manager's frame around the main window at scale $scale" measure_frame
  # The program fits the window once the frame is drawn, so the frame may start outside.
  deadline=$((SECONDS + step_timeout))
  until frame_inside; do
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "at scale $scale the frame lies at $frame_l,$frame_t to $frame_r,$frame_b (extents $ext_l $ext_r $ext_t $ext_b), outside the work area $area_l,$area_t to $area_r,$area_b"
    sleep 0.05
  done
  log "scale $scale: client ${client_w}x${client_h}+${client_x}+${client_y}, frame $frame_l,$frame_t to $frame_r,$frame_b inside the work area"
  if [ "$scale" = 1 ] && { [ "$client_w" -ne 800 ] || [ "$client_h" -ne 600 ]; }; then
    fail "at scale 1 the window is ${client_w}x${client_h}, not its first size 800x600, though that fits"
  fi
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  window_gone() { [ -z "$(find_window "Untitled - Sinelog")" ]; }
  wait_for "the main window to go" window_gone
done
