#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over its seeds; fails on any crash, leak, timeout
# or sanitizer report, and leaves the failing input in the work folder.
# Usage: run_fuzzer.sh FUZZER SEEDS WORK SECONDS [libFuzzer option...]
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4
shift 4
mkdir -p "$work/found" "$work/artifacts"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
# The dialog target builds widgets, which need no display on the offscreen platform.
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# New inputs go to the first folder, so the committed seeds stay as they are.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$@" "$work/found" "$seeds"
