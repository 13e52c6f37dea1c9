#!/usr/bin/env bash
# Ends a desktop session around the real program in Xvfb, with a session manager of the test's own
# speaking XSMP: after the coefficients are edited, a logout must bring up the save prompt; Esc there
# must cancel the logout and keep the program, and No at the next logout must let it go on, the program
# ending with status 0 without asking again. Last, SIGTERM must end an edited program without a prompt.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_session_end.sh PATH_TO_SINELOG PATH_TO_TEST_SESSION_MANAGER
set -euo pipefail

sinelog=${1:?usage: e2e_session_end.sh PATH_TO_SINELOG PATH_TO_TEST_SESSION_MANAGER}
manager=${2:?usage: e2e_session_end.sh PATH_TO_SINELOG PATH_TO_TEST_SESSION_MANAGER}
e2e_tag=e2e-session
step_timeout=20
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

require_tools Xvfb xdotool
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
[ -x "$manager" ] || fail "no session manager at '$manager'"

e2e_work "${TMPDIR:-/tmp}/sinelog-session.XXXXXX"
manager_pid=
e2e_pids="app_pid manager_pid xvfb_pid"
e2e_failure_logs=("$work/app.err" "$work/manager.out" "$work/manager.err")
start_xvfb

# The manager reads its commands from a pipe the script keeps open, and tells its events in a file.
mkfifo "$work/manager.in"
"$manager" <"$work/manager.in" >"$work/manager.out" 2>"$work/manager.err" &
manager_pid=$!
exec 7>"$work/manager.in"
wait_for "the session manager's address" test -s "$work/manager.out"
export SESSION_MANAGER=$(head -n 1 "$work/manager.out")
log "the session manager listens at $SESSION_MANAGER"
# Succeeds once the manager has told the line $1 $2 times or more.
told() { [ "$(grep -cx "$1" "$work/manager.out")" -ge "$2" ]; }

# Starts the program, waits for it to join the session and sets A to 2 in the coefficients dialog.
start_edited() {
  QT_QPA_PLATFORM=xcb "$sinelog" >>"$work/app.out" 2>>"$work/app.err" &
  app_pid=$!
  wait_for "the main window" window_shown "Untitled - Sinelog"
  frame=$(cat "$work/found")
  wait_for "the program to join the session" told registered "$1"
  xdotool windowfocus --sync "$frame"
  xdotool key --clearmodifiers alt+w
  wait_for 'the dialog "Współczynniki przebiegu"' window_shown "Współczynniki przebiegu"
  xdotool windowfocus --sync "$(cat "$work/found")"
  xdotool key --clearmodifiers Tab Tab
  xdotool type --delay 20 2
  xdotool key --clearmodifiers Return
  dialog_gone() { [ -z "$(find_window "Współczynniki przebiegu")" ]; }
  wait_for "the dialog to close after Enter" dialog_gone
}
# Asks for a logout and waits for the save prompt, a message box titled with the application's name.
logout_prompt() {
  echo shutdown >&7
  wait_for 'the save prompt at the logout' window_shown "Sinelog"
  xdotool windowfocus --sync "$(cat "$work/found")"
}

start_edited 1
logout_prompt
xdotool key --clearmodifiers Escape
wait_for "the logout to be called off" told shutdown-cancelled 1
told "interact-done cancel=1" 1 || fail "the program did not cancel the logout: $(tr '\n' ' ' <"$work/manager.out")"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended although the logout was cancelled"
log "Esc at the save prompt cancels the logout and keeps the program"

logout_prompt
xdotool key --clearmodifiers alt+n
ends_within "No at the logout's save prompt"
[ "$app_status" -eq 0 ] || fail "the program ended with status $app_status at the logout"
told "interact-done cancel=0" 1 && told die 1 || fail "the logout did not go on: $(tr '\n' ' ' <"$work/manager.out")"
[ "$(grep -c 'Save changes' "$work/app.err" || true)" -eq 0 ] || fail "the program said: $(cat "$work/app.err")"
log "No at the save prompt lets the logout go on and ends the program without asking again"

# A prompt would keep the program running until the wait below runs out.
start_edited 2
kill -TERM "$app_pid"
ends_within SIGTERM
[ "$app_status" -eq $((128 + 15)) ] || fail "SIGTERM ended the program with status $app_status"
log "SIGTERM ends an edited program without a prompt"
