# The set-up every end-to-end script shares; sourced, never run. The script sets e2e_tag (the prefix
# of its messages) and may set step_timeout (seconds one wait may take) before sourcing it. It gives:
# fail/skip/log, require_tools (a missing tool skips with status 77), a work folder with a private home
# that the exit trap removes after stopping every process named in e2e_pids, wait_for with a deadline,
# ends_within (the program ends by itself, its status kept), start_xvfb, and finding windows and opening the File menu with xdotool.

: "${e2e_tag:?set e2e_tag before sourcing common.sh}"
step_timeout=${E2E_STEP_TIMEOUT:-${step_timeout:-20}}
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "$e2e_tag: FAILED: $*" >&2
  exit 1
}
skip() {
  echo "$e2e_tag: SKIPPED: $*"
  exit 77
}
log() { echo "$e2e_tag: $*"; }

# Skips the test unless each argument is a command on the PATH or an existing file.
require_tools() {
  local tool
  for tool in "$@"; do
    [ -e "$tool" ] || command -v "$tool" >/dev/null || skip "'$tool' is not installed (scripts/deps.sh test installs it)"
  done
}

# The names of the variables holding the pids the exit trap stops, in this order; an empty one is skipped.
e2e_pids="app_pid xvfb_pid"
app_pid=
xvfb_pid=
# Files whose last lines the exit trap shows when the test failed; the script adds its own.
e2e_failure_logs=()

# Files outside the work folder that the script made for itself, removed last.
e2e_claimed_files=()
e2e_cleanup() {
  local status=$?
  # Cleaning up must reach its end whatever the processes answer.
  set +e
  local name pid
  for name in $e2e_pids; do
    pid=${!name:-}
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    for f in "${e2e_failure_logs[@]}"; do
      [ -s "$f" ] && echo "$e2e_tag: the last lines of $(basename "$f"):" >&2 && tail -n 40 "$f" | sed 's/^/  | /' >&2
    done
  fi
  [ -n "${work:-}" ] && rm -rf "$work"
  [ "${#e2e_claimed_files[@]}" -gt 0 ] && rm -f "${e2e_claimed_files[@]}"
  exit "$status"
}

# Makes the work folder $work from the mktemp template $1 and gives the program a home, settings and
# runtime folder inside it, never the user's; the exit trap removes it all.
e2e_work() {
  work=$(mktemp -d "$1")
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
  # A session bus that is plainly absent: without one, the bus library would try to start one by
  # forking, which can hang a sanitized build whose other threads hold its allocator's locks.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  # Under the sanitizers, leaks of the system's session bus library are not the program's.
  export LSAN_OPTIONS="suppressions=$e2e_here/../lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  # Each start names its platform; the picture must not depend on the caller's scaling.
  unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
}

app_alive() { [ -z "$app_pid" ] || kill -0 "$app_pid" 2>/dev/null; }

# Waits, within the step's deadline, for the program to end by itself; leaves its status in app_status.
ends_within() {
  local deadline=$((SECONDS + step_timeout))
  while kill -0 "$app_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end within ${step_timeout}s after $1"
    sleep 0.05
  done
  app_status=0
  wait "$app_pid" || app_status=$?
  app_pid=
}

# Waits until "$@" succeeds, polling every 50 ms, for at most $step_timeout seconds; fails at once
# should the program end meanwhile.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + step_timeout))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${step_timeout}s waiting for $what"
    # The program may end between the two checks, which is no failure if that is what was awaited.
    app_alive || "$@" || fail "the program ended while waiting for $what"
    sleep 0.05
  done
}

# Starts a private X server; Xvfb picks a free display itself and writes its number once it accepts clients.
# Arguments are passed on to Xvfb.
start_xvfb() {
  # -noreset: between two runs of the program no client is left, and a resetting server refuses the next one.
  # A server started before wrote its number in the same file, which the new one empties only once it runs.
  rm -f "$work/display"
  Xvfb -displayfd 3 -nolisten tcp -ac -noreset -screen 0 1280x1024x24 "$@" 3>"$work/display" >"$work/xvfb.out" 2>&1 &
  xvfb_pid=$!
  wait_for "Xvfb to start" test -s "$work/display"
  export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
  log "Xvfb runs on $DISPLAY"
}

# Finds the one window whose title is exactly $1; prints its id.
find_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
# Succeeds when the window titled $1 is shown, and leaves its id in $work/found.
window_shown() {
  local id
  id=$(find_window "$1")
  [ -n "$id" ] && echo "$id" >"$work/found"
}

# Focuses the main window $frame, opens the File menu with Alt+F and presses the mnemonic $1 in it.
file_menu() {
  xdotool windowfocus --sync "$frame"
  visible_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l; }
  local before
  before=$(visible_windows)
  xdotool key --clearmodifiers alt+f
  menu_open() { [ "$(visible_windows)" -gt "$before" ]; }
  wait_for "the File menu to open after Alt+F" menu_open
  xdotool key --clearmodifiers "$1"
}
