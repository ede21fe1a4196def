#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` on the build gives a .deb whose files are exactly those of an
# install under /usr (the launcher, the game, the data, the desktop entry, the icons, the metadata,
# the manual page), whose launcher names the game and data at their places under /usr, and whose
# dependencies dpkg-shlibdeps found in the game program (OpenGL, GLUT, OpenAL).
# Usage: debian_package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
id=$2
[ -f "$build/data/music.wav" ] || { echo "no data directory in $build: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) \
  || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/out/*.deb)

# The install's files, under /usr as the package has them.
DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >/dev/null
want=$(cd "$tmp/stage" && find . ! -type d | sort)
got=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$got" = "$want" ] || fail "the package's files differ from the install's: $(diff <(echo "$want") <(echo "$got") | grep '^[<>]' | head -n 20)"
for f in ./usr/bin/tarrowby ./usr/libexec/tarrowby/tarrowby ./usr/share/tarrowby/textures_pack.db \
         ./usr/share/tarrowby/music.wav ./usr/share/applications/$id.desktop \
         ./usr/share/icons/hicolor/16x16/apps/$id.png ./usr/share/icons/hicolor/512x512/apps/$id.png \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/man/man6/tarrowby.6.gz; do
  grep -qx -- "$f" <<<"$got" || fail "the package lacks $f"
done

launcher=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/tarrowby)
grep -qx "game='/usr/libexec/tarrowby/tarrowby'" <<<"$launcher" || fail "the packaged launcher runs $(grep '^game=' <<<"$launcher")"
grep -qx "data_dir='/usr/share/tarrowby'" <<<"$launcher" || fail "the packaged launcher reads $(grep '^data_dir=' <<<"$launcher")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libopenal1 libglut; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: Depends: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the section games"
echo "debian package: $(basename "$deb"), files as installed, Depends: $depends"
