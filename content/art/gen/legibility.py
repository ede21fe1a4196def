#!/usr/bin/env python3
# Renders the texts that matter as the game draws them at 640 x 480 (the record board, the carrot counter
# and the new-hole price in the tray, the menu footer) from the built data, and measures whether they read.
# Run: python3 content/art/gen/legibility.py DATA_DIR [PICTURE_DIR]  (check_art.py calls it with the build's
# data; with PICTURE_DIR it writes the rendered pictures there, magnified 3 times, pixel for pixel.)
# The positions, sizes and colours below are copies of the game's; tests/content/legibility_test.cpp measures
# the same texts, with these thresholds, on the pixels the game itself draws, so a moved or recoloured
# text is caught there.
#
# The drawing follows the game's own: every pack picture is sampled nearest, the font linearly (texel
# centres, the texture edge clamped), quads cover the pixels whose centres they contain, and each is blended
# with source alpha over what lies under it, the text's colour multiplying the font's white glyphs. The
# window maps the 512 x 512 layout space over its whole width and height.
import math
import os
import struct
import sys
import zlib

W, H = 640, 480

# What reads at 640 x 480 (judged on the rendered pictures): the contrast ratio of the text's strokes to the
# plate under them, the width of a stroke across (the ink it lays down, in pixels), and the height of the
# digits. The dedication line is drawn at size 3, a third smaller than the rest: its strokes and digits are
# measured against smaller thresholds of their own.
MIN_CONTRAST = 4.5
MIN_STROKE = {4: 1.4, 5: 1.6, 3: 1.2}
MIN_CAP = {4: 5.0, 5: 7.0, 3: 4.0}


# ---- data files
def read(path):
    with open(path, "rb") as fp:
        return fp.read()


class Pack:
    """The texture pack: each picture's size and its RGBA rows, the first row at t = 0."""

    def __init__(self, data_dir):
        pl = read(os.path.join(data_dir, "textures_pack.pl"))
        self.db = read(os.path.join(data_dir, "textures_pack.db"))
        n = struct.unpack("<i", pl[:4])[0]
        self.keys = {}
        for i in range(n):
            rec = pl[4 + 268 * i:4 + 268 * (i + 1)]
            name = rec[:260].split(b"\0", 1)[0].decode()
            off, size = struct.unpack("<II", rec[260:268])
            self.keys.setdefault(name, (off, size))

    def record(self, key):
        off, size = self.keys[key]
        return self.db[off:off + size]

    def picture(self, name):
        w, h = struct.unpack("<ii", self.record(name + "_info"))
        return Texture(w, h, self.record(name + "_data"), linear=False)


class Texture:
    def __init__(self, w, h, pixels, linear):
        self.w, self.h, self.px, self.linear = w, h, pixels, linear

    def texel(self, i, j):
        p = (j * self.w + i) * 4
        return self.px[p], self.px[p + 1], self.px[p + 2], self.px[p + 3]

    def sample(self, s, t):
        """RGBA (0..1) at texture coordinates s, t."""
        if not self.linear:
            i = min(self.w - 1, max(0, int(math.floor(s * self.w))))
            j = min(self.h - 1, max(0, int(math.floor(t * self.h))))
            return tuple(c / 255.0 for c in self.texel(i, j))
        # Linear with the edge clamped: texels outside the picture are the clear border.
        u, v = s * self.w - 0.5, t * self.h - 0.5
        i0, j0 = int(math.floor(u)), int(math.floor(v))
        fu, fv = u - i0, v - j0
        out = [0.0, 0.0, 0.0, 0.0]
        for di, wi in ((0, 1 - fu), (1, fu)):
            for dj, wj in ((0, 1 - fv), (1, fv)):
                i, j = i0 + di, j0 + dj
                if wi * wj == 0 or not (0 <= i < self.w and 0 <= j < self.h):
                    continue
                c = self.texel(i, j)
                for k in range(4):
                    out[k] += wi * wj * c[k] / 255.0
        return tuple(out)


def font_texture(data_dir):
    raw = read(os.path.join(data_dir, "font"))
    w, h = struct.unpack("<ii", raw[:8])
    return Texture(w, h, raw[8:8 + w * h * 4], linear=True)


def layout_buttons(data_dir, name):
    """The buttons of a .gui file: (icon index, centre x, centre y, half width, half height, hidden)."""
    raw = read(os.path.join(data_dir, name))
    pos = 0
    count = struct.unpack_from("<i", raw, pos)[0]
    pos += 4
    for _ in range(count):
        w, h = struct.unpack_from("<II", raw, pos)
        pos += 8 + w * h * 4 + 260
    pos += 4  # the background index
    count = struct.unpack_from("<i", raw, pos)[0]
    pos += 4
    out = []
    for _ in range(count):
        out.append(struct.unpack_from("<iffffB", raw, pos))
        pos += 21
    return out


# ---- drawing
class Canvas:
    """A 640 x 480 window in RGB floats, row 0 at the top; one coverage plane for the text being measured."""

    def __init__(self):
        self.rgb = [[(0.0, 0.0, 0.0)] * W for _ in range(H)]
        self.ink = [[0.0] * W for _ in range(H)]

    def pixels_in(self, x0, y0, x1, y1):
        """The window pixels whose centres lie in the layout rectangle, with their layout coordinates."""
        px0 = max(0, int(math.ceil(x0 * W / 512.0 - 0.5)))
        px1 = min(W - 1, int(math.ceil(x1 * W / 512.0 - 0.5)) - 1)
        py0 = max(0, int(math.ceil(y0 * H / 512.0 - 0.5)))       # from the bottom
        py1 = min(H - 1, int(math.ceil(y1 * H / 512.0 - 0.5)) - 1)
        for gy in range(py0, py1 + 1):
            ly = (gy + 0.5) * 512.0 / H
            for gx in range(px0, px1 + 1):
                yield gx, H - 1 - gy, (gx + 0.5) * 512.0 / W, ly

    def blend(self, x, y, rgba, record_ink=False):
        r, g, b, a = rgba
        if a <= 0:
            return
        o = self.rgb[y][x]
        self.rgb[y][x] = (r * a + o[0] * (1 - a), g * a + o[1] * (1 - a), b * a + o[2] * (1 - a))
        if record_ink:
            self.ink[y][x] = a + self.ink[y][x] * (1 - a)

    def quad(self, tex, x0, y0, x1, y1, colour=(1, 1, 1, 1), s=(0.0, 1.0), t=(0.0, 1.0), record_ink=False):
        for px, py, lx, ly in self.pixels_in(x0, y0, x1, y1):
            ss = s[0] + (s[1] - s[0]) * (lx - x0) / (x1 - x0)
            tt = t[0] + (t[1] - t[0]) * (ly - y0) / (y1 - y0)
            c = tex.sample(ss, tt)
            self.blend(px, py, (c[0] * colour[0], c[1] * colour[1], c[2] * colour[2], c[3] * colour[3]), record_ink)

    def button(self, tex, b):
        _, cx, cy, hw, hh, _ = b
        self.quad(tex, cx - hw, cy - hh, cx + hw, cy + hh)

    def text(self, font, x, y, size, centred, words, colour, record_ink=True):
        """The game's text routine: square cells of 2 x size advancing 1.025 x size, (x, y) the first one's
        lower left corner."""
        if centred:
            x = x - size * 1.025 * len(words) * 0.5
        u = 1.0 / 16
        for ch in words:
            c = ord(ch) - 32
            if c < 0 or c > 95:
                c = 0
            col, row = c % 16, c // 16
            s0, t0 = col * u, 1 - (row + 1) * u
            self.quad(font, x, y, x + 2 * size, y + 2 * size, colour, (s0, s0 + u), (t0, t0 + u), record_ink)
            x += size * 1.025


def text_box(x, y, size, centred, words):
    if centred:
        x = x - size * 1.025 * len(words) * 0.5
    return x, y, x + size * 1.025 * (len(words) - 1) + 2 * size, y + 2 * size


# ---- measuring
def luminance(rgb):
    def lin(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(rgb[0]) + 0.7152 * lin(rgb[1]) + 0.0722 * lin(rgb[2])


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def window_rect(box):
    """Pixel rectangle (x0, y0, x1, y1), rows from the top, covering a layout box."""
    x0, y0, x1, y1 = box
    return (max(0, int(x0 * W / 512.0)), max(0, int(H - y1 * H / 512.0)),
            min(W - 1, int(x1 * W / 512.0) + 1), min(H - 1, int(H - y0 * H / 512.0) + 1))


def measure(bare, lettered, box):
    """Contrast, stroke width and height of one text, from the picture without and with it."""
    x0, y0, x1, y1 = window_rect(box)
    ink = lettered.ink
    # Contrast: the strokes' full pixels (the text's own colour) against the plate right under them.
    core = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if ink[y][x] >= 0.85]
    ratios = sorted(contrast(lettered.rgb[y][x], bare.rgb[y][x]) for x, y in core)
    middle = ratios[len(ratios) // 2] if ratios else 0.0
    # Stroke width: the ink laid across a stroke, summed along each row over a run of inked pixels
    # (a run ends where the ink falls below a third) and its two fainter neighbours; rows cut the
    # stems. The median stroke decides.
    runs = []
    for y in range(y0, y1 + 1):
        x = x0
        while x <= x1:
            if ink[y][x] < 1.0 / 3:
                x += 1
                continue
            start = x
            while x <= x1 and ink[y][x] >= 1.0 / 3:
                x += 1
            width = sum(ink[y][k] for k in range(start, x))
            width += (ink[y][start - 1] if start > x0 else 0.0) + (ink[y][x] if x <= x1 else 0.0)
            runs.append(width)
    runs.sort()
    stroke = runs[len(runs) // 2] if runs else 0.0
    # Height: rows that hold ink of at least half coverage, over the whole text.
    rows = [y for y in range(y0, y1 + 1) if any(ink[y][x] >= 0.5 for x in range(x0, x1 + 1))]
    height = float(max(rows) - min(rows) + 1) if rows else 0.0
    return {"contrast": middle, "stroke": stroke, "cap": height, "full": len(core)}


# ---- scenes
def clone(c):
    d = Canvas()
    d.rgb = [list(r) for r in c.rgb]
    return d


def game_scene(pack, data_dir):
    buttons = layout_buttons(data_dir, "interface.gui")
    c = Canvas()
    c.quad(pack.picture("Data/GUI/background.jpg"), 0, 0, 512, 512)
    c.button(pack.picture("Data/GUI/tray_bar.png"), buttons[105])
    c.button(pack.picture("Data/GUI/carrots.png"), buttons[111])
    c.button(pack.picture("Data/GUI/build.png"), buttons[109])
    c.button(pack.picture("Data/GUI/sign.png"), buttons[119])
    return c, buttons


def menu_scene(pack):
    c = Canvas()
    c.quad(pack.picture("Data/GUI/menu.bmp"), 0, 0, 512, 512)
    return c


def board_texts(sign):
    """Where the game prints record and score: on the sign, 25 units in from its centre, 5 up and 16 down."""
    _, cx, cy, _, _, _ = sign
    return (cx - 25, cy + 5), (cx - 25, cy - 16)


RED = (1.0, 0.0, 0.0, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
YELLOW = (1.0, 1.0, 0.0, 1.0)


def cases(pack, font, data_dir):
    """(picture name, [(label, box, size, measured...)], bare canvas, lettered canvas) for each scene."""
    out = []
    game, buttons = game_scene(pack, data_dir)
    (rx, ry), (sx, sy) = board_texts(buttons[119])
    for name, colour in (("white", WHITE), ("red", RED), ("yellow", YELLOW)):
        lettered = clone(game)
        items = []
        for x, y, words in ((rx, ry, "record: 1234"), (sx, sy, "score: 567")):
            lettered.text(font, x, y, 4, False, words, colour)
            items.append(("board %s \"%s\"" % (name, words), text_box(x, y, 4, False, words), 4))
        out.append(("board_%s" % name, items, game, lettered, buttons[119]))
    for name, colour, carrots in (("white", WHITE, "x 16"), ("red", (1.0, 0.1, 0.0, 1.0), "x 99")):
        lettered = clone(game)
        lettered.text(font, 60, 4, 4, False, carrots, colour)
        lettered.text(font, 260, 4, 4, False, "(12)", colour if name == "white" else RED)
        items = [("counter %s \"%s\"" % (name, carrots), text_box(60, 4, 4, False, carrots), 4),
                 ("new-hole price %s \"(12)\"" % name, text_box(260, 4, 4, False, "(12)"), 4)]
        out.append(("tray_%s" % name, items, game, lettered, None))
    menu = menu_scene(pack)
    lettered = clone(menu)
    credit = "Tarrowby - a game by the Tarrowby team"
    dedication = "for everyone who ever shared a garden with a rabbit"
    lettered.text(font, 256, 15, 5, True, credit, WHITE)
    lettered.text(font, 256, 6, 3, True, dedication, WHITE)
    items = [("footer credit line", text_box(256, 15, 5, True, credit), 5),
             ("footer dedication line", text_box(256, 6, 3, True, dedication), 3)]
    out.append(("menu_footer", items, menu, lettered, None))
    return out


# ---- pictures
def write_png(path, rgb, x0, y0, x1, y1, zoom=3):
    raw = bytearray()
    for y in range(y0, y1 + 1):
        line = bytearray()
        for x in range(x0, x1 + 1):
            line += bytes(max(0, min(255, int(round(c * 255)))) for c in rgb[y][x]) * zoom
        for _ in range(zoom):
            raw += b"\0" + line
    w, h = (x1 - x0 + 1) * zoom, (y1 - y0 + 1) * zoom

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as fp:
        fp.write(png)


def crop_for(name, items, sign):
    boxes = [b for _, b, _ in items]
    if sign is not None:
        _, cx, cy, hw, hh, _ = sign
        boxes.append((cx - hw, cy - hh, cx + hw, cy + hh))
    x0 = min(b[0] for b in boxes) - 4
    y0 = min(b[1] for b in boxes) - 4
    x1 = max(b[2] for b in boxes) + 4
    y1 = max(b[3] for b in boxes) + 4
    if name.startswith("tray"):
        x0, y0, x1, y1 = 0, 0, 300, 40
    return window_rect((max(0, x0), max(0, y0), min(512, x1), min(512, y1)))


# The bait glow at the faintest of its pulse (alpha 0.35) must still stand out from the grass it lies on:
# the mean colour of its middle differs from the bare grass by at least this much (RGB distance, 0-441).
MIN_GLOW_STEP = 60.0


def glow_step(pack):
    """How far the glow's middle, at its faintest, moves the grass's colour (RGB distance in 0..255 units)."""
    bare = Canvas()
    bare.quad(pack.picture("Data/GUI/background.jpg"), 0, 0, 512, 512)
    lit = clone(bare)
    # A bait runs at y 214; its glow is 230 x 20 units, centred 15 units under it.
    lit.quad(pack.picture("Data/glow_area.png"), 256 - 115, 189, 256 + 115, 209, (1, 1, 1, 0.35))
    x0, y0, x1, y1 = window_rect((216, 194, 296, 204))
    total = 0.0
    n = 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            total += math.sqrt(sum((a - b) ** 2 for a, b in zip(lit.rgb[y][x], bare.rgb[y][x]))) * 255
            n += 1
    return total / n


def check(data_dir, picture_dir=None):
    """Problems found (a list of strings); prints every measurement."""
    problems = []
    pack = Pack(data_dir)
    font = font_texture(data_dir)
    step = glow_step(pack)
    print("legibility: bait glow at its faintest moves the grass by %.0f (of 441)" % step)
    if step < MIN_GLOW_STEP:
        problems.append("bait glow: at its faintest it moves the grass's colour by %.0f, below %.0f" % (step, MIN_GLOW_STEP))
    for name, items, bare, lettered, sign in cases(pack, font, data_dir):
        for label, box, size in items:
            m = measure(bare, lettered, box)
            print("legibility: %-36s contrast %5.2f  stroke %4.2f px  height %4.1f px"
                  % (label, m["contrast"], m["stroke"], m["cap"]))
            if m["contrast"] < MIN_CONTRAST:
                problems.append("%s: contrast %.2f, below %.1f" % (label, m["contrast"], MIN_CONTRAST))
            if m["stroke"] < MIN_STROKE[size]:
                problems.append("%s: strokes %.2f px wide, below %.1f" % (label, m["stroke"], MIN_STROKE[size]))
            if m["cap"] < MIN_CAP[size]:
                problems.append("%s: %.1f px tall, below %.1f" % (label, m["cap"], MIN_CAP[size]))
        if picture_dir:
            x0, y0, x1, y1 = crop_for(name, items, sign)
            write_png(os.path.join(picture_dir, "%s_640x480.png" % name), lettered.rgb, x0, y0, x1, y1)
    return problems


def main(argv):
    if len(argv) not in (2, 3):
        print("usage: legibility.py DATA_DIR [PICTURE_DIR]")
        return 2
    problems = check(argv[1], argv[2] if len(argv) == 3 else None)
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
