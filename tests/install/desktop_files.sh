#!/usr/bin/env bash
# The installed desktop files pass the desktop's own validators: the desktop entry
# (desktop-file-validate), the AppStream metadata (appstreamcli, offline) and the manual page (man's
# warnings). The entry's icon exists at every size as a PNG of that size, and as an SVG; the entry,
# the icons and the metadata all carry the one id.
# Usage: desktop_files.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
id=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
share=$tmp/prefix/share
entry=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$entry" ] || fail "no desktop entry $entry"
[ -f "$metainfo" ] || fail "no metadata $metainfo"

desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man6/tarrowby.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page: $warnings"

grep -qx "Icon=$id" "$entry" || fail "the desktop entry's icon is not $id"
grep -q "^Categories=.*\bGame;.*StrategyGame;" "$entry" || fail "the desktop entry is not in Game and StrategyGame"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metadata does not launch $id.desktop"
for size in 16 32 48 64 128 256 512; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no $size px icon"
  got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$png")
  [ "$got" = "${size}x${size}" ] || fail "the $size px icon is $got"
done
grep -q '<svg ' "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
echo "desktop files: entry, metadata and manual page valid; icons at every size"
