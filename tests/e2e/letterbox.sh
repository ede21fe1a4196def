#!/usr/bin/env bash
# The game executable full screen on a screen that is not 16:9: the picture is drawn in the
# screen's largest 16:9 box with dark bars outside it, and the pointer is mapped through the same
# box: a click at a carrot's centre, as the screen shows it, sends a rabbit that takes that carrot.
# Usage: letterbox.sh GAME DATA_DIR   (run through with_display.sh wm, TARROWBY_E2E_SCREEN=WxH)
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_lib.sh"
enter_data_folder "$2"

"$game" &
pid=$!
find_game_window
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
park
sleep 1
shot menu

# What is drawn: the 16:9 box, centred, and nothing in the bars.
read -r x y w h < <(python3 "$screen_py" drawn menu.xwd)
echo "screen $screen: picture at ($x, $y), $w x $h; the box is ($BX, $BY), $BW x $BH"
[ "$BW" -ne "$W" ] || [ "$BH" -ne "$H" ] || fail "the screen $screen is 16:9 itself"
awk -v w="$w" -v h="$h" 'BEGIN { exit !(w * 9 / (h * 16) > 0.99 && w * 9 / (h * 16) < 1.01) }' \
  || fail "the picture is $w x $h, not 16:9"
for v in "$x:$BX" "$y:$BY" "$w:$BW" "$h:$BH"; do
  d=$(( ${v%:*} - ${v#*:} ))
  if [ "${d#-}" -gt 2 ]; then fail "the picture ($x, $y, $w x $h) is not the box ($BX, $BY, $BW x $BH)"; fi
done

click 256 216  # play
sleep 1.5      # past the first frames of the game
shot game
read -r -a carrots < <(python3 "$screen_py" carrots game.xwd)
echo "carrots at layout x: ${carrots[*]}"
[ "${#carrots[@]}" -ge 5 ] || fail "only ${#carrots[@]} carrots found in the field"
# A carrot standing alone, the farthest from its neighbours, so that no other one lies within a
# click's reach (two that overlap look like one carrot, which the click may not be the one taken).
target=$(python3 "$screen_py" lone_carrot game.xwd) || fail "no carrot stands alone in the field"
echo "clicking the carrot at x $target"
click "$target" 204
# A rabbit runs to it (30 units a second from the burrow at x 256) and takes it: it is no longer drawn.
gone=""
for _ in $(seq 1 60); do
  shot later
  read -r -a now < <(python3 "$screen_py" carrots later.xwd)
  near=$(printf '%s\n' "${now[@]}" | awk -v t="$target" '{ d = $1 - t; if (d < 0) d = -d; if (d <= 4) n++ } END { print n + 0 }')
  if [ "$near" -eq 0 ]; then gone=yes; break; fi
  sleep 0.5
done
[ -n "$gone" ] || fail "the carrot at x $target clicked at its centre was not taken"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
rm -rf "$work"
echo "a $screen screen: the picture in its 16:9 box with bars; a click at a carrot's centre takes that carrot"
