#!/usr/bin/env bash
# The game kept across runs, in the game executable driven by real pointer and key events: a game
# in progress is saved when the menu opens and again however the program ends (the menu's quit,
# the window closed, SIGTERM, SIGINT), and the next start shows the menu with that same game
# behind it, unchanged (the save it writes at its own end is the same to the byte), which play
# continues; the menu then offers New game, which puts the fresh game in the save at once.
# Usage: save_and_resume.sh GAME DATA_DIR   (run through with_display.sh wm)
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_lib.sh"
enter_data_folder "$2"

# The game is compared below its sky (layout y 40 to 240), where the one-time hints never show.
game_band=(0 40 512 240)

start() {
  "$game" &
  pid=$!
  find_game_window
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  park
  sleep 1
}
click_quit() {  # the quit button ends the game in the frame of the press
  xdotool mousemove "$(px 256)" "$(py 0 108)"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1 2>/dev/null || true
}
ended_with() {  # ended_with STATUS HOW
  wait_for_game_end "$2 did not end the game"
  [ "$status" -eq "$1" ] || fail "$2 ended the game with status $status, not $1"
}
kept() {  # kept HOW: the save is the one made when the menu first opened
  [ -f game.bin ] || fail "no game.bin after $1"
  cmp -s game.bin saved_at_menu || fail "after $1 game.bin is not the game that was saved"
  [ ! -e game.bin.bad ] || fail "a save was refused after $1: $(ls)"
  local stray
  stray=$(find . -maxdepth 1 -type f ! -name game.bin ! -name saved_at_menu ! -name dat.bin ! -name '*.xwd' ! -name '*.png')
  [ -z "$stray" ] || fail "stray files after $1: $stray"
}

start
shot menu
[ ! -e game.bin ] || fail "a fresh folder has a game.bin before anything was played"
click 256 216            # play: a new game
xdotool key g            # the build tool: the tool is part of the game
sleep 1.5
shot game
xdotool key Escape       # the menu opens: the game is saved
sleep 0.5
[ -f game.bin ] || fail "no game.bin once the menu opened"
cp game.bin saved_at_menu
click_quit
ended_with 0 "the menu's quit"
kept "the menu's quit"

start                    # the same game, paused at the menu
expect same menu_after_quit menu
xdotool key alt+F4
ended_with 0 "closing the window"
kept "closing the window"

start
expect same menu_after_close menu
kill -TERM "$pid"
ended_with 143 "SIGTERM"
kept "SIGTERM"

start
expect same menu_after_term menu
kill -INT "$pid"         # Ctrl+C in the terminal it was started from
ended_with 130 "SIGINT"
kept "SIGINT"

start
expect same menu_after_int menu
# A resumed game is a game in progress: the menu offers to abandon it, where a fresh start's did not.
new_game_plaque=(52 148 164 188)
expect other menu_offers_new_game menu "${new_game_plaque[@]}"
click 256 216            # play continues the game saved four runs ago
expect resumed game_resumed game "${game_band[@]}"

# New game replaces the save at once: a kill right after it finds the fresh game kept, not the old.
xdotool key Escape       # the menu opens: the game is saved
sleep 0.5
cp game.bin before_new_game
click 108 168            # new game
sleep 0.5
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
[ -f game.bin ] || fail "no game.bin after New game"
! cmp -s game.bin before_new_game || fail "New game left the abandoned game in game.bin"
start                    # the fresh game, resumed: a save the game reads
[ ! -e game.bin.bad ] || fail "the save New game wrote was refused: $(ls)"
click 256 216
sleep 0.5
click_quit_from_game() { xdotool key Escape; sleep 0.5; click_quit; }
click_quit_from_game
ended_with 0 "the menu's quit"
rm -rf "$work"
echo "save and resume: saved at the menu, kept through quit, window close, SIGTERM and SIGINT, resumed at the menu with New game offered, which replaces the save at once"
