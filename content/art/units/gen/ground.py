"""Tankers (ground units riding the map) and the turrets mounted on them.

A tanker's body shows an empty turret ring at each mount the tanker table
uses (offsets from the body centre, y towards the nose), so a turret sits on
its ring and a shot-off turret leaves the ring behind. Turrets are drawn
barrel-up and turn to face the player in the game.
"""

from svgkit import (Doc, circle, darken, drop_shadow, glow, lighten, line, pair, part, regular, rotate, shape,
                    sympart)

ARMOUR = "#5b6650"
HAZARD = "#ffb020"


def treads(doc, x, y0, y1, w):
    for sx in (x, -x):
        pts = [(sx - w / 2, y1), (sx + w / 2, y1), (sx + w / 2, y0), (sx - w / 2, y0)]
        drop_shadow(doc, pts)
        part(doc, pts, "#2e3238", radius=w * 0.45, width=1.2)
        y = y0 + 4
        while y < y1 - 2:
            line(doc, [(sx - w / 2 + 1.5, y), (sx + w / 2 - 1.5, y)], "#5a606a", 1.4, 0.9, cap="butt")
            y += 5


def mount(doc, x, y, r):
    g = doc.radial(x + r * 0.3, y - r * 0.3, r, [(0, "#1a1e26"), (1, "#3e4450")])
    circle(doc, x, y, r, g, stroke="#0a0d1f", width=1.2)
    circle(doc, x, y, r - 2.5, "none", stroke="#707888", width=0.8)


def hazard(doc, x0, y, x1, h=3.0):
    shape(doc, [(x0, y + h / 2), (x1, y + h / 2), (x1, y - h / 2), (x0, y - h / 2)], HAZARD, opacity=0.95)
    x = x0 + 1
    while x < x1 - 2:
        shape(doc, [(x, y - h / 2), (x + 2, y - h / 2), (x + 3.5, y + h / 2), (x + 1.5, y + h / 2)], "#1a1a1a", opacity=0.85)
        x += 5


def tank_light(doc):
    treads(doc, 28, -46, 44, 16)
    body = [(0, 42), (16, 40), (22, 30), (22, -36), (16, -44), (0, -45)]
    sympart(doc, body, ARMOUR, radius=3)
    sympart(doc, [(0, 34), (12, 32), (15, 24), (15, 20), (0, 20)], lighten(ARMOUR, 0.12), radius=2)
    hazard(doc, -14, -30, 14)
    for s in (1, -1):
        circle(doc, s * 16, 38, 1.6, "#ff5a3c")
        glow(doc, s * 16, 38, 4, "#ff5a3c", 0.7)
    mount(doc, 0, 8, 14)


def tank_heavy(doc):
    treads(doc, 42, -60, 58, 20)
    body = [(0, 56), (20, 54), (32, 44), (33, -50), (24, -60), (0, -61)]
    sympart(doc, body, darken(ARMOUR, 0.08), radius=4)
    for s in (1, -1):
        part(doc, [(s * 12, 50), (s * 28, 46), (s * 28, 36), (s * 12, 38)], lighten(ARMOUR, 0.1), radius=2)
    hazard(doc, -22, 2, 22)
    hazard(doc, -22, -52, 22)
    for s in (1, -1):
        for y in (50, -56):
            circle(doc, s * 26, y, 1.5, "#ff5a3c")
    for x, y in ((-24, 18), (24, 18), (0, -34)):
        mount(doc, x, y, 17 if y > 0 else 13)


def rocket_truck(doc):
    for y in (40, 14, -14, -40):     # wheels
        for s in (1, -1):
            pts = [(s * 27, y + 8), (s * 37, y + 8), (s * 37, y - 8), (s * 27, y - 8)]
            part(doc, pts, "#2a2e34", radius=3, width=1.0)
    cab = [(0, 58), (16, 56), (24, 46), (24, 30), (0, 30)]
    sympart(doc, cab, "#6a6a46", radius=4)
    shape(doc, [(-16, 50), (16, 50), (19, 42), (-19, 42)], "#5fe3ff", radius=2, opacity=0.85)
    line(doc, [(-12, 48), (-6, 44)], "#ffffff", 1.0, 0.8)
    bed = [(0, 28), (27, 28), (27, -54), (20, -59), (0, -59)]
    sympart(doc, bed, ARMOUR, radius=3)
    hazard(doc, -20, 24, 20)
    for s in (1, -1):
        line(doc, [(s * 22, 18), (s * 22, -50)], darken(ARMOUR, 0.45), 1.2, 0.7)
    mount(doc, 0, -10, 17)
    for s in (1, -1):
        glow(doc, s * 20, -56, 4, "#ff5a3c", 0.8)


def barrel(doc, x, y0, y1, w, color="#3e4456"):
    pts = [(x - w / 2, y0), (x + w / 2, y0), (x + w / 2, y1), (x - w / 2, y1)]
    part(doc, pts, color, radius=0.6, width=1.0)
    part(doc, [(x - w / 2 - 0.8, y1), (x + w / 2 + 0.8, y1), (x + w / 2 + 0.8, y1 - 3), (x - w / 2 - 0.8, y1 - 3)],
         darken(color, 0.2), radius=0.4, width=0.8, rim=False)


def turret_small(doc):
    barrel(doc, 0, 4, 19.5, 4.2)
    base = regular(8, 13, start=22.5)
    drop_shadow(doc, base)
    part(doc, base, "#6b7560", radius=2)
    circle(doc, 0, 0, 7, doc.radial(-2, 2, 8, [(0, "#9aa48c"), (1, "#3a4234")]), stroke="#0a0d1f", width=1.0)
    glow(doc, 0, -6, 3.5, "#ff5a3c", 0.9)


def turret_twin(doc):
    for x in (-4.5, 4.5):
        barrel(doc, x, 4, 24.5, 4)
    base = [(0, 12), (10, 12), (16, 4), (16, -8), (10, -15), (0, -16)]
    drop_shadow(doc, [(x, y) for x, y in base] + [(-x, y) for x, y in reversed(base)])
    sympart(doc, base, "#646e5a", radius=3)
    sympart(doc, [(0, 8), (7, 8), (10, 2), (10, -6), (0, -8)], "#7c866e", radius=2)
    for s in (1, -1):
        circle(doc, s * 11, -10, 1.4, "#ff5a3c")


def turret_rocket(doc):
    for k in range(8):          # the eight tubes of its ring volley
        pts = rotate([(-2.6, 10), (2.6, 10), (2.6, 22), (-2.6, 22)], 45 * k)
        part(doc, pts, "#4a4e5e", radius=0.8, width=0.9)
        tip = rotate([(0, 21)], 45 * k)[0]
        circle(doc, tip[0], tip[1], 1.8, "#ff6a3c", stroke="#0a0d1f", width=0.6)
    base = regular(16, 14, start=0)
    part(doc, base, "#6a6a4a", radius=1)
    g = doc.radial(-3, 3, 10, [(0, "#b0b08a"), (1, "#3c3c28")])
    circle(doc, 0, 0, 8, g, stroke="#0a0d1f", width=1.0)
    glow(doc, 0, 0, 5, "#ff5a3c", 0.9)
    circle(doc, 0, 4, 1.2, "#ffffff")    # front marker


UNITS = {
    "tank_light": (tank_light, 80, 100), "tank_heavy": (tank_heavy, 110, 130),
    "rocket_truck": (rocket_truck, 90, 120), "turret_small": (turret_small, 40, 40),
    "turret_twin": (turret_twin, 50, 50), "turret_rocket": (turret_rocket, 48, 48),
}


def pictures():
    out = {}
    for name, (fn, w, h) in UNITS.items():
        d = Doc(w, h)
        fn(d)
        out[name] = d.svg()
    return out
