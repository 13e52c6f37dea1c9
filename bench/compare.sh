#!/usr/bin/env bash
# Times Sinelog beside its peers on every job of the speed table and prints, for each, our time
# as a ratio of the peer's, in wall-clock time and in processor time of all threads: the median
# over SETS sets and the worst set. Within a set both programs run RUNS times, interleaved (ours,
# peer, peer, ours, ...), so a change in the machine's load falls on both; a set's ratio is the
# ratio of the two medians.
# Every export runs twice: with an empty cache (a fresh XDG_CACHE_HOME for each run of either
# program, as on a user's first run; fontconfig's system cache stays as the font packages left
# it) and with a warm one. The window runs on 4, 2 and 1 CPUs (taskset, Xvfb on the same ones).
# Usage: bench/compare.sh [SETS] [RUNS] [JOB...]
#   JOB: png svg pdf table window png4k (all of them when none is named)
# The peers: gnuplot's nox build (the Debian package's binary, unpacked into build-bench/peers
# when the package is not installed), a bare Qt 6 window as the floor and KmPlot, all on the same
# function and size.
set -euo pipefail
cd "$(dirname "$0")/.."
sets="${1:-5}"
runs="${2:-10}"
shift $(($# < 2 ? $# : 2))
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(png svg pdf table window png4k)

scripts/deps.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSINELOG_BUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target sinelog bench_stopwatch bench_empty_window >/dev/null
sinelog="$PWD/build-bench/sinelog"
stopwatch="$PWD/build-bench/bench/bench_stopwatch"
floor="$PWD/build-bench/bench/bench_empty_window"

work="$(mktemp -d)"
started=()
xvfb_pid=""
cleanup() {
  # Other jobs on a shared machine may stop X servers; a window run that failed says so then.
  if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "compare: Xvfb ended before the benchmark did; its log:" >&2
    tail -5 "$work/xvfb.log" >&2
  fi
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# --- gnuplot, nox build --------------------------------------------------------------------------
# A gnuplot with a GUI terminal loads its toolkit at start, so only the nox build is a fair peer.
gnuplot="$(command -v gnuplot-nox || true)"
if [ -n "$gnuplot" ]; then
  gnuplot_origin="Debian gnuplot-nox $(dpkg-query -W -f='${Version}' gnuplot-nox 2>/dev/null), installed"
else
  cache="$PWD/build-bench/peers/gnuplot-nox"
  if [ ! -x "$cache/root/usr/bin/gnuplot-nox" ]; then
    rm -rf "$cache" && mkdir -p "$cache"
    (cd "$cache" && apt-get download gnuplot-nox >/dev/null 2>&1) || {
      echo "compare: cannot download the gnuplot-nox package (apt-get download gnuplot-nox)" >&2
      exit 2
    }
    dpkg-deb -x "$cache"/gnuplot-nox_*.deb "$cache/root"
  fi
  gnuplot="$cache/root/usr/bin/gnuplot-nox"
  gnuplot_origin="Debian gnuplot-nox $(dpkg-deb -f "$cache"/gnuplot-nox_*.deb Version), unpacked into build-bench/peers, not installed"
fi
missing_libs="$(ldd "$gnuplot" | awk '/not found/ { print $1 }' | tr '\n' ' ')"
if [ -n "$missing_libs" ]; then
  echo "compare: gnuplot-nox needs libraries that are missing: $missing_libs(scripts/deps.sh bench installs them)" >&2
  exit 2
fi
if "$gnuplot" -e 'set terminal' </dev/null 2>&1 | grep -qwE 'qt|wxt|x11'; then
  echo "compare: $gnuplot has a GUI terminal, so it is not the nox build" >&2
  exit 2
fi

# --- the jobs ------------------------------------------------------------------------------------
function_gp() {
  cat <<'GNUPLOT'
set samples 1000
set xrange [1:1000]
A = 10.0; B = 10.0; C = 10.0; D = 10.0; E = 10.0; F = 10.0
f(x) = A*sin(x)/B + C*sin(log(D*x)) - E/(F*x)
GNUPLOT
}
# Our PDF page is the pixel size at 96 dots per inch, so gnuplot's is given the same in inches.
peer_terminal() {
  case "$1" in
    png) echo "set terminal pngcairo size 800,600" ;;
    png4k) echo "set terminal pngcairo size 3840,2160" ;;
    svg) echo "set terminal svg size 800,600" ;;
    pdf) echo "set terminal pdfcairo size 800/96.0,600/96.0" ;;
  esac
}
for job in png png4k svg pdf; do
  ext="${job%4k}"
  { function_gp; peer_terminal "$job"; echo "set output '$work/gnuplot-$job.$ext'"
    echo "plot f(x) lc rgb 'red' notitle"; } >"$work/$job.gp"
done
# set table with no file writes to standard output, as --table - does.
{ function_gp; echo "set table"; echo "plot f(x) notitle"; } >"$work/table.gp"

ours_cmd() {
  case "$1" in
    png) echo "$sinelog --export $work/sinelog-png.png" ;;
    png4k) echo "$sinelog --export $work/sinelog-png4k.png --size 3840x2160" ;;
    svg) echo "$sinelog --export $work/sinelog-svg.svg" ;;
    pdf) echo "$sinelog --export $work/sinelog-pdf.pdf" ;;
    table) echo "$sinelog --table -" ;;
  esac
}
# name|peer|aim with an empty cache|aim with a warm one
describe() {
  case "$1" in
    png) echo "png 800x600|gnuplot pngcairo|<= 0.45|<= 0.32" ;;
    png4k) echo "png 3840x2160|gnuplot pngcairo|<= 0.2 cpu|<= 0.2 cpu" ;;
    svg) echo "svg 800x600|gnuplot svg|<= 0.5|<= 0.3" ;;
    pdf) echo "pdf 800x600|gnuplot pdfcairo|<= 0.8|<= 0.6" ;;
    table) echo "--table -|gnuplot set table|<= 0.25|<= 0.25" ;;
  esac
}

# --- statistics ----------------------------------------------------------------------------------
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

results=()
ms() { median <"$1" | awk '{ printf "%.1f", $1 * 1000 }'; }
# The worst set is the one where we did least well: the largest ratio.
ratio_pair() { printf '%s (%s)' "$(median <"$1" | awk '{ printf "%.2f", $1 }')" "$(sort -g "$1" | tail -1 | awk '{ printf "%.2f", $1 }')"; }
report() {  # name peer aim times_prefix peer_name: reads PREFIX.{ours,peer}, .cpu-*, .ratio-*, .cpuratio-*
  local t="$4" w="$5"
  results+=("$(printf '%-28s %-22s %7s %7s %-12s %7s %7s %-12s %s' "$1" "$2" \
    "$(ms "$t.ours")" "$(ms "$t.$w")" "$(ratio_pair "$t.ratio-$w")" \
    "$(ms "$t.cpu-ours")" "$(ms "$t.cpu-$w")" "$(ratio_pair "$t.cpuratio-$w")" "$3")")
}

# Runs each program RUNS times in every set, in rotating order (ours, peer, peer, ours, ... for
# two), through the command prefix in the array named by $3. The programs are named by variables
# that hold their stopwatch arguments, ours first. Leaves every run's seconds in $work/times-ID.NAME
# (wall clock) and $work/times-ID.cpu-NAME (processor time of all threads) and, for each peer, a
# ratio per set in $work/times-ID.ratio-NAME and .cpuratio-NAME.
interleave() {  # id prefix_array name...
  local out="$work/times-$1" s r i w
  local -n prefix="$2"
  shift 2
  local names=("$@")
  for w in "${names[@]}"; do : >"$out.$w"; : >"$out.cpu-$w"; : >"$out.ratio-$w"; : >"$out.cpuratio-$w"; done
  # Every program must work before its times mean anything; the first runs also warm the caches.
  for _ in 1 2; do for w in "${names[@]}"; do "${prefix[@]}" ${!w} >/dev/null; done; done
  for ((s = 0; s < sets; s++)); do
    for w in "${names[@]}"; do : >"$out.set.$w"; : >"$out.cpuset.$w"; done
    for ((r = 0; r < runs; r++)); do
      for ((i = 0; i < ${#names[@]}; i++)); do
        w="${names[(r + i) % ${#names[@]}]}"
        "${prefix[@]}" ${!w} | awk -v cpu="$out.cpuset.$w" '{ print $1; print $2 >>cpu }' >>"$out.set.$w"
      done
    done
    for w in "${names[@]}"; do
      cat "$out.set.$w" >>"$out.$w"
      cat "$out.cpuset.$w" >>"$out.cpu-$w"
      awk -v a="$(median <"$out.set.${names[0]}")" -v b="$(median <"$out.set.$w")" 'BEGIN { print a / b }' \
        >>"$out.ratio-$w"
      awk -v a="$(median <"$out.cpuset.${names[0]}")" -v b="$(median <"$out.cpuset.$w")" 'BEGIN { print a / b }' \
        >>"$out.cpuratio-$w"
    done
  done
}

# --- the window: Xvfb, a session bus, and the stopwatch's paint mode ----------------------------
window_job() {
  # The function given to KmPlot holds '*', which must reach it as it is.
  local -
  set -f
  exec {fd}>"$work/display"
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  started+=("$xvfb_pid")
  exec {fd}>&-
  local deadline=$((SECONDS + 10))
  until [ -s "$work/display" ]; do
    ((SECONDS < deadline)) || { echo "compare: Xvfb did not start" >&2; return 1; }
    sleep 0.05
  done
  mkdir -m 700 "$work/runtime" "$work/config"
  # Only the programs timed here see the display, a fresh configuration folder and the warm cache
  # (a start after the first).
  local watch=(env DISPLAY=":$(head -1 "$work/display")" XDG_RUNTIME_DIR="$work/runtime"
                   XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/warm-cache" "$stopwatch")
  # A desktop has a session bus and KmPlot will not start without one; every program gets the same.
  if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
    started+=("$(cat "$work/bus.pid")")
    watch=("${watch[@]:0:1}" DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus")" "${watch[@]:1}")
  fi

  # The plot's red curve, or the floor window's red background, anywhere in the window; KmPlot shows
  # its curve's colour in a colour button too, so there only the plot's part of the window counts.
  local ours="paint --colour ff0000 --min-pixels 40 -- $sinelog"
  local base="paint --colour ff0000 --min-pixels 40 -- $floor"
  local kmplot_fn="f(x)=10*sin(x)/10+10*sin(ln(10*x))-10/(10*x)"
  local kmplot="paint --colour 191970 --tolerance 6 --min-pixels 40 --region 420,60,380,540 -- kmplot -qwindowgeometry 800x600+0+0 -f $kmplot_fn"
  local kmplot_reason=""
  if ! command -v kmplot >/dev/null; then
    kmplot_reason="KmPlot is not installed (Debian kmplot, scripts/deps.sh bench)"
  elif ! "${watch[@]}" $kmplot >/dev/null 2>"$work/kmplot.err"; then
    kmplot_reason="KmPlot did not paint its plot: $(tail -1 "$work/kmplot.err")"
  fi
  # A machine of 4, 2 or 1 CPUs: the program, the stopwatch and the X server on the first ones this
  # script may use. KmPlot, which takes several times as long, runs beside the 4-CPU set only.
  local allowed cpus programs pinned
  read -ra allowed <<<"$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
    awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) printf "%d ", c }')"
  for cpus in 4 2 1; do
    ((${#allowed[@]} >= cpus)) || { results+=("$(printf '%-28s skipped: fewer than %d CPUs' "window, $cpus CPUs" "$cpus")"); continue; }
    pinned="$(printf '%s\n' "${allowed[@]:0:cpus}" | paste -sd,)"
    taskset -acp "$pinned" "$xvfb_pid" >/dev/null
    local pinned_watch=(taskset -c "$pinned" "${watch[@]}")
    programs=(ours base)
    [ "$cpus" != 4 ] || [ -n "$kmplot_reason" ] || programs+=(kmplot)
    interleave "window$cpus" pinned_watch "${programs[@]}"
    local out="$work/times-window$cpus"
    local aim="<= 1.2, cpu <= 1.3"
    [ "$cpus" != 1 ] || aim="<= 1.4, cpu <= 1.3"
    report "window painted, $cpus CPU$( ((cpus == 1)) || echo s)" "empty Qt 6 window" "$aim" "$out" base
    if [ "$cpus" = 4 ]; then
      if [ -n "$kmplot_reason" ]; then
        results+=("$(printf '%-28s %-22s skipped: %s' "the same" "KmPlot" "$kmplot_reason")")
      else
        report "the same" "KmPlot $(dpkg-query -W -f='${Version}' kmplot 2>/dev/null | sed 's/^[0-9]*://')" "<= 0.2" \
          "$out" kmplot
      fi
    fi
  done
  taskset -acp "$(printf '%s\n' "${allowed[@]}" | paste -sd,)" "$xvfb_pid" >/dev/null
}

# fontconfig keeps a cache of the system's font folders where the font packages' triggers put it;
# an empty XDG_CACHE_HOME then costs fontconfig no scan of the fonts. When that cache is stale,
# every empty-cache run of either program also scans the fonts, which the table's note says.
fontconfig_note="fontconfig's system cache is current: an empty XDG_CACHE_HOME makes fontconfig scan no font"
probe_cache="$(mktemp -d "$work/probe.XXXXXX")"
XDG_CACHE_HOME="$probe_cache" fc-match -q "DejaVu Sans" >/dev/null 2>&1 || true
if [ -n "$(find "$probe_cache" -name '*.cache-*' -print -quit)" ]; then
  fontconfig_note="fontconfig's system cache is stale (run fc-cache as root): empty-cache runs include a font scan"
fi
rm -rf "$probe_cache"
mkdir -p "$work/warm-cache" "$work/caches"

warm=(env XDG_CACHE_HOME="$work/warm-cache" "$stopwatch")
for job in "${jobs[@]}"; do
  case "$job" in
    png | png4k | svg | pdf)
      IFS='|' read -r name peer_name cold_aim warm_aim <<<"$(describe "$job")"
      ours="exit --stdout $work/sinelog-$job.out --fresh-cache $work/caches -- $(ours_cmd "$job")"
      peer="exit --stdout $work/gnuplot-$job.out --fresh-cache $work/caches -- $gnuplot $work/$job.gp"
      cold=("$stopwatch")
      interleave "$job-cold" cold ours peer
      report "$name, empty cache" "$peer_name" "$cold_aim" "$work/times-$job-cold" peer
      ours="exit --stdout $work/sinelog-$job.out -- $(ours_cmd "$job")"
      peer="exit --stdout $work/gnuplot-$job.out -- $gnuplot $work/$job.gp"
      interleave "$job-warm" warm ours peer
      report "$name, warm cache" "$peer_name" "$warm_aim" "$work/times-$job-warm" peer
      ;;
    table)
      IFS='|' read -r name peer_name aim _ <<<"$(describe "$job")"
      ours="exit --stdout $work/sinelog-$job.out -- $(ours_cmd "$job")"
      peer="exit --stdout $work/gnuplot-$job.out -- $gnuplot $work/$job.gp"
      interleave "$job" warm ours peer
      report "$name" "$peer_name" "$aim" "$work/times-$job" peer
      ;;
    window) window_job ;;
    *) echo "compare: unknown job '$job' (png svg pdf table window png4k)" >&2; exit 2 ;;
  esac
done

echo
echo "gnuplot: $("$gnuplot" --version), the nox build ($gnuplot_origin)"
echo "$fontconfig_note"
echo "$sets sets of $runs interleaved runs of each program; ratio = our median / the peer's median in a set,"
echo "given as the median of the sets (the worst set); cpu = processor time of all threads"
printf '%-28s %-22s %7s %7s %-12s %7s %7s %-12s %s\n' "job" "peer" "ours ms" "peer ms" "ratio" \
  "cpu ms" "peer" "cpu ratio" "aim"
printf '%s\n' "${results[@]}"
if [ -f "$work/sinelog-svg.svg" ] && [ -f "$work/gnuplot-svg.svg" ]; then
  echo "SVG file: ours $(stat -c %s "$work/sinelog-svg.svg") bytes, gnuplot's $(stat -c %s "$work/gnuplot-svg.svg") bytes (aim: at most twice gnuplot's)"
fi
