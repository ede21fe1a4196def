# The full-screen pictures (meadow, menu, credits, help, shop, game over), the five hints and the menu's
# button plaques. Full-screen pictures are 1920 x 1080: layout unit (x, y) is pixel (3.75 x, 2.11 (512 - y)).
import math

import icons as ic
import gui
from svg import (INK, SKY_TOP, SKY_LOW, GRASS, GRASS_DK, HILL_FAR, SOIL, SOIL_DK, WOOD, WOOD_DK, HIGHLIGHT,
                 GOOD, WARN, CREAM, CARROT, FUR, ellipse, circle, rect, poly, path, line, text, group,
                 write, f, UX, UY)

W, H = 1920, 1080
SOIL_DEEP = "#744A22"


def X(x):
    return x * UX


def Y(y):
    return (512.0 - y) * UY


def sky_defs(top=0.0, low=None):
    low = Y(240) if low is None else low
    return ('<linearGradient id="sky" x1="0" y1="%s" x2="0" y2="%s" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
            % (f(top), f(low), SKY_TOP, SKY_LOW))


def cloud(cx, cy, s):
    parts = [(-60, 8, 34), (-22, -14, 44), (24, -4, 38), (60, 10, 28), (0, 14, 36)]
    out = ""
    for dx, dy, r in parts:
        out += circle(cx + dx * s, cy + dy * s, r * s, "#FFFFFF", INK, 2.0)
    for dx, dy, r in parts:
        out += circle(cx + dx * s, cy + dy * s, r * s - 1.0, "#FFFFFF", None, 0)
    out += ellipse(cx - 4 * s, cy + 30 * s, 70 * s, 6 * s, "#E4F6FD", None, 0)
    return out


def hills(base_y, far_top, near_top):
    """Two rows of soft hills standing on the horizon base_y (pixels)."""
    d = "M 0 %s " % f(base_y)
    pts = []
    for i in range(0, 13):
        x = i * 160.0
        y = far_top + 26.0 * math.sin(i * 1.7) + 18.0 * math.cos(i * 0.9)
        pts.append((x, y))
    d += "L 0 %s " % f(pts[0][1])
    for i in range(1, len(pts)):
        mx = (pts[i - 1][0] + pts[i][0]) / 2.0
        d += "Q %s %s %s %s " % (f(pts[i - 1][0]), f(pts[i - 1][1]), f(mx), f((pts[i - 1][1] + pts[i][1]) / 2.0))
    d += "L %s %s L %s %s Z" % (f(W), f(pts[-1][1]), f(W), f(base_y))
    out = path(d, HILL_FAR, INK, 2.0)
    d = "M 0 %s L 0 %s " % (f(base_y), f(near_top + 10))
    for i in range(0, 7):
        x0 = i * 320.0
        top = near_top + (14.0 if i % 2 else -10.0)
        d += "Q %s %s %s %s " % (f(x0 + 160), f(top - 30), f(x0 + 320), f(near_top + 10))
    d += "L %s %s Z" % (f(W), f(base_y))
    out += path(d, "#95D36C", INK, 2.0)
    return out


def tufts(y, x0, x1, step, h, col=GRASS_DK, seed=0):
    out = ""
    x = x0
    k = seed
    while x < x1:
        k += 1
        hh = h * (0.7 + 0.3 * ((k * 37) % 10) / 10.0)
        pts = [(x - 9, y), (x - 7, y - hh * 0.7), (x - 3, y - 2), (x, y - hh), (x + 3, y - 2), (x + 7, y - hh * 0.75),
               (x + 9, y)]
        out += poly(pts, col, None, 0)
        x += step * (0.8 + 0.4 * ((k * 53) % 10) / 10.0)
    return out


def ground(soil_y, grass_top, bottom=1080.0, deep_from=None, pebbles=True):
    """Meadow strip from grass_top down to the soil line, then earth to the bottom (pixels)."""
    out = rect(0, grass_top, W, soil_y - grass_top + 2, GRASS, None, 0)
    out += line([(0, grass_top), (W, grass_top)], INK, 2.0)
    out += tufts(grass_top + 2, 10, W, 70, 16, "#6AB540", 1)
    out += tufts(soil_y - 6, 30, W, 95, 22, GRASS_DK, 3)
    # the soil line, with a fringe of grass hanging over it
    d = "M 0 %s " % f(soil_y)
    for i in range(0, 97):
        x = i * 20.0
        d += "Q %s %s %s %s " % (f(x + 10), f(soil_y + 9), f(x + 20), f(soil_y))
    d += "L %s %s L 0 %s Z" % (f(W), f(bottom), f(bottom))
    out += path(d, SOIL, INK, 2.0)
    if deep_from is not None:
        out += rect(0, deep_from, W, bottom - deep_from, SOIL_DEEP, None, 0)
    if pebbles:
        for i in range(44):
            x = (i * 197.0) % W + 20
            y = soil_y + 30 + ((i * 71) % 100) / 100.0 * (bottom - soil_y - 60)
            out += ellipse(x, y, 9 + (i % 3) * 3, 5 + (i % 2) * 2, SOIL_DK, None, 0, rot=(i * 23) % 40 - 20)
        for i in range(12):                                   # roots reaching down from the grass
            x = i * 166.0 + 60
            out += path("M %s %s q 8 24 -4 44 q -8 16 4 30" % (f(x), f(soil_y + 4)), "none", SOIL_DK, 3.0)
    return out


def meadow_background():
    defs = sky_defs()
    s = rect(0, 0, W, Y(236), "url(#sky)", None, 0)
    s += circle(X(40), Y(478), 58, HIGHLIGHT, INK, 2.0)
    s += cloud(X(120), Y(420), 1.0) + cloud(X(300), Y(486), 0.8) + cloud(X(400), Y(340), 1.1) + cloud(X(40), Y(320), 0.7)
    s += hills(Y(238), Y(280), Y(262))
    s += ground(Y(190), Y(240), deep_from=None)
    # seven empty burrow plots: a loosened patch of earth, traced, where a burrow can be dug
    for k in range(7):
        x = X(64 + 64 * k)
        y = Y(100)
        s += ellipse(x, y + 8, X(25), Y(0) - Y(30), "#7E5126", "#5E3A1A", 3.0, extra='stroke-dasharray="14 10"')
        s += ellipse(x - 30, y + 30, 14, 6, SOIL_DK, None, 0) + ellipse(x + 36, y - 10, 10, 5, SOIL_DK, None, 0)
    write("GUI/background.svg", W, H, s, defs)


# ---------------------------------------------------------------- menu
def plaque(w, h, label, size, col=CREAM, play=False):
    s = rect(4, 4, w - 8, h - 8, WOOD, INK, 2.5, r=h * 0.28)
    s += rect(14, 12, w - 28, h - 26, "#D9A261", None, 0, r=h * 0.2)
    s += line([(30, h - 18), (w - 30, h - 18)], WOOD_DK, 2.0)
    s += circle(22, h / 2.0, 5, WOOD_DK, INK, 1.5) + circle(w - 22, h / 2.0, 5, WOOD_DK, INK, 1.5)
    tx = w / 2.0
    if play:
        tri = h * 0.46
        cx = w * 0.27
        s += poly([(cx - tri * 0.4, h / 2.0 - tri / 2.0), (cx + tri * 0.55, h / 2.0), (cx - tri * 0.4, h / 2.0 + tri / 2.0)],
                  GOOD, INK, 2.5)
        tx = w * 0.57
    s += text(tx, h / 2.0 + size * 0.36, label, size, col, stroke=INK, sw=6.0)
    return s


def menu_buttons():
    write("layouts/menu_play.svg", 525, 110, plaque(525, 110, "Play", 68, play=True))
    write("layouts/menu_credits.svg", 420, 84, plaque(420, 84, "Credits", 50))
    write("layouts/menu_quit.svg", 420, 84, plaque(420, 84, "Quit", 50))
    # Shown only while a game is in progress: it stands apart from the signpost, on the meadow.
    write("layouts/menu_new_game.svg", 420, 84, plaque(420, 84, "New game", 46))


def menu_background():
    defs = sky_defs(0.0, Y(200))
    s = rect(0, 0, W, Y(196), "url(#sky)", None, 0)
    s += circle(X(470), Y(300), 60, HIGHLIGHT, INK, 2.0)
    s += cloud(X(60), Y(470), 1.1) + cloud(X(250), Y(488), 0.7) + cloud(X(90), Y(300), 0.8)
    s += hills(Y(198), Y(246), Y(224))
    s += ground(Y(120), Y(200), deep_from=Y(30))
    s += line([(0, Y(30)), (W, Y(30))], SOIL_DK, 3.0)
    # title
    s += text(W / 2.0 + 8, Y(330) + 8, "Tarrowby", 230, "#7A4E24")
    s += text(W / 2.0, Y(330), "Tarrowby", 230, CREAM, stroke=INK, sw=10.0)
    s += ic.carrot_icon(X(410), Y(392), 70, 140, 24, 2.5)
    # a patrolling eagle and carrots in the meadow
    s += ic.eagle_icon(X(420), Y(462), 0.9, 3, 2.0)
    for x in (40, 80, 120, 160, 350, 460, 490):
        s += ic.carrot_icon(X(x), Y(128), 40, 76, 0, 2.0)
    # the signpost the three plaques hang on
    s += rect(X(256) - 16, Y(250), 32, Y(64) - Y(250), WOOD, INK, 2.5)
    s += ellipse(X(256), Y(64), 70, 14, SOIL_DK, INK, 2.0)
    # the knoll the menu rabbit sits on (the game draws the rabbit itself at (404, 190))
    s += ellipse(X(404), Y(150), 150, 34, "#8BCB5A", INK, 2.5)
    s += tufts(Y(150) - 18, X(404) - 110, X(404) + 110, 40, 16, GRASS_DK, 5)
    # the plate under the two footer lines the game prints centred on x 256 at y 15 and y 6
    s += gui.text_plate(X(146), Y(28), X(366) - X(146), Y(0) - Y(28) + 12, r=14)
    write("GUI/menu.svg", W, H, s, defs)


def panel(x0, y0, x1, y1, fill=CREAM, rim=WOOD, r=40, alpha=None):
    extra = 'fill-opacity="%s"' % f(alpha) if alpha is not None else ""
    s = rect(x0, y0, x1 - x0, y1 - y0, rim, INK, 2.5, r=r)
    s += rect(x0 + 14, y0 + 14, x1 - x0 - 28, y1 - y0 - 28, fill, INK, 2.0, r=r * 0.7, extra=extra)
    return s


# The game's web page as the build's setting TARROWBY_HOMEPAGE has it by default: the committed credits
# picture shows this one, and the build draws the picture again with the address it is set to.
DEFAULT_HOMEPAGE = "https://www.example.org/tarrowby"


def shown_address(address):
    """The address as the credits line shows it: without its scheme and a final slash."""
    for scheme in ("https://", "http://"):
        if address.startswith(scheme):
            address = address[len(scheme):]
    return address.rstrip("/") or address


def credits_background(address=DEFAULT_HOMEPAGE):
    defs = sky_defs(0.0, Y(150))
    s = rect(0, 0, W, Y(146), "url(#sky)", None, 0)
    s += cloud(X(60), Y(470), 1.0) + cloud(X(460), Y(400), 0.8)
    s += hills(Y(148), Y(186), Y(166))
    s += ground(Y(80), Y(150))
    s += panel(X(96), Y(452), X(416), Y(88))
    s += text(W / 2.0, Y(374), "Tarrowby", 150, CARROT, stroke=INK, sw=8.0)
    s += text(W / 2.0, Y(320), "made by the Tarrowby team", 60, WOOD_DK)
    s += text(W / 2.0, Y(280), "art, sound and code of our own", 44, "#8C5C2E", weight="normal")
    s += ic.rabbit_icon(X(180), Y(212), 2.4, "seated", 2.0, mirror=True)
    s += ic.carrot_icon(X(256), Y(214), 60, 120, 0, 2.0)
    s += ic.rabbit_icon(X(332), Y(212), 2.4, "seated", 2.0)
    s += text(W / 2.0, Y(150), "visit our page:", 40, "#8C5C2E", weight="normal")
    # the web-address line, under the hidden hot spot (256, 120), 260 x 28 units
    s += rect(X(132), Y(136), X(380) - X(132), Y(104) - Y(136), "#F7E3B5", WOOD, 2.5, r=22)
    # 28 characters fill the plate at 48 px; a longer address is drawn smaller to stay on it.
    shown = shown_address(address)
    size = 48.0 if len(shown) <= 28 else 48.0 * 28 / len(shown)
    s += text(W / 2.0, Y(120) + 14, shown, size, "#2F6FB0",
              extra='text-decoration="underline"')
    write("GUI/credits.svg", W, H, s, defs)


# ---------------------------------------------------------------- help
def help_background():
    defs = sky_defs(0.0, Y(60))
    s = rect(0, 0, W, H, "url(#sky)", None, 0)
    s += panel(40, 40, W - 40, H - 40, CREAM, WOOD, 50)
    s += text(W / 2.0, 128, "How to play", 76, WOOD_DK)
    cells = [
        ("Send rabbits out", ["Pick a burrow with its arrow,", "then a tool below: move (r),", "bait (b) or dig (g)."], "tools"),
        ("Fetch carrots", ["Move tool: click a carrot.", "A rabbit runs for it and", "brings it home to the store."], "fetch"),
        ("More rabbits", ["Two rabbits in a burrow and", "2 carrots: click the green +", "for a third rabbit."], "breed"),
        ("Dig burrows", ["Dig tool: click an empty plot.", "A rabbit digs a new burrow;", "each one costs a bit more."], "dig"),
        ("Mind the eagles", ["An eagle joins at every full", "harvest. Bait (b) in the field", "keeps them off its friends."], "eagle"),
        ("Skills shop", ["Spend carrots on speed,", "digging, dodging, carrot", "value and room for rabbits."], "shop"),
    ]
    # Each cell: its title (baseline 52), its picture in the band 80-214 (centre 147), three lines of
    # text from 262; the pictures keep at least 20 px from the title, the text and the cell's edges.
    cw, ch = 560, 364
    for i, (title, lines, pic) in enumerate(cells):
        cx = 90 + (i % 3) * (cw + 30)
        cy = 164 + (i // 3) * (ch + 20)
        s += rect(cx, cy, cw, ch, "#FCEBC0", WOOD, 2.5, r=30)
        s += text(cx + cw / 2.0, cy + 52, title, 44, WOOD_DK)
        s += help_picture(pic, cx + cw / 2.0, cy + 147)
        for k, ln in enumerate(lines):
            s += text(cx + cw / 2.0, cy + 266 + k * 36, ln, 30, INK, weight="normal")
    s += text(W / 2.0, 958, "Keys: r move, b bait, g dig, w full screen, Esc menu, m sound on/off", 32, INK)
    s += text(W / 2.0, 998, "The game ends when no rabbit is left in a burrow.", 32, "#8C5C2E")
    write("GUI/help_0.svg", W, H, s, defs)


def tool_pic(draw, x, y, size, look="normal"):
    w, h = 75.0, 59.0
    k = size / w
    body = gui.plate(w, h, look) + gui.icon_in(w, h, draw, 0.86, look)
    return group(body, x - w * k / 2.0, y - h * k / 2.0, k)


def hole_pic(x, y, k, rabbits=2, selected=False):
    """The burrow picture (210 x 143) scaled by k and centred at (x, y), with seated rabbits inside."""
    s = ""
    name_sel = selected
    w, h = 210.0, 143.0
    body = ""
    body += path("M %s 0 L %s 0 L %s 34 L %s 34 Z" % (f(w * 0.42), f(w * 0.58), f(w * 0.62), f(w * 0.38)),
                 "#3E2410", INK, 2.0)
    if name_sel:
        body += ellipse(w / 2.0, h * 0.56, w / 2.0 - 3, h * 0.42, HIGHLIGHT, INK, 2.0)
        body += ellipse(w / 2.0, h * 0.56, w / 2.0 - 11, h * 0.42 - 7, "#3E2410", INK, 2.0)
    else:
        body += ellipse(w / 2.0, h * 0.56, w / 2.0 - 5, h * 0.42 - 2, "#3E2410", INK, 2.0)
    for yy in (h * 0.44, h * 0.68, h * 0.92):
        body += ellipse(w / 2.0, yy - 2, w * 0.33, 5, "#6E4522", None, 0)
    slots = [(w / 2.0 - 50, 108), (w / 2.0 + 2, 108), (w / 2.0 + 54, 108), (w / 2.0 - 24, 72), (w / 2.0 + 28, 72)]
    for i in range(min(rabbits, len(slots))):
        sx, sy = slots[i]
        body += ic.rabbit_icon(sx, sy, 0.85, "seated", 2.0 / k)
    s += group(body, x - w * k / 2.0, y - h * k / 2.0, k)
    return s


def help_picture(kind, x, y):
    if kind == "tools":
        s = tool_pic(ic.move, x - 150, y, 120, "selected") + tool_pic(ic.sacrifice, x, y, 120) + tool_pic(ic.shovel, x + 150, y, 120)
        return s
    if kind == "fetch":
        s = ic.carrot_icon(x - 150, y, 46, 92, 0, 2.0)
        s += ic.place(_paw(), x - 176, y + 4, 52)
        s += _arrow(x - 90, y, x - 20, y)
        s += ic.rabbit_icon(x + 110, y + 10, 1.6, 1, 2.0)
        s += ic.carrot_icon(x + 82, y + 28, 22, 44, -62, 2.0)
        return s
    if kind == "breed":
        s = hole_pic(x - 70, y + 4, 0.72, 2)
        s += group(_breed_button(), x + 30, y - 52, 1.3)
        s += ic.place(ic.heart(50, 50, 30, ic.EAR_IN, 2.0 / 0.7), x + 130, y - 30, 64)
        return s
    if kind == "dig":
        s = tool_pic(ic.shovel, x - 182, y, 104, "selected")
        s += rect(x - 116, y - 54, 196, 110, SOIL, INK, 2.0, r=20)
        s += ellipse(x - 18, y + 12, 64, 36, "#7E5126", "#5E3A1A", 3.0, extra='stroke-dasharray="12 8"')
        s += group(_sign_body(), x - 18 - 50, y - 48, 0.84)
        s += _arrow(x + 90, y, x + 134, y)
        s += hole_pic(x + 192, y + 2, 0.44, 1)
        return s
    if kind == "eagle":
        s = ellipse(x - 40, y + 40, 200, 16, HIGHLIGHT, None, 0, extra='fill-opacity="0.8"')
        s += ic.rabbit_icon(x - 40, y + 14, 1.15, "seated", 2.0)
        s += ic.rabbit_icon(x + 100, y + 14, 1.15, 0, 2.0)
        s += ic.eagle_icon(x + 150, y - 44, 0.52, 20, 2.0)
        s += line([(x + 60, y - 48), (x + 20, y - 8)], WARN, 10.0)
        s += line([(x + 20, y - 48), (x + 60, y - 8)], WARN, 10.0)
        return s
    if kind == "shop":
        s = group(_skill_button(), x - 250, y - 40, 1.2)
        s += _arrow(x - 40, y - 4, x + 10, y - 4)
        s += _medal(ic.skill_speed, x + 80, y - 4, 110) + _medal(ic.skill_eval, x + 200, y - 4, 110)
        return s
    return ""


def _paw():
    s = ellipse(50, 66, 26, 30, FUR, INK, 3.0) + ellipse(50, 74, 13, 12, ic.EAR_IN, None, 0)
    for px, py in ((28, 30), (50, 18), (72, 30)):
        s += ellipse(px, py + 8, 9, 12, FUR, INK, 3.0) + ellipse(px, py + 10, 4.5, 5.5, ic.EAR_IN, None, 0)
    return s


def _breed_button():
    """The breed button as the game shows it, its price printed on it."""
    w, h = 53.0, 51.0
    top = h * 0.35
    s = rect(2, 2, w - 4, h - 4, CREAM, INK, 1.5, r=10)
    s += path("M 2 %s L 2 12 Q 2 2 12 2 L %s 2 Q %s 2 %s 12 L %s %s Z" % (
        f(top), f(w - 12), f(w - 2), f(w - 2), f(w - 2), f(top)), GOOD, INK, 1.5)
    s += rect(w / 2.0 - 7, top / 2.0 - 1.5, 14, 4.5, "#FFFFFF", None, 0, r=1.5)
    s += rect(w / 2.0 - 2.25, top / 2.0 - 5.5, 4.5, 13, "#FFFFFF", None, 0, r=1.5)
    s += text(w / 2.0 - 3, h * 0.58, "2", 15, INK)
    s += ic.carrot_icon(w / 2.0, h * 0.79, 10, 18, 35, 1.2)
    return s


def _sign_body():
    w, h = 120.0, 93.0
    s = rect(w / 2.0 - 5, 40, 10, h - 50, WOOD, INK, 2.0)
    s += rect(10, 4, w - 20, 48, "#F2C84B", INK, 2.0, r=6)
    for k in range(4):
        xx = 18 + k * 24
        s += poly([(xx, 44), (xx + 10, 44), (xx + 20, 12), (xx + 10, 12)], INK, None, 0)
    s += rect(26, 17, w - 52, 22, CREAM, INK, 2.0, r=4)
    s += ic.place(ic.shovel(2.0 / 0.26), w / 2.0 - 13, 15, 26)
    return s


def _skill_button():
    w, h = 165.0, 59.0
    s = gui.plate(w, h) + ic.place(ic.star(50, 52, 42, HIGHLIGHT, 2.0 / 0.42), 8, 8.5, 42)
    s += text(104, 40, "skills", 27, CREAM, stroke=INK, sw=4.0)
    return s


# ---------------------------------------------------------------- shop
def skills_background():
    defs = sky_defs(0.0, H)
    s = rect(0, 0, W, H, "url(#sky)", None, 0)
    s += panel(20, 12, W - 20, H - 12, "#F7E3B5", WOOD, 44)
    s += text(W / 2.0, Y(470) + 26, "Skills", 96, WOOD_DK)
    s += ic.carrot_icon(W / 2.0 - 230, Y(474), 40, 80, -20, 2.0) + ic.carrot_icon(W / 2.0 + 230, Y(474), 40, 80, 20, 2.0)
    rows = [
        ("speed", 392, "Speed", ["rabbits run", "2x, then 3x as fast"]),
        ("build", 316, "Digging", ["a new burrow", "in 9 s, then 4 s"]),
        ("evasion", 240, "Dodging", ["1 in 4, then 1 in 2", "escape the eagle"]),
        ("eval", 164, "Carrot value", ["each carrot home", "counts 3, not 2"]),
        ("progeny", 88, "Room", ["6, then 9 rabbits", "fit in a burrow"]),
    ]
    for key, y, name, lines in rows:
        y0, y1 = Y(y + 35), Y(y - 35)
        s += rect(X(14), y0, X(498) - X(14), y1 - y0, "#FCEFD0", WOOD, 2.5, r=26)
        s += rect(X(410), y0 + 10, X(494) - X(410), y1 - y0 - 20, "#F3DDAE", None, 0, r=18)
        s += text(X(452), Y(y) - 25, name, 36, WOOD_DK)
        for k, ln in enumerate(lines):
            s += text(X(452), Y(y) + 15 + k * 33, ln, 28, INK, weight="normal")
    write("GUI/skills.svg", W, H, s, defs)


# ---------------------------------------------------------------- game over
def game_over():
    s = rect(0, 0, W, H, "#1E120A", None, 0, extra='fill-opacity="0.55"')
    s += rect(X(70), Y(440), X(442) - X(70), Y(246) - Y(440), "#2A1A0E", None, 0, r=40, extra='fill-opacity="0.55"')
    s += text(W / 2.0 + 8, Y(352) + 8, "Game over", 190, INK)
    s += text(W / 2.0, Y(352), "Game over", 190, CREAM, stroke=INK, sw=10.0)
    s += text(W / 2.0, Y(300), "No rabbit is left in any burrow.", 60, HIGHLIGHT, stroke=INK, sw=6.0)
    s += text(W / 2.0, Y(270), "Back to the menu, then Play for a new game.", 46, CREAM, stroke=INK, sw=5.0)
    s += ic.rabbit_icon(X(62) + 26, Y(482) + 40, 1.0, "caught", 2.0)
    s += ic.eagle_icon(X(62), Y(482), 0.8, 5, 2.0)
    write("GUI/game_over.svg", W, H, s)


# ---------------------------------------------------------------- hints (768 x 432, shown at scale 0.4)
HW, HH = 768, 432


def hint_card(title, caption, pic):
    s = rect(6, 6, HW - 12, HH - 12, WOOD, INK, 2.5, r=36)
    s += rect(18, 18, HW - 36, HH - 36, CREAM, INK, 2.0, r=26)
    s += text(HW / 2.0, 82, title, 54, WOOD_DK)
    s += pic
    s += text(HW / 2.0, HH - 42, caption, 38, INK)
    return s


def hints():
    # 1: fetch carrots with the move tool
    p = tool_pic(ic.move, 140, 220, 130, "selected")
    p += _arrow(222, 220, 300, 220)
    p += ic.carrot_icon(380, 214, 56, 112, 0, 2.5)
    p += ic.place(_paw(), 372, 232, 70)
    p += _arrow(440, 220, 500, 220)
    p += ic.rabbit_icon(600, 230, 2.0, 0, 2.5)
    p += ic.carrot_icon(562, 252, 28, 56, -62, 2.0)
    write("GUI/hints/1.svg", HW, HH, hint_card("Fetch carrots!", "Move tool, then click a carrot", p))
    # 2: breeding with the "+"
    p = hole_pic(250, 230, 1.15, 2, selected=True)
    p += group(_breed_button(), 368, 128, 1.7)
    p += _arrow(470, 230, 530, 230)
    p += hole_pic(640, 230, 0.85, 3)
    write("GUI/hints/2.svg", HW, HH, hint_card("More rabbits", "Two inside? Click + (2 carrots)", p))
    # 3: the shop
    p = group(_skill_button(), 80, 180, 1.5)
    p += _arrow(340, 224, 410, 224)
    p += _medal(ic.skill_speed, 500, 224, 150) + _medal(ic.skill_progeny, 660, 224, 150)
    write("GUI/hints/3.svg", HW, HH, hint_card("Visit the shop", "Spend carrots on skills", p))
    # 4: a new burrow
    p = tool_pic(ic.shovel, 130, 220, 130, "selected")
    p += _arrow(212, 220, 280, 220)
    p += rect(300, 130, 420, 180, SOIL, INK, 2.0, r=24)
    p += ellipse(400, 236, 70, 48, "#7E5126", "#5E3A1A", 3.0, extra='stroke-dasharray="12 8"')
    p += group(_sign_body(), 340, 150, 1.0)
    p += _arrow(480, 220, 530, 220)
    p += hole_pic(630, 222, 0.72, 1)
    write("GUI/hints/4.svg", HW, HH, hint_card("Dig a new burrow", "Dig tool, then an empty plot", p))
    # 5: eagles and bait
    p = ellipse(300, 322, 190, 20, HIGHLIGHT, None, 0, extra='fill-opacity="0.85"')
    p += ic.rabbit_icon(300, 292, 1.3, "seated", 2.5)
    p += ic.rabbit_icon(420, 292, 1.3, 0, 2.5)
    p += ic.eagle_icon(560, 170, 0.6, 22, 2.0)
    p += line([(400, 160), (450, 210)], WARN, 12.0) + line([(450, 160), (400, 210)], WARN, 12.0)
    p += tool_pic(ic.sacrifice, 110, 230, 130, "selected")
    write("GUI/hints/5.svg", HW, HH, hint_card("Eagles!", "Bait in its glow keeps them off", p))


def _medal(draw, x, y, d):
    """A skill picture on its round plate, d pixels across, centred at (x, y)."""
    s = circle(x, y, d / 2.0, CREAM, INK, 2.0) + circle(x, y, d / 2.0 - 6, "#FCEBC0", None, 0)
    size = d * 0.74
    return s + ic.place(draw(2.0 / (size / 100.0)), x - size / 2.0, y - size / 2.0, size)


def _arrow(x0, y0, x1, y1):
    s = line([(x0, y0), (x1 - 14, y1)], INK, 14.0) + line([(x0, y0), (x1 - 14, y1)], GOOD, 7.0)
    s += poly([(x1 - 22, y1 - 18), (x1 + 4, y1), (x1 - 22, y1 + 18)], GOOD, INK, 2.5)
    return s


def make_all():
    meadow_background()
    menu_buttons()
    menu_background()
    credits_background()
    help_background()
    skills_background()
    game_over()
    hints()
