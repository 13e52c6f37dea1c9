#!/usr/bin/env bash
# Builds Sinelog optimised with debug information in build-run/ and starts it; extra arguments go to
# the program. The test command keeps its own build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-run --parallel "$(nproc)" --target sinelog
exec build-run/sinelog "$@"
