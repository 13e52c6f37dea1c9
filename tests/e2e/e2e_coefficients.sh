#!/usr/bin/env bash
# Runs the real program in a private Xvfb and drives it with the keyboard like a person: reaches the
# coefficients dialog through the menu bar with F10, the arrows and Enter, and with F10 and the
# letter W, cancelling it each time; opens it again with Alt+W, types 2 into A, confirms with Enter,
# checks that the view shows exactly what the headless export draws for the same client size and
# coefficients, saves the document with File > Save As and leaves through File > Exit. Then it starts the program with the saved file, and
# again without one to open the file from the recent-file list, and each time checks that the view
# shows exactly what the headless export draws from the same document. Then it starts the window
# over font caches that are a pipe, a link to a device and a cache with a cell ratio no face has,
# and checks each time that the view shows what an export with a sound cache draws. Last it edits
# the document and leaves with File > Exit three times: the save prompt keeps the program on Esc,
# ends it without saving on No, and saves the edit on Yes.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_coefficients.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_coefficients.sh PATH_TO_SINELOG}
e2e_tag=e2e
step_timeout=20
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

require_tools Xvfb xdotool xwininfo xwd convert compare
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
# The program runs in the work folder, so its path must not depend on the folder it was named from.
sinelog=$(cd "$(dirname "$sinelog")" && pwd)/$(basename "$sinelog")

e2e_work "${TMPDIR:-/tmp}/sinelog-e2e.XXXXXX"
e2e_failure_logs=("$work/app.err")
start_xvfb

# Starts the program in the work folder, so that Save As proposes a name there, with "$@" as its arguments.
start_app() {
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb "$sinelog" "$@") >>"$work/app.out" 2>>"$work/app.err" &
  app_pid=$!
}

# Waits for the main window titled $1 and gives it the focus, as a window manager would (there is none).
main_window() {
  wait_for "the main window \"$1\"" window_shown "$1"
  frame=$(cat "$work/found")
  log "main window $frame \"$1\""
  xdotool windowfocus --sync "$frame"
}

# Geometry of the view relative to the main window, into view_w, view_h, view_x and view_y.
measure_view() {
  local frame_abs frame_x frame_y
  frame_abs=$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
  read -r frame_x frame_y <<<"$frame_abs"
  # The view is the largest descendant window of the frame that is smaller than the frame itself.
  read -r view_w view_h view_x view_y <<<"$(xwininfo -tree -id "$frame" |
    awk -v fx="$frame_x" -v fy="$frame_y" '
      /^ +0x[0-9a-f]+ / {
        for (i = 1; i <= NF; i++)
          if ($i ~ /^[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+$/ && $(i + 1) ~ /^\+-?[0-9]+\+-?[0-9]+$/) {
            split($i, g, /[x+]/)
            split(substr($(i + 1), 2), a, /\+/)
            area = g[1] * g[2]
            if (area > best) { best = area; w = g[1]; h = g[2]; x = a[1] - fx; y = a[2] - fy }
          }
      }
      END { if (best > 0) print w, h, x, y }')" || true
  [ -n "${view_w:-}" ] || fail "no child window found in the main window (xwininfo -tree -id $frame)"
  log "view ${view_w}x${view_h} at +${view_x}+${view_y} in the main window"
}

# Exports the plot for the view's size with the headless options "$@" and waits until the view shows
# exactly that picture; the repaint is queued, so it polls until time runs out.
expect_view_as_export() {
  measure_view
  "$sinelog" --export "$work/expected.png" --size "${view_w}x${view_h}" "$@" \
    >"$work/export.out" 2>&1 || fail "the export failed: $(cat "$work/export.out")"
  convert "$work/expected.png" -alpha off png24:"$work/expected24.png" || fail "cannot convert the export"
  view_matches() {
    xwd -silent -id "$frame" | convert xwd:- png:"$work/window.png" || return 1
    convert "$work/window.png" -crop "${view_w}x${view_h}+${view_x}+${view_y}" +repage -alpha off \
      png24:"$work/view.png" || return 1
    compare -metric AE "$work/expected24.png" "$work/view.png" null: 2>"$work/ae" && [ "$(cat "$work/ae")" = 0 ]
  }
  local deadline=$((SECONDS + step_timeout))
  until view_matches; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      keep=${E2E_KEEP_DIR:-}
      [ -n "$keep" ] && mkdir -p "$keep" && cp "$work"/*.png "$keep"/
      fail "the view differs from the export ${*:-of the defaults} in $(cat "$work/ae") pixels${keep:+ (pictures kept in $keep)}"
    fi
    sleep 0.1
  done
  log "the view matches the export ${*:-of the defaults} pixel for pixel"
}

# File > Exit, as a user leaves: x is the mnemonic of "E&xit". The program must end with status 0.
exit_app() {
  file_menu x
  ends_within "File > Exit"
  [ "$app_status" -eq 0 ] || fail "the program ended with status $app_status after File > Exit"
  log "the program ended with status 0"
}

start_app
main_window "Untitled - Sinelog"

dialog_gone() { [ -z "$(find_window "Współczynniki przebiegu")" ]; }
# The menu bar from the keyboard: F10 highlights File, three steps right reach the command item
# "&Wspólczynniki", and Enter sends its command; Esc cancels the dialog it opens.
xdotool key --clearmodifiers F10 Right Right Right Return
wait_for 'the dialog "Współczynniki przebiegu" after F10, Right x3, Enter' window_shown "Współczynniki przebiegu"
xdotool windowfocus --sync "$(cat "$work/found")"
xdotool key --clearmodifiers Escape
wait_for "the dialog to close after Esc" dialog_gone
log "F10 and the arrows reach the coefficients dialog"
xdotool windowfocus --sync "$frame"

# In keyboard mode the command item's letter alone sends its command: F10, then w.
xdotool key --clearmodifiers F10 w
wait_for 'the dialog "Współczynniki przebiegu" after F10, w' window_shown "Współczynniki przebiegu"
xdotool windowfocus --sync "$(cat "$work/found")"
xdotool key --clearmodifiers Escape
wait_for "the dialog to close after Esc" dialog_gone
log "F10 and the letter w reach the coefficients dialog"
xdotool windowfocus --sync "$frame"

xdotool key --clearmodifiers alt+w
wait_for 'the dialog "Współczynniki przebiegu"' window_shown "Współczynniki przebiegu"
dialog=$(cat "$work/found")
[ "$(xdotool getwindowname "$dialog")" = "Współczynniki przebiegu" ] ||
  fail "the dialog's title is '$(xdotool getwindowname "$dialog")'"
log "dialog $dialog"
xdotool windowfocus --sync "$dialog"

# The dialog opens with the focus on OK; two tabs (Cancel, A) reach the box of A, whose text the tab
# selects, so the 2 replaces "10.". Had it been appended, the box's limit of 3 would have kept "10."
# and the view would not match the export below.
xdotool key --clearmodifiers Tab Tab
xdotool type --delay 20 2
xdotool key --clearmodifiers Return
wait_for "the dialog to close after Enter" dialog_gone

expect_view_as_export --coefficients 2,10,10,10,10,10

# File > Save As ("Save &As..."): the name box has the focus; its proposal is replaced by a new name
# in the program's folder, short enough that no completion pops up over it.
file_menu a
wait_for 'the dialog "Save As"' window_shown "Save As"
xdotool windowfocus --sync "$(cat "$work/found")"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 plot.sin
xdotool key --clearmodifiers Return
main_window "plot.sin - Sinelog"
document=$work/plot.sin
[ -f "$document" ] || fail "Save As wrote no file '$document'"
grep -qx 'A=2' "$document" || fail "the saved document holds no line A=2: $(tr '\n' ' ' <"$document")"
log "saved $(tr '\n' ' ' <"$document")"
exit_app

# The saved file named on the command line: its coefficients, not the defaults, are drawn.
start_app "$document"
main_window "plot.sin - Sinelog"
expect_view_as_export --document "$document"
exit_app

# Without a file the defaults are drawn; the recent-file list's first entry ("&1 ...") opens the document.
start_app
main_window "Untitled - Sinelog"
expect_view_as_export
file_menu 1
main_window "plot.sin - Sinelog"
expect_view_as_export --document "$document"
exit_app

# The font cache lies in the user's folder, where anything may stand in its place: the window must
# neither hang on it nor draw by it. The export the view is compared with uses the sound cache.
sound_cache="${XDG_CACHE_HOME:-$HOME/.cache}/sinelog/font-files"
[ -s "$sound_cache" ] || fail "no font cache at '$sound_cache' after the runs above"
for hostile in pipe device-link ratio; do
  cache_home="$work/cache-$hostile"
  mkdir -p "$cache_home/sinelog"
  case "$hostile" in
    pipe) mkfifo "$cache_home/sinelog/font-files" ;;
    device-link) ln -s /dev/zero "$cache_home/sinelog/font-files" ;;
    # The regular face's cell ratio, the third field of the third line, made one no face has.
    ratio) awk -F'|' 'BEGIN { OFS = "|" } NR == 3 { $2 = "1e300" } { print }' "$sound_cache" >"$cache_home/sinelog/font-files" ;;
  esac
  XDG_CACHE_HOME="$cache_home" start_app
  main_window "Untitled - Sinelog"
  expect_view_as_export
  exit_app
  # The window draws the plot from the faces' own tables and never reads a ratio, so a ratio no
  # face has may stay; a cache that is no file is written anew.
  [ -f "$cache_home/sinelog/font-files" ] && [ ! -L "$cache_home/sinelog/font-files" ] ||
    fail "the font cache that was $hostile was not rebuilt as a regular file"
  log "a font cache that was $hostile is a regular file again and the window draws as the export does"
done

# Sets A to $1 with the dialog, then chooses File > Exit and waits for the save prompt.
edit_then_exit() {
  xdotool key --clearmodifiers alt+w
  wait_for 'the dialog "Współczynniki przebiegu"' window_shown "Współczynniki przebiegu"
  xdotool windowfocus --sync "$(cat "$work/found")"
  xdotool key --clearmodifiers Tab Tab
  xdotool type --delay 20 "$1"
  xdotool key --clearmodifiers Return
  wait_for "the dialog to close after Enter" dialog_gone
  file_menu x
  # The prompt is a message box with the application's name as its title.
  wait_for 'the prompt "Save changes to plot.sin?"' window_shown "Sinelog"
  prompt=$(cat "$work/found")
  xdotool windowfocus --sync "$prompt"
}
prompt_gone() { [ -z "$(find_window "Sinelog")" ]; }
saved_a() { grep -x 'A=.*' "$document"; }

start_app "$document"
main_window "plot.sin - Sinelog"
edit_then_exit 3
xdotool key --clearmodifiers Escape
wait_for "the prompt to close after Esc" prompt_gone
kill -0 "$app_pid" 2>/dev/null || fail "the program ended although the save prompt was cancelled"
[ "$(saved_a)" = A=2 ] || fail "cancelling the save prompt changed the document to $(saved_a)"
log "Esc at the save prompt keeps the program and the file as they were"
xdotool windowfocus --sync "$frame"
file_menu x
wait_for 'the prompt "Save changes to plot.sin?" again' window_shown "Sinelog"
xdotool windowfocus --sync "$(cat "$work/found")"
xdotool key --clearmodifiers alt+n
ends_within "No at the save prompt"
[ "$app_status" -eq 0 ] || fail "the program ended with status $app_status after No at the save prompt"
[ "$(saved_a)" = A=2 ] || fail "No at the save prompt changed the document to $(saved_a)"
log "No at the save prompt ends the program without saving"

start_app "$document"
main_window "plot.sin - Sinelog"
edit_then_exit 4
xdotool key --clearmodifiers alt+y
ends_within "Yes at the save prompt"
[ "$app_status" -eq 0 ] || fail "the program ended with status $app_status after Yes at the save prompt"
[ "$(saved_a)" = A=4 ] || fail "Yes at the save prompt left the document with $(saved_a)"
log "Yes at the save prompt saves the edit and ends the program"
