#!/usr/bin/env bash
# Builds everything and starts the game in its data directory.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARROWBY_TESTS=OFF -DTARROWBY_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target tarrowby tarrowby_data
cd build/data
exec ../tarrowby "$@"
