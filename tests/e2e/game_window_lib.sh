# Sourced by the end-to-end scripts: a data folder of the test's own, finding the running game's
# window, waiting for its size and for its end, and driving and comparing the screen. The sourcing
# script sets $pid (the game's process) before calling the window functions.
# shellcheck shell=bash
# shellcheck disable=SC2154  # $pid comes from the sourcing script
screen_py="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen.py"

# Makes a folder of the test's own that links the data files of DATA_DIR, so that the record file
# the game may write stays there, and enters it; sets $work. Without the data files there is no
# menu to drive (a build without the data tools): the test is skipped (status 77).
enter_data_folder() {
  [ -f "$1/menu.gui" ] || { echo "no data directory at $1: skipped"; exit 77; }
  local data
  data=$(cd "$1" && pwd)
  work=$(mktemp -d)
  for f in "$data"/*; do ln -s "$f" "$work/"; done
  cd "$work" || exit 1
}

# Unless the script has its own: says what failed, keeps the screen dumps of $work as PNG files,
# stops the game.
if ! declare -F fail >/dev/null; then
  fail() {
    echo "FAIL: $*" >&2
    for f in "${work:-/nonexistent}"/*.xwd; do
      if [ -e "$f" ]; then python3 "$screen_py" png "$f" "${f%.xwd}.png" 2>/dev/null || true; fi
    done
    [ -n "${work:-}" ] && echo "screens kept in $work" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  }
fi

# Sets $win to the window titled "Tarrowby", $screen to the display's size (WxH) and $W, $H to its
# width and height, then waits until the window covers the screen, as it does at start.
find_game_window() {
  win=""
  for _ in $(seq 1 200); do
    win=$(xdotool search --name '^Tarrowby$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.05
  done
  [ -n "$win" ] || fail "no window titled Tarrowby"
  screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
  W=${screen%x*}
  H=${screen#*x}
  picture_box
  wait_for_size "$screen"
}

# The picture's box in the full-screen window, as the game letterboxes it: the largest 16:9 box of
# W x H, centred; sets $BX, $BY (its top left corner) and $BW, $BH.
picture_box() {
  BW=$W BH=$H
  if (( W * 9 > H * 16 )); then BW=$(( (H * 32 + 9) / 18 )); fi
  if (( W * 9 < H * 16 )); then BH=$(( (W * 18 + 16) / 32 )); fi
  BX=$(( (W - BW) / 2 )) BY=$(( (H - BH) / 2 ))
}

size() { xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

wait_for_size() {  # wait_for_size WxH [WHAT TO SAY TOO ON FAILURE]
  local want=$1 got=""
  for _ in $(seq 1 200); do
    got=$(size)
    [ "$got" = "$want" ] && return 0
    sleep 0.05
  done
  fail "window is $got, expected $want${2:+ ($2)}"
}

# Waits up to 5 s for the game to end and sets $status to its exit status; fails with the given
# message when it is still running.
# shellcheck disable=SC2034  # $status is the game's exit status, for the sourcing script
wait_for_game_end() {
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1"
  fi
  status=0
  wait "$pid" || status=$?
}

# Layout units (512 x 512, y up) to screen pixels of the full-screen window's picture.
px() { echo $(( BX + $1 * BW / 512 )); }
py() { echo $(( BY + (512 - $2) * BH / 512 )); }
park() { xdotool mousemove 2 2; }  # the corner, over no button
# A press at layout point (X, Y), then the pointer parked again: "click" holds the button for a
# few frames, as a person clicks; "tap" sends press and release in one go, as a touchpad's tap
# does, so that no frame comes between them (the pointer stays a while, since a frame reads where
# it is, not where it was at the press).
press_at() {  # press_at X Y click|tap
  xdotool mousemove "$(px "$1")" "$(py 0 "$2")"
  sleep 0.15
  if [ "$3" = tap ]; then
    xdotool mousedown 1 mouseup 1
  else
    xdotool mousedown 1
  fi
  sleep 0.2
  [ "$3" = tap ] || xdotool mouseup 1
  park
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || fail "the game ended after a $3 at ($1, $2)"
}
click() { press_at "$1" "$2" click; }
tap() { press_at "$1" "$2" tap; }
shot() { xwd -root -silent > "$1.xwd"; }
# The menu's quit, pressed as a person presses it; the game is expected to end with status 0.
click_quit() {
  xdotool mousemove "$(px 256)" "$(py 0 108)"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1 2>/dev/null || true
  wait_for_game_end "quit did not end the game"
  [ "$status" -eq 0 ] || fail "quit ended the game with status $status"
}
diff_of() { python3 "$screen_py" diff "$1.xwd" "$2.xwd" "${@:3}"; }
# Two screens are the same screen when few pixels differ, other screens when many do; "resumed" is
# stricter than "same", as a new game already differs by its carrots standing elsewhere (about 8 %
# of the band below the sky). A slow frame may show a change late, so the screen is dumped again
# for up to three seconds.
expect() {  # expect same|resumed|other|changed NEW REFERENCE [RECT]
  local how=$1 new=$2 ref=$3 d=""
  shift 3
  for _ in $(seq 1 10); do
    shot "$new"
    d=$(diff_of "$new" "$ref" "$@")
    echo "$new vs $ref ${*:-}: $d"
    case $how in
      same) awk -v d="$d" 'BEGIN { exit !(d < 0.06) }' && return 0 ;;
      resumed) awk -v d="$d" 'BEGIN { exit !(d < 0.03) }' && return 0 ;;
      other) awk -v d="$d" 'BEGIN { exit !(d > 0.30) }' && return 0 ;;
      changed) awk -v d="$d" 'BEGIN { exit !(d > 0.03) }' && return 0 ;;
    esac
    sleep 0.3
  done
  fail "$new and $ref: expected $how, difference $d"
}
