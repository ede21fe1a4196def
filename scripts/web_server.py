#!/usr/bin/env python3
"""The page's static server on the loopback address (./web.sh serve).

Usage: scripts/web_server.py FOLDER PORT [--plain]   (PORT 0: any free port; the address is printed)

Only the page's own files are served, never a path into the folder. A file with a precompressed
copy beside it (name.br, name.gz) is sent as that copy when the browser accepts its encoding
(an encoding given q=0 is refused); the gzip copies are also served by their own names, as they
are, for the page to unpack. With --plain the server is a host that sends every file as it is,
never in another encoding. Every answer carries validators (ETag, and Last-Modified once
the file's last second of change has passed) and "Cache-Control: no-cache", so a reload asks again
and gets "304 Not Modified" instead of the bytes when nothing changed.
"""
import email.utils
import http.server
import os
import sys
import time

# The page's files and their types; the icons are the sizes the build renders.
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".gz": "application/gzip", ".webmanifest": "application/manifest+json", ".png": "image/png"}
PACKED = ("tarrowby.js", "tarrowby.wasm", "tarrowby.data", "music.wasm")
SERVED = {"index.html", "service_worker.js", "music_worker.js", "manifest.webmanifest"} | set(PACKED) | \
    {f + ".gz" for f in PACKED} | {f"icons/icon_{size}.png" for size in (32, 64, 192, 256, 512)}
# Preferred first when the browser takes both equally.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows: a q of zero refuses one; "*" stands for
    every encoding not named."""
    named, star = {}, None
    for part in header.split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for field in fields[1:]:
            key, _, value = field.partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0  # a q that is not a number is not a yes
        if name == "*":
            star = q
        else:
            named[name] = q
    return {enc for enc, _ in ENCODINGS if named.get(enc, star if star is not None else 0.0) > 0}


def etag_matches(header, etag):
    return any(tag.strip() in (etag, "*", "W/" + etag) for tag in header.split(","))


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    encodings = ENCODINGS

    def do_HEAD(self):
        self.send(body=False)

    def do_GET(self):
        self.send(body=True)

    def send(self, body):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        if name not in SERVED:  # the page's own files only
            self.send_error(404)
            return
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        path, encoding = os.path.join(self.root, name), None
        for enc, suffix in self.encodings:
            if enc in accepted and os.path.exists(path + suffix):
                path, encoding = path + suffix, enc
                break
        try:
            with open(path, "rb") as f:
                st = os.fstat(f.fileno())
                data = f.read() if body else b""
        except OSError:
            self.send_error(404)
            return
        # One tag per file version and encoding: the copies are different bytes.
        etag = f'"{st.st_mtime_ns:x}-{st.st_size:x}-{encoding or "identity"}"'
        # A date has whole seconds: a file changed in the second it is sent could change again
        # within that second and keep its date, and a browser that asks with the date would be
        # told the old copy is current (a new build copied over the old one right after a visit).
        # Such a file gets no date, only its tag, until its second has passed.
        dated = int(st.st_mtime) < int(time.time())
        modified = email.utils.formatdate(int(st.st_mtime), usegmt=True) if dated else None
        match = self.headers.get("If-None-Match")
        since = self.headers.get("If-Modified-Since")
        if match is not None:
            unchanged = etag_matches(match, etag)
        else:
            unchanged = modified is not None and since == modified
        self.send_response(304 if unchanged else 200)
        self.send_header("Content-Type", TYPES[os.path.splitext(name)[1]])
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        if modified:
            self.send_header("Last-Modified", modified)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if unchanged:
            self.end_headers()
            return
        self.send_header("Content-Length", str(st.st_size))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--plain"):
        print("usage: web_server.py FOLDER PORT [--plain]", file=sys.stderr)
        sys.exit(2)
    Handler.root = sys.argv[1]
    if len(sys.argv) == 4:
        Handler.encodings = ()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), Handler)
    print(f"serving {Handler.root} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
