#!/usr/bin/env python3
"""Reads X window dumps (xwd, 24/32-bit TrueColor) for the end-to-end tests.

  screen.py diff A.xwd B.xwd [X0 Y0 X1 Y1]   fraction (0..1) of pixels that differ clearly between
                                             A and B: every pixel of the layout rectangle given in
                                             game units (512 x 512, y up, over the full-screen
                                             game's 16:9 picture box), or every 4th of the whole
  screen.py colours A.xwd                    number of distinct colours among the sampled pixels
  screen.py png A.xwd OUT.png                writes the dump as a PNG
  screen.py drawn A.xwd                      the box around everything not black: X Y W H
  screen.py carrots A.xwd [X0 Y0 X1 Y1]       the layout x of each carrot (its orange) standing in
                                             the layout rectangle (the field just over the soil
                                             line, y 192 to 212, if none is given), left to right
  screen.py lone_carrot A.xwd                the layout x of the carrot in that field farthest from
                                             its neighbours among those standing alone (two that
                                             overlap show as one wider patch of orange: not one)
  screen.py diffpng A.xwd B.png              as diff, against a PNG of the same size (8-bit RGB or
                                             RGBA, as the documentation's screenshots are)
"""
import struct
import sys
import zlib


def carrot_runs(img, rect):
    """Each patch of carrot orange standing in the layout rectangle, left to right: its centre's
    layout x and its width in layout units."""
    bx, _, bw, _ = picture_box(img[0], img[1])
    columns = sorted({x for x, y in samples(img, rect, 1)
                      if all(abs(c - o) < 35 for c, o in zip(pixel(img, x, y), (240, 140, 40)))})
    runs, start, last = [], None, None
    for x in columns + [None]:
        if start is not None and (x is None or x > last + 3):
            runs.append((((start + last) / 2 - bx) * 512 / bw, (last - start + 1) * 512 / bw))
            start = None
        if x is not None:
            start = x if start is None else start
            last = x
    return runs


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        raise SystemExit("%s: too short for an xwd header" % path)
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    width, height = fields[4], fields[5]
    byte_order, bpp, stride = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if version != 7 or bpp not in (24, 32):
        raise SystemExit("%s: unsupported xwd (version %d, %d bits)" % (path, version, bpp))
    start = header_size + ncolors * 12
    if len(data) < start + stride * height:
        raise SystemExit("%s: truncated image" % path)
    return width, height, stride, bpp // 8, byte_order, data[start:start + stride * height]


def pixel(img, x, y):
    width, height, stride, step, byte_order, pixels = img
    i = y * stride + x * step
    b = pixels[i:i + step]
    if byte_order == 0:  # least significant byte first: blue, green, red
        return b[2], b[1], b[0]
    if byte_order == 2:  # a PNG's RGBA
        return b[0], b[1], b[2]
    return b[-3], b[-2], b[-1]


def picture_box(width, height):
    """The largest 16:9 box of the screen, centred, where the full-screen game draws: x, y, w, h."""
    w, h = width, height
    if width * 9 > height * 16:
        w = (height * 32 + 9) // 18
    elif width * 9 < height * 16:
        h = (width * 18 + 16) // 32
    return (width - w) // 2, (height - h) // 2, w, h


def samples(img, rect=None, step=4):
    width, height = img[0], img[1]
    if rect:
        x0, y0, x1, y1 = rect
        bx, by, bw, bh = picture_box(width, height)
        px0, px1 = bx + int(x0 * bw / 512), bx + int(x1 * bw / 512)
        py0, py1 = by + int((512 - y1) * bh / 512), by + int((512 - y0) * bh / 512)
    else:
        px0, py0, px1, py1 = 0, 0, width, height
    for y in range(max(py0, 0), min(py1, height), step):
        for x in range(max(px0, 0), min(px1, width), step):
            yield x, y


def read_png(path):
    """An 8-bit RGB or RGBA PNG, not interlaced, as read_xwd's tuple (rows of RGB, top down)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s: not a PNG" % path)
    at, idat, header = 8, b"", None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if not header or header[2] != 8 or header[3] not in (2, 6) or header[6] != 0:
        raise SystemExit("%s: not an 8-bit RGB or RGBA PNG without interlace" % path)
    width, height, channels = header[0], header[1], 3 if header[3] == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = bytearray(), bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.extend(line)
        prev = line
    # As read_xwd's: order 1, most significant first (RGB's last three bytes are red, green, blue);
    # order 2 for RGBA.
    return width, height, stride, channels, 1 if channels == 3 else 2, bytes(rows)


def main(argv):
    if len(argv) >= 4 and argv[1] in ("diff", "diffpng"):
        a = read_xwd(argv[2])
        b = read_png(argv[3]) if argv[1] == "diffpng" else read_xwd(argv[3])
        if a[:2] != b[:2]:
            print("1.0")
            return 0
        rect = tuple(float(v) for v in argv[4:8]) if len(argv) >= 8 else None
        total = differ = 0
        for x, y in samples(a, rect, 1 if rect else 4):
            pa, pb = pixel(a, x, y), pixel(b, x, y)
            total += 1
            if max(abs(pa[i] - pb[i]) for i in range(3)) > 40:
                differ += 1
        print("%.4f" % (differ / total if total else 0.0))
        return 0
    if len(argv) in (3, 7) and argv[1] == "carrots":
        img = read_xwd(argv[2])
        rect = tuple(float(v) for v in argv[3:7]) if len(argv) == 7 else (0, 192, 512, 212)
        print(" ".join("%d" % round(x) for x, _ in carrot_runs(img, rect)))
        return 0
    if len(argv) == 3 and argv[1] == "lone_carrot":
        runs = carrot_runs(read_xwd(argv[2]), (0, 192, 512, 212))
        if not runs:
            return 1
        # A carrot's own width is the narrowest patch's; a patch well wider is two or more.
        narrowest = min(w for _, w in runs)
        best, pick = -1.0, None
        for i, (x, w) in enumerate(runs):
            if w > narrowest * 1.4:
                continue
            gap = min([abs(x - o) for j, (o, _) in enumerate(runs) if j != i] or [1000.0])
            if gap > best:
                best, pick = gap, x
        if pick is None:
            return 1
        print("%d" % round(pick))
        return 0
    if len(argv) == 3 and argv[1] == "colours":
        img = read_xwd(argv[2])
        print(len({pixel(img, x, y) for x, y in samples(img)}))
        return 0
    if len(argv) == 3 and argv[1] == "drawn":
        img = read_xwd(argv[2])
        xs, ys = [], []
        for y in range(img[1]):
            for x in range(0, img[0], 2):
                if max(pixel(img, x, y)) > 24:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            print("0 0 0 0")
        else:
            x0, x1 = min(xs), max(xs) + 2
            print(x0, min(ys), min(x1, img[0]) - x0, max(ys) + 1 - min(ys))
        return 0
    if len(argv) == 4 and argv[1] == "png":
        img = read_xwd(argv[2])
        width, height = img[0], img[1]
        rows = bytearray()
        for y in range(height):
            rows.append(0)
            for x in range(width):
                rows.extend(pixel(img, x, y))
        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))
        png = (b"\x89PNG\r\n\x1a\n" +
               chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
        with open(argv[3], "wb") as f:
            f.write(png)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
