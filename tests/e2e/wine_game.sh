#!/usr/bin/env bash
# The Windows game as shipped (the zip's folder) under Wine, driven as a player drives it: the
# menu looks as the native build's screenshot; Play enters the game, a carrot is fetched and the
# score goes up; "w" makes a 640 x 480 window and full screen again; Esc and Quit end it with
# status 0; the record is in %APPDATA%\Tarrowby\dat.bin and the next start reads it back; two
# copies storing their records at once keep the higher one. Sound opens through OpenAL Soft on
# Wine's sound driver over ALSA's null device; with no device at all the game plays silently.
# Usage: wine_game.sh GAME_FOLDER RECORD_RACE_EXE   (through with_display.sh wm at 1280x720)
set -euo pipefail
folder=$1
race=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ -f "$folder/tarrowby.exe" ] || { echo "no game folder at $folder (made by ./windows.sh): skipped"; exit 77; }
folder=$(cd "$folder" && pwd)
. "$here/game_window_lib.sh"

work=$(mktemp -d)
pid=""
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.xwd; do
    [ -e "$f" ] && python3 "$screen_py" png "$f" "${f%.xwd}.png" 2>/dev/null && cp "${f%.xwd}.png" "${TMPDIR:-/tmp}/wine_$(basename "${f%.xwd}").png"
  done
  [ -f "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
  echo "screens kept in ${TMPDIR:-/tmp}/wine_*.png" >&2
  trap - EXIT
  cleanup
  exit 1
}
trap cleanup EXIT
"$wine" wineboot -i >/dev/null 2>&1
wineserver -w
record="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Tarrowby/dat.bin"
stored() { od -An -tu4 "$record" | tr -d ' '; }

# Wine's sound driver plays to ALSA's default device, here ALSA's null device; OpenAL Soft's log
# names the device it opened.
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$root/tests/support/asound-null.conf
export ALSOFT_LOGLEVEL=3

# Started from another folder: the game finds its data beside the executable.
cd "$work"
start_game() {
  "$wine" "$folder/tarrowby.exe" >"$work/game.log" 2>&1 &
  pid=$!
  find_game_window
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  park
  sleep 1
}
quit_game() {
  xdotool key Escape                    # the menu
  sleep 0.5
  click_quit
  pid=""
}

start_game
grep -q "Opened device\|Created device" "$work/game.log" ||
  fail "OpenAL opened no device: $(grep -i 'alsoft\|openal' "$work/game.log" | head -n 3)"

# The menu against the native build's screenshot, pixel by pixel: no more than 1 % may differ
# clearly (a channel off by more than 40). The pointer is drawn where it stands (the screenshot's
# stands over Play), which alone differs in about 0.1 %; a picture missing, misplaced or scaled
# differs in tens of per cent.
shot menu
menu_diff=$(python3 "$screen_py" diffpng menu.xwd "$root/docs/screenshots/menu_1280x720.png")
echo "menu against docs/screenshots/menu_1280x720.png: $menu_diff of the pixels differ"
awk -v d="$menu_diff" 'BEGIN { exit !(d < 0.01) }' || fail "the menu differs from the native one ($menu_diff)"

click 256 216                           # play
expect other game menu
score=(358 2 372 14)                    # the score's digit on the board in the tray
record_digits=(340 16 390 28)           # the record's number
shot before_carrot
# The carrot nearest the burrow (the middle one, x 256), which a rabbit reaches soonest.
carrot=$(python3 "$screen_py" carrots before_carrot.xwd 0 190 512 225 |
  tr ' ' '\n' | awk 'NF { d = $1 - 256; if (d < 0) d = -d; print d, $1 }' | sort -n | awk 'NR == 1 { print $2 }')
[ -n "$carrot" ] || fail "no carrot found in the field"
click "$carrot" 206                     # the move tool: a rabbit fetches it
for _ in $(seq 1 30); do
  shot scored
  d=$(diff_of scored before_carrot "${score[@]}")
  awk -v d="$d" 'BEGIN { exit !(d > 0.03) }' && break
  sleep 0.3
done
echo "the score's digit after the carrot: $d of it changed"
awk -v d="$d" 'BEGIN { exit !(d > 0.03) }' || fail "the score did not go up after a carrot at x $carrot"

xdotool key w
wait_for_size 640x480
sleep 0.5
xdotool key w
wait_for_size "$screen"
sleep 0.5
quit_game
[ -f "$record" ] || fail "no record in %APPDATA%\\Tarrowby\\dat.bin"
[ "$(stat -c %s "$record")" -eq 4 ] || fail "the record file is $(stat -c %s "$record") bytes"
first=$(stored)
[ "$first" -ge 1 ] || fail "the record is $first"
# The game quit in progress was saved beside the record, not among the game's data files.
[ -f "$(dirname "$record")/game.bin" ] || fail "no saved game in %APPDATA%\\Tarrowby\\game.bin"
[ ! -e "$folder/game.bin" ] || fail "the saved game was written among the data files, beside the .exe"
echo "record after the first game: $first"

# The next start reads it back: the board shows it (against the board with no record, above).
printf '\x39\x05\x00\x00' >"$record"    # 1337
start_game
click 256 216
sleep 1
shot with_record
expect changed with_record before_carrot "${record_digits[@]}"
quit_game
[ "$(stored)" -eq 1337 ] || fail "a game that scored less lowered the record to $(stored)"

# Two copies storing a rising record at once: the file ends with the higher, never lowered.
rm -f "$record"
"$wine" "$race" 3000 >"$work/race1.log" 2>&1 &
first_pid=$!
"$wine" "$race" 2000 >"$work/race2.log" 2>&1 &
second_pid=$!
wait "$first_pid" || fail "the first copy failed: $(cat "$work/race1.log")"
wait "$second_pid" || fail "the second copy failed: $(cat "$work/race2.log")"
[ "$(stored)" -eq 3000 ] || fail "two copies at once left $(stored), not 3000"

# No sound device at all: the game plays on, silently.
export ALSOFT_DRIVERS=no-such-backend
start_game
click 256 216
expect other game_silent menu
quit_game

echo "wine: menu as the native one ($menu_diff), play, a carrot and the score, w, quit 0, the record in %APPDATA%, two copies at once, silent without a device"
