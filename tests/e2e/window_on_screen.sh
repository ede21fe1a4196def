#!/usr/bin/env bash
# The game executable on a small screen under a window manager: the window has its class and
# icon; after "w" the 640 x 480 window's frame lies wholly on the screen where it fits, and where
# it can't, the window's inside starts at the screen's top left corner; back to full screen, the
# menu's quit ends the game with status 0 and nothing from OpenAL on standard error (the sound
# device is closed).
# Usage: window_on_screen.sh GAME DATA_DIR   (run through with_display.sh wm)
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_lib.sh"
enter_data_folder "$2"

"$game" 2>stderr.txt &
pid=$!
find_game_window

class=$(xprop -id "$win" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "tarrowby", "Tarrowby"' ] || fail "the window's class: $class"
icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (64 x 64) " ] || fail "the window's icons: $icons"

xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key w
wait_for_size 640x480

# The frame's widths from the window manager, the inside's place on the screen; the frame may
# move once more after the window manager has put it back.
placed=""
for _ in $(seq 1 60); do
  read -r l r t b < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
  x=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {print $4}')
  y=$(xwininfo -id "$win" | awk '/Absolute upper-left Y:/ {print $4}')
  where="inside at ($x, $y), frame left $l right $r top $t bottom $b, screen $screen"
  on_axis() {  # on_axis ORIGIN INSIDE BEFORE AFTER SCREEN
    if [ $(($2 + $3 + $4)) -le "$5" ]; then
      [ $(($1 - $3)) -ge 0 ] && [ $(($1 + $2 + $4)) -le "$5" ]
    else
      [ "$1" -eq 0 ]
    fi
  }
  if [ "${b:-0}" -gt 0 ] && on_axis "$x" 640 "$l" "$r" "$W" && on_axis "$y" 480 "$t" "$b" "$H"; then
    placed=yes
    break
  fi
  sleep 0.05
done
[ -n "$placed" ] || fail "the window is not placed on the screen: $where"
echo "windowed: $where"

xdotool key w
wait_for_size "$screen"
sleep 0.5

click_quit
if grep -q 'AL lib' stderr.txt; then
  fail "OpenAL spoke at the end: $(cat stderr.txt)"
fi
cd /
rm -rf "$work"
echo "window on a $screen screen: class, icons, placed whole, quit cleanly"
