"""Every enemy kind (single pictures `enemy_<kind>.png`) and the mid-boss frigate.

Enemies are dark and warm — gunmetal, maroon, deep violet hulls — with hot red,
magenta or amber lights, so they never read as the bright, cool player craft.
Each kind has its own outline (insect, arrowhead, bat wing, scythes, lance,
ray, blade disc, shell, heavy wing, cargo hull, spiked ball), recognisable at a
glance and at the game's distances. Nose up; engines at the tail.
"""

from svgkit import (Doc, circle, darken, drop_shadow, ellipse, glow, lighten, line, mirror, pair, part,
                    regular, rotate, shape, sympart)
import craft

RED = "#ff3b4e"
MAGENTA = "#ff40d0"
ORANGE = "#ff8a2a"
AMBER = "#ffb020"
HOT = ("#ff7a2a", 9)      # enemy exhaust


def eye(doc, x, y, r, color=RED, both=True):
    for sx in ((x, -x) if (both and x) else (x,)):
        glow(doc, sx, y, r * 2.8, color, 0.95)
        circle(doc, sx, y, r, lighten(color, 0.5))
        circle(doc, sx - r * 0.3, y + r * 0.3, r * 0.35, "#ffffff")


def wasp(doc):
    def front(d, fr):
        for y in (-9, -15):
            line(d, [(-6.5, y), (6.5, y)], AMBER, 2.4, 0.95)
        eye(d, 2.6, 13, 1.6)
        line(d, [(0, 26), (0, 20)], "#ffd0a0", 1.0, 0.9)
    craft.draw(doc, {
        "body": [(0, 26), (2, 19), (5, 13), (6, 5), (4, 0), (7, -6), (8, -14), (6, -20), (0, -23)],
        "body_color": "#3b3452", "wing_color": "#6e6290", "fin_color": "#55497a",
        "wings": [[(5, 6), (23, 15), (26.5, 11), (8, 0)], [(6, -2), (25, -8), (23.5, -13), (7, -8)]],
        "engines": [(0, -21, 5)], "flame": HOT, "extra_front": front,
    })


def dart(doc):
    def front(d, fr):
        line(d, [(0, 28), (0, -18)], lighten("#9a2038", 0.5), 1.2, 0.6)
        for s in (1, -1):
            line(d, [(s * 6, 12), (s * 22, -20)], "#24101a", 1.0, 0.6)
        eye(d, 0, 3, 2.6, RED)
    craft.draw(doc, {
        "body": [(0, 31), (6, 14), (26, -22), (24, -28), (10, -20), (6, -26), (0, -24)],
        "body_color": "#9a2038",
        "engines": [(5.5, -22, 5)], "flame": HOT, "extra_front": front,
    })


def hornet(doc):
    def front(d, fr):
        for y in (-6, -12):
            line(d, [(-8.5, y), (8.5, y)], "#9dff3a", 1.6, 0.8)
        eye(d, 4, 14, 2.0, "#c6ff3a")
    craft.draw(doc, {
        "body": [(0, 23), (5, 20), (9, 11), (10, 0), (9, -10), (6, -18), (0, -22)],
        "body_color": "#2e4c3c", "wing_color": "#4f7d4a", "fin_color": "#3e6a3a",
        "wings": [[(8, 8), (19, 18), (28, 14), (26, 4), (10, 0)], [(8, -4), (26, -6), (27, -14), (18, -18), (8, -12)]],
        "canards": [[(3, 21), (7, 28.5), (9.5, 26.5), (6.5, 19)]],
        "engines": [(0, -20, 6)], "flame": HOT, "extra_front": front,
    })


def raven(doc):
    def front(d, fr):
        for s in (1, -1):
            shape(d, [(s * 1.5, 23), (s * 6, 20), (s * 5.5, 18), (s * 1.5, 20)], RED)
        glow(d, 0, 21, 9, RED, 0.6)
        for x in (16, 24, 32):
            line(d, [(x, 6 - (x - 16) * 0.3), (x - 4, -8 - (x - 16) * 0.1)], "#120c1e", 0.9, 0.7)
            line(d, [(-x, 6 - (x - 16) * 0.3), (-x + 4, -8 - (x - 16) * 0.1)], "#120c1e", 0.9, 0.7)
        eye(d, 38, -4, 1.2, MAGENTA)
    craft.draw(doc, {
        "body": [(0, 35), (4, 27), (7.5, 14), (8, -6), (6, -22), (0, -30)],
        "body_color": "#4a3a6c", "wing_color": "#3c305a", "fin_color": "#30284a",
        "wings": [[(6, 14), (22, 12), (38, 2), (39.5, -6), (34, -4), (32, -13), (26, -8), (22, -17), (16, -10), (8, -12)]],
        "fins": [[(4, -20), (13, -33), (8, -33), (2, -29)]],
        "engines": [(4, -26, 5)], "flame": HOT, "extra_front": front,
    })


def mantis(doc):
    def back(d, fr):
        wing = [(8, 4), (34, -4), (43, -17), (30, -15), (10, -8)]
        pair(d, wing, "#6f9a52", radius=2, opacity=0.7)
    def front(d, fr):
        for y in (-18, -24, -30):
            line(d, [(-10, y), (10, y)], "#1d3a1d", 1.0, 0.7)
        eye(d, 5.5, 32, 2.6, "#ffe23a")
    craft.draw(doc, {
        "body": [(0, 41), (7, 37), (10, 29), (5, 19), (7, 10), (8, -4), (11, -14), (12, -26), (8, -36), (0, -40)],
        "body_color": "#3f7a38", "wing_color": "#5a8a3e", "pod_color": "#9acb4a",
        "pods": [[(8, 21), (20, 30), (27, 41), (24.5, 42.5), (16, 35), (8, 27)],
                 [(8, 12), (18, 16), (22, 24), (19.5, 25), (15, 19), (8, 17)]],
        "engines": [(0, -38, 6)], "flame": HOT, "extra_back": back, "extra_front": front,
    })


def lancer(doc):
    def front(d, fr):
        glow(d, 0, 42, 6, ORANGE, 0.9)
        circle(d, 0, 42, 1.5, "#ffffff")
        line(d, [(0, 18), (0, -26)], "#9fe7ff", 1.0, 0.5)
        eye(d, 0, 12, 2.2, ORANGE)
    craft.draw(doc, {
        "body": [(0, 44.5), (1.8, 30), (6, 19), (10, 2), (10, -20), (7, -32), (0, -36)],
        "body_color": "#2f5c6e", "wing_color": "#264c5c", "fin_color": "#1e3c4a",
        "wings": [[(9, 0), (26, -14), (31, -27), (22, -25), (9, -18)]],
        "canards": [[(6, 16), (16, 10), (16.5, 5.5), (7, 8)]],
        "fins": [[(6, -26), (12, -38), (7, -38), (3, -33)]],
        "engines": [(4, -34, 5.5)], "flame": HOT, "extra_front": front,
    })


def manta(doc):
    def front(d, fr):
        for x, y in ((14, 8), (26, 4), (38, -1), (20, -6)):
            for sx in (x, -x):
                glow(d, sx, y, 4.5, "#3ae4ff", 0.8)
                circle(d, sx, y, 1.2, "#e0ffff")
        eye(d, 5, 18, 1.8, MAGENTA)
        line(d, [(0, 22), (0, -22)], lighten("#3c2c70", 0.4), 1.2, 0.5)
    craft.draw(doc, {
        "body": [(0, 26), (10, 24), (24, 16), (44, 4), (58.5, -4), (56, -8), (40, -9), (24, -14), (12, -22),
                 (5, -26), (2, -38), (0, -39.5)],
        "body_color": "#3c2c70",
        "canards": [[(6, 23), (9, 34), (13.5, 32.5), (12, 21)]],
        "engines": [(8, -18, 5)], "flame": HOT, "extra_front": front,
    })


def spinner(doc):
    blade = [(7, 7), (24, 22), (36, 14), (38.5, 4), (33, 6), (18, -1)]
    for k in range(3):
        pts = rotate(blade, 120 * k)
        drop_shadow(doc, pts)
        part(doc, pts, "#6a3050", radius=1.5)
        edge = rotate([(24, 22), (36, 14), (38.5, 4)], 120 * k)
        line(doc, edge, "#ffb0c8", 1.0, 0.9)
    ring = regular(12, 16, r2=14, start=0)
    part(doc, ring, "#4a4a66", radius=1)
    g = doc.radial(-3, 3, 12, [(0, "#8a8aa8"), (1, "#262638")])
    circle(doc, 0, 0, 11, g, stroke="#0a0d1f", width=1.0)
    glow(doc, 0, 0, 12, RED, 1.0)
    circle(doc, 0, 0, 3.2, "#ffe0e0")
    for k in range(3):
        x, y = rotate([(0, 8)], 120 * k + 60)[0]
        circle(doc, x, y, 1.6, AMBER)
    eye(doc, 0, 8, 1.4, RED, both=False)   # the front marker: it fires where this points


def beetle(doc):
    def back(d, fr):
        for y in (18, 2, -14):      # legs
            for s in (1, -1):
                line(d, [(s * 30, y), (s * 48, y + 6), (s * 52, y - 4)], "#121826", 4.0)
                line(d, [(s * 30, y), (s * 48, y + 6), (s * 52, y - 4)], "#3b5a6a", 2.2)
        for s in (1, -1):           # side guns
            part(d, [(s * 36, 20), (s * 42, 20), (s * 42, 36), (s * 36, 36)], "#3a4050", radius=1)
    def front(d, fr):
        sympart(d, [(0, 52), (3, 42), (9, 40), (14, 30), (8, 27), (0, 28)], "#274858", radius=2)
        glow(d, 0, 0, 22, ORANGE, 0.55)
        line(d, [(0, 30), (0, -44)], "#ffd0a0", 1.6, 0.95)
        for s in (1, -1):
            for y in (10, -10, -28):
                line(d, [(s * 10, y + 6), (s * 30, y)], "#0c1a22", 1.0, 0.6)
        eye(d, 6, 35, 2.2, ORANGE)
    craft.draw(doc, {
        "body": [(0, 30), (16, 32), (30, 24), (40, 8), (42, -12), (36, -30), (22, -42), (4, -44), (0, -40)],
        "body_color": "#1f5060",
        "engines": [(12, -40, 7)], "flame": HOT, "extra_back": back, "extra_front": front,
    })


def bomber(doc):
    def front(d, fr):
        for s in (1, -1):
            line(d, [(s * 16, 10), (s * 70, -10)], RED, 2.0, 0.9)
            for x in (30, 52):
                eye(d, s * x, -1, 1.4, ORANGE, both=False)
        shape(d, [(-7, 0), (7, 0), (7, -26), (-7, -26)], "#1a1c28", radius=2, opacity=0.9)   # bomb bay
        for y in (-6, -13, -20):
            line(d, [(-5, y), (5, y)], RED, 1.4, 0.9)
        eye(d, 4, 38, 1.8, RED)
    craft.draw(doc, {
        "body": [(0, 53), (8, 47), (14, 30), (16, 0), (14, -40), (8, -52), (0, -54)],
        "body_color": "#4c4c66", "wing_color": "#3e3e56", "fin_color": "#34344a", "pod_color": "#5c5870",
        "wings": [[(14, 20), (50, 4), (73, -6), (73, -16), (40, -18), (14, -14)]],
        "fins": [[(10, -36), (31, -46), (31, -54), (10, -50)]],
        "pods": [[(26, 10), (34, 10), (34, -26), (30, -30), (26, -26)],
                 [(48, 2), (56, 2), (56, -24), (52, -28), (48, -24)]],
        "engines": [(30, -29, 6), (52, -27, 6)], "flame": HOT,
        "canopy": (0, 34, 5, 8, "#ff6a7a"),
        "extra_front": front,
    })


def carrier(doc):
    def back(d, fr):
        for s in (1, -1):       # cargo pods with gold crates
            pts = [(s * 42, 32), (s * 70, 28), (s * 79, 12), (s * 79, -30), (s * 70, -42), (s * 42, -42)]
            drop_shadow(d, pts)
            part(d, pts, "#3b4868", radius=3)
            for y in (14, -2, -18, -34):
                crate = [(s * 50, y + 10), (s * 70, y + 10), (s * 70, y - 3), (s * 50, y - 3)]
                part(d, crate, "#d8a024", radius=1.5, width=1.0)
                line(d, [(s * 50, y + 3.5), (s * 70, y + 3.5)], "#8a5a10", 0.8)
    def front(d, fr):
        for y in (30, 10, -10, -30):
            line(d, [(-30, y), (30, y)], "#1a2236", 1.0, 0.6)
        for s in (1, -1):
            for y in (36, 0, -36):
                eye(d, s * 38, y, 1.5, AMBER, both=False)
        glow(d, 0, -12, 20, AMBER, 0.5)
        shape(d, [(-12, 4), (12, 4), (12, -28), (-12, -28)], "#ffd060", radius=3, opacity=0.85)
        for y in (-4, -12, -20):
            line(d, [(-10, y), (10, y)], "#a06a10", 1.2)
        eye(d, 0, 46, 2.4, AMBER)
    craft.draw(doc, {
        "body": [(0, 62), (20, 57), (34, 45), (40, 20), (42, -30), (36, -50), (20, -62), (0, -64)],
        "body_color": "#34415e",
        "engines": [(12, -60, 9), (28, -52, 7)], "flame": HOT,
        "canopy": (0, 30, 7, 9, "#ffcf5a"),
        "extra_back": back, "extra_front": front,
    })


def mine(doc):
    spikes = regular(8, 23, r2=12, start=90)
    part(doc, spikes, "#5a5068", radius=1.0)
    g = doc.radial(-4, 4, 18, [(0, "#a04a60"), (0.6, "#5a1a2c"), (1, "#20060e")])
    circle(doc, 0, 0, 13, g, stroke="#0a0d1f", width=1.2)
    for k in range(8):
        x, y = rotate([(0, 9.5)], 45 * k + 22.5)[0]
        circle(doc, x, y, 1.2, "#2a0a12")
    glow(doc, 0, 0, 14, RED, 1.0)
    circle(doc, 0, 0, 3.4, "#fff0f0")
    ellipse(doc, -5, 5, 3.5, 2.2, "#ffffff", opacity=0.35, rot=-35)


def frigate(doc):
    def back(d, fr):
        for s in (1, -1):
            d.add('<g>')
            part(d, [(s * 76, 10), (s * 88, 10), (s * 88, -22), (s * 82, -26), (s * 76, -22)], "#5c6282", radius=2)
            d.add('</g>')
    def front(d, fr):
        for s in (1, -1):
            line(d, [(s * 28, 6), (s * 80, -2)], ORANGE, 1.8, 0.9)
            eye(d, s * 82, 6, 1.6, RED, both=False)
        for y in (40, 10, -20, -46):
            line(d, [(-18, y), (18, y)], "#161c30", 1.0, 0.6)
        for x, y in ((0, 44), (0, 16), (0, -14)):    # deck turrets
            g = d.radial(x - 2, y + 2, 9, [(0, "#8c94b4"), (1, "#2a2e44")])
            circle(d, x, y, 7.5, g, stroke="#0a0d1f", width=1.0)
            for sx in (-2.2, 2.2):
                part(d, [(x + sx - 1.2, y + 2), (x + sx + 1.2, y + 2), (x + sx + 1.2, y + 15), (x + sx - 1.2, y + 15)],
                     "#3a3e54", radius=0.3, width=0.8, rim=False)
            circle(d, x, y, 2, RED)
        eye(d, 6, 62, 1.8, RED)
    craft.draw(doc, {
        "body": [(0, 77), (10, 71), (20, 52), (25, 22), (26, -40), (20, -64), (0, -70)],
        "body_color": "#48526f", "wing_color": "#3c4460", "fin_color": "#2e3550",
        "wings": [[(24, 12), (84, 3), (86, -10), (80, -16), (24, -14)]],
        "fins": [[(18, -48), (44, -60), (44, -70), (16, -66)]],
        "engines": [(10, -68, 9)], "flame": HOT,
        "canopy": (0, 58, 5, 8, "#ff6a7a"),
        "extra_back": back, "extra_front": front,
    })


KINDS = {  # name: (draw, w, h)
    "enemy_wasp": (wasp, 56, 56), "enemy_dart": (dart, 56, 64), "enemy_hornet": (hornet, 60, 60),
    "enemy_raven": (raven, 80, 80), "enemy_mantis": (mantis, 90, 86), "enemy_lancer": (lancer, 70, 90),
    "enemy_manta": (manta, 120, 80), "enemy_spinner": (spinner, 80, 80), "enemy_beetle": (beetle, 110, 110),
    "enemy_bomber": (bomber, 150, 120), "enemy_carrier": (carrier, 170, 140), "enemy_mine": (mine, 48, 48),
    "midboss_frigate": (frigate, 200, 160),
}


def pictures():
    out = {}
    for name, (fn, w, h) in KINDS.items():
        d = Doc(w, h)
        fn(d)
        out[name] = d.svg()
    return out
