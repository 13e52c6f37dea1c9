#!/usr/bin/env bash
# Takes the X server away from under the real program's window, once while it idles and once while
# the coefficients dialog is open: each time the program must end by itself with status 1 and one
# line of its own on standard error that names the display, never by a crash, and leave no
# temporary file.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_display_lost.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_display_lost.sh PATH_TO_SINELOG}
e2e_tag=e2e-display-lost
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

require_tools Xvfb xdotool
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
sinelog=$(cd "$(dirname "$sinelog")" && pwd)/$(basename "$sinelog")
e2e_work "${TMPDIR:-/tmp}/sinelog-e2e-lost.XXXXXX"
e2e_failure_logs=("$work/app.err")

for moment in idle dialog; do
  start_xvfb
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb "$sinelog") >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  wait_for "the main window" window_shown "Untitled - Sinelog"
  if [ "$moment" = dialog ]; then
    xdotool windowfocus --sync "$(cat "$work/found")"
    xdotool key --clearmodifiers alt+w
    wait_for 'the dialog "Współczynniki przebiegu"' window_shown "Współczynniki przebiegu"
  fi
  # The server dies as it would in a crash, without a word to its clients.
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
  ends_within "the display went away ($moment)"
  [ "$app_status" -eq 1 ] || fail "with the display gone ($moment) the program ended with status $app_status"
  expected="sinelog: lost the window: the display '$DISPLAY' closed the connection"
  # Qt's platform may say first that a call to the server failed as the server went.
  [ "$(tail -n 1 "$work/app.err")" = "$expected" ] && ! head -n -1 "$work/app.err" | grep -qv '^xcb_' ||
    fail "with the display gone ($moment) standard error held: $(head -c 400 "$work/app.err" | tr '\n' '|')"
  leftovers=$(find "$work" -mindepth 1 -name '*.??????' -newer "$work/app.out" | head -n 3)
  [ -z "$leftovers" ] || fail "temporary files were left: $leftovers"
  log "with the display gone ($moment): status 1 and '$expected'"
done
