# The application icon, drawn anew for each size it is shown at: a rabbit's head alone at 16 and 32 px,
# with a carrot at 64 px and up, and whiskers and eye shine on the large drawing that also serves as the
# scalable icon. Outlines stay 1 to 2 px at the size each drawing is made for.
from svg import INK, FUR, FUR_DK, EAR_IN, EYE, CARROT, CARROT_DK, LEAF, LEAF_DK, ellipse, circle, rect, path, line, write, f

# The canvas sizes in px, one drawing each (which drawing serves which icon size is the build's table).
CANVASES = (16, 32, 64, 256)


def head(k, sw, inner_ears, nose, blush):
    """A rabbit's head seen from the front in a 16-unit box scaled by k; ears up, a little apart."""
    s = ""
    for side in (-1.0, 1.0):
        cx = 8.0 + side * 2.7
        s += ellipse(cx * k, 4.9 * k, 1.8 * k, 4.0 * k, FUR, INK, sw, rot=side * 12.0)
        if inner_ears:
            s += ellipse(cx * k, 5.2 * k, 0.75 * k, 2.7 * k, EAR_IN, None, 0, rot=side * 12.0)
    s += ellipse(8.0 * k, 10.7 * k, 6.0 * k, 4.6 * k, FUR, INK, sw)
    # The cheeks a shade darker below, so the head stays round against a pale panel.
    if k > 1.5:
        s += path("M %s %s Q %s %s %s %s" % (f(3.0 * k), f(12.4 * k), f(8.0 * k), f(16.6 * k), f(13.0 * k), f(12.4 * k)),
                  "none", FUR_DK, 0.9 * k / 2.0)
    if blush:
        for side in (-1.0, 1.0):
            s += ellipse((8.0 + side * 3.7) * k, 12.2 * k, 1.0 * k, 0.6 * k, EAR_IN, None, 0)
    for side in (-1.0, 1.0):
        s += circle((8.0 + side * 2.5) * k, 10.5 * k, 0.8 * k, EYE, None, 0)
    if nose:
        s += ellipse(8.0 * k, 12.2 * k, 0.8 * k, 0.55 * k, EAR_IN, INK, sw * 0.5)
    return s


def carrot(x, y, w, h, rot, sw):
    """A carrot in a w x h box centred on (x, y), point down, turned by rot degrees."""
    body = ("M %s %s Q %s %s %s %s Q %s %s %s %s Z" %
            (f(-w / 2.0), f(-h * 0.28), f(-w * 0.3), f(h * 0.25), f(0), f(h / 2.0),
             f(w * 0.3), f(h * 0.25), f(w / 2.0), f(-h * 0.28)))
    s = '<g transform="translate(%s %s) rotate(%s)">\n' % (f(x), f(y), f(rot))
    for dx, fill, tilt in ((-w * 0.22, LEAF_DK, -22.0), (w * 0.22, LEAF_DK, 22.0), (0.0, LEAF, 0.0)):
        s += ellipse(dx, -h * 0.42, w * 0.16, h * 0.2, fill, INK, sw, rot=tilt)
    s += path(body, CARROT, INK, sw)
    for t in (0.0, 0.22):
        s += line([(-w * 0.2, -h * 0.05 + t * h), (-w * 0.02, -h * 0.02 + t * h)], CARROT_DK, sw * 0.7)
    s += '</g>\n'
    return s


def head_16():
    """The head laid out on the 16 px grid: 1 px outlines on whole pixels, ears with a gap between them,
    one dark pixel per eye and a pink nose, mirror-symmetric (pixel p faces pixel 15 - p)."""
    s = ""
    for x in (3.5, 9.5):
        s += rect(x, 1.5, 3.0, 8.0, FUR, INK, 1.0, r=1.5)
    for x in (5, 10):
        s += rect(x, 3, 1, 4, EAR_IN, None, 0)
    s += rect(1.5, 6.5, 13.0, 8.0, FUR, INK, 1.0, r=4.0)
    for x in (5, 10):
        s += rect(x, 9, 1, 2, EYE, None, 0)
    s += rect(7, 11, 2, 1, EAR_IN, None, 0)
    return s


def icon(size):
    if size == 16:
        return head_16()
    if size == 32:
        return '<g transform="translate(0.8 0.4)">\n%s</g>\n' % head(1.9, 1.5, True, True, False)
    if size == 64:
        s = '<g transform="translate(1 1)">\n%s</g>\n' % head(3.3, 2.0, True, True, True)
        return s + carrot(52.0, 48.0, 13.0, 27.0, -24.0, 2.0)
    k = 13.2
    s = '<g transform="translate(4 4)">\n%s' % head(k, 6.0, True, True, True)
    for side in (-1.0, 1.0):   # whiskers
        for dy in (-0.35, 0.35):
            x0 = (8.0 + side * 1.4) * k
            s += line([(x0, 12.3 * k), (x0 + side * 3.2 * k, (12.3 + dy * 2.2) * k)], INK, 3.0)
    for side in (-1.0, 1.0):   # eye shine
        s += circle((8.0 + side * 2.5 + 0.25) * k, 10.2 * k, 0.28 * k, "#FFFFFF", None, 0)
    s += '</g>\n'
    return s + carrot(208.0, 192.0, 52.0, 108.0, -24.0, 6.0)


def make_all():
    for canvas in CANVASES:
        write("app_icon/%d.svg" % canvas, canvas, canvas, icon(canvas))
