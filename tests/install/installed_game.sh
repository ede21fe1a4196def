#!/usr/bin/env bash
# The installed game as a player meets it: installed into a temporary prefix, started through the
# desktop entry's command from another folder with a home of its own, it opens its window, keeps
# links to the installed data in the player's folder (stale links go, the player's files stay),
# writes "dat.bin" there when a rabbit scores, and its exit status comes back through the launcher.
# Then the launcher's failures: a data file taken from the install, a player's folder that can't be
# made, a file of the player's where a link belongs; each with its message and status, and nothing
# of the player's lost. Last, the build's own launcher (./run.sh's) takes the same folder over.
# Usage: installed_game.sh BUILD_DIR   (run through tests/e2e/with_display.sh wm)
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$build/data/music.wav" ] || { echo "no data directory in $build: skipped"; exit 77; }

tmp=$(mktemp -d)
pid=""
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  exit 1
}
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
data=$prefix/share/tarrowby

# The install takes every file of the data build and nothing else (no record left there by a run).
names() { find "$1" -mindepth 1 -maxdepth 1 "${@:2}" -printf '%P\n' | LC_ALL=C sort; }
installed=$(names "$data")
built=$(names "$build/data" ! -name dat.bin ! -name dat.bin.tmp)
[ "$installed" = "$built" ] || fail "installed data: $(tr '\n' ' ' <<<"$installed")but the data build has: $(tr '\n' ' ' <<<"$built")"

export HOME=$tmp/home XDG_DATA_HOME=$tmp/xdg
folder=$XDG_DATA_HOME/tarrowby
mkdir -p "$HOME" "$folder" "$tmp/elsewhere"
# What an earlier version left: a link to a file the game no longer has, a link to a data file's old
# place, and a file of the player's own.
ln -s "$tmp/old-prefix/share/tarrowby/old.wav" "$folder/old.wav"
ln -s "$tmp/old-prefix/share/tarrowby/font" "$folder/font"
echo "mine" > "$folder/notes.txt"

# The command the desktop entry runs, from a folder that has nothing of the game's.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/"*.desktop)
[ "$exec_line" = tarrowby ] || fail "the desktop entry runs '$exec_line', not the launcher tarrowby"
cd "$tmp/elsewhere"
PATH="$prefix/bin:$PATH" "$exec_line" 2>"$tmp/stderr" &
pid=$!

. "$here/../e2e/game_window_lib.sh"
find_game_window
W=${screen%x*}
H=${screen#*x}
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true

for f in $installed; do
  [ "$(readlink "$folder/$f")" = "$data/$f" ] || fail "$folder/$f is not a link to $data/$f"
done
[[ ! -e "$folder/old.wav" && ! -L "$folder/old.wav" ]] || fail "the stale link old.wav was left behind"
[ "$(cat "$folder/notes.txt")" = mine ] || fail "the player's own file was touched"
[ -z "$(ls "$tmp/elsewhere")" ] || fail "the game wrote into the folder it was started from"

# Play: a press held for a few frames at a layout point (512 x 512 units, y up).
click() {
  xdotool mousemove $(( $1 * W / 512 )) $(( (512 - $2) * H / 512 ))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.05
}
click 256 216                # play
sleep 0.5
# The move tool is chosen at start: a click within 7 units of a carrot sends a rabbit of the middle
# burrow for it. The carrots stand at random places, so the row is swept outwards from the middle
# in steps narrower than a carrot until a rabbit has reached one and the record is written.
for step in $(seq 0 20); do
  for x in $(( 256 - 12 * step )) $(( 256 + 12 * step )); do
    [ -f "$folder/dat.bin" ] && break 2
    [ "$x" -ge 12 ] && [ "$x" -le 500 ] && click "$x" 210
  done
  kill -0 "$pid" 2>/dev/null || fail "the game ended while it was played: $(cat "$tmp/stderr")"
done
for _ in $(seq 1 300); do
  [ -f "$folder/dat.bin" ] && break
  sleep 0.1
done
[[ -f "$folder/dat.bin" && ! -L "$folder/dat.bin" ]] || fail "no record dat.bin in $folder after playing"
[ "$(stat -c %s "$folder/dat.bin")" -eq 4 ] || fail "dat.bin holds $(stat -c %s "$folder/dat.bin") bytes, not 4"
record=$(od -An -t d4 --endian=little "$folder/dat.bin" | tr -d ' ')
[ "$record" -ge 1 ] || fail "dat.bin holds the record $record"

# Closing the window ends the game with status 0, which the launcher passes on.
xdotool key alt+F4
wait_for_game_end "the game did not end when its window was closed"
pid=""
[ "$status" -eq 0 ] || fail "the launcher ended with status $status after the window closed: $(cat "$tmp/stderr")"
cp "$folder/dat.bin" "$tmp/record"

# A sound file the game can't read ends it with its own status; the launcher gives that same status.
# (HOME's default folder is used here: a relative XDG_DATA_HOME is no valid setting.)
mv "$data/music.wav" "$tmp/music.wav"
: > "$data/music.wav"
mkdir "$tmp/direct"
for f in $installed; do ln -s "$data/$f" "$tmp/direct/$f"; done
direct=0
(cd "$tmp/direct" && "$prefix/libexec/tarrowby/tarrowby" 2>/dev/null) || direct=$?
[ "$direct" -ne 0 ] || fail "the game started with an empty music.wav"
launched=0
XDG_DATA_HOME=relative/place "$prefix/bin/tarrowby" 2>/dev/null || launched=$?
[ "$launched" -eq "$direct" ] || fail "the game ended with status $direct, the launcher with $launched"
[ -L "$HOME/.local/share/tarrowby/music.wav" ] || fail "a relative XDG_DATA_HOME did not fall back to HOME"
mv "$tmp/music.wav" "$data/music.wav"

# A data file gone from the install: the launcher says which and what to do, starts nothing and
# leaves the player's folder as it was.
mv "$data/point.kfx" "$tmp/point.kfx"
status=0
"$prefix/bin/tarrowby" 2>"$tmp/stderr" || status=$?
message=$(cat "$tmp/stderr")
[ "$status" -eq 66 ] || fail "with point.kfx missing the launcher ended with status $status ($message)"
case $message in
  *"data is missing"*point.kfx*"install the game again"*) ;;
  *) fail "with point.kfx missing the launcher said: $message" ;;
esac
cmp -s "$folder/dat.bin" "$tmp/record" || fail "the record changed"
mv "$tmp/point.kfx" "$data/point.kfx"

# A player's folder that can't be made (a file stands where its parent should be), and a file of
# the player's where a data file's link belongs: status 73, the message, the file kept.
echo "not a folder" > "$tmp/blocked"
mkdir -p "$tmp/crowded/tarrowby"
echo "my own effect" > "$tmp/crowded/tarrowby/cursor.kfx"
while IFS='|' read -r xdg want; do
  status=0
  XDG_DATA_HOME=$xdg "$prefix/bin/tarrowby" 2>"$tmp/stderr" || status=$?
  message=$(cat "$tmp/stderr")
  [ "$status" -eq 73 ] || fail "XDG_DATA_HOME=$xdg: the launcher ended with status $status ($message)"
  case $message in
    *"$want"*) ;;
    *) fail "XDG_DATA_HOME=$xdg: the launcher said: $message" ;;
  esac
done <<CASES
$tmp/blocked|cannot make the folder for your record, $tmp/blocked/tarrowby
$tmp/crowded|$tmp/crowded/tarrowby/cursor.kfx is in the way of the game's data file
CASES
[ "$(cat "$tmp/crowded/tarrowby/cursor.kfx")" = "my own effect" ] || fail "the player's cursor.kfx was touched"

# ./run.sh's launcher, the build's copy, on the same player's folder: the links now lead to the
# build's data, and the record is the same one.
"$build/run-tarrowby" 2>"$tmp/stderr" &
pid=$!
find_game_window
for f in $installed; do
  [ "$(readlink "$folder/$f")" = "$build/data/$f" ] || fail "$folder/$f does not lead to the build's $f"
done
cmp -s "$folder/dat.bin" "$tmp/record" || fail "the record changed when the build's game started"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for_game_end "the build's game did not end when its window was closed"
pid=""
[ "$status" -eq 0 ] || fail "the build's launcher ended with status $status: $(cat "$tmp/stderr")"

echo "installed game: window, links, record $record, status passed on, missing data and folder reported"
