#!/usr/bin/env bash
# Esc and the sound key in the game executable, driven by real key and pointer events and checked on
# screen dumps and on the mix OpenAL Soft writes to a file: Esc on the menu does nothing; Esc on the
# help screen closes it as its close button does; Esc in the game opens the menu, and so does
# another window taking the focus, and play goes on with the same game; after "m" the mix is
# silent, after "m" again the music is heard; a mute is kept for the next start.
# Usage: esc_and_mute.sh GAME DATA_DIR   (run through with_display.sh wm)
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_lib.sh"
enter_data_folder "$2"

# The mix goes to a file as it plays.
mix=$work/mix.wav
printf '[general]\ndrivers = wave\nfrequency = 22050\nchannels = stereo\nsample-type = int16\n[wave]\nfile = %s\n' \
  "$mix" > "$work/alsoft.conf"
ALSOFT_CONF=$work/alsoft.conf ALSOFT_LOGLEVEL=0 "$game" &
pid=$!
find_game_window
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true

# The game is compared below its sky (layout y 40 to 240), where the one-time hints never show.
game_band=(0 40 512 240)
key() {
  xdotool key "$1"
  sleep 0.4
  kill -0 "$pid" 2>/dev/null || fail "the game ended after the key $1"
}

# The mix file so far: its length in frames, and the loudest sample after a given frame.
mix_frames() {
  python3 -c '
import sys
raw = open(sys.argv[1], "rb").read()
at = raw.find(b"data")
print(max(0, (len(raw) - at - 8) // 4) if at >= 0 else 0)' "$mix"
}
mix_peak_since() {
  python3 -c '
import struct, sys
raw = open(sys.argv[1], "rb").read()
at = raw.find(b"data") + 8 + 4 * int(sys.argv[2])
body = raw[at:len(raw) - (len(raw) - at) % 4]
print(max((abs(v) for v in struct.unpack("<%dh" % (len(body) // 2), body)), default=-1))' "$mix" "$1"
}
# The loudest sample of the mix over the next second.
peak_of_next_second() {
  local from
  from=$(mix_frames)
  sleep 1
  mix_peak_since "$from"
}

park
sleep 1
shot menu
key Escape                 # Esc on the menu: nothing happens
expect same menu_after_esc menu

click 256 216              # play
expect other game menu
key Escape                 # Esc in the game: the menu, as the back button opens it
expect same menu_from_game menu
click 256 216              # play: the same game goes on (a new one would regrow the carrots elsewhere)
expect resumed game_resumed game "${game_band[@]}"

# Another window takes the focus: the game goes to its menu, as Esc takes it there, and the menu
# opening saves the game as it stands (play has gone on since Esc's save).
[ -f game.bin ] || fail "no game.bin once Esc opened the menu"
cp game.bin saved_before_focus
sleep 1
xlogo -geometry 120x120+20+20 &
other=$!
xdotool search --sync --name '^xlogo$' windowactivate --sync >/dev/null 2>&1 || true
sleep 0.5
kill "$other" 2>/dev/null || true
wait "$other" 2>/dev/null || true
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
park
expect same menu_after_focus menu
! cmp -s game.bin saved_before_focus || fail "the menu the lost focus opened did not save the game"
click 256 216              # play: the same game again
expect resumed game_after_focus game "${game_band[@]}"

click 490 24               # help, from the game
expect other help game_resumed
key Escape                 # Esc on the help screen: back to the game, as its close button does
expect same game_after_help game_resumed "${game_band[@]}"
click 490 24               # help again, and its close button: the same
expect other help_again game_resumed
click 478 474
expect same game_after_close game_resumed "${game_band[@]}"

# The mix over the next second is heard (the music in it), or silent.
expect_mix() {  # expect_mix heard|silent WHEN
  local peak
  peak=$(peak_of_next_second)
  echo "mix peak $2: $peak"
  if [ "$1" = heard ]; then
    [ "$peak" -gt 1000 ] || fail "the music is not in the mix $2 (peak $peak)"
  else
    [[ "$peak" -ge 0 && "$peak" -le 16 ]] || fail "the mix is not silent $2 (peak $peak)"
  fi
}
expect_mix heard "with sound on"
key m
expect_mix silent "after m"
key m
expect_mix heard "after m again"

# The mute is kept: muted when the game ends, the next start is silent from its first frame, and
# m there brings the sound back.
key m
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
rm -f "$mix"
ALSOFT_CONF=$work/alsoft.conf ALSOFT_LOGLEVEL=0 "$game" &
pid=$!
find_game_window
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
park
for _ in $(seq 1 50); do [ -s "$mix" ] && break; sleep 0.1; done
expect_mix silent "at the next start"
key m
expect_mix heard "after m at the next start"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
rm -rf "$work"
echo "Esc: nothing on the menu, help closed as by its button, the menu from the game, play resumes it; m: silent, then heard again; the mute kept for the next start"
