#!/usr/bin/env bash
# Runs the real program natively on Wayland, in a headless Weston of its own: the window starts
# without a word on standard error, its first frame shows the plot equal to the headless export of
# the same size (read through Weston's screenshooter), and SIGTERM ends it; with Weston killed under
# the window, it ends in one line and status 1. Weston's headless backend has no seat, so keys and
# close requests are the sway test's.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_wayland_weston.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_wayland_weston.sh PATH_TO_SINELOG}
e2e_tag=e2e-weston
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$e2e_here/wayland.sh"

require_tools weston weston-screenshooter convert compare identify python3
require_qt_wayland
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
sinelog=$(cd "$(dirname "$sinelog")" && pwd)/$(basename "$sinelog")
e2e_pids="app_pid weston_pid"
weston_pid=

e2e_work "${TMPDIR:-/tmp}/sinelog-e2e-weston.XXXXXX"
e2e_failure_logs=("$work/app.err" "$work/weston.log")
export WAYLAND_DISPLAY=sinelog-e2e
unset DISPLAY
# The screenshooter is offered only with --debug, and the pixman renderer draws what it shoots.
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug --use-pixman \
  --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for "Weston to listen" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

start_app() {
  (cd "$work" && exec env QT_QPA_PLATFORM=wayland "$sinelog") >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
}
# The screenshooter names its file by the time; the newest is moved to screen.png.
weston_shot() {
  mkdir -p "$work/shots"
  (cd "$work/shots" && rm -f ./*.png && weston-screenshooter) || return 1
  local shot
  shot=$(ls -t "$work/shots"/*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] && mv "$shot" "$work/screen.png"
}

start_app
expect_screen_as_export weston_shot
kill -TERM "$app_pid"
ends_within SIGTERM
[ "$app_status" -eq 0 ] || [ "$app_status" -eq 143 ] || fail "SIGTERM ended the program with status $app_status"
[ ! -s "$work/app.err" ] || fail "the program wrote to standard error: $(head -n 3 "$work/app.err")"
log "SIGTERM ended the program (status $app_status), which said nothing on standard error"

# The compositor dies under the window: one line that names it, status 1, no crash.
start_app
expect_screen_as_export weston_shot
kill -KILL "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
weston_pid=
ends_within "the compositor went away"
[ "$app_status" -eq 1 ] || fail "with the compositor gone the program ended with status $app_status"
expected="sinelog: lost the window: the Wayland display '$WAYLAND_DISPLAY' closed the connection"
[ "$(cat "$work/app.err")" = "$expected" ] ||
  fail "with the compositor gone standard error held: $(head -c 400 "$work/app.err" | tr "\n" "|")"
log "with the compositor gone: status 1 and '$expected'"
