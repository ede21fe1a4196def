#!/usr/bin/env bash
# Takes the documentation's screenshots under a private Xvfb: the menu, the game at start, the
# game mid-play (rabbits out, an eagle, a hint), the shop and the game-over screen, at 1280 x 720
# and 640 x 480, as PNG files in docs/screenshots/.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default: build; configured and built as needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" --preset default -B "$build" >/dev/null
fi
cmake --build "$build" --target tarrowby_screenshots tarrowby_data >/dev/null
build=$(cd "$build" && pwd)

# The game writes its record file into the folder it runs in: give it a folder of links.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$build"/data/*; do
  [ "$(basename "$f")" = dat.bin ] || ln -s "$f" "$work/"
done

mkdir -p "$out"
export ALSOFT_CONF=$root/tests/support/alsoft-null.conf ALSOFT_LOGLEVEL=0
for size in 1280x720 640x480; do
  rm -f "$work/dat.bin"  # each set starts without a record
  "$root/tests/e2e/with_display.sh" nowm \
    "$build/tests/e2e/tarrowby_screenshots" "$work" "$out" "${size%x*}" "${size#*x}"
done
