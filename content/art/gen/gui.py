# The interface pictures: tray, tools in three looks, buttons, hole, markers, badges, skills, cursors, glow.
# Canvas sizes follow the buttons' sizes in content/layouts (3.75 px per unit across, 2.11 px per unit up).
import icons as ic
from svg import (INK, WOOD, WOOD_DK, HIGHLIGHT, GOOD, WARN, CREAM, SOIL, GREY, GREY_DK, GREY_LT, FUR,
                 TEXT_PLATE, TEXT_PLATE_EDGE, CARROT,
                 ellipse, circle, rect, poly, path, line, text, write, f, px_size)

PLATE = "#D9A261"        # a tool plate, a shade lighter than the tray wood
PLATE_SEL = "#FFE27A"


def plate(w, h, look="normal", r=None, inset=2.0):
    """A rounded wooden plate filling a w x h canvas: normal, selected (bright, highlighted rim) or disabled."""
    if r is None:
        r = min(w, h) * 0.22
    if look == "selected":
        s = rect(inset - 0.5, inset - 0.5, w - 2 * inset + 1, h - 2 * inset + 1, HIGHLIGHT, INK, 2.0, r=r + 1)
        s += rect(inset + 3.5, inset + 3.5, w - 2 * inset - 7, h - 2 * inset - 7, PLATE_SEL, None, 0, r=r - 2)
        return s
    fill = PLATE if look == "normal" else GREY_LT
    edge = INK if look == "normal" else GREY_DK
    s = rect(inset, inset, w - 2 * inset, h - 2 * inset, fill, edge, 2.0, r=r)
    s += line([(inset + r, h - inset - 4), (w - inset - r, h - inset - 4)],
              WOOD if look == "normal" else GREY, 2.0)
    return s


def text_plate(x, y, w, h, r=8.0):
    """The plate under printed text: a dark warm outline, a light edge, a near-black face."""
    s = rect(x, y, w, h, TEXT_PLATE_EDGE, INK, 2.0, r=r)
    return s + rect(x + 4, y + 4, w - 8, h - 8, TEXT_PLATE, None, 0, r=max(1.0, r - 3))


def icon_in(w, h, draw, fill=0.82, look="normal", dx=0.0, dy=0.0):
    """A 100-box icon centred in a w x h canvas, as large as fill of the smaller side allows."""
    size = min(w, h) * fill
    k = size / 100.0
    body = draw(2.0 / k)
    if look == "disabled":
        body = ic.greyed(body)
    return ic.place(body, (w - size) / 2.0 + dx, (h - size) / 2.0 + dy, size)


def tool(name, draw):
    w, h = px_size(20, 28)    # 75 x 59
    for suffix, look in (("", "normal"), ("_selected", "selected"), ("_disabled", "disabled")):
        body = plate(w, h, look) + icon_in(w, h, draw, 0.96, look)
        write("GUI/%s%s.svg" % (name, suffix), w, h, body)


def tray_bar():
    w, h = px_size(512, 40)   # 1920 x 84
    s = rect(0, 0, w, h, WOOD_DK, None, 0)
    s += rect(0, 0, w, 10, WOOD, None, 0)                          # lit top edge of the plank
    s += line([(0, 10), (w, 10)], INK, 2.0)
    s += line([(0, 1), (w, 1)], INK, 2.0)
    for x in range(0, w, 240):                                       # plank joints and grain
        s += line([(x + 120, 14), (x + 120, h - 2)], "#5F3C1B", 2.0)
        s += line([(x + 20, 40), (x + 90, 40)], "#8C5C2E", 2.0)
        s += line([(x + 150, 60), (x + 215, 60)], "#8C5C2E", 2.0)
    # plates under the two counts the game prints at the bottom edge ("x %d" at 60, "(%d)" at 260)
    for x0, x1 in ((56, 84), (255, 286)):
        s += text_plate(x0 * 3.75, h - 30, (x1 - x0) * 3.75, 32, r=8)
    write("GUI/tray_bar.svg", w, h, s)


def buttons():
    w, h = px_size(20, 28)
    write("GUI/help.svg", w, h, plate(w, h) + icon_in(w, h, ic.question, 0.9))
    w, h = px_size(24, 28)    # 90 x 59
    write("GUI/back.svg", w, h, plate(w, h) + icon_in(w, h, ic.back_arrow, 0.8))
    w, h = px_size(44, 28)    # 165 x 59
    s = plate(w, h) + ic.place(ic.star(50, 52, 42, HIGHLIGHT, 2.0 / 0.42), 8, 8.5, 42)
    s += text(104, 40, "skills", 27, CREAM, stroke=INK, sw=4.0)
    write("GUI/skill.svg", w, h, s)
    w, h = px_size(18, 28)    # 68 x 59: a bunch of carrots, the counter icon
    s = ic.carrot_icon(26, 30, 22, 46, -22, 2.0) + ic.carrot_icon(42, 30, 22, 46, 20, 2.0)
    s += ic.carrot_icon(34, 28, 24, 50, 0, 2.0)
    write("GUI/carrots.svg", w, h, s)
    w, h = px_size(28, 48)    # 105 x 101: close
    s = circle(w / 2.0, h / 2.0, 44, WARN, INK, 2.5)
    s += ellipse(w / 2.0 - 12, h / 2.0 - 20, 14, 8, "#EE7A6E", None, 0, rot=-30)
    s += ic.place(ic.cross(2.0 / 0.6), w / 2.0 - 30, h / 2.0 - 30, 60)
    write("GUI/close.svg", w, h, s)


def breed():
    # 53 x 51: the "+" in a green band on top; below it the cream field where the game prints the price in
    # black (centred 2 units left of and 4.75 below the centre: it lands at 35-58 % of the height), and a
    # small carrot under the price to say what it is paid in.
    w, h = px_size(14, 24)
    top = h * 0.35
    s = rect(2, 2, w - 4, h - 4, CREAM, INK, 2.0, r=10)
    s += path("M 2 %s L 2 12 Q 2 2 12 2 L %s 2 Q %s 2 %s 12 L %s %s Z" % (
        f(top), f(w - 12), f(w - 2), f(w - 2), f(w - 2), f(top)), GOOD, INK, 2.0)
    s += rect(w / 2.0 - 7, top / 2.0 - 1.5, 14, 4.5, "#FFFFFF", None, 0, r=1.5)
    s += rect(w / 2.0 - 2.25, top / 2.0 - 5.5, 4.5, 13, "#FFFFFF", None, 0, r=1.5)
    s += ic.carrot_icon(w / 2.0, h * 0.79, 10, 18, 35, 1.5)
    write("GUI/add.svg", w, h, s)


def hole():
    w, h = px_size(56, 68)    # 210 x 143: the burrow chamber, three rows of rabbits inside, its tunnel going up
    dark, floor_c = "#3E2410", "#6A4220"
    for name, sel in (("hole", False), ("hole_selected", True)):
        s = path("M %s 0 L %s 0 L %s 40 L %s 40 Z" % (f(w * 0.41), f(w * 0.59), f(w * 0.63), f(w * 0.37)),
                 dark, INK, 2.0)
        if sel:
            s += ellipse(w / 2.0, h * 0.57, w / 2.0 - 2, h * 0.42, HIGHLIGHT, INK, 2.0)
            s += ellipse(w / 2.0, h * 0.57, w / 2.0 - 11, h * 0.42 - 7, dark, INK, 2.0)
        else:
            s += ellipse(w / 2.0, h * 0.57, w / 2.0 - 4, h * 0.42 - 1, "#6A4220", INK, 2.0)
            s += ellipse(w / 2.0, h * 0.57, w / 2.0 - 11, h * 0.42 - 7, dark, None, 0)
        s += rect(w * 0.39, 30, w * 0.22, 14, dark, None, 0)
        # a soft lit floor under each row of rabbits (rows at 79, 96 and 113 units: 18 units apart)
        for yy, rx in ((h - 12, w * 0.2), (h - 46, w * 0.3), (h - 82, w * 0.3)):
            s += ellipse(w / 2.0, yy, rx, 6, floor_c, None, 0)
        write("GUI/%s.svg" % name, w, h, s)


def building():
    w, h = px_size(32, 44)    # 120 x 93: a signboard with a spade on it, on a stake in a mound
    s = ellipse(w / 2.0, h - 10, 40, 8, SOIL, INK, 2.0)
    s += rect(w / 2.0 - 5, 40, 10, h - 50, WOOD, INK, 2.0)
    s += rect(10, 4, w - 20, 48, "#F2C84B", INK, 2.0, r=6)
    for k in range(4):                                              # warning stripes along the board
        x = 18 + k * 24
        s += poly([(x, 44), (x + 10, 44), (x + 20, 12), (x + 10, 12)], "#3B2314", None, 0)
    s += rect(26, 17, w - 52, 22, CREAM, INK, 2.0, r=4)
    s += ic.place(ic.shovel(2.0 / 0.26), w / 2.0 - 13, 15, 26)
    write("GUI/building.svg", w, h, s)
    # the progress bar: stretched from 1 to 25 units wide, so it has no left or right edge of its own
    w, h = 8, px_size(1, 6)[1]
    s = rect(0, 0, w, h, GOOD, None, 0) + rect(0, 0, w, 2, INK, None, 0) + rect(0, h - 2, w, 2, INK, None, 0)
    s += rect(0, 3, w, 3, "#9BE89D", None, 0)
    write("GUI/building_pb.svg", w, h, s)


def markers():
    w, h = px_size(16, 18)    # 60 x 38: a chevron pointing down into the burrow
    chev = [(6, 6), (w / 2.0, h - 6), (w - 6, 6), (w - 18, 6), (w / 2.0, h - 20), (18, 6)]
    write("GUI/target_base.svg", w, h, poly(chev, "#B98C5A", INK, 2.0, extra='fill-opacity="0.85"'))
    glow = ellipse(w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1, HIGHLIGHT, None, 0, extra='fill-opacity="0.45"')
    write("GUI/target.svg", w, h, glow + poly(chev, HIGHLIGHT, INK, 2.5))


def score_sign():
    w, h = px_size(72, 38)    # 270 x 80: the board behind record and score, in the tray where no eagle flies
    write("GUI/sign.svg", w, h, text_plate(1, 1, w - 2, h - 2, r=12))


def shop_bits():
    w, h = px_size(28, 18)    # 105 x 38
    # filled in wood, not cream, so it stands out on the shop's cream rows even when sampled down
    pts = [(w - 4, h / 2.0), (w - 32, 3), (w - 32, 10), (5, 10), (5, h - 10), (w - 32, h - 10), (w - 32, h - 3)]
    write("GUI/arrow.svg", w, h, poly(pts, WOOD, INK, 3.0))
    w, h = px_size(12, 18)    # 45 x 38
    for name, label, col in (("1x", "1x", GOOD), ("2x", "2x", HIGHLIGHT)):
        s = ellipse(w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2, col, INK, 2.0)
        s += text(w / 2.0, h / 2.0 + 7.5, label, 21, INK)
        write("GUI/%s.svg" % name, w, h, s)


def skills():
    w, h = px_size(30, 52)    # 112 x 110: the buy buttons
    W, H = px_size(36, 50)    # 135 x 105: the large pictures beside each row
    for name, draw in ic.SKILLS.items():
        base = circle(w / 2.0, h / 2.0, min(w, h) / 2.0 - 3, CREAM, INK, 2.0)
        base += circle(w / 2.0, h / 2.0, min(w, h) / 2.0 - 9, "#FCEBC0", None, 0)
        pic = base + icon_in(w, h, draw, 0.7)
        write("GUI/pu_%s.svg" % name, w, h, pic)
        write("GUI/pu_%s_disabled.svg" % name, w, h, ic.greyed(pic, 0.5))
        big = circle(W / 2.0, H / 2.0, min(W, H) / 2.0 - 3, WOOD, INK, 2.0)
        big += circle(W / 2.0, H / 2.0, min(W, H) / 2.0 - 11, CREAM, INK, 2.0)
        big += icon_in(W, H, draw, 0.66)
        write("GUI/pu_%s_dcr.svg" % name, W, H, big)


def cursors():
    # the arrow: drawn 28 x 60 units centred on the pointer, so its tip is the picture's centre
    w, h = px_size(28, 60)    # 105 x 127
    cx, cy = w / 2.0, h / 2.0
    arrow = [(cx, cy), (cx, cy + 46), (cx + 11, cy + 36), (cx + 19, cy + 54), (cx + 27, cy + 50),
             (cx + 19, cy + 33), (cx + 33, cy + 32)]
    write("GUI/cursors/cursor.svg", w, h, poly(arrow, CREAM, INK, 3.0))
    # the others: 16.8 x 36 units centred on the pointer (the take cursor 15 units lower: hot spot at the top)
    w, h = px_size(16.8, 36)  # 63 x 76
    cx, cy = w / 2.0, h / 2.0

    def at_centre(draw, size=54, dy=0.0):
        k = size / 100.0
        return ic.place(draw(2.5 / k), cx - size / 2.0, cy - size / 2.0 + dy, size)

    def bait(sw):
        # a golden ring where the bait will sit, with four ticks like a sight
        s = ellipse(50, 50, 30, 30, HIGHLIGHT, INK, sw) + ellipse(50, 50, 17, 17, "#FFF0A8", INK, sw * 0.8)
        for x0, y0, x1, y1 in ((50, 2, 50, 18), (50, 82, 50, 98), (2, 50, 18, 50), (82, 50, 98, 50)):
            s += line([(x0, y0), (x1, y1)], INK, 12) + line([(x0, y0), (x1, y1)], CREAM, 6)
        return s
    write("GUI/cursors/bait.svg", w, h, at_centre(bait, 58))
    write("GUI/cursors/build.svg", w, h, at_centre(ic.shovel, 60, -4))

    def into_hole(sw):
        s = ellipse(50, 78, 40, 15, "#3E2410", INK, sw)
        s += path("M 50 6 L 50 52", "none", INK, 16) + path("M 50 6 L 50 52", "none", GOOD, 9)
        s += poly([(32, 44), (68, 44), (50, 70)], GOOD, INK, sw)
        return s
    write("GUI/cursors/hole.svg", w, h, at_centre(into_hole, 58))
    write("GUI/cursors/skill.svg", w, h,
          at_centre(lambda sw: ic.star(50, 52, 44, HIGHLIGHT, sw) + ic.sparkle(84, 16, 12, CREAM, sw), 58))
    write("GUI/cursors/spawn.svg", w, h,
          at_centre(lambda sw: ic.heart(50, 50, 40, ic.EAR_IN, sw) + ic.place(ic.plus(sw / 0.44), 28, 24, 44), 60))

    # take: a paw reaching up, its top edge at the hot spot (3 units below the top of the quad)
    def paw(sw):
        s = ellipse(50, 66, 26, 30, FUR, INK, sw)
        s += ellipse(50, 74, 13, 12, ic.EAR_IN, None, 0)
        for x, y in ((28, 30), (50, 18), (72, 30)):
            s += ellipse(x, y + 8, 9, 12, FUR, INK, sw)
            s += ellipse(x, y + 10, 4.5, 5.5, ic.EAR_IN, None, 0)
        return s
    hot = 3.0 / 36.0 * h      # px from the top
    size = 66.0
    write("GUI/cursors/take.svg", w, h, ic.place(paw(2.5 / (size / 100.0)), cx - size / 2.0, hot - size * 0.115, size))


def glow():
    # Bright at the heart and ringed with carrot orange, so it reads on the pale grass and on the soil
    # even at the faintest of its pulse, and clear at its edges.
    w, h = px_size(230, 20)   # 862 x 42
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="%s" stop-opacity="1"/>'
            '<stop offset="0.5" stop-color="%s" stop-opacity="1"/>'
            '<stop offset="0.72" stop-color="%s" stop-opacity="0.95"/>'
            '<stop offset="0.84" stop-color="%s" stop-opacity="0.7"/>'
            '<stop offset="0.95" stop-color="%s" stop-opacity="0"/></radialGradient>\n'
            % (CREAM, CREAM, HIGHLIGHT, CARROT, CARROT))
    write("glow_area.svg", w, h, '<rect x="0" y="0" width="%d" height="%d" fill="url(#g)"/>\n' % (w, h), defs)


def make_all():
    tool("move", ic.move)
    tool("sacrifice", ic.sacrifice)
    tool("build", ic.shovel)
    tray_bar()
    buttons()
    breed()
    hole()
    building()
    markers()
    score_sign()
    shop_bits()
    skills()
    cursors()
    glow()
