#!/usr/bin/env bash
# Builds everything and starts the game as a player's launcher does: from the player's own folder
# (~/.local/share/tarrowby, where the record lives) with links to the build's data, build/data.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake --preset default >/dev/null  # CMakePresets.json
cmake --build build -j"$(nproc)"
exec build/run-tarrowby "$@"
