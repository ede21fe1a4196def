# Icon drawings in a 100 x 100 design box (origin top left), placed and scaled by the pictures that use them.
# sw is the outline width inside the box, so that the outline stays about 2 px on the screen.
import math
import re

import creatures as cr
from svg import (INK, EAR_IN, SOIL, SOIL_DK, WOOD, HIGHLIGHT, GOOD, CREAM, BEAK, ellipse, circle, rect,
                 poly, path, line, text, group, f)


def place(body, box_x, box_y, size):
    """Puts a 100-box drawing into a square of the given size with its top left at (box_x, box_y)."""
    return group(body, box_x, box_y, size / 100.0)


def carrot_icon(x, y, w, h, rot, sw):
    """A carrot drawn into a w x h box whose centre is (x, y), turned by rot degrees."""
    return '<g transform="translate(%s %s) rotate(%s) translate(%s %s)">\n%s</g>\n' % (
        f(x), f(y), f(rot), f(-w / 2.0), f(-h / 2.0), cr.carrot(w, h, sw))


def rabbit_icon(x, y, scale, frame, sw, mirror=False, blink=False):
    """A rabbit frame (the 75 x 63 design) centred at (x, y), scaled."""
    if frame == "seated":
        body = cr.rabbit_seated(blink, sw=sw / scale)
    elif frame == "caught":
        body = cr.rabbit_caught(0, sw=sw / scale)
    else:
        body = cr.rabbit_run(frame, sw=sw / scale)
    sx = -scale if mirror else scale
    return '<g transform="translate(%s %s) scale(%s %s) translate(-37.5 -31.5)">\n%s</g>\n' % (
        f(x), f(y), f(sx), f(scale), body)


def eagle_icon(x, y, scale, frame, sw, mirror=False):
    body = cr.eagle(frame, sw=sw / scale)
    sx = -scale if mirror else scale
    return '<g transform="translate(%s %s) scale(%s %s) translate(-169 -100)">\n%s</g>\n' % (
        f(x), f(y), f(sx), f(scale), body)


def move(sw):
    """Move / fetch: a carrot with a bold arrow sweeping towards it."""
    s = carrot_icon(66, 52, 30, 56, 28, sw)
    s += path("M 10 74 Q 22 30 52 28", "none", INK, 15)
    s += path("M 10 74 Q 22 30 52 28", "none", CREAM, 8)
    s += poly([(46, 14), (64, 29), (45, 41)], CREAM, INK, sw)
    return s


def sacrifice(sw):
    """Bait: a rabbit sitting in the golden glow that keeps the eagles off its friends."""
    s = ellipse(50, 80, 46, 13, HIGHLIGHT, INK, sw)
    s += ellipse(50, 80, 30, 7, "#FFF0A8", None, 0)
    s += rabbit_icon(52, 50, 1.05, "seated", sw)
    return s


def shovel(sw):
    """Build: a spade stuck in a mound of earth."""
    s = ellipse(50, 84, 44, 14, SOIL, INK, sw)
    s += ellipse(42, 80, 10, 4, SOIL_DK, None, 0)
    s += rect(58, 8, 10, 20, WOOD, INK, sw, r=4, extra='transform="rotate(20 63 18)"')   # grip
    s += line([(62, 22), (48, 62)], INK, 11)
    s += line([(62, 22), (48, 62)], WOOD, 6)                                               # handle
    s += path("M 36 58 L 58 66 L 52 86 Q 38 92 32 80 Z", "#C9D2D6", INK, sw)              # blade
    s += line([(40, 66), (36, 78)], "#FFFFFF", 2.5)
    return s


def question(sw):
    return text(50, 76, "?", 78, CREAM, stroke=INK, sw=sw * 2.2)


def back_arrow(sw):
    return path("M 12 50 L 44 20 L 44 38 L 86 38 L 86 62 L 44 62 L 44 80 Z", CREAM, INK, sw)


def right_arrow(sw):
    return path("M 88 50 L 56 20 L 56 38 L 14 38 L 14 62 L 56 62 L 56 80 Z", CREAM, INK, sw)


def star(cx, cy, r, fill, sw, points=5, inner=0.48):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, INK, sw)


def sparkle(cx, cy, r, fill, sw):
    return star(cx, cy, r, fill, sw, points=4, inner=0.32)


def cross(sw, fill=CREAM):
    s = ""
    for rot in (45, -45):
        s += rect(42, 12, 16, 76, fill, INK, sw, r=6, extra='transform="rotate(%d 50 50)"' % rot)
    # redraw the centre without the inner outlines
    s += rect(43.5, 43.5, 13, 13, fill, None, 0, extra='transform="rotate(45 50 50)"')
    return s


def plus(sw, fill=CREAM):
    s = rect(40, 12, 20, 76, fill, INK, sw, r=6)
    s += rect(12, 40, 76, 20, fill, INK, sw, r=6)
    s += rect(41.5, 41.5, 17, 17, fill, None, 0)
    return s


def heart(cx, cy, r, fill, sw):
    d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
        f(cx), f(cy + r * 0.9),
        f(cx - r * 1.6), f(cy - r * 0.1), f(cx - r * 0.7), f(cy - r * 1.3), f(cx), f(cy - r * 0.45),
        f(cx + r * 0.7), f(cy - r * 1.3), f(cx + r * 1.6), f(cy - r * 0.1), f(cx), f(cy + r * 0.9))
    return path(d, fill, INK, sw)


def talon(x, y, s, sw):
    """An eagle's foot reaching down."""
    out = line([(x, y), (x, y + 22 * s)], INK, 9 * s)
    out += line([(x, y), (x, y + 22 * s)], BEAK, 5 * s)
    for dx in (-9, 0, 9):
        out += path("M %s %s Q %s %s %s %s" % (f(x), f(y + 22 * s), f(x + dx * s * 1.2), f(y + 26 * s),
                                              f(x + dx * s), f(y + 36 * s)), "none", INK, 3.4 * s)
    return out


# ---- the five skills
def skill_speed(sw):
    s = ""
    for k, yy in enumerate((34, 50, 66)):
        s += line([(60 + 4 * k, yy), (94 - 4 * k, yy)], INK, 7)
        s += line([(60 + 4 * k, yy), (94 - 4 * k, yy)], CREAM, 3)
    s += rabbit_icon(42, 52, 1.1, 0, sw)
    return s


def skill_build(sw):
    s = shovel(sw)
    s += sparkle(24, 26, 13, HIGHLIGHT, sw)
    return s


def skill_evasion(sw):
    """Dodging: an eagle dives, the rabbit leaps clear along a curved arrow."""
    s = eagle_icon(66, 30, 0.24, 8, sw, mirror=False)
    s += path("M 60 58 Q 52 88 20 80", "none", INK, 11)
    s += path("M 60 58 Q 52 88 20 80", "none", GOOD, 5)
    s += poly([(26, 70), (10, 80), (26, 90)], GOOD, INK, sw)
    s += rabbit_icon(44, 58, 0.85, 2, sw)
    return s


def skill_eval(sw):
    s = carrot_icon(36, 56, 30, 58, -18, sw)
    s += carrot_icon(58, 54, 30, 58, 14, sw)
    s += circle(78, 26, 16, GOOD, INK, sw)
    s += rect(75.5, 16, 5, 20, CREAM, None, 0)
    s += rect(68, 23.5, 20, 5, CREAM, None, 0)
    return s


def skill_progeny(sw):
    """Room for more: two rabbits with a little one between them, a heart above."""
    s = rabbit_icon(30, 58, 0.95, "seated", sw, mirror=True)
    s += rabbit_icon(70, 58, 0.95, "seated", sw)
    s += rabbit_icon(50, 76, 0.6, "seated", sw)
    s += heart(50, 16, 12, EAR_IN, sw)
    return s


SKILLS = {
    "speed": skill_speed,
    "build": skill_build,
    "evasion": skill_evasion,
    "eval": skill_eval,
    "progeny": skill_progeny,
}


# ---- colour helpers
_HEX = re.compile(r"#([0-9A-Fa-f]{6})")


def greyed(svg_text, lift=0.45):
    """The same drawing with every colour turned grey and lighter (the disabled look)."""
    def sub(m):
        v = m.group(1)
        r, g, b = int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16)
        y = 0.3 * r + 0.59 * g + 0.11 * b
        y = y * (1 - lift) + 225 * lift
        c = int(round(max(0, min(255, y))))
        return "#%02X%02X%02X" % (c, c, c)
    return _HEX.sub(sub, svg_text)
