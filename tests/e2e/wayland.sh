# What the Wayland end-to-end scripts share; sourced after common.sh, never run. It gives
# require_qt_wayland, expect_screen_as_export (the plot found in a screenshot equals the export of
# its size).

# Qt's Wayland plug-ins leave allocations of their own at exit and are unloaded before the leak
# check runs, so no suppression can name them; the program's own leaks are checked in every other
# run of a sanitized build.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# Skips unless Qt's Wayland platform plug-in is installed.
require_qt_wayland() {
  compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    skip "Qt's Wayland platform is not installed (qt6-wayland; scripts/deps.sh test installs it)"
}

# Takes screenshots with "$@" (a command writing $work/screen.png) until the plot found in one equals
# the headless export of the same size, pixel for pixel; the window may not have painted yet.
expect_screen_as_export() {
  local shot_cmd=("$@")
  plot_matches() {
    rm -f "$work/screen.png"
    "${shot_cmd[@]}" >/dev/null 2>&1 || return 1
    [ -s "$work/screen.png" ] || return 1
    local w h x y
    read -r w h x y <<<"$(python3 "$e2e_here/find_view.py" "$work/screen.png" 2>/dev/null)" || return 1
    [ -n "${y:-}" ] && [ "$w" -ge 200 ] && [ "$h" -ge 200 ] || return 1
    "$sinelog" --export "$work/expected.png" --size "${w}x${h}" >/dev/null 2>&1 || return 1
    convert "$work/expected.png" -alpha off png24:"$work/expected24.png" &&
      convert "$work/screen.png" -crop "${w}x${h}+${x}+${y}" +repage -alpha off png24:"$work/plot.png" || return 1
    local ae
    ae=$(compare -metric AE "$work/expected24.png" "$work/plot.png" null: 2>&1) || true
    echo "${w}x${h}+${x}+${y}: $ae" >"$work/last-compare"
    [ "$ae" = 0 ]
  }
  if ! wait_for_quietly plot_matches; then
    fail "the plot on the screen never equalled the export of its size (last: $(cat "$work/last-compare" 2>/dev/null || echo 'no plot found'))"
  fi
  log "the first frame's plot ($(cut -d: -f1 "$work/last-compare")) equals the export pixel for pixel"
}

# Like wait_for, but returns 1 at the deadline instead of failing, for the caller to say why.
wait_for_quietly() {
  local deadline=$((SECONDS + step_timeout))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    app_alive || fail "the program ended while waiting for $1"
    sleep 0.1
  done
}
