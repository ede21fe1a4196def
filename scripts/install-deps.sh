#!/usr/bin/env bash
# Installs every Debian package the game, its asset tools and its tests need; skips what is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libopenal-dev
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  libx11-dev
  xvfb xauth openbox xdotool x11-utils x11-apps
  clang libclang-rt-14-dev
  sox librsvg2-bin
  librsvg2-dev libcairo2-dev libpng-dev libfreetype-dev fonts-dejavu-core
  python3 shellcheck
  desktop-file-utils appstream dpkg-dev file man-db
  emscripten brotli chromium
  g++-mingw-w64-x86-64 mingw-w64 wine wine64 nsis icoutils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
