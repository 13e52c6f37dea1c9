#!/usr/bin/env bash
# Starts the real window many times in a private Xvfb and ends each start with SIGTERM, as a
# desktop's logout or a service manager does, at a random moment between exec and idle: with and
# without a document, with an empty font cache (written while the window starts, from other
# threads than the main one) and with a warm one, and with the disk kept busy by large synced
# writes so that the program's own writes are slow and overlap. Then while the coefficients
# dialog is open, and while a message box is. Every start must end by the signal within a second
# of it and leave no temporary file anywhere.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_sigterm.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_sigterm.sh PATH_TO_SINELOG}
e2e_tag=e2e-sigterm
step_timeout=20
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

require_tools Xvfb xdotool dd
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
sinelog=$(cd "$(dirname "$sinelog")" && pwd)/$(basename "$sinelog")

e2e_work "${TMPDIR:-/tmp}/sinelog-e2e-sigterm.XXXXXX"
# The disk load is stopped with the rest when the test ends.
load_pid=
e2e_pids="app_pid load_pid xvfb_pid"
e2e_failure_logs=("$work/app.err")
start_xvfb

# How long after the signal the program may take to end.
end_deadline_ms=1000
# The same sequence of moments in every run of the test.
RANDOM=20270101

mkdir -p "$work/docs" "$work/load"
printf 'Sinelog document 1\nA=2\nB=10\nC=10\nD=10\nE=10\nF=10\n' >"$work/docs/plot.sin"
printf 'not a document\n' >"$work/docs/other.sin"
# A warm cache, as the headless export leaves it.
XDG_CACHE_HOME="$work/warm-cache" "$sinelog" --export "$work/warm.png" >>"$work/app.out" 2>>"$work/app.err" ||
  fail "the export that warms the cache failed"
[ -s "$work/warm-cache/sinelog/font-files" ] || fail "the export left no font cache in $work/warm-cache"

now_ms() { date +%s%3N; }

# Sleeps for $1 milliseconds: the random moment of a signal, not a wait for anything.
sleep_ms() { sleep "$(awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 1000 }')"; }

# Starts the window with the cache folder $1 and the arguments after it, in the documents' folder.
start_app() {
  local cache=$1
  shift
  (cd "$work/docs" && XDG_CACHE_HOME="$cache" exec env QT_QPA_PLATFORM=xcb "$sinelog" "$@") \
    >>"$work/app.out" 2>>"$work/app.err" &
  app_pid=$!
  started_ms=$(now_ms)
}

# Every file left whose name ends in a dot and six letters or digits, as every temporary file's
# does, the writer's and Qt's alike.
temporaries() {
  find "$work" -path "$work/load" -prune -o -type f -regextype posix-extended -regex '.*\.[A-Za-z0-9]{6}' -print
}

# Sends SIGTERM to the program and checks that it ends by it within the deadline, polling, and
# leaves no temporary file; $1 says which start this is.
end_by_sigterm() {
  local what=$1
  kill -TERM "$app_pid" 2>/dev/null || true
  local sent
  sent=$(now_ms)
  while kill -0 "$app_pid" 2>/dev/null; do
    if [ $(($(now_ms) - sent)) -gt "$end_deadline_ms" ]; then
      kill -KILL "$app_pid" 2>/dev/null
      fail "$what: still running ${end_deadline_ms} ms after SIGTERM"
    fi
    sleep 0.01
  done
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  # 143: ended by SIGTERM; a start that had failed on its own would say otherwise.
  [ "$status" -eq 143 ] || fail "$what: ended with status $status, not by SIGTERM"
  local left
  left=$(temporaries)
  [ -z "$left" ] || fail "$what: temporary files left: $left"
}

# Succeeds when a window titled "Sinelog", the message box's title, is shown. A search by name does
# not find it, for xdotool matches names it reads in another way than it reports them.
message_box_shown() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Sinelog ] && return 0
  done
  return 1
}

# The milliseconds from exec until the window is shown and its font cache written, with an empty cache.
start_app "$work/cache-measure" plot.sin
cache_written() { [ -s "$work/cache-measure/sinelog/font-files" ] && window_shown "plot.sin - Sinelog"; }
wait_for "the window and its font cache" cache_written
idle_ms=$(($(now_ms) - started_ms))
end_by_sigterm "the measuring start"
# The signal comes at any moment up to a little past idle.
limit_ms=$((idle_ms * 3 / 2 + 100))
log "the window is idle ${idle_ms} ms after exec; signals come within ${limit_ms} ms"

# The starts at random moments: each case is document (or none), cache and disk load.
run=0
random_starts() {
  local load=$1
  local doc cache
  for doc in "" plot.sin; do
    for cache in empty warm; do
      for repeat in 1 2 3 4 5 6; do
        run=$((run + 1))
        local folder=$work/warm-cache
        [ "$cache" = warm ] || folder=$work/cache-$run
        local moment=$((RANDOM % limit_ms))
        start_app "$folder" ${doc:+"$doc"}
        sleep_ms "$moment"
        end_by_sigterm "start $run (${doc:-no document}, $cache cache, $load, SIGTERM at ${moment} ms)"
        [ "$cache" = warm ] || rm -rf "$folder"
      done
    done
  done
}

random_starts "idle disk"
# Large writes, each synced, one after another into a folder of the same disk.
(while :; do dd if=/dev/zero of="$work/load/big" bs=4M count=16 oflag=dsync status=none; done) &
load_pid=$!
random_starts "busy disk"

# With a modal window open: the coefficients dialog (Alt+W) and the message box that refuses a
# file that is no document. Each is ended a random moment after it is shown.
dialog_title="Współczynniki przebiegu"
for cache in empty warm; do
  run=$((run + 1))
  folder=$work/warm-cache
  [ "$cache" = warm ] || folder=$work/cache-$run
  start_app "$folder" plot.sin
  wait_for "the main window" window_shown "plot.sin - Sinelog"
  xdotool windowfocus --sync "$(cat "$work/found")"
  xdotool key --clearmodifiers alt+w
  wait_for "the dialog \"$dialog_title\" after Alt+W" window_shown "$dialog_title"
  moment=$((RANDOM % 300))
  sleep_ms "$moment"
  end_by_sigterm "start $run (the coefficients dialog open, $cache cache, busy disk, SIGTERM at ${moment} ms)"

  run=$((run + 1))
  [ "$cache" = warm ] || folder=$work/cache-$run
  start_app "$folder" other.sin
  wait_for "the message box about other.sin" message_box_shown
  moment=$((RANDOM % 300))
  sleep_ms "$moment"
  end_by_sigterm "start $run (a message box open, $cache cache, busy disk, SIGTERM at ${moment} ms)"
done

kill "$load_pid" 2>/dev/null && wait "$load_pid" 2>/dev/null || true
load_pid=
log "all $run starts ended by SIGTERM within ${end_deadline_ms} ms and left no temporary file"
