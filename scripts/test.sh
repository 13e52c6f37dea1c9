#!/usr/bin/env bash
# Builds Sinelog with its tests and runs the whole suite, the end-to-end test in Xvfb included,
# then runs it once more under AddressSanitizer and UndefinedBehaviorSanitizer, then the unit and
# framework tests under ThreadSanitizer, and last runs every fuzz target for a few seconds over
# its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)
# The tests see none of the machine's own printers; the CUPS test starts a scheduler of its own.
export CUPS_SERVER="$PWD/build/no-scheduler.sock"
# What the tests' sessions remember (the font files found) stays in the build, not in the user's cache.
export XDG_CACHE_HOME="$PWD/build/test-cache"

cmake -S . -B build -DBUILD_TESTING=ON >/dev/null
cmake --build build --parallel "$jobs"
# Each public header on its own, with only its target's include paths (no Qt).
cmake --build build --parallel "$jobs" --target all_verify_interface_header_sets
ctest --test-dir build --output-on-failure --parallel "$jobs"

cmake -S . -B build-sanitize -DBUILD_TESTING=ON -DSINELOG_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
# The session bus library keeps one buffer for the life of the process; nothing else is excused.
# The leak check's tracer follows the dynamic TLS of modules that Qt has unloaded by then, and now
# and then dies on it ("Tracer caught signal 11"); without that tracking it has not once in many runs.
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
ASAN_OPTIONS="intercept_tls_get_addr=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

# ThreadSanitizer checks the tests that run our threads in-process. The end-to-end tests and the
# tests on a real X server (labels e2e and x11) drive the program through X libraries whose locks
# it cannot see; the two builds above run them. A race stops its test.
cmake -S . -B build-tsan -DBUILD_TESTING=ON -DSINELOG_TSAN=ON >/dev/null
cmake --build build-tsan --parallel "$jobs"
TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1" \
  ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" --label-exclude 'e2e|x11'

# The fuzz targets, built with clang in a folder of their own; each runs for SINELOG_FUZZ_SECONDS.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DSINELOG_BUILD_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target sinelog_fuzzers --parallel "$jobs"
ctest --test-dir build-fuzz --output-on-failure --parallel "$jobs"
