#!/usr/bin/env bash
# The installed game as a player meets it: installed into a temporary prefix, started through the
# desktop entry's command from another folder with a home of its own, it opens its window, keeps
# links to the installed data in the player's folder (stale links go, the player's files stay),
# writes "dat.bin" there when a rabbit scores, and its exit status comes back through the launcher.
# Four starts at once on a fresh folder all run and leave no link of their making behind. A
# read-only home still plays, from a temporary folder that goes afterwards, and says once that the
# record is not kept. Then the launcher's failures: a data file taken from the install, no folder at
# all to run in; each with its message and status, and nothing of the player's lost. Without a
# terminal every message also comes in a dialog, of whichever of zenity, kdialog and xmessage there
# is (stand-ins here that write down what they are given). Last, the build's own launcher
# (./run.sh's) takes the same folder over.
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

# The desktop's dialogs, stood in for: each writes down its name and arguments (and xmessage its
# input) in $tmp/said. Every message of the launcher here goes to a file, not a terminal, so it
# also asks for a dialog; with these first on the PATH no real one waits for a click.
mkdir "$tmp/dialogs"
for tool in zenity kdialog xmessage; do
  mkdir "$tmp/dialogs/$tool"
  cat > "$tmp/dialogs/$tool/$tool" <<STUB
#!/bin/sh
{ echo "== \${0##*/}"; printf '%s\n' "\$@"; [ "\${0##*/}" != xmessage ] || $(command -v cat); } >> "$tmp/said"
STUB
  chmod +x "$tmp/dialogs/$tool/$tool"
done
export PATH="$tmp/dialogs/zenity:$PATH"
# A PATH with the stand-ins given and the few commands the launcher runs, and no dialog besides.
mkdir "$tmp/commands"
for c in mkdir mktemp ln mv rm find cp; do ln -s "$(command -v "$c")" "$tmp/commands/$c"; done
# Waits a while for the dialog's record to hold TEXT (an info dialog shows beside the game).
said() {
  for _ in $(seq 1 100); do
    grep -qxF -- "$1" "$tmp/said" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

export HOME=$tmp/home XDG_DATA_HOME=$tmp/xdg
folder=$XDG_DATA_HOME/tarrowby
mkdir -p "$HOME" "$folder" "$tmp/elsewhere"
# What an earlier version left: a link to a file the game no longer has, a link to a data file's old
# place, and a file of the player's own.
ln -s "$tmp/old-prefix/share/tarrowby/old.wav" "$folder/old.wav"
ln -s "$tmp/old-prefix/share/tarrowby/font" "$folder/font"
echo "mine" > "$folder/notes.txt"
# And what starts killed midway left: an older launcher's temporary link, and a staging folder an
# hour old; a fresh staging folder may be another start's at work and stays.
ln -s "$tmp/old-prefix/share/tarrowby/font" "$folder/.font.link"
mkdir "$folder/.tarrowby-start.killed" "$folder/.tarrowby-start.working"
ln -s "$tmp/old-prefix/share/tarrowby/font" "$folder/.tarrowby-start.killed/font"
touch -h -d '1 hour ago' "$folder/.tarrowby-start.killed/font" "$folder/.tarrowby-start.killed"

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
for stale in old.wav .font.link .tarrowby-start.killed; do
  { [ ! -e "$folder/$stale" ] && [ ! -L "$folder/$stale" ]; } || fail "the stale $stale was left behind"
done
[ -d "$folder/.tarrowby-start.working" ] || fail "a fresh staging folder was taken away"
rmdir "$folder/.tarrowby-start.working"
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

# Four starts at once on a fresh folder, as a double click gives: every one opens its window, none
# says anything, and no link or staging folder of theirs is left once they run; each ends with 0.
four=$tmp/four/tarrowby
pids=""
for k in 1 2 3 4; do
  XDG_DATA_HOME=$tmp/four "$prefix/bin/tarrowby" 2>"$tmp/stderr.$k" &
  pids="$pids $!"
done
wins=""
for _ in $(seq 1 600); do
  wins=$(xdotool search --name '^Tarrowby$' 2>/dev/null || true)
  [ "$(wc -w <<<"$wins")" -eq 4 ] && break
  for p in $pids; do
    kill -0 "$p" 2>/dev/null || fail "a start of four at once ended: $(cat "$tmp"/stderr.*)"
  done
  sleep 0.1
done
[ "$(wc -w <<<"$wins")" -eq 4 ] || fail "four starts at once opened $(wc -w <<<"$wins") windows: $(cat "$tmp"/stderr.*)"
for f in $installed; do
  [ "$(readlink "$four/$f")" = "$data/$f" ] || fail "after four starts $four/$f is not a link to $data/$f"
done
left=$(find "$four" -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -v -x -F -e "$installed" || true)
[ -z "$left" ] || fail "four starts at once left behind: $left"
for w in $wins; do
  xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
  xdotool key alt+F4
done
for p in $pids; do
  pid=$p
  wait_for_game_end "a game of four at once did not end when its window was closed"
  [ "$status" -eq 0 ] || fail "a start of four at once ended with $status: $(cat "$tmp"/stderr.*)"
done
pid=""
[ -z "$(cat "$tmp"/stderr.*)" ] || fail "four starts at once said: $(cat "$tmp"/stderr.*)"

# A read-only home: the game runs from a temporary folder (under TMPDIR) that holds the links and a
# copy of the record, says once, on standard error and in a dialog, that the record is not kept,
# and ends with the game's status; the temporary folder goes, the record stays as it was.
# (As root only a read-only mount refuses a write: the launcher runs in a mount namespace of its own
# where the player's folders are mounted read-only.)
mkdir "$tmp/tmpdir"
: > "$tmp/said"
if [ "$(id -u)" -eq 0 ]; then
  { command -v unshare >/dev/null && unshare -m true 2>/dev/null; } || fail "no mount namespace here for a read-only home"
  # shellcheck disable=SC2016  # the inner shell expands its own arguments
  TMPDIR=$tmp/tmpdir unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
    sh "$XDG_DATA_HOME" "$prefix/bin/tarrowby" 2>"$tmp/stderr" &
else
  chmod a-w "$folder"
  TMPDIR=$tmp/tmpdir "$prefix/bin/tarrowby" 2>"$tmp/stderr" &
fi
pid=$!
find_game_window
private=$(ls -d "$tmp/tmpdir"/tarrowby.*)
[ "$(wc -w <<<"$private")" -eq 1 ] || fail "the read-only home's game runs from: $private"
cmp -s "$private/dat.bin" "$tmp/record" || fail "the temporary folder has no copy of the record"
[ "$(readlink "$private/font")" = "$data/font" ] || fail "the temporary folder has no link to the font"
notice="tarrowby: cannot write in the folder for your record, $folder; you can play, but this time your record is not kept"
[ "$(cat "$tmp/stderr")" = "$notice" ] || fail "with a read-only home the launcher said: $(cat "$tmp/stderr")"
said "--text=$notice" || fail "with a read-only home the dialog was given: $(cat "$tmp/said")"
[ "$(grep -c '^== ' "$tmp/said")" -eq 1 ] || fail "with a read-only home more than one dialog: $(cat "$tmp/said")"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for_game_end "the read-only home's game did not end when its window was closed"
pid=""
[ "$(id -u)" -eq 0 ] || chmod u+w "$folder"
[ "$status" -eq 0 ] || fail "with a read-only home the launcher ended with $status: $(cat "$tmp/stderr")"
[ -z "$(ls -A "$tmp/tmpdir")" ] || fail "the temporary folder was left behind: $(ls -A "$tmp/tmpdir")"
cmp -s "$folder/dat.bin" "$tmp/record" || fail "the read-only home's record changed"

# A folder where the record belongs: the game starts at once and says once why the record can't
# be kept, on standard error and, through the launcher, in a dialog; the folder stays as it was.
mv "$folder/dat.bin" "$tmp/record.kept"
mkdir "$folder/dat.bin"
: > "$tmp/said"
"$prefix/bin/tarrowby" 2>"$tmp/stderr" &
pid=$!
find_game_window
unkept='tarrowby: record "dat.bin": it is a folder, not a file; the best score is kept only until the game ends'
said "--text=$unkept" || fail "a folder as dat.bin: the dialog was given: $(cat "$tmp/said")"
[ "$(cat "$tmp/stderr")" = "$unkept" ] || fail "a folder as dat.bin: the game said: $(cat "$tmp/stderr")"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for_game_end "the game with a folder as dat.bin did not end when its window was closed"
pid=""
[ "$status" -eq 0 ] || fail "with a folder as dat.bin the launcher ended with $status: $(cat "$tmp/stderr")"
if [ ! -d "$folder/dat.bin" ] || [ -n "$(ls -A "$folder/dat.bin")" ]; then fail "the folder dat.bin was touched"; fi
[ -z "$(find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'tarrowby-errors.*' -user "$(id -u)" -newer "$tmp/said" 2>/dev/null)" ] ||
  fail "the launcher left its folder for the game's errors behind"
rmdir "$folder/dat.bin"
mv "$tmp/record.kept" "$folder/dat.bin"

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

# A data file gone from the install: the launcher says which and what to do, in each desktop's
# dialog too (kdialog before zenity on KDE), starts nothing and leaves the player's folder as it was.
mv "$data/point.kfx" "$tmp/point.kfx"
while IFS='|' read -r tools desktop shown; do
  : > "$tmp/said"
  path=$tmp/commands
  for tool in $tools; do path=$tmp/dialogs/$tool:$path; done
  status=0
  PATH=$path XDG_CURRENT_DESKTOP=$desktop "$prefix/bin/tarrowby" 2>"$tmp/stderr" || status=$?
  message=$(cat "$tmp/stderr")
  [ "$status" -eq 66 ] || fail "with point.kfx missing the launcher ended with status $status ($message)"
  case $message in
    "tarrowby: the game's data is missing from $data: point.kfx; install the game again") ;;
    *) fail "with point.kfx missing the launcher said: $message" ;;
  esac
  [ "$(head -n 1 "$tmp/said")" = "== $shown" ] || fail "with $tools on $desktop the dialog was: $(cat "$tmp/said")"
  case $shown in
    zenity) want="--text=$message" ;;
    *) want=$message ;;
  esac
  said "$want" || fail "the $shown dialog was not given the message: $(cat "$tmp/said")"
done <<CASES
zenity kdialog|GNOME|zenity
zenity kdialog|KDE|kdialog
xmessage|XFCE|xmessage
CASES
cmp -s "$folder/dat.bin" "$tmp/record" || fail "the record changed"
mv "$tmp/point.kfx" "$data/point.kfx"

# No folder at all: the player's can't be made (a file stands where its parent should be, its name
# made of an option and shell code), or holds a file of the player's where a data file's link
# belongs, and no temporary folder can be made either. Status 73; the message names both, reaches
# the dialog word for word as one argument, and runs nothing; the player's file is kept.
# shellcheck disable=SC2016  # the folder's name is meant to hold shell code that must never run
odd='--help;$(touch pwned)'
echo "not a folder" > "$tmp/$odd"
mkdir -p "$tmp/crowded/tarrowby"
echo "my own effect" > "$tmp/crowded/tarrowby/cursor.kfx"
while IFS='|' read -r xdg want; do
  : > "$tmp/said"
  status=0
  (cd "$tmp" && XDG_DATA_HOME=$xdg TMPDIR=$tmp/blocked-tmp "$prefix/bin/tarrowby" 2>"$tmp/stderr") || status=$?
  message=$(cat "$tmp/stderr")
  [ "$status" -eq 73 ] || fail "XDG_DATA_HOME=$xdg: the launcher ended with status $status ($message)"
  case $message in
    "tarrowby: $want"*"; nor can a temporary folder be made to run the game in ($tmp/blocked-tmp)") ;;
    *) fail "XDG_DATA_HOME=$xdg: the launcher said: $message" ;;
  esac
  said "--text=$message" || fail "XDG_DATA_HOME=$xdg: the dialog was given: $(cat "$tmp/said")"
done <<CASES
$tmp/$odd|cannot make the folder for your record, $tmp/$odd/tarrowby (mkdir: 
$tmp/crowded|$tmp/crowded/tarrowby/cursor.kfx is in the way of the game's data file of that name; move it elsewhere
CASES
[ ! -e "$tmp/pwned" ] || fail "the message ran as shell code"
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

echo "installed game: window, links, record $record, status passed on, four at once, a read-only home, missing data and folder reported in dialogs"
