#!/usr/bin/env python3
# Checks the art: every manifest picture exists as a well-formed SVG, the committed SVGs are exactly what
# the generator writes, and the pictures whose pixels the game relies on (hot spots, glow, veil) hold them.
# Run: python3 content/art/gen/check_art.py [DATA_DIR]   (needs rsvg-convert for the pixel checks; with the
# build's data directory, or TARROWBY_DATA_DIR, it also checks that the texts that matter read at 640 x 480)
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, ".."))
CONTENT = os.path.normpath(os.path.join(ART, ".."))

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg)


def manifest_sources():
    out = []
    with open(os.path.join(CONTENT, "pack_manifest.txt"), encoding="utf-8") as fp:
        for ln in fp:
            ln = ln.split("#", 1)[0].strip()
            if ln:
                key, src = ln.split()
                out.append((key, src))
    return out


def layout_pictures():
    out = []
    d = os.path.join(CONTENT, "layouts")
    for name in sorted(os.listdir(d)):
        if name.endswith(".txt"):
            with open(os.path.join(d, name), encoding="utf-8") as fp:
                for ln in fp:
                    parts = ln.split("#", 1)[0].split()
                    if len(parts) == 3 and parts[0] == "picture":
                        out.append(parts[2])
    return out


SVG_HEAD = re.compile(r'<svg [^>]*width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)"')


def check_svg(rel):
    path = os.path.join(CONTENT, rel)
    if not os.path.isfile(path):
        fail("%s is missing" % rel)
        return
    with open(path, encoding="utf-8") as fp:
        body = fp.read()
    m = SVG_HEAD.search(body)
    if not m:
        fail("%s has no explicit width, height and viewBox" % rel)
        return
    w, h, vw, vh = (int(v) for v in m.groups())
    if (w, h) != (vw, vh) or w < 1 or h < 1:
        fail("%s: size %dx%d does not match its viewBox %dx%d" % (rel, w, h, vw, vh))
    for fam in re.findall(r'font-family="([^"]*)"', body):
        if fam != "DejaVu Sans":
            fail("%s uses the font %s" % (rel, fam))


def check_generator_output():
    """The committed SVGs are byte for byte what the generator writes, and nothing else lies beside them."""
    tmp = tempfile.mkdtemp(prefix="tarrowby-art-")
    try:
        env = dict(os.environ, TARROWBY_ART_OUT=tmp)
        subprocess.check_call([sys.executable, os.path.join(HERE, "make_art.py")], env=env)
        made = set()
        for root, _, files in os.walk(tmp):
            for name in files:
                rel = os.path.relpath(os.path.join(root, name), tmp)
                made.add(rel)
                with open(os.path.join(root, name), "rb") as a:
                    fresh = a.read()
                committed = os.path.join(ART, rel)
                if not os.path.isfile(committed):
                    fail("art/%s is written by the generator but not committed" % rel)
                    continue
                with open(committed, "rb") as b:
                    if b.read() != fresh:
                        fail("art/%s differs from what the generator writes (run make_art.py)" % rel)
        for root, dirs, files in os.walk(ART):
            dirs[:] = [d for d in dirs if d != "gen"]
            for name in files:
                rel = os.path.relpath(os.path.join(root, name), ART)
                if name.endswith(".svg") and rel not in made:
                    fail("art/%s is not written by the generator (stale?)" % rel)
    finally:
        shutil.rmtree(tmp)


# ---- pixels
def decode_png(data):
    """An RGBA8 or RGB8 PNG (what rsvg-convert writes) as rows of RGBA bytes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    idat = b""
    w = h = 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError("expected RGBA8 or RGB8")
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += chunk
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows = []
    prev = bytearray(stride)
    p = 0
    for _ in range(h):
        ft = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        if bpp == 3:
            rgba = bytearray(w * 4)
            for k in range(3):
                rgba[k::4] = line[k::3]
            rgba[3::4] = b"\xff" * w
            rows.append(bytes(rgba))
        else:
            rows.append(bytes(line))
        prev = line
    return w, h, rows


def raster(rel):
    out = subprocess.run(["rsvg-convert", os.path.join(ART, rel)], check=True, stdout=subprocess.PIPE).stdout
    return decode_png(out)


def alpha(img, x, y):
    w, h, rows = img
    return rows[y][x * 4 + 3]


def opaque_bounds(img, thr=128):
    w, h, rows = img
    xs, ys = [], []
    for y in range(h):
        r = rows[y]
        for x in range(w):
            if r[x * 4 + 3] >= thr:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def check_pixels():
    # The arrow's tip is the picture's centre: opaque at the centre, nothing above or left of it.
    img = raster("GUI/cursors/cursor.svg")
    w, h, _ = img
    x0, y0, x1, y1 = opaque_bounds(img)
    if abs(x0 - w // 2) > 2 or abs(y0 - h // 2) > 2:
        fail("arrow cursor: its tip is at (%d, %d), not at the centre (%d, %d)" % (x0, y0, w // 2, h // 2))
    # The take cursor is drawn 15 units lower: its hot spot is 3 units (of 36) below the top, at the middle.
    img = raster("GUI/cursors/take.svg")
    w, h, _ = img
    x0, y0, x1, y1 = opaque_bounds(img)
    hot = 3.0 / 36.0 * h
    if abs(y0 - hot) > 3 or abs((x0 + x1) / 2.0 - w / 2.0) > 3:
        fail("take cursor: its top centre is at (%g, %d), not at (%g, %g)" % ((x0 + x1) / 2.0, y0, w / 2.0, hot))
    # The other cursors are centred on the pointer.
    for name in ("bait", "build", "hole", "skill", "spawn"):
        img = raster("GUI/cursors/%s.svg" % name)
        w, h, _ = img
        x0, y0, x1, y1 = opaque_bounds(img)
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        if abs(cx - w / 2.0) > 0.12 * w or abs(cy - h / 2.0) > 0.12 * h:
            fail("%s cursor: centred at (%g, %g), not at the picture's centre" % (name, cx, cy))
    # The bait glow fades out at its edges and glows in the middle.
    img = raster("glow_area.svg")
    w, h, _ = img
    edge = max(alpha(img, x, y) for x, y in ((0, 0), (w - 1, 0), (0, h // 2), (w - 1, h // 2), (w // 2, 0), (w // 2, h - 1)))
    if edge > 10 or alpha(img, w // 2, h // 2) < 180:
        fail("glow: edges alpha %d, centre alpha %d" % (edge, alpha(img, w // 2, h // 2)))
    # The game-over veil lets the field show through, its words are opaque.
    img = raster("GUI/game_over.svg")
    a = alpha(img, 5, img[1] - 5)
    if not 60 <= a <= 220:
        fail("game over: the veil's alpha is %d, not translucent" % a)
    w, h, rows = img
    if max(rows[y][x * 4 + 3] for y in range(h // 4, h // 2) for x in range(w // 4, 3 * w // 4, 4)) < 250:
        fail("game over: no opaque words in the middle")
    # Rabbits and carrots stand on the bottom edge of their pictures (the game puts their feet there).
    # Run frames 1, 2 and 6 are the leap of the gallop: those may lift off a little.
    airborne = {"animation/rabbit/%d.svg" % k for k in (1, 2, 6)} | {"animation/rabbit_carrot/%d.svg" % k for k in (1, 2, 6)}
    standing = ["animation/rabbit/%d.svg" % k for k in range(1, 9)] + ["animation/rabbit_carrot/%d.svg" % k for k in range(1, 9)]
    for rel in standing + ["carrot.svg"]:
        img = raster(rel)
        w, h, _ = img
        x0, y0, x1, y1 = opaque_bounds(img)
        lift = 0.16 if rel in airborne else 0.05
        if h - 1 - y1 > lift * h or x0 < 1 or x1 > w - 2 or y0 < 1:
            fail("%s: drawing spans (%d,%d)-(%d,%d) of %dx%d (cut off or not standing on the bottom)"
                 % (rel, x0, y0, x1, y1, w, h))
    # Eagle wings and caught rabbits stay inside their pictures in every frame.
    for rel in ["animation/eagle/%d.svg" % k for k in range(1, 31)] + ["animation/rabbit_taken/1.svg",
                                                                        "animation/rabbit_taken/2.svg"]:
        img = raster(rel)
        w, h, _ = img
        x0, y0, x1, y1 = opaque_bounds(img, 1)
        if x0 < 1 or y0 < 1 or x1 > w - 2 or y1 > h - 2:
            fail("%s is cut off at the picture's edge" % rel)


def check_app_icons():
    """Each application icon drawing fills its canvas without touching the edge, so nothing is cut off
    and the silhouette reads at the size it is drawn for."""
    for size in (16, 32, 64, 256):
        rel = "app_icon/%d.svg" % size
        img = raster(rel)
        w, h, _ = img
        if (w, h) != (size, size):
            fail("%s is %dx%d, not %dx%d" % (rel, w, h, size, size))
            continue
        x0, y0, x1, y1 = opaque_bounds(img, 1)
        if x0 < 1 or y0 < 1 or x1 > w - 2 or y1 > h - 2:
            fail("%s touches the edge of its canvas (drawing spans (%d,%d)-(%d,%d))" % (rel, x0, y0, x1, y1))
        if x1 - x0 + 1 < 0.75 * w or y1 - y0 + 1 < 0.75 * h:
            fail("%s fills only (%d,%d)-(%d,%d) of its canvas" % (rel, x0, y0, x1, y1))


# ---- room around the words
# Words drawn into a picture need plain ground around them: nothing else of the picture may reach into
# a word's box (its advance width, ascender to descender) or a margin around it. The boxes come from
# the DejaVu fonts' own advance widths; the picture is rendered without its words and the box searched
# for edges. Words inside transformed groups belong to the small drawings they label and are skipped.
FONT_FILES = {"bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
              "normal": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}
_advances = {}


def advances(weight):
    """Advance widths per character (in em) from the font's cmap (format 4) and hmtx tables."""
    if weight in _advances:
        return _advances[weight]
    with open(FONT_FILES[weight], "rb") as fp:
        data = fp.read()
    n = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(n):
        tag, _, off, ln = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = off
    upem = struct.unpack(">H", data[tables[b"head"] + 18:tables[b"head"] + 20])[0]
    n_metrics = struct.unpack(">H", data[tables[b"hhea"] + 34:tables[b"hhea"] + 36])[0]
    cmap = tables[b"cmap"]
    sub = None
    for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        if pid == 3 and eid == 1:
            sub = cmap + off
    segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
    arr = lambda k: struct.unpack(">%dH" % segs, data[sub + 14 + k * 2 * segs + (2 if k else 0):
                                                     sub + 14 + (k + 1) * 2 * segs + (2 if k else 0)])
    ends, starts, deltas, ranges = arr(0), arr(1), arr(2), arr(3)
    ro_base = sub + 16 + 6 * segs
    table = {}
    for ch in range(32, 127):
        for i in range(segs):
            if starts[i] <= ch <= ends[i]:
                if ranges[i] == 0:
                    gid = (ch + deltas[i]) & 0xFFFF
                else:
                    at = ro_base + 2 * i + ranges[i] + 2 * (ch - starts[i])
                    gid = struct.unpack(">H", data[at:at + 2])[0]
                    gid = (gid + deltas[i]) & 0xFFFF if gid else 0
                g = min(gid, n_metrics - 1)
                table[chr(ch)] = struct.unpack(">H", data[tables[b"hmtx"] + 4 * g:tables[b"hmtx"] + 4 * g + 2])[0] / upem
                break
    _advances[weight] = table
    return table


TEXT_EL = re.compile(r'<text x="([-\d.]+)" y="([-\d.]+)" font-family="[^"]*" font-size="([\d.]+)" '
                     r'font-weight="(\w+)" text-anchor="(\w+)"[^>]*>([^<]*)</text>')


def word_boxes(body):
    """The top-level words of an SVG body: (line index, text, x0, y0, x1, y1) in picture pixels."""
    out, stack = [], []
    for i, ln in enumerate(body.split("\n")):
        if ln.startswith("<g"):
            stack.append("transform=" in ln)
        elif ln.startswith("</g>"):
            stack.pop()
        m = TEXT_EL.match(ln)
        if m and not any(stack):
            x, y, size = float(m.group(1)), float(m.group(2)), float(m.group(3))
            words = m.group(6).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")
            adv = advances(m.group(4))
            w = sum(adv.get(c, 0.6) for c in words) * size
            x0 = {"middle": x - w / 2.0, "end": x - w}.get(m.group(5), x)
            out.append((i, words, x0, y - 0.76 * size, x0 + w, y + 0.24 * size))
    return out


def check_word_room(rel, margin, zoom=0.5):
    with open(os.path.join(ART, rel), encoding="utf-8") as fp:
        body = fp.read()
    boxes = word_boxes(body)
    lines = body.split("\n")
    for i, *_ in boxes:
        lines[i] = ""
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as tmp:
        tmp.write("\n".join(lines))
    try:
        png = subprocess.run(["rsvg-convert", "-z", str(zoom), tmp.name], check=True, stdout=subprocess.PIPE).stdout
    finally:
        os.unlink(tmp.name)
    w, h, rows = decode_png(png)
    for _, words, x0, y0, x1, y1 in boxes:
        bx0, by0 = int((x0 - margin) * zoom), int((y0 - margin) * zoom)
        bx1, by1 = int((x1 + margin) * zoom) + 1, int((y1 + margin) * zoom) + 1
        if bx0 < 0 or by0 < 0 or bx1 >= w or by1 >= h:
            fail("%s: \"%s\" has no room inside the picture's edge" % (rel, words))
            continue
        hit = None
        for y in range(by0, by1):
            r, below = rows[y], rows[y + 1]
            for x in range(bx0, bx1):
                p = x * 4
                if any(abs(r[p + c] - r[p + 4 + c]) > 40 or abs(r[p + c] - below[p + c]) > 40 for c in range(4)):
                    hit = (x / zoom, y / zoom)
                    break
            if hit:
                break
        if hit:
            fail("%s: \"%s\" runs into the drawing at (%d, %d); keep %d px around it"
                 % (rel, words, hit[0], hit[1], margin))


def check_words():
    for rel in ["GUI/help_0.svg", "GUI/game_over.svg"]:
        check_word_room(rel, 12)
    # The shop's descriptions and the web address sit in boxes of their own: a narrower margin.
    for rel in ["GUI/credits.svg", "GUI/skills.svg"]:
        check_word_room(rel, 5)
    for k in range(1, 6):
        check_word_room("GUI/hints/%d.svg" % k, 10, 1.0)


# ---- pictures sized to the screen
# Pack textures are filtered nearest without mipmaps, so a picture drawn smaller than its texels
# shimmers, and every texel costs memory and start-up. No pack picture may hold more than 1.1 x the
# pixels it covers at its largest drawn size on a 1920 x 1080 screen (one layout unit is 3.75 px
# wide and 2.11 px tall there); the full-screen pictures are exactly 1920 x 1080. Where each picture
# is drawn, in layout units: the game's own quads as numbers, a layout button as (layout, id), whose
# size is read from content/layouts. Update this table when the game draws a picture somewhere new.
SCREEN_UX, SCREEN_UY = 1920.0 / 512.0, 1080.0 / 512.0
TEXEL_ALLOWANCE = 1.1
FULL_SCREEN_KEYS = ["Data/GUI/%s" % n for n in ("menu.bmp", "credits.png", "background.jpg", "skills.png",
                                               "game_over.png", "help_0.jpg")]


def layout_button_size(layout, bid):
    with open(os.path.join(CONTENT, "layouts", layout + ".txt"), encoding="utf-8") as fp:
        for ln in fp:
            parts = ln.split("#", 1)[0].split()
            if len(parts) >= 5 and parts[0] == str(bid):
                return 2.0 * float(parts[3]), 2.0 * float(parts[4])
    raise KeyError("%s.txt has no button %d" % (layout, bid))


def layout_roles(layout):
    """Role (the text after '#' on a button's line) -> the button's id, for one layout source."""
    roles = {}
    with open(os.path.join(CONTENT, "layouts", layout + ".txt"), encoding="utf-8") as fp:
        for ln in fp:
            code, _, role = ln.partition("#")
            parts = code.split()
            if parts and parts[0].isdigit():
                roles[role.strip()] = int(parts[0])
    return roles


def drawn_sizes():
    """Pack key -> every size (w, h) in layout units at which the game draws it."""
    rabbit_field = (20.0, 30.0)             # a rabbit in the field, running, seated, carrying or caught
    tool = lambda bid: [("interface", bid)]
    # Each skill's buy buttons and large picture, found by the role column of the shop's layout.
    shop = layout_roles("skills")
    skill_rows = {}
    for role, bid in shop.items():
        name, _, what = role.partition(": ")
        slot = {"buy level 2": 0, "buy level 1": 1, "the large skill picture": 2}.get(what)
        if slot is not None:
            skill_rows.setdefault(name, [None, None, None])[slot] = bid
    price_tags = [bid for role, bid in shop.items() if ": price tag of level " in role]
    d = {
        "Data/GUI/cursors/cursor.png": [(28.0, 60.0)],                 # 14 x 30, scaled by 2
        "Data/carrot.png": [(14.0, 30.0), (24.0, 24.0)] + [("skills", b) for b in price_tags],  # field, burst, price tags
        "Data/glow_area.png": [(230.0, 20.0)],                         # bait glow: 1.15 x the safe area each side
        "Data/GUI/help.png": tool(107), "Data/GUI/back.png": tool(121), "Data/GUI/carrots.png": tool(112),
        "Data/GUI/skill.png": tool(111), "Data/GUI/tray_bar.png": tool(106), "Data/GUI/sign.png": tool(120),
        "Data/GUI/add.png": tool(11), "Data/GUI/building.png": tool(13),
        "Data/GUI/building_pb.png": [(25.0, layout_button_size("interface", 14)[1])],  # the bar grows to 12.5 each side
        "Data/GUI/hole.png": tool(1), "Data/GUI/hole_selected.png": tool(1),
        "Data/GUI/target_base.png": tool(113), "Data/GUI/target.png": tool(113),
        "Data/GUI/arrow.png": [("skills", 27)], "Data/GUI/1x.png": [("skills", 18)], "Data/GUI/2x.png": [("skills", 17)],
        "Data/GUI/close.png": [("credits", 1), ("help_0", 1), ("skills", 16)],
    }
    for name in ("bait", "build", "hole", "skill", "spawn", "take"):
        d["Data/GUI/cursors/%s.png" % name] = [(16.8, 36.0)]          # 14 x 30, scaled by 1.2
    for name, bid in (("build", 110), ("move", 108), ("sacrifice", 109)):
        for look in ("", "_selected", "_disabled"):
            d["Data/GUI/%s%s.png" % (name, look)] = tool(bid)
    for name, (x2, x1, big) in skill_rows.items():
        for look in ("", "_disabled"):
            d["Data/GUI/pu_%s%s.png" % (name, look)] = [("skills", x1), ("skills", x2)]
        d["Data/GUI/pu_%s_dcr.png" % name] = [("skills", big)]
    for k in range(1, 6):
        d["Data/GUI/hints/%d.png" % k] = [(204.8, 204.8)]             # the full-screen quad at scale 0.4
    # Frames 7 and 8 are the seated rabbit: also in the burrows' slots and as the menu's rabbit.
    # (Start-up gives the menu's rabbit frame 1, but the menu sets its own frame before every draw.)
    for k in range(1, 9):
        d["Data/animation/rabbit/%d.png" % k] = [rabbit_field] + (
            [("interface", 2), ("menu", 4)] if k >= 7 else [])
        d["Data/animation/rabbit_carrot/%d.png" % k] = [rabbit_field]
    for k in (1, 2):
        d["Data/animation/rabbit_taken/%d.png" % k] = [rabbit_field]
    for k in range(1, 31):
        d["Data/animation/eagle/%d.png" % k] = [(90.0, 135.0)]        # 20 x 30, scaled by 4.5
    return d


def svg_size(rel):
    with open(os.path.join(CONTENT, rel), encoding="utf-8") as fp:
        m = SVG_HEAD.search(fp.read())
    return (int(m.group(1)), int(m.group(2))) if m else None


def check_display_sizes():
    sizes = drawn_sizes()
    for key, src in manifest_sources():
        wh = svg_size(src)
        if not wh:
            continue
        w, h = wh
        if key in FULL_SCREEN_KEYS:
            if (w, h) != (1920, 1080):
                fail("%s: a full-screen picture is %dx%d, not 1920x1080" % (src, w, h))
            continue
        if key not in sizes:
            fail("%s: the art check does not know where the game draws it (add it to drawn_sizes)" % key)
            continue
        covered = 0.0
        for use in sizes[key]:
            uw, uh = layout_button_size(*use) if isinstance(use[0], str) else use
            covered = max(covered, uw * SCREEN_UX * uh * SCREEN_UY)
        if w * h > TEXEL_ALLOWANCE * covered:
            fail("%s: %dx%d holds %.2f x the %d px it covers at most on a 1920x1080 screen (at most %.1f x)"
                 % (src, w, h, w * h / covered, round(covered), TEXEL_ALLOWANCE))


def main():
    for key, src in manifest_sources():
        if not src.startswith("art/") or not src.endswith(".svg"):
            fail("%s: source %s is not an SVG under art/" % (key, src))
            continue
        check_svg(src)
    for src in layout_pictures():
        check_svg(src)
    check_generator_output()
    check_display_sizes()
    if shutil.which("rsvg-convert"):
        check_pixels()
        check_app_icons()
        check_words()
    else:
        print("rsvg-convert not found: pixel checks skipped")
    data = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("TARROWBY_DATA_DIR", "")
    if data and os.path.isfile(os.path.join(data, "font")):
        import legibility
        for problem in legibility.check(data):
            fail(problem)
    else:
        print("no built data directory: the legibility checks are skipped")
    if failures:
        print("%d problem(s)" % len(failures))
        return 1
    print("art OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
