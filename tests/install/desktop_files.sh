#!/usr/bin/env bash
# The installed desktop files pass the desktop's own validators: the desktop entry
# (desktop-file-validate), the AppStream metadata (appstreamcli, offline) and the manual page (man's
# warnings). The entry's icon exists at every size as a PNG of that size, and as an SVG; the entry,
# the icons and the metadata all carry the one id. The manual page's KEYS names every key of the
# README's key table, and so does the game's --help, so they can't drift apart; the manual page's
# OPTIONS name the game's options.
# Usage: desktop_files.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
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

# The README's keys: the first column of the table after "Keys", one `key` per row.
readme_keys=$(awk '/^Keys/ { keys = 1; next } keys && /^\| `/ { split($0, c, "`"); print c[2]; next }
                   keys && /^$/ && seen { exit } keys && /^\|/ { seen = 1 }' "$repo/README.md")
[ -n "$readme_keys" ] || fail "no key table found in README.md"
# The manual page's keys: each tag (.TP then .B key) under .SH KEYS.
man_keys=$(gzip -dc "$share/man/man6/tarrowby.6.gz" | awk '/^\.SH/ { keys = ($0 == ".SH KEYS"); next }
                   keys && tag && /^\.B / { print substr($0, 4) } { tag = keys && ($0 == ".TP") }')
# The game's --help: a line "  KEY   what it does" for each key.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/prefix/libexec/tarrowby/tarrowby" --help)
help_keys=$(awk '/^Keys/ { keys = 1; next } keys && /^$/ { exit } keys { print $1 }' <<<"$help")
while IFS= read -r key; do
  grep -qxF -- "$key" <<<"$man_keys" || fail "the README's key $key is not under KEYS in the manual page (it has: $(tr '\n' ' ' <<<"$man_keys"))"
  grep -qxF -- "$key" <<<"$help_keys" || fail "the README's key $key is not among the keys of tarrowby --help (it has: $(tr '\n' ' ' <<<"$help_keys"))"
done <<<"$readme_keys"
# The manual page's options: each tag under .SH OPTIONS is an option --help names.
man_options=$(gzip -dc "$share/man/man6/tarrowby.6.gz" | awk '/^\.SH/ { opts = ($0 == ".SH OPTIONS"); next }
                   opts && tag && /^\.BI? / { gsub(/\\/, "", $2); print $2 } { tag = opts && ($0 == ".TP") }')
for option in --help --version -display -geometry -iconic -direct -indirect -gldebug -sync; do
  grep -qxF -- "$option" <<<"$man_options" || fail "the manual page's OPTIONS have no $option (they have: $(tr '\n' ' ' <<<"$man_options"))"
  grep -qF -- "$option" <<<"$help" || fail "tarrowby --help does not name $option"
done

grep -qx "Icon=$id" "$entry" || fail "the desktop entry's icon is not $id"
# The window's class (WM_CLASS "tarrowby", "Tarrowby", which e2e.WindowOnA*Screen checks) ties the
# running game to this entry.
grep -qx "StartupWMClass=Tarrowby" "$entry" || fail "the desktop entry's StartupWMClass is not the window's class Tarrowby"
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
echo "desktop files: entry, metadata and manual page valid, the manual page names every key; icons at every size"
