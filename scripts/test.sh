#!/usr/bin/env bash
# Builds Sinelog with its tests and runs the whole suite, the end-to-end test in Xvfb included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build -DSINELOG_BUILD_TESTS=ON >/dev/null
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
