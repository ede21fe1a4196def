#!/usr/bin/env bash
# Builds the game for web browsers into build-web/: index.html and what it loads, with .gz and .br
# copies of the large files. "./web.sh serve [PORT]" serves build-web/ on this machine, sending
# those copies to browsers that take them, and prints the address (PORT 0: any free port).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
out=build-web

serve() {
  local port=${1:-8080}
  [ -f "$out/index.html" ] || { echo "no $out/index.html: run ./web.sh first" >&2; exit 1; }
  exec python3 - "$root/$out" "$port" <<'PY'
# A static server for the page on the loopback address. A file with a precompressed copy
# (name.br, name.gz) is sent as that copy when the browser accepts its encoding.
import http.server, os, sys

root, port = sys.argv[1], int(sys.argv[2])
served = {"index.html", "tarrowby.js", "tarrowby.wasm", "tarrowby.data"}
types = {".html": "text/html; charset=utf-8", ".js": "text/javascript",
         ".wasm": "application/wasm", ".data": "application/octet-stream"}

class Handler(http.server.BaseHTTPRequestHandler):
    def do_HEAD(self):
        self.send(body=False)

    def do_GET(self):
        self.send(body=True)

    def send(self, body):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        if name not in served:  # the page's own files only, never a path into the folder
            self.send_error(404)
            return
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        path, encoding = os.path.join(root, name), None
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.exists(path + suffix):
                path, encoding = path + suffix, enc
                break
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", types[os.path.splitext(name)[1]])
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
print(f"serving {root} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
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

cp app/web/index.html "$out/index.html"
for f in tarrowby.js tarrowby.wasm tarrowby.data; do
  cp -p "$out/obj/$f" "$out/$f"
  # Precompressed copies, made again only when the file changed.
  if [ ! -f "$out/$f.gz" ] || [ "$out/$f" -nt "$out/$f.gz" ]; then
    gzip -9 -k -f -n "$out/$f"
  fi
  if [ ! -f "$out/$f.br" ] || [ "$out/$f" -nt "$out/$f.br" ]; then
    brotli -f -q 9 -w 24 -o "$out/$f.br" "$out/$f"
  fi
done
ls -l "$out"/index.html "$out"/tarrowby.*
echo "built $out/index.html; ./web.sh serve to play it here"
