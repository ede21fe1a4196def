#!/usr/bin/env bash
# The credits' web-page line on a desktop whose opener keeps the browser in the foreground (here
# a stand-in that takes 8 s): the window leaves full screen at once, the game keeps drawing frames
# while the opener runs (the cursor it draws follows the pointer), and once the opener has ended
# no zombie of it is left behind.
# Usage: slow_web_opener.sh GAME DATA_DIR   (run through with_display.sh wm)
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_lib.sh"
enter_data_folder "$2"

mkdir "$work/bin"
cat > "$work/bin/xdg-open" <<OPENER
#!/bin/sh
sleep 8
echo "\$@" > "$work/opener_done"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

"$game" &
pid=$!
find_game_window
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
opener_running() { [ ! -e "$work/opener_done" ]; }

park
sleep 1
shot menu
click 256 160             # credits
expect other credits menu
click 256 120             # the web-page line
started=$(date +%s)

# Windowed within two seconds, long before the opener ends.
got=""
for _ in $(seq 1 40); do
  got=$(size)
  [ "$got" = 640x480 ] && break
  sleep 0.05
done
[ "$got" = 640x480 ] || fail "the window is still $got while the opener runs"
opener_running || fail "the opener ended before the window left full screen"

# The game's own cursor, drawn every frame where the pointer is: a 640 x 480 window shows the
# picture in its 640 x 360 box, 60 pixels down, so the layout point (100, 100) is pixel (125, 350),
# and the square below and right of it shows the arrow only while the pointer is there.
cursor_rect=(98 82 118 102)
window_shot() { xwd -id "$win" -silent > "$1.xwd"; }
probe=0
while [ $(( $(date +%s) - started )) -lt 5 ]; do
  probe=$((probe + 1))
  xdotool mousemove --window "$win" 125 350
  sleep 0.3
  window_shot "here_$probe"
  xdotool mousemove --window "$win" 500 100
  sleep 0.3
  window_shot "away_$probe"
  opener_running || fail "the opener ended before probe $probe was taken"
  d=$(diff_of "here_$probe" "away_$probe" "${cursor_rect[@]}")
  echo "cursor probe $probe: $d"
  awk -v d="$d" 'BEGIN { exit !(d > 0.1) }' || fail "no frame drawn while the opener runs (probe $probe)"
done
[ "$probe" -ge 2 ] || fail "only $probe probes while the opener ran"

for _ in $(seq 1 100); do
  opener_running || break
  sleep 0.1
done
opener_running && fail "the opener never ended"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the game ended with the opener"
zombies=$(pgrep -c -r Z -P "$pid" || true)
[ "$zombies" -eq 0 ] || fail "$zombies ended opener(s) left as zombies"

kill "$pid"
wait "$pid" 2>/dev/null || true
rm -rf "$work"
echo "slow web opener: windowed at once, frames drawn for $probe probes, no zombie"
