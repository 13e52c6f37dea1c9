#!/usr/bin/env bash
# Counts the X requests of an idle main window: started through xtrace, which relays and logs every
# request to a private Xvfb, the window sends nothing while nothing changes, whatever the lock keys
# are; a lock switched at the server is asked for once, after the server's event, and no more.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_x11_idle.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_x11_idle.sh PATH_TO_SINELOG}
e2e_tag=e2e-x11-idle
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

require_tools Xvfb xtrace xdotool
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
e2e_pids="app_pid xtrace_pid xvfb_pid"
xtrace_pid=

e2e_work "${TMPDIR:-/tmp}/sinelog-e2e-idle.XXXXXX"
e2e_failure_logs=("$work/app.err" "$work/xtrace.err")
# Shared memory segments pass file descriptors, which xtrace cannot relay; Qt does without them.
start_xvfb -extension MIT-SHM
server=$DISPLAY

# xtrace fakes a display number far above the ones servers started with -displayfd take (the
# lowest free), since such a server binds its socket before it looks at any lock file. The number
# is claimed with the lock file an X server would make, against a second copy of this test.
fake=$(( ${server#:} + 1000 ))
until [ ! -e "/tmp/.X11-unix/X$fake" ] && (set -o noclobber; printf '%10d\n' $$ >"/tmp/.X$fake-lock") 2>/dev/null; do
  fake=$((fake + 1))
done
e2e_claimed_files+=("/tmp/.X$fake-lock")
(cd "$work" && exec xtrace -n -d "$server" -D ":$fake" -o "$work/requests.log" -- \
   env QT_QPA_PLATFORM=xcb "$sinelog") >"$work/app.out" 2>"$work/app.err" &
xtrace_pid=$!

requests() { grep -c 'Request(' "$work/requests.log" 2>/dev/null || true; }
wait_for "the main window" window_shown "Untitled - Sinelog"

# Quiet once no request came for a second after the window has painted.
quiet() {
  local before
  before=$(requests)
  local deadline=$((SECONDS + 2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(requests)" = "$before" ] || return 1
    sleep 0.1
  done
}
wait_for "the window to settle" quiet

# Idle for a few seconds: what polls or asks on every idle turn shows here.
idle_requests() {
  local before after
  before=$(requests)
  local end=$((SECONDS + 3))
  while [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
  after=$(requests)
  echo $((after - before))
}
n=$(idle_requests)
[ "$n" -eq 0 ] || fail "the idle window sent $n X requests in 3 s: $(tail -n "$n" "$work/requests.log" | cut -c1-120)"
log "the idle window sent no X request in 3 s"

# A lock switched at the server: the window asks once for the indicators after its event, then is quiet again.
before=$(requests)
xdotool key Caps_Lock
asked() { [ "$(grep -c 'GetNamedIndicator' <(tail -n +$((before + 1)) "$work/requests.log"))" -ge 3 ]; }
wait_for "the window to ask for the indicators after Caps Lock" asked
wait_for "the window to settle after Caps Lock" quiet
n=$(idle_requests)
[ "$n" -eq 0 ] || fail "after Caps Lock the idle window sent $n X requests in 3 s"
xdotool key Caps_Lock
log "Caps Lock at the server was asked for once, and the window was idle again"
