"""Every drop frame, all on the one drop sheet `Drop_wupin` (texture Drop_wupin.png).

Gold spins (four frames: face, turning, edge, turning back); the bar catches a
travelling glint. Power-ups are glowing orbs with a white symbol, two frames
of a pulsing halo, each in its own colour: bomb red-orange, repair green,
super bullet magenta, free beam bomb cyan, guns as gems of their colour.
"""

from svgkit import (Doc, OUTLINE, circle, darken, ellipse, glow, lighten, line, regular, shape)

GOLD = "#ffc83a"
SPIN = [1.0, 0.55, 0.14, 0.55]


def coin(doc, r, f, emboss):
    k = SPIN[f]
    edge = f == 2
    glow(doc, 0, 0, r + 3, GOLD, 0.35)
    rx = max(r * k, 2.2)
    if not edge:
        ellipse(doc, 1.2 * k, -0.8, rx, r, darken(GOLD, 0.55))              # the coin's thickness
    g = doc.radial(-rx * 0.35, r * 0.4, r * 1.5, [(0, "#fff6c0"), (0.45, GOLD), (1, "#b06a08")])
    ellipse(doc, 0, 0, rx, r, g, stroke="#6a3a04", width=1.0)
    if not edge:
        ellipse(doc, 0, 0, rx * 0.72, r * 0.72, "none", stroke="#a86a0a", width=1.2)
        pts = [(x * k, y) for x, y in emboss]
        shape(doc, pts, "#ffe58a", radius=0.5, stroke="#a86a0a", width=0.8)
    ellipse(doc, -rx * 0.35, r * 0.45, rx * 0.3, r * 0.22, "#ffffff", opacity=0.7)


def gold_bar(doc, f):
    glow(doc, 0, 0, 22, GOLD, 0.4)
    top = [(-12, 7), (12, 7), (16, 1), (-16, 1)]
    front = [(-16, 1), (16, 1), (18, -9), (-18, -9)]
    shape(doc, front, doc.linear(0, 1, 0, -9, [(0, "#f4b22a"), (1, "#9a5a06")]), radius=1, stroke="#5a3004", width=1.0)
    shape(doc, top, doc.linear(-12, 7, 12, 1, [(0, "#fff4b0"), (1, "#e8a820")]), radius=1, stroke="#5a3004", width=1.0)
    # a second bar on top, so the largest gold reads as a stack
    top2 = [(-8, 15), (8, 15), (11, 10), (-11, 10)]
    front2 = [(-11, 10), (11, 10), (12.5, 3), (-12.5, 3)]
    shape(doc, front2, doc.linear(0, 10, 0, 3, [(0, "#f4b22a"), (1, "#9a5a06")]), radius=1, stroke="#5a3004", width=1.0)
    shape(doc, top2, doc.linear(-8, 15, 8, 10, [(0, "#fff4b0"), (1, "#e8a820")]), radius=1, stroke="#5a3004", width=1.0)
    x = -20 + 14 * f                      # the travelling glint
    shape(doc, [(x, -9), (x + 5, -9), (x + 13, 15), (x + 8, 15)], "#ffffff", opacity=0.45)
    if f == 1:
        star = regular(4, 5, r2=1.2, cx=9, cy=12)
        shape(doc, star, "#ffffff")


def orb(doc, color, f):
    glow(doc, 0, 0, 22, color, 0.6 if f == 0 else 0.9)
    g = doc.radial(-5, 6, 20, [(0, lighten(color, 0.7)), (0.5, color), (1, darken(color, 0.6))])
    circle(doc, 0, 0, 15, g, stroke=OUTLINE, width=1.2)
    circle(doc, 0, 0, 15, "none", stroke=lighten(color, 0.6), width=1.0, opacity=0.8)
    ellipse(doc, -5, 7, 5.5, 3.2, "#ffffff", opacity=0.55, rot=-30)


def gem(doc, color, f):
    glow(doc, 0, 0, 22, color, 0.6 if f == 0 else 0.9)
    hexa = regular(6, 16, start=90)
    g = doc.linear(-10, 12, 10, -12, [(0, lighten(color, 0.7)), (0.5, color), (1, darken(color, 0.55))])
    shape(doc, hexa, g, radius=1.5, stroke=OUTLINE, width=1.2)
    shape(doc, regular(6, 10, start=90), lighten(color, 0.25), radius=1, opacity=0.6)
    for x in (-5, 0, 5):                 # three bullets: a new gun
        y = 2 if x == 0 else -1
        shape(doc, [(x, y + 6), (x + 2, y + 3), (x + 2, y - 5), (x - 2, y - 5), (x - 2, y + 3)], "#ffffff",
              radius=0.8, stroke=darken(color, 0.6), width=0.7)
    if f == 1:
        shape(doc, regular(4, 5, r2=1.2, cx=-9, cy=9), "#ffffff")


def icon_bomb(doc, f):
    orb(doc, "#ff5a2a", f)
    circle(doc, 0, -2, 7, "#1c1c26", stroke="#ffffff", width=1.2)
    shape(doc, [(2, 4), (5, 7), (7, 5), (4, 2)], "#ffffff")
    line(doc, [(6, 6), (9, 10)], "#ffe08a", 1.2)
    glow(doc, 9.5, 10.5, 4 + f, "#ffe08a", 1.0)
    ellipse(doc, -2.5, 0.5, 2, 1.3, "#ffffff", opacity=0.6, rot=-30)


def icon_repair(doc, f):
    orb(doc, "#3ad86a", f)
    cross = [(-3, 9), (3, 9), (3, 3), (9, 3), (9, -3), (3, -3), (3, -9), (-3, -9), (-3, -3), (-9, -3), (-9, 3), (-3, 3)]
    shape(doc, cross, "#ffffff", radius=1.0, stroke="#0a4a20", width=1.0)


def icon_super(doc, f):
    orb(doc, "#e040ff", f)
    for y in (-6, 0, 6):
        shape(doc, [(0, y + 5), (8, y - 1), (8, y - 4), (0, y + 2), (-8, y - 4), (-8, y - 1)], "#ffffff",
              radius=0.5, stroke="#5a0a6a", width=0.8)


def icon_freebomb(doc, f):
    orb(doc, "#20c8ff", f)
    # a beam rising from a small craft
    g = doc.linear(-6, 0, 6, 0, [(0, "#ffffff", 0.0), (0.5, "#ffffff", 1), (1, "#ffffff", 0.0)])
    shape(doc, [(-2, -4), (2, -4), (6, 12), (-6, 12)], g)
    shape(doc, [(-1, -4), (1, -4), (1.6, 12), (-1.6, 12)], "#ffffff")
    shape(doc, [(0, -2), (6, -10), (0, -8), (-6, -10)], "#ffffff", radius=0.6, stroke="#064a6a", width=0.8)


FRAMES = {}
for _n, _r, _emb in (("drop_coin_s", 12, regular(4, 5.5, r2=2.2)), ("drop_coin_m", 15, regular(5, 7, r2=3))):
    for _i in range(4):
        FRAMES["%s_%d" % (_n, _i + 1)] = (lambda d, f, r=_r, e=_emb: coin(d, r, f, e), _r * 2 + 6, _i)
for _i in range(4):
    FRAMES["drop_coin_l_%d" % (_i + 1)] = (gold_bar, 44, _i)
for _n, _fn in (("drop_bomb", icon_bomb), ("drop_repair", icon_repair), ("drop_super", icon_super),
                ("drop_freebomb", icon_freebomb)):
    for _i in range(2):
        FRAMES["%s_%d" % (_n, _i + 1)] = (_fn, 44, _i)
for _n, _c in (("red", "#ff3a4a"), ("blue", "#3a7aff"), ("green", "#3ae05a"), ("gold", "#ffb82a")):
    for _i in range(2):
        FRAMES["drop_gun_%s_%d" % (_n, _i + 1)] = (lambda d, f, c=_c: gem(d, c, f), 44, _i)


def sheets():
    frames = {}
    for name, (fn, size, v) in FRAMES.items():
        d = Doc(size, size)
        fn(d, v)
        frames[name] = d.svg()
    return {"Drop_wupin": frames}
