# Small helpers shared by the art generators: palette, number formatting, shapes and file output.
import math
import os

ART = os.environ.get("TARROWBY_ART_OUT") or os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Palette of the game (flat fills, one darker shade each, a dark warm outline).
INK = "#3B2314"          # outline
SKY_TOP = "#6EC6F0"
SKY_LOW = "#CDEFFD"
GRASS = "#7BC74D"
GRASS_DK = "#4E9A2E"
HILL_FAR = "#A9DB8A"
SOIL = "#8B5A2B"
SOIL_DK = "#5E3A1A"
CARROT = "#F28C28"
CARROT_DK = "#D06E14"
LEAF = "#3FA34D"
LEAF_DK = "#2E7D3A"
FUR = "#F2E6D8"
FUR_DK = "#D9C4AE"
EAR_IN = "#F4A6B6"
EYE = "#2B2B2B"
EAGLE = "#6B4226"
EAGLE_DK = "#4F2F1A"
HEAD = "#F5F5F0"
BEAK = "#F2B705"
WOOD = "#C58B4B"
WOOD_DK = "#7A4E24"
HIGHLIGHT = "#FFD84D"
GOOD = "#5CCB5F"
WARN = "#E0453A"
CREAM = "#FFF6E0"
GREY = "#B9B2A8"
GREY_DK = "#8E877E"
GREY_LT = "#DCD7D0"
# Plates behind the game's printed text: near black, so white, yellow and pure red all read on them
# (contrast 4.5 or more), with a light edge that parts them from a busy scene.
TEXT_PLATE = "#180E07"
TEXT_PLATE_EDGE = "#F2D7A6"

FONT = "DejaVu Sans"
OUTLINE = 2.0


def f(v):
    """A number written with at most two decimals and no trailing zeros (same input, same bytes)."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def style(fill, stroke=INK, sw=OUTLINE, extra=""):
    s = 'fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    if extra:
        s += " " + extra
    return s


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=OUTLINE, rot=0.0, extra=""):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>\n' % (
        f(cx), f(cy), f(rx), f(ry), style(fill, stroke, sw, extra), t)


def circle(cx, cy, r, fill, stroke=INK, sw=OUTLINE, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>\n' % (f(cx), f(cy), f(r), style(fill, stroke, sw, extra))


def rect(x, y, w, h, fill, stroke=INK, sw=OUTLINE, r=0.0, extra=""):
    rr = ' rx="%s"' % f(r) if r else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>\n' % (
        f(x), f(y), f(w), f(h), rr, style(fill, stroke, sw, extra))


def poly(points, fill, stroke=INK, sw=OUTLINE, extra=""):
    return '<polygon points="%s" %s/>\n' % (pts(points), style(fill, stroke, sw, extra))


def line(points, stroke=INK, sw=OUTLINE, extra=""):
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" %s/>\n' % (
        pts(points), stroke, f(sw), extra)


def path(d, fill, stroke=INK, sw=OUTLINE, extra=""):
    return '<path d="%s" %s/>\n' % (d, style(fill, stroke, sw, extra))


def text(x, y, s, size, fill, anchor="middle", weight="bold", stroke=None, sw=0.0, extra=""):
    st = ""
    if stroke:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, f(sw))
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return '<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" fill="%s"%s %s>%s</text>\n' % (
        f(x), f(y), FONT, f(size), weight, anchor, fill, st, extra, s)


def group(body, tx=0.0, ty=0.0, sx=1.0, sy=None, rot=0.0, extra=""):
    if sy is None:
        sy = sx
    t = []
    if tx or ty:
        t.append("translate(%s %s)" % (f(tx), f(ty)))
    if rot:
        t.append("rotate(%s)" % f(rot))
    if sx != 1.0 or sy != 1.0:
        t.append("scale(%s %s)" % (f(sx), f(sy)))
    tr = ' transform="%s"' % " ".join(t) if t else ""
    return "<g%s %s>\n%s</g>\n" % (tr, extra, body)


def rot_pt(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))


def write(rel, w, h, body, defs=""):
    """Writes content/art/<rel> as an SVG of w x h pixels (the raster size of the picture)."""
    full = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    d = "<defs>\n%s</defs>\n" % defs if defs else ""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s</svg>\n'
           % (w, h, w, h, d, body))
    with open(full, "w", encoding="utf-8", newline="\n") as fp:
        fp.write(svg)
    return full


# Display proportions: one layout unit is 3.75 px wide and 2.11 px tall on a 1920 x 1080 screen.
UX = 3.75
UY = 1080.0 / 512.0


def px_size(w_units, h_units):
    return int(round(w_units * UX)), int(round(h_units * UY))
