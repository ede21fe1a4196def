#!/usr/bin/env python3
"""Reads X window dumps (xwd, 24/32-bit TrueColor) for the end-to-end tests.

  screen.py diff A.xwd B.xwd [X0 Y0 X1 Y1]   fraction (0..1) of pixels that differ clearly between
                                             A and B: every pixel of the layout rectangle given in
                                             game units (512 x 512, y up, over the full-screen
                                             game's 16:9 picture box), or every 4th of the whole
  screen.py colours A.xwd                    number of distinct colours among the sampled pixels
  screen.py png A.xwd OUT.png                writes the dump as a PNG
  screen.py drawn A.xwd                      the box around everything not black: X Y W H
  screen.py carrots A.xwd                    the layout x of each carrot standing in the field
"""
import struct
import sys
import zlib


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


def main(argv):
    if len(argv) >= 4 and argv[1] == "diff":
        a, b = read_xwd(argv[2]), read_xwd(argv[3])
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
    if len(argv) == 3 and argv[1] == "carrots":
        # The carrots' orange (#F28C28) in the field band just over the soil line (y 192 to 212),
        # column by column; each run of orange columns is one carrot, at its middle.
        img = read_xwd(argv[2])
        bx, by, bw, bh = picture_box(img[0], img[1])
        rows = [by + int((512 - v) * bh / 512) for v in range(194, 212, 2)]
        def orange(c):
            return abs(c[0] - 242) < 30 and abs(c[1] - 140) < 30 and abs(c[2] - 40) < 40
        runs, start = [], None
        for x in range(bx, bx + bw + 1):
            hit = x < bx + bw and any(orange(pixel(img, x, y)) for y in rows)
            if hit and start is None:
                start = x
            elif not hit and start is not None:
                runs.append((start + x - 1) / 2.0)
                start = None
        print(" ".join("%d" % round((c - bx) * 512 / bw) for c in runs))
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
