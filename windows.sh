#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows from Debian into build-windows/: freeglut and OpenAL
# Soft from Debian's source packages into a prefix of their own (built again only when their
# version changes), the game with its icon and version, its unit tests, and the two things a
# player downloads: Tarrowby-<version>-win64.zip and the installer Tarrowby-<version>-win64-setup.exe.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
out=build-windows
deps=$out/deps
prefix=$root/$deps/prefix
jobs=${TARROWBY_JOBS:-$(nproc)}

bash scripts/install-deps.sh

# The two libraries, built with the same toolchain file as the game.
toolchain=$root/cmake/mingw-w64-x86_64.cmake
mkdir -p "$deps" "$prefix"
while read -r name version folder; do
  stamp=$prefix/.built-$name-$version
  [ -f "$stamp" ] && continue
  echo "-- building $name $version for Windows"
  rm -f "$prefix"/.built-"$name"-*
  case $name in
    freeglut)
      # As GLUT itself (GL/glut.h), static only: the game then needs no DLL of it.
      options=(-DFREEGLUT_REPLACE_GLUT=ON -DFREEGLUT_BUILD_SHARED_LIBS=OFF
               -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF) ;;
    openal-soft)
      # A DLL, OpenAL32.dll, that a player may swap for another build of OpenAL; its C++ and
      # thread runtimes linked into it, so it needs no DLL of the compiler's.
      options=(-DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF
               -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF
               -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_STATIC_LIBGCC=ON
               -DALSOFT_STATIC_STDCXX=ON -DALSOFT_STATIC_WINPTHREAD=ON) ;;
    *) echo "windows.sh: no build rule for $name" >&2; exit 1 ;;
  esac
  work=$deps/build-$name
  rm -rf "$work"
  cmake -S "$folder" -B "$work" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
    >"$deps/$name.log" 2>&1 || { tail -n 40 "$deps/$name.log"; exit 1; }
  cmake --build "$work" -j"$jobs" >>"$deps/$name.log" 2>&1 || { tail -n 40 "$deps/$name.log"; exit 1; }
  cmake --install "$work" >>"$deps/$name.log" 2>&1 || { tail -n 40 "$deps/$name.log"; exit 1; }
  rm -rf "$work"
  touch "$stamp"
done < <(bash scripts/windows-sources.sh "$deps/src")

# The data comes from the native asset tools (as for ./web.sh).
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build build -j"$jobs" --target tarrowby_data >/dev/null

echo "-- building the game for Windows"
cmake --preset windows >/dev/null
cmake --build "$out/game" -j"$jobs"

echo "-- packing"
cmake --build "$out/game" --target tarrowby_windows_packages
ls "$out"/Tarrowby-*-win64*
