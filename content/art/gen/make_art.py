#!/usr/bin/env python3
# Writes every SVG picture of the game under content/art/ (run: python3 content/art/gen/make_art.py).
# The output is committed; the data build reads only the SVG files. Same script, same bytes.
# `make_art.py --credits ADDRESS` writes only GUI/credits.svg, showing ADDRESS: the build draws it
# so for its web-page setting (TARROWBY_ART_OUT names the folder it goes to).
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import app_icon                 # noqa: E402
import creatures as cr          # noqa: E402
import gui                      # noqa: E402
import scenes                   # noqa: E402
from svg import write, group   # noqa: E402


# Every picture is drawn at the size it is seen at on a 1920 x 1080 screen, no larger: nearest filtering
# makes a picture drawn smaller than its texels shimmer (the art check holds each to 1.1 x the pixels it
# covers). The rabbit is 20 x 30 units in the field (75 x 63 px) and the carrot 14 x 30 units (52 x 63 px);
# the carrot burst and the shop's price tags draw the carrot no larger in area. Only the seated rabbit
# is seen larger, as the menu's rabbit (48 x 72 units): its two frames are drawn at twice the size, an
# exact double that keeps the outline at 2 px in the field.
HI = 2


def hi(body):
    return group(body, sx=float(HI))


def creatures():
    rw, rh = 75, 63
    for k in range(6):
        write("animation/rabbit/%d.svg" % (k + 1), rw, rh, cr.rabbit_run(k))
        write("animation/rabbit_carrot/%d.svg" % (k + 1), rw, rh, cr.rabbit_run(k, with_carrot=True))
    write("animation/rabbit/7.svg", rw * HI, rh * HI, hi(cr.rabbit_seated(False)))
    write("animation/rabbit/8.svg", rw * HI, rh * HI, hi(cr.rabbit_seated(True)))
    write("animation/rabbit_carrot/7.svg", rw, rh, cr.rabbit_seated(False, with_carrot=True))
    write("animation/rabbit_carrot/8.svg", rw, rh, cr.rabbit_seated(True, with_carrot=True))
    for k in range(2):
        write("animation/rabbit_taken/%d.svg" % (k + 1), rw, rh, cr.rabbit_caught(k))
    for k in range(30):
        write("animation/eagle/%d.svg" % (k + 1), cr.EAGLE_W, cr.EAGLE_H, cr.eagle(k))
    write("carrot.svg", 52, 63, cr.carrot(52.0, 63.0))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--credits":
        scenes.credits_background(sys.argv[2])
        return
    if len(sys.argv) != 1:
        sys.exit("usage: make_art.py [--credits ADDRESS]")
    creatures()
    gui.make_all()
    scenes.make_all()
    app_icon.make_all()


if __name__ == "__main__":
    main()
