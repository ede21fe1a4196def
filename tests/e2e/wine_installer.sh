#!/usr/bin/env bash
# The Windows downloads under Wine: the executable needs no DLL but Windows' own and the OpenAL32.dll
# beside it, and carries its icon and version; the installer (silent) puts the game's files under
# the folder given, a Start-menu entry and an uninstaller; the uninstaller removes exactly what was
# installed and the Start-menu entry, and keeps the player's record and the player's own files.
# Usage: wine_installer.sh PACKAGES_FOLDER VERSION   (build-windows/, made by ./windows.sh)
set -euo pipefail
out=$1
version=$2
name=Tarrowby-$version-win64
[ -f "$out/$name-setup.exe" ] || { echo "no installer in $out (made by ./windows.sh): skipped"; exit 77; }
out=$(cd "$out" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

# The executable's imports: Windows' own DLLs and OpenAL Soft's, nothing of the compiler's.
imports=$(x86_64-w64-mingw32-objdump -p "$out/$name/tarrowby.exe" | sed -n 's/^\tDLL Name: //p' | sort)
echo "tarrowby.exe imports: $(echo "$imports" | tr '\n' ' ')"
while read -r dll; do
  case ${dll,,} in
    openal32.dll) ;;
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | ole32.dll | opengl32.dll | glu32.dll | \
      winmm.dll | advapi32.dll | msvcrt.dll | api-ms-win-*) ;;
    *) fail "tarrowby.exe needs $dll, which Windows does not have" ;;
  esac
done <<<"$imports"
# Its icon (GLUT_ICON, which the window takes too) and its version.
wrestool -l "$out/$name/tarrowby.exe" | grep -q -- "--type=14 --name='GLUT_ICON'" || fail "no icon GLUT_ICON"
wrestool -x --raw --type=16 "$out/$name/tarrowby.exe" | tr -d '\0' | grep -q "ProductVersion$version" ||
  fail "no version $version among the resources"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
"$wine" wineboot -i >/dev/null 2>&1
wineserver -w
drive=$WINEPREFIX/drive_c
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarrowby.lnk"
record="$drive/users/$(id -un)/AppData/Roaming/Tarrowby/dat.bin"

"$wine" "$out/$name-setup.exe" /S '/D=C:\Games\Tarrowby'
wineserver -w
installed=$drive/Games/Tarrowby
for f in "$out/$name"/*; do
  cmp -s "$f" "$installed/$(basename "$f")" || fail "$(basename "$f") not installed as packed"
done
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu" ] || fail "no Start-menu entry"
grep -aq 'tarrowby.exe' "$menu" || fail "the Start-menu entry does not start tarrowby.exe"

# The player's record and a file of the player's own in the game's folder.
mkdir -p "$(dirname "$record")"
printf '\x39\x05\x00\x00' >"$record"
echo "mine" >"$installed/notes.txt"
"$wine" 'C:\Games\Tarrowby\uninstall.exe' /S
wineserver -w
[ ! -e "$menu" ] || fail "the Start-menu entry stayed"
for f in "$out/$name"/*; do
  [ ! -e "$installed/$(basename "$f")" ] || fail "$(basename "$f") stayed after the uninstall"
done
[ "$(cat "$installed/notes.txt")" = mine ] || fail "the uninstall removed the player's file"
[ "$(od -An -tu4 "$record" | tr -d ' ')" -eq 1337 ] || fail "the uninstall touched the record"
echo "installer: files, Start-menu entry, uninstaller; the uninstall keeps the record and the player's files"
