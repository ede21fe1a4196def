#!/usr/bin/env bash
# The game executable on a display with a window manager, driven by real key presses: the window
# "Tarrowby" opens full screen, "w" makes it 640 x 480, "w" again full screen, it keeps drawing
# (and survives a click), and closing the window ends the game with status 0.
# Usage: game_window.sh GAME DATA_DIR   (run through with_display.sh wm)
set -euo pipefail
game=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)

# Start-up loads the data files (a sound file that can't be read ends the game by design), so
# without them (a build without the data tools) there is nothing to run: skipped. The game runs in
# a folder of its own, as what it keeps there (its save, its record) is no data file.
[ -f "$data/music.wav" ] || { echo "no data directory at $data: skipped"; exit 77; }
. "$here/game_window_lib.sh"
enter_data_folder "$data"

"$game" &
pid=$!
fail() {
  echo "FAIL: $*" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}

find_game_window
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key w
wait_for_size 640x480
sleep 0.3
xdotool key w
wait_for_size "$screen"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the game stopped running"

# A click plays "click.wav"; with or without a sound device the game goes on.
xdotool mousemove 2 2 click 1  # a corner, away from any button
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the game stopped after a click"

# Closing the window (the window manager's close request) ends the game cleanly.
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for_game_end "the game did not end when its window was closed"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "game window: full screen, 640x480, full screen, closed cleanly"
