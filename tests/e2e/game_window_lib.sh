# Sourced by the end-to-end scripts: finds the running game's window, waits for its size and for its end.
# The sourcing script sets $pid (the game's process) and defines fail() before calling these.

# Sets $win to the window titled "Tarrowby" and $screen to the display's size (WxH), then waits
# until the window covers the screen, as it does at start.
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
  wait_for_size "$screen"
}

size() { xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

wait_for_size() {
  local want=$1 got=""
  for _ in $(seq 1 200); do
    got=$(size)
    [ "$got" = "$want" ] && return 0
    sleep 0.05
  done
  fail "window is $got, expected $want"
}

# Waits up to 5 s for the game to end and sets $status to its exit status; fails with the given
# message when it is still running.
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
