# The field's living things as SVG fragments: carrot, rabbit (run, seated, caught, with carrot) and eagle.
# Every creature faces left: the game mirrors the picture when it moves to the right.
import math

from svg import (INK, CARROT, CARROT_DK, LEAF, LEAF_DK, FUR, FUR_DK, EAR_IN, EYE, EAGLE, EAGLE_DK, HEAD,
                 BEAK, ellipse, circle, path, poly, line, f, rot_pt)

TAU = 2.0 * math.pi


# ---------------------------------------------------------------- carrot
def carrot(w=52.0, h=63.0, sw=2.0):
    """A whole carrot, leaves up, its tip at the bottom centre of a w x h box (origin top left)."""
    cx = w / 2.0
    top_root = h * 0.34
    shoulder = w * 0.29
    tip = h - sw
    leaves = ""
    for ang, ln, col in ((-30, 0.28, LEAF_DK), (30, 0.28, LEAF_DK), (0, 0.33, LEAF)):
        lh = h * ln
        body = ellipse(0, -lh * 0.5 + 2, w * 0.095, lh * 0.5, col, INK, sw)
        leaves += '<g transform="translate(%s %s) rotate(%s)">\n%s</g>\n' % (f(cx), f(top_root), f(ang), body)
    d = ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Q %s %s %s %s Z" % (
        f(cx - shoulder), f(top_root + 4),
        f(cx - shoulder), f(top_root - 3), f(cx + shoulder), f(top_root - 3), f(cx + shoulder), f(top_root + 4),
        f(cx + shoulder * 0.9), f(top_root + (tip - top_root) * 0.45), f(cx + 2), f(tip - 3), f(cx), f(tip),
        f(cx - 2), f(tip - 3), f(cx - shoulder), f(top_root + 4)))
    root = path(d, CARROT, INK, sw)
    ridges = ""
    for k, (yy, side) in enumerate(((0.42, -1), (0.55, 1), (0.68, -1), (0.8, 1))):
        y = top_root + (tip - top_root) * (yy - 0.34) / 0.66 + 2
        half = shoulder * (1.0 - (y - top_root) / (tip - top_root)) * 0.95
        x0 = cx + side * half
        ridges += line([(x0, y), (x0 - side * half * 0.55, y + 1)], CARROT_DK, sw * 0.9)
    return leaves + root + ridges


# ---------------------------------------------------------------- rabbit
def _limb(px, py, length, width, ang, fill, sw):
    """A rounded limb hanging from (px, py); ang in degrees, positive swings the end forward (to the left)."""
    a = math.radians(ang)
    cx = px - math.sin(a) * length * 0.5
    cy = py + math.cos(a) * length * 0.5
    return ellipse(cx, cy, width * 0.5, length * 0.5, fill, INK, sw, rot=ang)


def _ear(bx, by, length, width, ang, fill, inner, sw):
    """An ear standing up from (bx, by), leaning back (to the right) by ang degrees."""
    a = math.radians(ang)
    cx = bx + math.sin(a) * length * 0.5
    cy = by - math.cos(a) * length * 0.5
    s = ellipse(cx, cy, width * 0.5, length * 0.5, fill, INK, sw, rot=ang)
    if inner:
        s += ellipse(cx + math.sin(a) * 1.0, cy - math.cos(a) * 1.0, width * 0.22, length * 0.36, inner, None, 0, rot=ang)
    return s


def _head(hx, hy, blink, sw, surprised=False):
    s = ellipse(hx, hy, 11.0, 9.5, FUR, INK, sw)
    s += ellipse(hx + 3.5, hy + 3.5, 4.0, 3.0, EAR_IN, None, 0)          # cheek blush
    ex, ey = hx - 4.0, hy - 1.5
    if blink:
        s += line([(ex - 2.4, ey + 0.3), (ex, ey + 1.4), (ex + 2.4, ey + 0.3)], EYE, 1.6)
    else:
        s += circle(ex, ey, 2.5 if surprised else 2.2, EYE, None, 0)
        s += circle(ex - 0.7, ey - 0.8, 0.8, "#FFFFFF", None, 0)
    s += ellipse(hx - 10.4, hy + 1.5, 1.8, 1.5, "#E27A8E", None, 0)      # nose
    s += line([(hx - 9.5, hy + 4.2), (hx - 7.0, hy + 5.2)], INK, 1.1)    # mouth
    return s


def _mouth_carrot(hx, hy, sw):
    """A carrot held crosswise in the mouth, its tip forward and down."""
    c = carrot(13.0, 26.0, 1.6)
    return '<g transform="translate(%s %s) rotate(-62) translate(-6.5 -13)">\n%s</g>\n' % (
        f(hx - 9.0), f(hy + 7.5), c)


def rabbit_run(k, with_carrot=False, sw=2.0):
    """Run frame k of 6 in a 75 x 63 box: a gallop, frame 0 stretched out, frame 3 gathered."""
    p = k / 6.0
    c = math.cos(TAU * p)
    s = math.sin(TAU * p)
    bx = 45.0
    by = 39.5 - 2.5 * c - 1.0 * s
    rx = 18.5 + 3.0 * c
    ry = 11.0 - 0.8 * c
    tilt = -5.0 * s
    hx = bx - rx + 2.0 - 1.5 * c
    hy = by - 9.5 + 1.5 * s
    front_ang = 10.0 + 42.0 * c
    hind_ang = -25.0 - 55.0 * c
    sx, sy = rot_pt(bx - rx * 0.55, by + 4.0, bx, by, tilt)   # shoulder
    hpx, hpy = rot_pt(bx + rx * 0.55, by + 3.0, bx, by, tilt)  # hip
    out = ""
    out += _ear(hx + 4.5, hy - 6.0, 20.0, 9.0, 34.0 + 4.0 * c, FUR_DK, None, sw)       # far ear
    out += _limb(sx + 3.0, sy + 2.0, 13.0, 6.5, front_ang - 25.0, FUR_DK, sw)           # far front leg
    out += _limb(hpx + 2.0, hpy + 3.0, 13.5, 7.0, hind_ang + 20.0, FUR_DK, sw)          # far hind foot
    out += circle(bx + rx - 1.0, by - 5.0 - 1.0 * s, 5.5, "#FFFFFF", INK, sw)           # tail
    out += ellipse(bx, by, rx, ry, FUR, INK, sw, rot=tilt)                               # body
    out += ellipse(hpx - 1.0, hpy - 1.0, 9.0, 8.0, FUR, INK, sw)                         # haunch
    out += _limb(hpx - 1.0, hpy + 3.0, 14.5, 7.5, hind_ang, FUR, sw)                     # near hind foot
    out += _limb(sx, sy, 14.0, 6.5, front_ang, FUR, sw)                                  # near front leg
    out += _ear(hx + 2.0, hy - 6.5, 21.0, 9.0, 24.0 + 4.0 * c, FUR, EAR_IN, sw)         # near ear
    out += _head(hx, hy, False, sw)
    if with_carrot:
        out += _mouth_carrot(hx, hy, sw)
    return out


def rabbit_seated(blink, with_carrot=False, sw=2.0):
    """The seated rabbit in a 75 x 63 box, eyes open or closed."""
    out = ""
    hx, hy = 29.0, 29.0
    out += _ear(hx + 5.0, hy - 6.0, 20.0, 9.0, 22.0, FUR_DK, None, sw)
    out += circle(63.0, 46.0, 5.5, "#FFFFFF", INK, sw)                  # tail
    out += ellipse(46.0, 44.0, 17.0, 14.5, FUR, INK, sw, rot=-18.0)     # body
    out += ellipse(53.0, 49.0, 11.5, 10.5, FUR, INK, sw)                # haunch
    out += ellipse(47.0, 58.5, 12.0, 3.6, FUR, INK, sw)                 # hind foot
    out += ellipse(34.5, 55.0, 3.8, 6.0, FUR, INK, sw)                  # front paws
    out += ellipse(39.5, 55.5, 3.6, 5.5, FUR_DK, INK, sw)
    out += _ear(hx + 2.0, hy - 6.5, 21.0, 9.0, 10.0, FUR, EAR_IN, sw)
    out += _head(hx, hy, blink, sw)
    if with_carrot:
        out += _mouth_carrot(hx, hy, sw)
    return out


def rabbit_caught(k, sw=2.0):
    """Caught frame k of 2 in a 75 x 63 box: held by the back, ears swept back, legs kicking."""
    out = ""
    sgn = 1.0 if k == 0 else -1.0
    hx, hy = 27.0, 23.0
    out += _ear(hx + 7.0, hy - 5.0, 21.0, 8.5, 76.0 + 6.0 * sgn, FUR_DK, None, sw)
    out += _limb(44.0, 47.0, 13.0, 7.0, 25.0 * sgn - 5.0, FUR_DK, sw)                   # far hind leg
    out += _limb(33.0, 34.0, 12.0, 6.0, -15.0 * sgn + 25.0, FUR_DK, sw)                 # far front leg
    out += circle(52.0, 44.0, 5.0, "#FFFFFF", INK, sw)                                   # tail
    out += ellipse(42.0, 38.0, 13.0, 13.5, FUR, INK, sw, rot=-20.0)                      # body hanging
    out += _limb(41.0, 46.0, 14.0, 7.5, -25.0 * sgn + 5.0, FUR, sw)                      # near hind leg
    out += _limb(30.0, 34.0, 13.0, 6.0, 18.0 * sgn + 20.0, FUR, sw)                      # near front leg
    out += _ear(hx + 5.0, hy - 6.0, 22.0, 8.5, 62.0 - 6.0 * sgn, FUR, EAR_IN, sw)
    out += _head(hx, hy, False, sw, surprised=True)
    out += line([(hx - 7.0, hy - 6.0), (hx - 2.5, hy - 5.0)], INK, 1.3)                 # worried brow
    return out


# ---------------------------------------------------------------- eagle
EAGLE_W, EAGLE_H = 338, 285
EAGLE_PERIOD = 29   # the game's wing phase wraps every 29 frames: frame 29 equals frame 0


def _wing(sx, sy, theta, length, chord, fill, sw):
    """A wing seen from the side, root at the shoulder (sx, sy); theta the elevation in degrees.

    The span is foreshortened by the elevation; on the upstroke the wing folds a little and sweeps back."""
    up = max(0.0, math.sin(math.radians(theta)))
    eff = length * (1.0 - 0.22 * up)
    span = -eff * math.sin(math.radians(theta))         # screen y of the tip relative to the shoulder
    if abs(span) < 16.0:
        span = -16.0 if span <= 0 else 16.0
    sweep = 34.0 * up + 8.0
    thick = 9.0 * math.cos(math.radians(theta)) + 5.0
    n = 8
    lead = []
    trail = []
    for i in range(n + 1):
        u = i / float(n)
        bulge = math.sin(math.pi * min(1.0, u * 1.3)) * 10.0
        yv = sy + span * u - thick * (1 - u)
        lead.append((sx - chord * 0.38 + chord * 0.18 * u + sweep * u - bulge * 0.6, yv))
        trail.append((sx + chord * 0.62 - chord * 0.42 * u + sweep * u + bulge * 0.3, sy + span * u + thick * 0.4 * (1 - u)))
    tip = []
    x0 = lead[-1][0]
    x1 = trail[-1][0]
    ytip = sy + span
    dirn = 1.0 if span >= 0 else -1.0
    fingers = 4
    for j in range(fingers):
        a = x0 + (x1 - x0) * (j / float(fingers))
        b = x0 + (x1 - x0) * ((j + 0.35) / float(fingers))
        c = x0 + (x1 - x0) * ((j + 0.65) / float(fingers))
        ln = 18.0 - 2.5 * j
        tip.append((a, ytip))
        tip.append((b + 4.0, ytip + dirn * ln))
        tip.append((c + 5.0, ytip + dirn * ln * 0.9))
    pts = lead + tip + [trail[-1]] + list(reversed(trail[:-1]))
    return poly(pts, fill, INK, sw)


def wing_angle(k):
    """Elevation of the wings in frame k: a smooth flap, quicker down than up, periodic over 29 frames."""
    t = (k % EAGLE_PERIOD) / float(EAGLE_PERIOD)
    tw = t + 0.09 * math.sin(TAU * t)
    return 5.0 + 50.0 * math.cos(TAU * tw)


def eagle(k, sw=2.2):
    """Wing frame k of the eagle in a 338 x 285 box; the talons sit above the middle, where a caught
    rabbit hangs."""
    theta = wing_angle(k)
    by = 104.0 + 4.0 * math.sin(math.radians(theta))    # the body rises a little as the wings beat down
    bx = 150.0
    out = ""
    out += _wing(bx + 38.0, by - 14.0, theta * 0.9 + 5.0, 104.0, 112.0, EAGLE_DK, sw)   # far wing
    out += poly([(bx + 62.0, by - 8.0), (bx + 122.0, by - 18.0), (bx + 132.0, by + 1.0), (bx + 124.0, by + 18.0),
                 (bx + 62.0, by + 12.0)], HEAD, INK, sw)                                 # tail fan
    for lx in (bx + 36.0, bx + 52.0):                                                    # legs and talons
        foot = (lx + 4.0, by + 36.0)
        out += line([(lx, by + 10.0), foot], INK, 9.0)
        out += line([(lx, by + 10.0), foot], BEAK, 5.0)
        for dx in (-7.0, 0.0, 7.0):
            out += line([foot, (foot[0] + dx, foot[1] + 8.0)], INK, 3.2)
    out += ellipse(bx, by, 74.0, 26.0, EAGLE, INK, sw, rot=-4.0)                          # body
    out += path("M %s %s Q %s %s %s %s" % (f(bx - 50.0), f(by + 14.0), f(bx), f(by + 32.0), f(bx + 56.0), f(by + 12.0)),
                "none", EAGLE_DK, 5.0)
    hx = bx - 82.0
    out += path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(hx + 40.0), f(by - 20.0), f(hx + 14.0), f(by - 44.0), f(hx), f(by - 32.0),
        f(hx - 14.0), f(by - 8.0), f(hx + 6.0), f(by + 8.0), f(hx + 30.0), f(by + 14.0), f(hx + 44.0), f(by + 6.0)),
        HEAD, INK, sw)                                                                    # white head and neck
    out += path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(hx - 6.0), f(by - 30.0), f(hx - 28.0), f(by - 32.0), f(hx - 30.0), f(by - 13.0),
        f(hx - 24.0), f(by - 18.0), f(hx - 19.0), f(by - 17.0), f(hx - 12.0), f(by - 13.0), f(hx - 2.0), f(by - 14.0)),
        BEAK, INK, sw)                                                                    # hooked beak
    out += circle(hx + 9.0, by - 27.0, 4.2, EYE, None, 0)
    out += circle(hx + 7.8, by - 28.2, 1.4, "#FFFFFF", None, 0)
    out += line([(hx + 1.0, by - 34.0), (hx + 16.0, by - 32.0)], INK, 2.6)                # stern brow
    out += _wing(bx + 22.0, by - 10.0, theta, 112.0, 120.0, EAGLE, sw)                    # near wing
    return out
