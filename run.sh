#!/usr/bin/env bash
# Builds everything and starts the game as a player's launcher does: from the player's own folder
# (~/.local/share/tarrowby, where the record lives) with links to the build's data, build/data.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARROWBY_TESTS=ON -DTARROWBY_BENCH=ON \
  -DTARROWBY_DATA=ON -DTARROWBY_SANITIZE=OFF -DTARROWBY_FUZZ=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/run-tarrowby "$@"
