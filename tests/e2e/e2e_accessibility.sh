#!/usr/bin/env bash
# Runs the real program in a private Xvfb with a private session bus and the accessibility bus it
# starts, and reads the program's accessible tree through AT-SPI as a screen reader does
# (accessible_tree.py): the names of the menu items, bar buttons and panes, the coefficients
# dialog's labelled boxes and the About box, and the plot's description, which the reader is told
# anew after the dialog's OK with a new coefficient; the reader leaves through File > Exit, after
# which the program must end with status 0.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_accessibility.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_accessibility.sh PATH_TO_SINELOG}
e2e_tag=e2e-a11y
step_timeout=20
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The AT-SPI bindings are Debian's, for Debian's own interpreter.
python=/usr/bin/python3
require_tools Xvfb xdotool dbus-daemon "$python" /usr/libexec/at-spi-bus-launcher
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed (scripts/deps.sh test installs it)"
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
# The program runs in the work folder, so its path must not depend on the folder it was named from.
sinelog=$(cd "$(dirname "$sinelog")" && pwd)/$(basename "$sinelog")

e2e_work "${TMPDIR:-/tmp}/sinelog-a11y.XXXXXX"
e2e_failure_logs=("$work/app.err" "$work/bus.err")
start_xvfb

# A session bus of the test's own; the accessibility bus is started on it when first asked for,
# and ends with it.
bus_pid=
e2e_pids="app_pid bus_pid xvfb_pid"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/bus.out" 2>"$work/bus.err" &
bus_pid=$!
wait_for "the session bus to start" test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
log "session bus at $DBUS_SESSION_BUS_ADDRESS"

# The reader listens before the program starts, as a screen reader would, so the program knows of it.
reader_pid=
e2e_pids="app_pid reader_pid bus_pid xvfb_pid"
E2E_STEP_TIMEOUT=$step_timeout "$python" "$e2e_here/accessible_tree.py" Sinelog "Untitled - Sinelog" "$work/listening" &
reader_pid=$!
reader_listens() { test -e "$work/listening" || ! kill -0 "$reader_pid" 2>/dev/null; }
wait_for "the reader to listen" reader_listens

# No screen reader runs to switch the toolkit's accessibility on, so the program is told to.
(cd "$work" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$sinelog") \
  >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

set +e
wait "$reader_pid"
status=$?
set -e
reader_pid=
[ "$status" -eq 0 ] || fail "the accessible tree is not what a screen reader needs (above)"

# accessible_tree.py left through File > Exit: the program, having served a reader, must end cleanly.
ends_within "File > Exit"
[ "$app_status" -eq 0 ] || fail "the program ended with status $app_status after File > Exit"
log "passed"
