#!/usr/bin/env python3
# Builds the "CustomIcons" icon font from the shapes below: build_icon_font.py OUT.ttf (needs fontforge's Python module).
# Every glyph sits in a 1000-unit em, drawn inside x 100..900, y -50..750, y up.
import math
import sys

import fontforge

K = 0.5523  # cubic handle length of a quarter circle
T = 70      # stroke thickness of the outlined variants


def circle(pen, cx, cy, r, reverse=False):
    pts = [(cx + r, cy), (cx, cy + r), (cx - r, cy), (cx, cy - r)]
    if reverse:
        pts = pts[::-1]
    sign = -1 if reverse else 1
    pen.moveTo(pts[0])
    for i in range(4):
        a, b = pts[i], pts[(i + 1) % 4]
        # tangents: rotate the radius vector by 90 degrees
        ta = (-(a[1] - cy) * sign, (a[0] - cx) * sign)
        tb = ((b[1] - cy) * sign, -(b[0] - cx) * sign)
        pen.curveTo((a[0] + ta[0] * K, a[1] + ta[1] * K), (b[0] + tb[0] * K, b[1] + tb[1] * K), b)
    pen.closePath()


def rrect(pen, x0, y0, x1, y1, r=0, reverse=False):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    if r <= 0:
        poly(pen, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], reverse)
        return
    k = r * (1 - K)
    # counter-clockwise outline starting at the bottom edge
    segs = [
        ("line", (x1 - r, y0)), ("curve", (x1 - k, y0), (x1, y0 + k), (x1, y0 + r)),
        ("line", (x1, y1 - r)), ("curve", (x1, y1 - k), (x1 - k, y1), (x1 - r, y1)),
        ("line", (x0 + r, y1)), ("curve", (x0 + k, y1), (x0, y1 - k), (x0, y1 - r)),
        ("line", (x0, y0 + r)), ("curve", (x0, y0 + k), (x0 + k, y0), (x0 + r, y0)),
    ]
    if not reverse:
        pen.moveTo((x0 + r, y0))
        for s in segs:
            pen.lineTo(s[1]) if s[0] == "line" else pen.curveTo(s[1], s[2], s[3])
    else:
        # walk the same path backwards
        pts = [(x0 + r, y0)]
        for s in segs:
            pts.append(s[-1])
        pen.moveTo(pts[-1])
        for i in range(len(segs) - 1, -1, -1):
            s = segs[i]
            if s[0] == "line":
                pen.lineTo(pts[i])
            else:
                pen.curveTo(s[2], s[1], pts[i])
    pen.closePath()


def frame(pen, x0, y0, x1, y1, r=0, t=T):
    rrect(pen, x0, y0, x1, y1, r)
    rrect(pen, x0 + t, y0 + t, x1 - t, y1 - t, max(0, r - t), reverse=True)


def ring(pen, cx, cy, r, t=T):
    circle(pen, cx, cy, r)
    circle(pen, cx, cy, r - t, reverse=True)


def poly(pen, pts, reverse=False):
    if reverse:
        pts = pts[::-1]
    pen.moveTo(pts[0])
    for p in pts[1:]:
        pen.lineTo(p)
    pen.closePath()


def rotated_rect(pen, cx, cy, w, h, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    pts = []
    for dx, dy in [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]:
        pts.append((cx + dx * c - dy * s, cy + dx * s + dy * c))
    poly(pen, pts)


# --- glyphs -------------------------------------------------------------------------------

def dashboard(pen, filled):
    for x0, y0 in [(100, 400), (520, 400), (100, -20), (520, -20)]:
        if filled:
            rrect(pen, x0, y0, x0 + 380, y0 + 350, 70)
        else:
            frame(pen, x0, y0, x0 + 380, y0 + 350, 70)


def orders(pen, filled):
    if filled:
        rrect(pen, 150, -50, 850, 680, 70)
        for y in (430, 270, 110):
            rrect(pen, 280, y, 720, y + 60, 30, reverse=True)
    else:
        frame(pen, 150, -50, 850, 680, 70)
        for y in (430, 270, 110):
            rrect(pen, 280, y, 720, y + 60, 30)
    rrect(pen, 330, 620, 670, 750, 40)


def cart(pen, filled):
    poly(pen, [(80, 700), (250, 700), (280, 620), (210, 620)])
    basket = [(230, 620), (900, 620), (800, 220), (330, 220)]
    if filled:
        poly(pen, basket)
    else:
        poly(pen, basket)
        poly(pen, [(330, 550), (810, 550), (745, 290), (385, 290)], reverse=True)
    circle(pen, 380, 60, 80)
    circle(pen, 750, 60, 80)


def gavel(pen, _filled):
    rotated_rect(pen, 400, 470, 190, 400, -45)
    rotated_rect(pen, 630, 240, 440, 100, -45)
    rrect(pen, 100, -50, 560, 40, 30)


def till(pen, filled):
    rrect(pen, 330, 560, 670, 750, 30)
    if filled:
        rrect(pen, 100, -50, 900, 520, 60)
        for x in (220, 440, 660):
            rrect(pen, x, 300, x + 120, 400, 20, reverse=True)
        rrect(pen, 220, 60, 780, 140, 20, reverse=True)
    else:
        frame(pen, 100, -50, 900, 520, 60)
        for x in (220, 440, 660):
            rrect(pen, x, 300, x + 120, 400, 20)
        rrect(pen, 220, 60, 780, 140, 20)


def box(pen, filled):
    if filled:
        rrect(pen, 100, -50, 900, 560, 50)
        rrect(pen, 420, 300, 580, 560, 0, reverse=True)
    else:
        frame(pen, 100, -50, 900, 560, 50)
        rrect(pen, 420, 330, 580, 490, 0)
    poly(pen, [(150, 600), (850, 600), (760, 750), (240, 750)])


def person(pen, filled):
    if filled:
        circle(pen, 500, 560, 190)
        rrect(pen, 130, -50, 870, 300, 170)
    else:
        ring(pen, 500, 560, 190)
        frame(pen, 130, -50, 870, 300, 170)


def pharmacy(pen, _filled):
    rrect(pen, 100, -50, 900, 750, 160)
    # the cross is one contour, so the hole stays a single hole
    poly(pen, [(440, 120), (560, 120), (560, 290), (730, 290), (730, 410), (560, 410), (560, 580), (440, 580),
               (440, 410), (270, 410), (270, 290), (440, 290)], reverse=True)


def truck(pen, _filled):
    rrect(pen, 80, 160, 600, 660, 40)
    poly(pen, [(620, 160), (920, 160), (920, 420), (820, 560), (620, 560)])
    poly(pen, [(680, 420), (840, 420), (780, 500), (680, 500)], reverse=True)
    circle(pen, 250, 90, 110)
    circle(pen, 760, 90, 110)


def factory(pen, _filled):
    poly(pen, [(100, -50), (900, -50), (900, 450), (700, 300), (700, 450), (500, 300), (500, 450), (300, 300),
               (300, 750), (100, 750)])
    for x in (380, 580, 780):
        rrect(pen, x - 50, 60, x + 50, 180, 10, reverse=True)


def trash(pen, _filled):
    rrect(pen, 380, 650, 620, 750, 30)
    rrect(pen, 120, 560, 880, 650, 30)
    poly(pen, [(200, 520), (800, 520), (740, -50), (260, -50)])
    for x in (360, 470, 580):
        rrect(pen, x, 60, x + 60, 430, 30, reverse=True)


GLYPHS = {
    0xE801: ("pharmacy", pharmacy, True),
    0xE802: ("distributor", truck, True),
    0xE803: ("business", factory, True),
    0xE805: ("delete", trash, True),
    0xE807: ("account_active", person, True),
    0xE80C: ("account", person, False),
    0xE80E: ("orders", orders, False),
    0xE80F: ("orders_active", orders, True),
    0xE810: ("dashboard", dashboard, False),
    0xE811: ("dashboard_active", dashboard, True),
    0xE812: ("buy", cart, False),
    0xE813: ("buy_active", cart, True),
    0xE814: ("bidding", gavel, True),
    0xE816: ("stock", box, False),
    0xE817: ("stock_active", box, True),
    0xE818: ("pos", till, False),
    0xE819: ("pos_active", till, True),
}


def main():
    out = sys.argv[1]
    font = fontforge.font()
    font.fontname = "CustomIcons"
    font.familyname = "CustomIcons"
    font.fullname = "CustomIcons"
    font.copyright = "Selvarinex Business icon glyphs"
    font.em = 1000
    font.ascent = 850
    font.descent = 150
    for code, (name, draw, filled) in sorted(GLYPHS.items()):
        glyph = font.createChar(code, name)
        pen = glyph.glyphPen()
        draw(pen, filled)
        pen = None
        glyph.width = 1000
        glyph.removeOverlap()
        glyph.correctDirection()
        glyph.round()
    font.generate(out)


if __name__ == "__main__":
    main()
