#!/usr/bin/env bash
# Builds Sinelog and starts it; extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build >/dev/null
cmake --build build --parallel "$(nproc)" --target sinelog
exec build/sinelog "$@"
