#!/usr/bin/env bash
# The game's command line, through the game program and through the launcher (./run.sh's, which
# passes every argument on): --help prints the usage, --version the version, each with status 0;
# an unknown option says so with status 2; none of them opens a window. They run with no display
# at all, where opening one would end the game with freeglut's "failed to open display"; and
# GLUT's own -display is still handed to GLUT (its message names the display it was given).
# Usage: game_options.sh BUILD_DIR VERSION HOMEPAGE
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
homepage=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME=$tmp/home XDG_DATA_HOME=$tmp/xdg
unset DISPLAY WAYLAND_DISPLAY

run() {  # run PROGRAM ARGS...: sets $status, $out, $err
  status=0
  "$@" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}

for program in "$build/tarrowby" "$build/run-tarrowby"; do
  name=${program##*/}
  run "$program" --help
  [ "$status" -eq 0 ] || fail "$name --help ended with $status: $err"
  [ -z "$err" ] || fail "$name --help said on standard error: $err"
  [ "$(head -n 1 <<<"$out")" = "Usage: tarrowby [--help | --version] [GLUT options]" ] \
    || fail "$name --help begins: $(head -n 1 <<<"$out")"
  # Every key of the README's table, where the record lives, the launcher's statuses, the address.
  # shellcheck disable=SC2088  # the help names the folder with a tilde, as a player writes it
  for want in "  r     the move tool" "  w     full screen, or a 640 x 480 window" "  m     all sound off" \
              "dat.bin in \$XDG_DATA_HOME/tarrowby" "~/.local/share/tarrowby" "66 when the game or its data is missing" \
              "73 when there is no folder" "Web page: $homepage"; do
    grep -qF -- "$want" <<<"$out" || fail "$name --help does not say: $want"
  done

  run "$program" --version
  { [ "$status" -eq 0 ] && [ "$out" = "tarrowby $version" ] && [ -z "$err" ]; } \
    || fail "$name --version: status $status, printed '$out', said '$err'"

  run "$program" --fullscreen
  { [ "$status" -eq 2 ] && [ -z "$out" ]; } || fail "$name --fullscreen: status $status, printed '$out'"
  [ "$err" = "tarrowby: unknown option '--fullscreen'
Try 'tarrowby --help' for what it takes." ] || fail "$name --fullscreen said: $err"

  run "$program" -iconic -display :none-here
  { [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; } || fail "$name -display: status $status ($err)"
  grep -qF "failed to open display ':none-here'" <<<"$err" || fail "$name -display did not reach GLUT: $err"
done
echo "game options: --help, --version, an unknown option and -display, from the game and the launcher"
