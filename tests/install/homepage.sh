#!/usr/bin/env bash
# One web-page setting, TARROWBY_HOMEPAGE, for all that names the page: the credits picture the
# build packs is the art generator's drawing for the setting, showing the address without its
# scheme; the game's own header (the address the credits open), the package and the metadata hold
# the same address. With the default setting the built picture is the committed one byte for byte,
# and the committed one is what the generator draws for the default; another address draws
# another picture, smaller where it is long.
# Usage: homepage.sh BUILD_DIR HOMEPAGE DEFAULT_HOMEPAGE
set -euo pipefail
build=$(cd "$1" && pwd)
homepage=$2
default=$3
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
built=$build/art/GUI/credits.svg
committed=$repo/content/art/GUI/credits.svg
[ -f "$built" ] || { echo "no credits picture in $build/art: skipped"; exit 77; }

draw() {  # draw ADDRESS: the generator's credits picture for ADDRESS, in $tmp/<n>/GUI/credits.svg
  local out
  out=$tmp/$(date +%s%N)
  TARROWBY_ART_OUT=$out python3 "$repo/content/art/gen/make_art.py" --credits "$1"
  echo "$out/GUI/credits.svg"
}
line() { grep -o 'text-decoration="underline">[^<]*' "$1" | sed 's/.*>//'; }
size() { grep -o 'font-size="[0-9.]*"[^>]*text-decoration="underline"' "$1" | sed 's/font-size="\([0-9.]*\)".*/\1/'; }

cmp -s "$built" "$(draw "$homepage")" || fail "the built credits picture is not the generator's for $homepage"
shown=${homepage#*://}
shown=${shown%/}
[ "$(line "$built")" = "$shown" ] || fail "the built credits picture shows '$(line "$built")', not '$shown'"
cmp -s "$committed" "$(draw "$default")" || fail "the committed credits picture is not the generator's for $default"
if [ "$homepage" = "$default" ]; then
  cmp -s "$built" "$committed" || fail "with the default address the built credits picture differs from the committed one"
fi

other=$(draw "http://games.example.net/a-rather-long-address/for-rabbits/")
[ "$(line "$other")" = "games.example.net/a-rather-long-address/for-rabbits" ] \
  || fail "another address is shown as '$(line "$other")'"
awk -v s="$(size "$other")" -v d="$(size "$committed")" 'BEGIN { exit !(s < d) }' \
  || fail "a long address is drawn at $(size "$other") px, as large as the default's $(size "$committed") px"

grep -qxF "#define TARROWBY_HOMEPAGE \"$homepage\"" "$build/settings/tarrowby_settings.h" \
  || fail "the game's settings header does not hold $homepage"
grep -qF "set(CPACK_PACKAGE_HOMEPAGE_URL \"$homepage\")" "$build/CPackConfig.cmake" \
  || fail "the package does not name $homepage"
grep -qF "<url type=\"homepage\">$homepage</url>" "$build"/install-files/*.metainfo.xml \
  || fail "the metadata does not name $homepage"
echo "homepage: $homepage in the credits picture, the game, the package and the metadata"
