#!/usr/bin/env bash
# Builds the game for web browsers into build-web/: index.html and what it loads, with .gz and .br
# copies of the large files, the manifest, its icons and the service worker. "./web.sh serve [PORT]"
# serves build-web/ on this machine (scripts/web_server.py), sending those copies to browsers that
# take them, and prints the address (PORT 0: any free port).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
out=build-web

serve() {
  local port=${1:-8080}
  [ -f "$out/index.html" ] || { echo "no $out/index.html: run ./web.sh first" >&2; exit 1; }
  exec python3 "$root/scripts/web_server.py" "$root/$out" "$port"
}

if [ "${1:-}" = serve ]; then
  serve "${2:-8080}"
fi
[ $# -eq 0 ] || { echo "usage: ./web.sh [serve [PORT]]" >&2; exit 2; }

bash scripts/install-deps.sh

# The data comes from the native asset tools, configured as run.sh and test.sh configure them
# when there is no native build yet; an existing one only brings its data up to date.
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build build -j"$(nproc)" --target tarrowby_data >/dev/null

# Debian's emscripten finds its JavaScript parser (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The page opens the web page that the native build drew on the credits picture it packs.
homepage=$(sed -n 's/^TARROWBY_HOMEPAGE:STRING=//p' build/CMakeCache.txt)
emcmake cmake -S . -B "$out/obj" -DCMAKE_BUILD_TYPE=Release -DTARROWBY_WEB_DATA="$root/build/data" \
  ${homepage:+"-DTARROWBY_HOMEPAGE=$homepage"} >/dev/null
cmake --build "$out/obj" -j"$(nproc)"

# The music is not in the data file: the page makes it after the first frame with the music module
# (music.wasm, in the worker music_worker.js). An older build's music.wav is no file of the page.
rm -f "$out"/music.wav "$out"/music.wav.gz "$out"/music.wav.br
cp app/web/music_worker.js "$out/music_worker.js"
for f in tarrowby.js tarrowby.wasm tarrowby.data music.wasm; do
  cp -p "$out/obj/$f" "$out/$f"
  # Precompressed copies, made again only when the file changed: gzip, which the page unpacks
  # itself from any host, and brotli for a host that compresses (at its best, about 20 s for the
  # data file, 13 % smaller than at 9: the bytes every first visit waits for).
  if [ ! -f "$out/$f.gz" ] || [ "$out/$f" -nt "$out/$f.gz" ]; then
    gzip -9 -k -f -n "$out/$f"
  fi
  if [ ! -f "$out/$f.br" ] || [ "$out/$f" -nt "$out/$f.br" ]; then
    brotli -f -q 11 -w 24 -o "$out/$f.br" "$out/$f"
  fi
done

# The home-screen icons, from the game's own icon drawn nearest in size to each.
mkdir -p "$out/icons"
for size in 32:32 64:64 192:256 256:256 512:256; do
  px=${size%%:*}
  rsvg-convert -w "$px" -h "$px" -o "$out/icons/icon_$px.png" "content/art/app_icon/${size##*:}.svg"
done
cp app/web/manifest.webmanifest "$out/manifest.webmanifest"

# The page learns the files' uncompressed sizes for its progress bar; the service worker is named
# for a hash of every file it keeps, so a changed build installs itself in browsers that knew the
# old one.
sizes=""
for f in tarrowby.js tarrowby.wasm tarrowby.data music.wasm; do
  sizes+=$(printf '"%s": %s, ' "$f" "$(stat -c %s "$out/$f")")
done
sed "s|null;  // @FILE_SIZES@|{${sizes%, }};|" app/web/index.html >"$out/index.html"
grep -q '"tarrowby.data": [0-9]' "$out/index.html" || { echo "web.sh: sizes not written into index.html" >&2; exit 1; }
# The page itself is the first thing every visit waits for: a host that sends precompressed copies
# sends it in a quarter of its bytes.
gzip -9 -k -f -n "$out/index.html"
brotli -f -q 11 -o "$out/index.html.br" "$out/index.html"
version=$(cat "$out/index.html" "$out/tarrowby.js" "$out/tarrowby.wasm" "$out/tarrowby.data" "$out/music.wasm" \
  "$out/music_worker.js" "$out/manifest.webmanifest" "$out"/icons/*.png app/web/service_worker.js | sha256sum | cut -c1-16)
sed "s|'unbuilt';  // @VERSION@|'$version';|" app/web/service_worker.js >"$out/service_worker.js"
grep -q "'$version'" "$out/service_worker.js" || { echo "web.sh: version not written into the service worker" >&2; exit 1; }
ls -l "$out"/index.html "$out"/tarrowby.* "$out"/music.wasm* "$out"/music_worker.js "$out"/service_worker.js "$out"/manifest.webmanifest "$out"/icons/*
echo "built $out/index.html; ./web.sh serve to play it here"
