#!/usr/bin/env bash
# Runs the real program natively on Wayland under a headless sway of its own and uses it like a
# person with a keyboard: the window carries the desktop entry's application id, its first frame
# shows the plot equal to the headless export of the same size (read with grim), Alt+W opens the
# coefficients dialog and Escape closes it, Alt+H then A opens the About box and Escape closes it,
# and the compositor's close request ends the program with status 0; a second start ends on
# SIGTERM. Nothing reaches standard error. sway will not run as root, so as root it runs as nobody.
# Exits with 77 (skipped) and the reason where a tool it needs is missing.
# Usage: e2e_wayland_sway.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_wayland_sway.sh PATH_TO_SINELOG}
e2e_tag=e2e-sway
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$e2e_here/wayland.sh"

require_tools sway swaymsg grim wtype convert compare identify python3
require_qt_wayland
[ -x "$sinelog" ] || fail "no program at '$sinelog'"
sinelog=$(cd "$(dirname "$sinelog")" && pwd)/$(basename "$sinelog")
e2e_pids="app_pid sway_pid"
sway_pid=
app_id=org.sinelog.sinelog

e2e_work "${TMPDIR:-/tmp}/sinelog-e2e-sway.XXXXXX"
e2e_failure_logs=("$work/app.err" "$work/sway.log")
unset DISPLAY

# sway's own folder: its configuration, and a runtime folder of the user it runs as.
as_sway_user=()
mkdir -p "$work/sway/runtime"
if [ "$(id -u)" -eq 0 ]; then
  require_tools setpriv
  as_sway_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 711 "$work"
  chmod 755 "$work/sway"
  chown 65534 "$work/sway/runtime"
fi
chmod 700 "$work/sway/runtime"
cat >"$work/sway/config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024
default_border none
default_floating_border none
CONFIG
chmod 644 "$work/sway/config"
"${as_sway_user[@]}" env -i PATH="$PATH" HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway/runtime" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway/config" \
  >"$work/sway.log" 2>&1 &
sway_pid=$!
sway_socket() { compgen -G "$work/sway/runtime/wayland-[0-9]" >/dev/null && compgen -G "$work/sway/runtime/sway-ipc.*.sock" >/dev/null; }
wait_for "sway to listen" sway_socket
# The program and the tools keep their own runtime folder and name the compositor's socket by its path.
export WAYLAND_DISPLAY
WAYLAND_DISPLAY=$(compgen -G "$work/sway/runtime/wayland-[0-9]" | head -n 1)
export SWAYSOCK
SWAYSOCK=$(compgen -G "$work/sway/runtime/sway-ipc.*.sock" | head -n 1)

start_app() {
  (cd "$work" && exec env QT_QPA_PLATFORM=wayland "$sinelog") >"$work/app.out" 2>>"$work/app.err" &
  app_pid=$!
}

# The windows sway shows, one "app_id|title|focused" line each.
windows() {
  swaymsg -r -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        print("%s|%s|%s" % (node.get("app_id"), node.get("name"), node.get("focused")))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
window_titled() { windows | grep -q "^$app_id|$1|"; }
window_gone() { ! window_titled "$1"; }

# Types with wtype. Each run brings a virtual keyboard of its own, which the focused window is
# told of only when focus is given again, so wtype waits first while sway sees the keyboard.
keyboard_seen() { swaymsg -r -t get_inputs | grep -q '"type": "keyboard"'; }
type_keys() {
  wtype -s 1500 "$@" &
  local typing=$!
  wait_for "sway to see the virtual keyboard" keyboard_seen
  swaymsg -q "[app_id=$app_id] focus" || true
  wait "$typing"
}
# Types "$2..." until the window titled $1 is shown: keys typed before the focus arrived are lost.
open_with_keys() {
  local title=$1 tries
  shift
  for tries in 1 2 3; do
    type_keys "$@"
    if wait_for_quietly window_titled "$title"; then
      log "\"$title\" opened"
      return 0
    fi
  done
  fail "\"$title\" did not open after three tries of: $*"
}
close_with_escape() {
  local title=$1 tries
  for tries in 1 2 3; do
    type_keys -k Escape
    if wait_for_quietly window_gone "$title"; then
      log "\"$title\" closed with Escape"
      return 0
    fi
  done
  fail "\"$title\" did not close after three Escapes"
}

start_app
wait_for "the main window" window_titled "Untitled - Sinelog"
log "the main window carries the application id $app_id"
expect_screen_as_export grim "$work/screen.png"

open_with_keys "Współczynniki przebiegu" -M alt w -m alt
close_with_escape "Współczynniki przebiegu"
open_with_keys "About Sinelog" -M alt h -m alt -s 300 a
close_with_escape "About Sinelog"

swaymsg -q "[app_id=$app_id] kill"
ends_within "the compositor's close request"
[ "$app_status" -eq 0 ] || fail "the close request ended the program with status $app_status"
log "the compositor's close request ended the program with status 0"

start_app
wait_for "the main window again" window_titled "Untitled - Sinelog"
kill -TERM "$app_pid"
ends_within SIGTERM
[ "$app_status" -eq 0 ] || [ "$app_status" -eq 143 ] || fail "SIGTERM ended the program with status $app_status"
[ ! -s "$work/app.err" ] || fail "the program wrote to standard error: $(head -n 3 "$work/app.err")"
log "SIGTERM ended the second start (status $app_status); nothing reached standard error"
