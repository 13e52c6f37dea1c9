#!/usr/bin/env bash
# Times whole `sinelog --export plot.png` runs beside gnuplot's pngcairo terminal plotting the
# same function (1000 samples, x = 1 ... 1000, 800x600) and prints sinelog's time as a ratio of
# gnuplot's. Uses hyperfine when present, a plain timing loop otherwise.
# Usage: bench/compare_gnuplot.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-40}"

if ! command -v gnuplot >/dev/null; then
  echo "compare_gnuplot: gnuplot is not installed (Debian package gnuplot-nox)" >&2
  exit 2
fi

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSINELOG_BUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --target sinelog --parallel "$(nproc)" >/dev/null
sinelog="$PWD/build-bench/sinelog"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/plot.gp" <<GNUPLOT
set terminal pngcairo size 800,600
set output '$work/gnuplot.png'
set samples 1000
set xrange [1:1000]
A = 10.0; B = 10.0; C = 10.0; D = 10.0; E = 10.0; F = 10.0
f(x) = A*sin(x)/B + C*sin(log(D*x)) - E/(F*x)
plot f(x) lc rgb 'red' notitle
GNUPLOT

sinelog_cmd="$sinelog --export $work/sinelog.png"
gnuplot_cmd="gnuplot $work/plot.gp"
# Both must work before their times mean anything.
$sinelog_cmd
$gnuplot_cmd

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 5 --runs "$runs" --export-csv "$work/times.csv" "$sinelog_cmd" "$gnuplot_cmd" >&2
  # Columns: command, mean, stddev, median, user, system, min, max.
  sinelog_mean="$(awk -F, 'NR == 2 { print $2 }' "$work/times.csv")"
  gnuplot_mean="$(awk -F, 'NR == 3 { print $2 }' "$work/times.csv")"
  sinelog_stddev="$(awk -F, 'NR == 2 { print $3 }' "$work/times.csv")"
  gnuplot_stddev="$(awk -F, 'NR == 3 { print $3 }' "$work/times.csv")"
  sinelog_median="$(awk -F, 'NR == 2 { print $4 }' "$work/times.csv")"
  gnuplot_median="$(awk -F, 'NR == 3 { print $4 }' "$work/times.csv")"
else
  mean() {
    local start end
    for _ in 1 2 3; do "$@"; done
    start="$(date +%s%N)"
    for ((i = 0; i < runs; i++)); do "$@"; done
    end="$(date +%s%N)"
    awk -v t="$((end - start))" -v n="$runs" 'BEGIN { printf "%.6f", t / n / 1e9 }'
  }
  sinelog_mean="$(mean $sinelog_cmd)"
  gnuplot_mean="$(mean $gnuplot_cmd)"
  sinelog_median=""
  gnuplot_median=""
  sinelog_stddev=""
  gnuplot_stddev=""
fi

awk -v s="$sinelog_mean" -v g="$gnuplot_mean" -v sm="$sinelog_median" -v gm="$gnuplot_median" \
    -v sd="$sinelog_stddev" -v gd="$gnuplot_stddev" 'BEGIN {
  printf "sinelog --export: %.1f ms, gnuplot pngcairo: %.1f ms per run (mean)\n", s * 1000, g * 1000
  printf "ratio sinelog / gnuplot: %.2f", s / g
  # The spread of the ratio follows from both standard deviations, taken as independent.
  if (sd != "" && gd != "")
    printf " ± %.2f", s / g * sqrt((sd / s) ^ 2 + (gd / g) ^ 2)
  printf " (mean)"
  if (sm != "" && gm != "")
    printf ", %.2f (median)", sm / gm
  printf "\n"
}'
