"""The player's four planes (88 x 108, two frames of engine flicker each) and
the four wing-men (60 x 60 single pictures, also the battle escorts at 0.7).

Player craft are the cool, bright things on screen: light hulls or saturated
colours with white trim and cyan glass, against the darker, warmer enemies.
The plane canvas matches the shape "plane_body": fuselage 22 wide from y -32
to 44, wings reaching x +-40 between y -10 and 8; engines end near y -40 and
their flames reach down to y -54, where the trail effect (at 0, -54) takes over.
"""

from svgkit import Doc, circle, darken, glow, lighten, line, pair, part, shape
import craft

CYAN = "#4ff0ff"
AMBER = "#ffc247"


def _chisun(doc, f):
    # 赤隼: the balanced starter, a crimson delta with wing-tip cannons
    craft.draw(doc, {
        "body": [(0, 53), (3.5, 46), (7, 34), (10, 16), (11, -6), (10, -28), (7, -37), (0, -38)],
        "body_color": "#d8304a", "wing_color": "#b52238", "fin_color": "#8f1a2e",
        "wings": [[(8, 16), (39, -5), (42, -12), (36, -16), (10, -20)]],
        "fins": [[(6, -18), (17, -33), (18, -41), (11, -38), (6, -32)]],
        "pods": [[(36, -17), (40, -17), (40, 4), (38, 8), (36, 4)]],
        "engines": [(0, -37, 10)],
        "flame": ("#ffa048", 17),   # hot orange, running into its fire trail (fx_trail_red)
        "canopy": (0, 24, 4.6, 9.5, "#5fe3ff"),
        "stripes": [([(12, 6), (34, -7)], "#f4f2f0", 2.2)],
        "lights": [(38, 9, 1.3, CYAN)],
        "spine": (44, -30),
        "extra_front": lambda d, fr: [line(d, [(-6, -10), (6, -10)], darken("#d8304a", 0.5), 0.8, 0.6),
                                      line(d, [(-5, -22), (5, -22)], darken("#d8304a", 0.5), 0.8, 0.6)],
    }, f)


def _cangying(doc, f):
    # 苍鹰: the fast one, slim with long feathered wings and canards
    def feathers(d, fr):
        for x in (18, 26, 34):
            line(d, [(x, -10 + (x - 18) * 0.22), (x - 3, -15 + (x - 18) * 0.2)], "#cfe6ff", 0.9, 0.7)
            line(d, [(-x, -10 + (x - 18) * 0.22), (-x + 3, -15 + (x - 18) * 0.2)], "#cfe6ff", 0.9, 0.7)
    craft.draw(doc, {
        "body": [(0, 54), (3, 47), (6.5, 34), (8.5, 12), (9, -24), (6.5, -35), (0, -36)],
        "body_color": "#3577e0", "wing_color": "#2a5fc0", "fin_color": "#1f4a9c",
        "wings": [[(7, 10), (24, 2), (41, -5), (43, -11), (37, -12), (31, -10), (27, -16), (19, -14), (9, -20)]],
        "canards": [[(6.5, 31), (17, 24), (18, 20.5), (8, 22)]],
        "fins": [[(6, -20), (13, -33), (11, -39), (6, -32)]],
        "engines": [(4.5, -35, 6.5)],
        "flame": ("#56a8ff", 18),
        "canopy": (0, 26, 4, 10, "#8ff4ff"),
        "stripes": [([(9, 7), (40, -7)], "#d9ecff", 1.4)],
        "lights": [(42, -9, 1.2, CYAN)],
        "spine": (46, -28),
        "extra_front": feathers,
    }, f)


def _leiting(doc, f):
    # 雷霆: the heavy one, broad gold hull, twin nacelles, rocket pods
    def bolts(d, fr):
        for s in (1, -1):
            pts = [(s * 17, 5), (s * 24, 0), (s * 21, -2), (s * 30, -8)]
            line(d, pts, "#101425", 3.2, 0.7)
            line(d, pts, CYAN if fr == 0 else "#b8fbff", 1.6, 1.0)
        for s in (1, -1):   # rocket tips
            for x in (26, 33):
                circle(d, s * x, 4.5, 2.2, "#ff5a3c", stroke="#0a0d1f", width=0.7)
                circle(d, s * x - 0.6, 5.1, 0.8, "#ffd0b0")
    craft.draw(doc, {
        "body": [(0, 50), (5, 45), (9.5, 34), (12, 14), (12, -26), (9, -34), (0, -35)],
        "body_color": "#e0a426", "wing_color": "#c88a18", "fin_color": "#a06c10", "pod_color": "#4c5470",
        "wings": [[(10, 12), (30, 3), (42, -3), (42, -12), (26, -15), (11, -12)]],
        "pods": [[(13, -6), (19, -6), (20, -38), (17, -41), (13, -38)],
                 [(24, 4), (28, 4), (28, -16), (24, -16)], [(31, 4), (35, 4), (35, -15), (31, -15)]],
        "engines": [(16.5, -40, 7)],
        "flame": ("#ffb43a", 14),
        "canopy": (0, 25, 5.5, 9, "#5fe3ff"),
        "spine": (43, -26),
        "lights": [(41.5, -8, 1.2, "#ff6a4a")],
        "extra_front": bolts,
    }, f)


def _tianqiong(doc, f):
    # 天穹: the flagship, pearl hull, crescent wings lined with light, three engines
    def lines(d, fr):
        s = 1.0 if fr == 0 else 0.75
        for sx in (1, -1):
            pts = [(sx * 11, 15), (sx * 22, 9.5), (sx * 34, 3.5), (sx * 41.5, 4.5)]
            line(d, pts, CYAN, 3.4, 0.55 * s)
            line(d, pts, "#e8ffff", 1.2, 1.0)
            line(d, [(sx * 7, 36), (sx * 10, 17)], CYAN, 1.1, 0.8)
        glow(d, 0, 2, 7, CYAN, 0.8 * s)
        circle(d, 0, 2, 2.2, "#ffffff")
    craft.draw(doc, {
        "body": [(0, 54), (3, 48), (7, 36), (10, 18), (11, 0), (11, -26), (8, -36), (0, -38)],
        "body_color": "#e4eaf4", "wing_color": "#c8d3e8", "fin_color": "#a9b6d0", "pod_color": "#8c9abb",
        "wings": [[(10, 16), (22, 10), (34, 4), (41, 6.5), (44, 2), (40, -6), (35, -10), (27, -12), (19, -12), (11, -16)]],
        "fins": [[(8, -22), (18, -30), (19, -36), (10, -35)]],
        "pods": [[(12, -18), (17, -18), (17, -34), (14.5, -37), (12, -34)]],
        "engines": [(0, -37, 9), (14.5, -37, 5)],
        "flame": ("#7fd8ff", 17),
        "canopy": (0, 27, 4.4, 10.5, "#7d6bff"),
        "spine": (47, -30),
        "extra_front": lines,
    }, f)


PLANES = {"plane_chisun": _chisun, "plane_cangying": _cangying,
          "plane_leiting": _leiting, "plane_tianqiong": _tianqiong}


# ---------------------------------------------------------------------------
# wing-men: 60 x 60, nose up, drawn a little inside the canvas

def _silver(doc):      # 银隼: sleek silver arrow
    craft.draw(doc, {
        "body": [(0, 28), (3, 20), (5, 6), (5.5, -14), (3.5, -20), (0, -21)],
        "body_color": "#c4cee0", "wing_color": "#a7b3ca", "fin_color": "#8895b0",
        "wings": [[(4.5, 6), (24, -8), (25, -13), (18, -13), (5, -10)]],
        "fins": [[(4, -12), (10, -20), (9, -24), (4, -19)]],
        "engines": [(0, -20, 6)], "flame": ("#56c8ff", 8),
        "canopy": (0, 11, 2.8, 6, "#5fe3ff"),
        "stripes": [([(6, 1), (21, -8)], "#4ff0ff", 1.2)],
        "spine": (22, -16),
    })


def _violet(doc):      # 紫电: forward-swept electric purple
    def arcs(d, fr):
        for s in (1, -1):
            line(d, [(s * 8, 2), (s * 13, -1), (s * 11, -3), (s * 17, -7)], "#f0d8ff", 1.1, 0.95)
        glow(d, 0, -4, 6, "#c77dff", 0.8)
    craft.draw(doc, {
        "body": [(0, 27), (3.5, 19), (5.5, 4), (6, -14), (4, -20), (0, -21)],
        "body_color": "#8a4ae0", "wing_color": "#6d34c4", "fin_color": "#55289c",
        "wings": [[(5, -2), (24, 8), (27, 4), (22, -4), (6, -14)]],
        "fins": [[(4, -14), (12, -20), (11, -24), (4, -20)]],
        "engines": [(0, -20, 6)], "flame": ("#c77dff", 8),
        "canopy": (0, 11, 2.8, 6, "#ffd6ff"),
        "spine": (21, -16), "extra_front": arcs,
    })


def _flame(doc):       # 赤焰: orange-red with flame-tongue wings
    craft.draw(doc, {
        "body": [(0, 27), (3.5, 19), (6, 4), (6.5, -14), (4, -20), (0, -21)],
        "body_color": "#ea5a2c", "wing_color": "#cc3f20", "fin_color": "#a02e18",
        "wings": [[(5.5, 8), (16, 0), (27, -2), (20, -6), (25, -12), (14, -10), (6, -14)]],
        "engines": [(3.5, -20, 4.5)], "flame": ("#ffb43a", 8),
        "canopy": (0, 11, 3, 6, "#5fe3ff"),
        "stripes": [([(7, 2), (20, -4)], "#ffd36a", 1.4)],
        "spine": (21, -16),
    })


def _gold(doc):        # 金雀: small gold bird with rounded wings
    craft.draw(doc, {
        "body": [(0, 26), (4, 19), (6.5, 6), (6.5, -12), (4, -19), (0, -20)],
        "body_color": "#ebbd3e", "wing_color": "#d4a02a", "fin_color": "#b07e18",
        "wings": [[(6, 8), (16, 6), (24, 1), (26, -5), (22, -10), (12, -11), (6, -9)]],
        "fins": [[(5, -12), (11, -17), (10, -22), (4, -19)]],
        "engines": [(0, -19, 6.5)], "flame": ("#ffcf5a", 8),
        "canopy": (0, 11, 3.2, 6, "#5fe3ff"),
        "stripes": [([(8, 4), (22, -2)], "#fff3c4", 1.3)],
        "spine": (20, -14),
    })


WINGMEN = {"mainPlane1": _silver, "mainPlane2": _violet, "mainPlane3": _flame, "mainPlane4": _gold}


def pictures():
    out = {}
    for name, fn in WINGMEN.items():
        d = Doc(60, 60)
        fn(d)
        out[name] = d.svg()
    return out


def sheets():
    out = {}
    for name, fn in PLANES.items():
        frames = {}
        for i in range(2):
            d = Doc(88, 108)
            fn(d, i)
            frames["%s_%d" % (name, i + 1)] = d.svg()
        out[name] = frames
    return out
