#!/usr/bin/env bash
# The game executable under quick input: clicks whose press and release are sent back to back
# (as a touchpad's tap sends them) play and open and close help every time, and a held "w",
# repeated by the system, switches the window once; a new press switches it back, and two presses
# sent back to back switch it twice.
# Usage: quick_input.sh GAME DATA_DIR   (run through with_display.sh wm)
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_lib.sh"
enter_data_folder "$2"

"$game" &
pid=$!
find_game_window
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true

game_band=(0 40 512 240)

park
sleep 1
shot menu
tap 256 216               # play
expect other game menu
for i in 1 2 3 4 5; do
  tap 490 24              # help
  expect other "help_$i" game
  tap 478 474             # close: back to the game
  expect same "game_$i" game "${game_band[@]}"
done

# Keys go to the window with the focus: the clicks gave it to the game, but a busy window manager
# may still be handing it over, and a key sent elsewhere would prove nothing.
for _ in $(seq 1 50); do
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] && break
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  sleep 0.1
done
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] || fail "the game's window never got the keyboard focus"

# Holding "w" for 1.5 s: the system repeats it (after its delay, every 40 ms or so); the window
# switches to 640 x 480 once and stays so while the key is held.
xdotool keydown w
sizes=""
for _ in $(seq 1 15); do
  sleep 0.1
  sizes="$sizes $(size)"
done
xdotool keyup w
wait_for_size 640x480 "sizes while the key was held:$sizes"
switches=$(echo "$sizes" | tr ' ' '\n' | grep -v '^$' | uniq | wc -l)
[ "$switches" -le 2 ] || fail "a held w switched the window back and forth:$sizes"
sleep 0.5
[ "$(size)" = 640x480 ] || fail "the window did not stay windowed after the key was let go"
xdotool key w             # a new press: full screen again
wait_for_size "$screen"

# Two whole presses sent back to back, between two frames: each is a press of its own (a second
# press within a frame was once taken for a repeat and lost), so the window switches twice and
# ends full screen, having been 640 x 480 in between.
sleep 0.5
xdotool key --delay 0 w w
sizes=""
for _ in $(seq 1 20); do
  sizes="$sizes $(size)"
  sleep 0.1
done
wait_for_size "$screen" "two quick presses; sizes after them:$sizes"
sleep 0.5
[ "$(size)" = "$screen" ] || fail "two quick presses did not end full screen; sizes after them:$sizes"

kill "$pid"
wait "$pid" 2>/dev/null || true
rm -rf "$work"
echo "quick input: five taps on help and back, a held w switched once, two quick presses twice"
