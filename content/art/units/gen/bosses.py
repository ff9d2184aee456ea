"""The ten bosses, sheets `boss_NN` of four frames: the engines and the
glowing cores pulse through the frames (the "Stand" animation loops them).

Bosses are the largest, darkest, busiest silhouettes of the game, each built
around one idea so they are told apart at once: an armour wall, twin claws, a
burning hangar, tesla spires, a great eye, cannon arms, a ghostly trio, a
crown of blades, black crystal, a caged star. The widest part sits about
one tenth of the height below the centre, where the shapes put the wing
body; the guns sit where the boss table puts the muzzles.
"""

import math

from svgkit import (Doc, OUTLINE, circle, darken, drop_shadow, ellipse, flame, glow, lighten, line, mirror,
                    pair, part, regular, rotate, shape, sympart)

PULSE = [0.75, 1.0, 0.85, 0.6]      # engine / core strength per frame


def engines(doc, xs, y, w, f, color="#ff7a2a", length=22):
    k = PULSE[f]
    length = min(length, (doc.h / 2.0 + y - 2) / 1.1)    # the flame ends inside the canvas
    for x in xs:
        for sx in ((x,) if x == 0 else (x, -x)):
            glow(doc, sx, y - length * 0.3, w * 1.8 * (0.8 + 0.3 * k), color, 0.6 * k)
            flame(doc, sx, y, w, length * (0.75 + 0.35 * k), color, 0.7 + 0.3 * k)
            nozzle = [(sx - w / 2 - 1, y + 7), (sx + w / 2 + 1, y + 7), (sx + w * 0.45, y), (sx - w * 0.45, y)]
            part(doc, nozzle, "#2e3246", radius=1.2, rim=False)


def core(doc, x, y, r, color, f, ring="#20243a"):
    k = PULSE[f]
    circle(doc, x, y, r + 3, ring, stroke=OUTLINE, width=1.4)
    glow(doc, x, y, r * (1.9 + 0.5 * k), color, 0.8 * k + 0.2, core_size=0.18)
    circle(doc, x, y, r * 0.55, lighten(color, 0.6))
    circle(doc, x - r * 0.2, y + r * 0.2, r * 0.22, "#ffffff")


def cannon(doc, x, y, length, w, color="#3e4256"):
    pts = [(x - w / 2, y), (x + w / 2, y), (x + w * 0.4, y + length), (x - w * 0.4, y + length)]
    drop_shadow(doc, pts)
    part(doc, pts, color, radius=0.8, width=1.1)
    part(doc, [(x - w * 0.55, y + length - 4), (x + w * 0.55, y + length - 4), (x + w * 0.55, y + length),
               (x - w * 0.55, y + length)], darken(color, 0.25), radius=0.6, width=0.9, rim=False)


def turret(doc, x, y, r, color, barrels=2, length=None):
    length = length or r * 1.7
    for i in range(barrels):
        bx = x + (i - (barrels - 1) / 2.0) * r * 0.55
        cannon(doc, bx, y, length, r * 0.32)
    g = doc.radial(x - r * 0.3, y + r * 0.3, r * 1.2, [(0, lighten(color, 0.4)), (1, darken(color, 0.5))])
    circle(doc, x, y, r, g, stroke=OUTLINE, width=1.2)
    circle(doc, x, y, r * 0.35, "#ff3b4e")


def rivets(doc, pts, r=1.1):
    for x, y in pts:
        for sx in ((x,) if x == 0 else (x, -x)):
            circle(doc, sx, y, r, "#1a1e2c")
            circle(doc, sx - 0.3, y + 0.3, r * 0.45, "#a0a8c0")


def lights(doc, pts, color, f, r=1.6):
    on = 1.0 if f % 2 == 0 else 0.55
    for x, y in pts:
        for sx in ((x,) if x == 0 else (x, -x)):
            glow(doc, sx, y, r * 3, color, 0.9 * on)
            circle(doc, sx, y, r * 0.6, "#ffffff", opacity=on)


def panels(doc, segs, opacity=0.5):
    for pts in segs:
        line(doc, pts, "#0c0f1e", 1.0, opacity)
        line(doc, [(-x, y) for x, y in pts], "#0c0f1e", 1.0, opacity)


# ---------------------------------------------------------------------------

def b01(doc, f):   # 铁壁号: a battleship behind a wall of armour
    engines(doc, [24, 56], -88, 14, f)
    hull = [(0, 98), (34, 96), (60, 84), (78, 50), (84, 10), (128, -2), (128, -30), (96, -40), (74, -72),
            (48, -88), (0, -92)]
    drop_shadow(doc, mirror(hull), 3, -3, 0.4)
    sympart(doc, hull, "#56607e", radius=4)
    sympart(doc, [(0, 70), (50, 66), (70, 40), (72, 0), (52, -50), (30, -74), (0, -78)], "#4a5270", radius=4)
    wall = [(0, 99), (40, 97), (74, 80), (90, 62), (92, 48), (0, 50)]
    drop_shadow(doc, mirror(wall), 2, -4, 0.5)
    sympart(doc, wall, "#6c7896", radius=3, contrast=1.2)
    panels(doc, [[(20, 98), (22, 50)], [(46, 95), (50, 50)], [(70, 82), (74, 50)]])
    rivets(doc, [(10, 56), (34, 56), (58, 56), (82, 56), (10, 92), (34, 90), (58, 84)])
    for s in (1, -1):
        part(doc, [(s * 90, 2), (s * 126, -6), (s * 126, -26), (s * 90, -20)], "#3c4460", radius=2)
        line(doc, [(s * 92, -8), (s * 124, -14)], "#ff3b4e", 2.0, 0.9)
    turret(doc, 0, 30, 14, "#6c7896", 3, 28)
    turret(doc, 60, 14, 11, "#6c7896", 2)
    turret(doc, -60, 14, 11, "#6c7896", 2)
    core(doc, 0, -40, 10, "#ff3b4e", f)
    lights(doc, [(120, -16), (40, -80)], "#ff3b4e", f)


def b02(doc, f):   # 碎星者: twin claws around a furnace, spiral emitters at the sides
    engines(doc, [30], -94, 16, f, "#ff8a2a")
    for s in (1, -1):   # the claws
        claw = [(s * 36, 40), (s * 54, 80), (s * 46, 104), (s * 66, 86), (s * 80, 50), (s * 76, 10), (s * 50, 0)]
        drop_shadow(doc, claw, 3, -3)
        part(doc, claw, "#5a3a7c", radius=3)
        line(doc, [(s * 48, 100), (s * 62, 84), (s * 72, 50)], "#ff9a3a", 1.6, 0.9)
    wings = [(30, 20), (90, 10), (134, -10), (130, -26), (100, -30), (60, -50), (30, -40)]
    pair(doc, wings, "#422a5e", radius=3)
    body = [(0, 70), (22, 64), (40, 30), (44, -20), (36, -70), (20, -92), (0, -96)]
    drop_shadow(doc, mirror(body), 3, -3, 0.45)
    sympart(doc, body, "#4a2f66", radius=4)
    panels(doc, [[(10, 60), (30, 20)], [(30, -20), (22, -80)]])
    for s in (1, -1):
        circle(doc, s * 60, 0, 15, "#2a1a3e", stroke=OUTLINE, width=1.2)
        k = PULSE[(f + 2) % 4]
        glow(doc, s * 60, 0, 22 + 6 * k, "#ff8a2a", 0.8 * k + 0.2)
        for a in range(0, 360, 90):
            arc = [rotate([(s * 60 + 9, 0)], a + t * s + 45 * f * s, s * 60, 0)[0] for t in range(0, 60, 10)]
            line(doc, arc, "#ffe0a0", 1.4, 0.9)
    core(doc, 0, 10, 13, "#ff8a2a", f)
    lights(doc, [(128, -18), (18, -86)], "#ff8a2a", f)


def b03(doc, f):   # 炽焰母舰: a carrier with a burning hangar and lava vents
    engines(doc, [0, 36, 72], -100, 18, f, "#ff6a1a", 26)
    hull = [(0, 104), (40, 100), (80, 80), (100, 40), (138, 10), (140, -22), (110, -40), (96, -78), (60, -100), (0, -104)]
    drop_shadow(doc, mirror(hull), 3, -3, 0.45)
    sympart(doc, hull, "#6e2a24", radius=5)
    sympart(doc, [(0, 92), (36, 88), (66, 70), (80, 30), (76, -40), (50, -86), (0, -90)], "#5a2420", radius=4)
    k = PULSE[f]
    mouth = [(0, 100), (26, 98), (34, 72), (28, 50), (0, 46)]
    sympart(doc, mouth, "#1e0a08", radius=3, rim=False)
    glow(doc, 0, 70, 40, "#ff6a1a", 0.5 + 0.4 * k)
    for y in (88, 76, 64, 54):
        line(doc, [(-24 + (100 - y) * 0.1, y), (24 - (100 - y) * 0.1, y)], "#ffb060", 1.2, 0.6 * k + 0.2)
    for x, y, a in ((52, 40, -20), (60, 0, -10), (54, -40, 10), (110, -12, 0)):   # lava vents
        for sx in (x, -x):
            vent = rotate([(sx - 6, y + 2), (sx + 6, y + 2), (sx + 6, y - 2), (sx - 6, y - 2)], a if sx > 0 else -a, sx, y)
            shape(doc, vent, "#ffd060", radius=1.5, opacity=0.6 + 0.4 * k)
            glow(doc, sx, y, 11, "#ff6a1a", 0.7 * k + 0.2)
    panels(doc, [[(36, 88), (80, 30)], [(76, -40), (50, -86)], [(100, 40), (110, -40)]])
    turret(doc, 80, 60, 10, "#8a3a30", 2)
    turret(doc, -80, 60, 10, "#8a3a30", 2)
    core(doc, 0, -30, 14, "#ffa030", f)
    lights(doc, [(134, -16), (30, -96)], "#ffb020", f)


def b04(doc, f):   # 雷鸣: tesla spires with lightning between them
    engines(doc, [22, 54], -94, 14, f, "#5ad0ff")
    wings = [(30, 30), (80, 20), (128, -4), (128, -22), (96, -30), (70, -60), (30, -60)]
    pair(doc, wings, "#26345e", radius=2)
    body = [(0, 96), (16, 90), (34, 56), (46, 10), (44, -60), (30, -90), (0, -96)]
    drop_shadow(doc, mirror(body), 3, -3, 0.45)
    sympart(doc, body, "#2e3e6c", radius=3)
    sympart(doc, [(0, 86), (10, 80), (24, 50), (30, 0), (0, 0)], "#3a4c84", radius=3)
    for s in (1, -1):   # spires
        spire = [(s * 44, 90), (s * 52, 40), (s * 62, 10), (s * 38, 10), (s * 40, 40)]
        part(doc, spire, "#405090", radius=2)
        for y in (24, 40, 58, 74):
            ellipse(doc, s * (45 + (90 - y) * 0.08), y, 7 - (y - 24) * 0.06, 2.2, "#c09030", stroke=OUTLINE, width=0.7)
        glow(doc, s * 44, 92, 12, "#7af0ff", 0.6 + 0.4 * PULSE[f])
        circle(doc, s * 44, 92, 3.4, "#ffffff")
    # lightning: a new bolt every frame
    seeds = [(0, 6, -4, 8, -2), (5, -6, 3, -9, 4), (-3, 8, -7, 2, 6), (7, -2, 9, -6, -5)][f]
    pts = [(-44, 92)] + [(-44 + 88 * (i + 1) / 6.0, 92 + seeds[i % 5] + (6 if i % 2 else -4)) for i in range(5)] + [(44, 92)]
    line(doc, pts, "#7af0ff", 4.0, 0.45)
    line(doc, pts, "#ffffff", 1.4, 1.0)
    for s in (1, -1):
        bolt = [(s * 70, 10), (s * 84, 0), (s * 78, -4), (s * 100, -16)]
        line(doc, bolt, "#101425", 4, 0.6)
        line(doc, bolt, "#ffe040", 2.0, 1.0)
    panels(doc, [[(16, 86), (34, 20)], [(30, -20), (26, -84)]])
    turret(doc, 0, 40, 12, "#4a5ca0", 3, 24)
    core(doc, 0, -30, 12, "#5ad0ff", f)
    lights(doc, [(122, -14)], "#ffe040", f)


def b05(doc, f):   # 深渊之眼: a great eye ringed by fins
    engines(doc, [26], -104, 14, f, "#d04aff")
    for k in range(10):   # fins
        a = 90 + 36 * k + 18
        fin = rotate([(0, 78), (14, 108), (6, 116), (-10, 100)], a - 90)
        drop_shadow(doc, fin)
        part(doc, fin, "#3a2658", radius=3)
    for s in (1, -1):
        part(doc, [(s * 70, 10), (s * 108, -8), (s * 110, -30), (s * 70, -30)], "#33224e", radius=4)
    g = doc.radial(-24, 28, 110, [(0, "#5a4280"), (0.6, "#2e1f4a"), (1, "#140a24")])
    circle(doc, 0, 0, 88, g, stroke=OUTLINE, width=1.6)
    circle(doc, 0, 0, 80, "none", stroke="#7a5aaa", width=1.2, opacity=0.7)
    for k in range(12):
        x0, y0 = rotate([(0, 62)], 30 * k)[0]
        x1, y1 = rotate([(0, 80)], 30 * k)[0]
        line(doc, [(x0, y0), (x1, y1)], "#120a20", 1.4, 0.8)
    k = PULSE[f]
    ellipse(doc, 0, 4, 56, 36, "#f4e8ff", stroke=OUTLINE, width=1.6)            # the eye
    iris = doc.radial(0, 4, 34, [(0, "#ffffff"), (0.25, "#ff5ae0"), (0.7, "#9a1aa8"), (1, "#3a0a4a")])
    circle(doc, 0, 4, 31, iris, stroke="#2a0630", width=1.2)
    glow(doc, 0, 4, 44 + 8 * k, "#ff40d0", 0.35 * k)
    ellipse(doc, 0, 4, 6 - 2 * k, 26, "#0a0010")                                 # slit pupil
    ellipse(doc, -12, 18, 8, 5, "#ffffff", opacity=0.7, rot=-25)
    # the lids
    line(doc, [(-58, 4), (-30, 38), (0, 44), (30, 38), (58, 4)], "#140a24", 3.0)
    line(doc, [(-58, 4), (-30, -30), (0, -36), (30, -30), (58, 4)], "#140a24", 3.0)
    lights(doc, [(60, -60), (0, -78)], "#ff40d0", f)


def b06(doc, f):   # 钢铁巨像: a colossus with two great cannon arms
    engines(doc, [30, 60], -96, 16, f)
    for s in (1, -1):       # arms with cannons ending at the muzzles (+-70, +80)
        cannon(doc, s * 70, 30, 72, 20, "#4a4e60")
        arm = [(s * 50, 50), (s * 92, 50), (s * 100, 20), (s * 92, -20), (s * 50, -10)]
        drop_shadow(doc, arm, 3, -3)
        part(doc, arm, "#6a6e80", radius=4)
        shoulder = [(s * 96, 40), (s * 148, 8), (s * 148, -28), (s * 110, -30), (s * 90, -20)]
        part(doc, shoulder, "#585c6e", radius=4)
        rivets(doc, [(s * 60, 40), (s * 84, 40), (s * 60, 0), (s * 84, 0)] if s > 0 else [])
        line(doc, [(s * 104, 0), (s * 144, -12)], "#ffb020", 2.0, 0.9)
    body = [(0, 70), (30, 68), (48, 50), (52, -30), (40, -80), (20, -100), (0, -104)]
    drop_shadow(doc, mirror(body), 3, -3, 0.45)
    sympart(doc, body, "#5e6274", radius=5)
    sympart(doc, [(0, 96), (14, 92), (22, 72), (16, 60), (0, 58)], "#7a7e90", radius=4)         # head
    glow(doc, 0, 80, 14, "#ffb020", 0.5 + 0.4 * PULSE[f])
    shape(doc, [(-12, 82), (12, 82), (10, 76), (-10, 76)], "#ffd060", radius=1.5)
    for y in (30, 10, -10, -30, -50):
        line(doc, [(-40, y), (40, y)], "#1a1c28", 1.0, 0.6)
    core(doc, 0, -6, 14, "#ffb020", f)
    lights(doc, [(142, -10), (30, -90)], "#ffb020", f)


def b07(doc, f):   # 幽灵舰队: a ghostly flagship flanked by two spectral hulls
    k = PULSE[f]
    engines(doc, [0], -90, 16, f, "#7affd8")
    engines(doc, [80], -60, 12, f, "#7affd8", 18)
    for s in (1, -1):       # links of ghost light
        for y in (30, -10):
            line(doc, [(s * 24, y), (s * 70, y - 6)], "#7affd8", 5, 0.25 * k + 0.1)
            line(doc, [(s * 24, y), (s * 70, y - 6)], "#e0fff8", 1.2, 0.6 * k + 0.2)
    for s in (1, -1):       # escort hulls, translucent
        hull = [(s * 80, 92), (s * 96, 70), (s * 104, 20), (s * 136, -14), (s * 134, -28), (s * 100, -30),
                (s * 96, -56), (s * 80, -64), (s * 64, -56), (s * 60, -30), (s * 62, 30), (s * 66, 70)]
        part(doc, hull, "#3a7a78", radius=4, opacity=0.82)
        ellipse(doc, s * 80, 60, 5, 10, "#b8fff0", opacity=0.9)
        glow(doc, s * 80, 60, 14, "#7affd8", 0.6 * k)
        cannon(doc, s * 80, 40, 26, 8, "#2e5e5c")
    body = [(0, 98), (18, 90), (30, 50), (36, -20), (30, -70), (0, -84)]
    sympart(doc, body, "#2e6664", radius=5, opacity=0.9)
    sympart(doc, [(0, 80), (10, 74), (18, 40), (20, -20), (0, -30)], "#3e8a86", radius=4, opacity=0.9)
    for y in (40, 10, -20, -50):
        line(doc, [(-22, y), (22, y)], "#e0fff8", 0.8, 0.35)
    g = doc.radial(0, 0, 140, [(0, "#7affd8", 0), (0.7, "#7affd8", 0.0), (0.9, "#7affd8", 0.12 * k), (1, "#7affd8", 0)])
    circle(doc, 0, 0, 140, g)
    core(doc, 0, 20, 12, "#7affd8", f, ring="#1e3e3c")
    lights(doc, [(130, -20), (0, 90)], "#b8fff0", f)


def b08(doc, f):   # 风暴女王: a crown of blades and swept storm wings
    engines(doc, [20, 48], -100, 13, f, "#3affe0")
    for s in (1, -1):
        for i, (tip, root) in enumerate((((128, -40), (40, 20)), ((112, -80), (40, -20)))):
            blade = [(s * root[0], root[1] + 14), (s * (root[0] + 50), root[1] - 6), (s * tip[0], tip[1]),
                     (s * (root[0] + 30), root[1] - 30), (s * root[0], root[1] - 14)]
            drop_shadow(doc, blade, 3, -3)
            part(doc, blade, "#4a2a6e" if i == 0 else "#3e2460", radius=2)
            line(doc, [(s * (root[0] + 6), root[1] + 8), (s * (root[0] + 50), root[1] - 8), (s * tip[0], tip[1])],
                 "#3affe0", 1.6, 0.9)
        part(doc, [(s * 40, 10), (s * 120, 0), (s * 132, -14), (s * 120, -30), (s * 40, -20)], "#5a2a7a", radius=3)
    body = [(0, 84), (24, 78), (40, 40), (42, -30), (30, -90), (0, -100)]
    drop_shadow(doc, mirror(body), 3, -3, 0.45)
    sympart(doc, body, "#5a2a7a", radius=5)
    for i, x in enumerate((0, 20, 38)):        # the crown
        hgt = (114, 104, 92)[i]
        spike = [(x - 7, 70), (x, hgt), (x + 7, 70)]
        for pts in ((spike,) if x == 0 else (spike, [(-px, py) for px, py in spike])):
            part(doc, pts, "#c8a04a", radius=1, contrast=1.2)
        glow(doc, x, hgt - 8, 6, "#3affe0", 0.7 * PULSE[f])
        if x:
            glow(doc, -x, hgt - 8, 6, "#3affe0", 0.7 * PULSE[f])
    shape(doc, [(-34, 72), (34, 72), (30, 64), (-30, 64)], "#c8a04a", radius=2, stroke=OUTLINE, width=1.0)
    gem = [(0, 42), (12, 26), (0, 4), (-12, 26)]
    glow(doc, 0, 24, 26, "#3affe0", 0.5 + 0.4 * PULSE[f])
    shape(doc, gem, doc.linear(-8, 40, 8, 8, [(0, "#e0fff8"), (1, "#10a890")]), radius=1.5, stroke=OUTLINE, width=1.2)
    panels(doc, [[(24, 60), (36, 10)], [(36, -30), (26, -86)]])
    core(doc, 0, -40, 11, "#3affe0", f)
    lights(doc, [(128, -14)], "#3affe0", f)


def b09(doc, f):   # 黑曜石: black crystal shards with violet fire in the cracks
    engines(doc, [30], -104, 16, f, "#b05aff")
    shards = [
        [(0, 112), (22, 60), (0, 30), (-22, 60)],
        [(24, 80), (56, 96), (62, 40), (30, 30)],
        [(36, 26), (90, 50), (140, -6), (120, -30), (70, -20)],
        [(40, -16), (110, -40), (96, -80), (50, -60)],
        [(18, -40), (46, -70), (34, -104), (0, -110)],
    ]
    k = PULSE[f]
    glow(doc, 0, 0, 120, "#b05aff", 0.25 * k)
    body = [(0, 70), (34, 40), (48, -20), (30, -80), (0, -96)]
    sympart(doc, body, "#342a48", radius=2)
    for pts in shards:
        for p in ((pts,) if pts[0][0] == 0 else (pts, [(-x, y) for x, y in pts])):
            drop_shadow(doc, p, 3, -3, 0.5, radius=1)
            part(doc, p, "#302844", radius=1, contrast=1.5)
            line(doc, [p[-1], p[0], p[1]], "#c890ff", 1.0, 0.55)
            shape(doc, [p[0], p[1], ((p[0][0] + p[1][0] + p[2][0]) / 3, (p[0][1] + p[1][1] + p[2][1]) / 3)],
                  "#ffffff", opacity=0.12)
    for s in (1, -1):       # violet cracks
        crack = [(s * 4, 50), (s * 20, 30), (s * 14, 6), (s * 36, -10), (s * 30, -40)]
        line(doc, crack, "#b05aff", 4.0, 0.4 * k)
        line(doc, crack, "#f0d8ff", 1.2, 0.9)
        line(doc, [(s * 70, -20), (s * 100, -10), (s * 126, -16)], "#b05aff", 1.6, 0.8)
    core(doc, 0, 0, 14, "#c070ff", f, ring="#140e20")
    lights(doc, [(56, 94), (134, -6)], "#d090ff", f)


def b10(doc, f):   # 星核主宰: the overlord, a caged star in a ring of spikes
    k = PULSE[f]
    engines(doc, [0, 34, 66], -112, 18, f, "#ffb030", 26)
    for i in range(12):     # a ring of spikes
        a = 15 + 30 * i
        spike = rotate([(-10, 84), (0, 122), (10, 84)], a)
        if abs(spike[1][0]) > 158 or abs(spike[1][1]) > 124:
            spike = rotate([(-10, 80), (0, 110), (10, 80)], a)
        part(doc, spike, "#8a2a30", radius=1)
    wings = [(60, 30), (120, 20), (158, -6), (156, -30), (120, -40), (80, -70), (50, -60)]
    pair(doc, wings, "#6a1a2a", radius=3)
    for s in (1, -1):
        line(doc, [(s * 64, 22), (s * 120, 12), (s * 154, -10)], "#e0a030", 2.2, 0.95)
    body = [(0, 118), (30, 108), (66, 74), (84, 30), (84, -40), (60, -90), (30, -110), (0, -114)]
    drop_shadow(doc, mirror(body), 3, -3, 0.45)
    sympart(doc, body, "#6a1a2a", radius=6)
    # the ring cage and the star inside it
    circle(doc, 0, 8, 62, "#1a0a10", stroke="#e0a030", width=4)
    glow(doc, 0, 8, 64 + 10 * k, "#ffd060", 0.8 * k + 0.2, core_size=0.12)
    glow(doc, 0, 8, 30, "#ffffff", 0.9)
    for i in range(8):
        a = 22.5 * (i * 2) + 11.25 * f
        p0 = rotate([(0, 30)], a, 0, 0)[0]
        p1 = rotate([(0, 58)], a, 0, 0)[0]
        line(doc, [(p0[0], p0[1] + 8), (p1[0], p1[1] + 8)], "#fff0b0", 1.4, 0.8)
    circle(doc, 0, 8, 62, "none", stroke="#3a0a14", width=1.2)
    for i in range(6):      # the cage's bars
        x0, y0 = rotate([(0, 62)], 60 * i + 30)[0]
        line(doc, [(x0 * 0.55, y0 * 0.55 + 8), (x0, y0 + 8)], "#c08020", 3.0, 0.95)
    for x, y in ((0, 104), (50, 84), (-50, 84)):
        cannon(doc, x, y - 16, 22, 9, "#4a1a22")
    panels(doc, [[(66, 74), (84, 30)], [(84, -40), (30, -110)]], 0.6)
    rivets(doc, [(40, -70), (60, -50), (20, -96)])
    lights(doc, [(150, -18), (30, 104)], "#ffd060", f)


BOSSES = [(b01, 260, 200), (b02, 270, 210), (b03, 280, 220), (b04, 260, 220), (b05, 240, 240),
          (b06, 300, 220), (b07, 280, 200), (b08, 270, 230), (b09, 290, 230), (b10, 320, 250)]


def sheets():
    out = {}
    for i, (fn, w, h) in enumerate(BOSSES):
        name = "boss_%02d" % (i + 1)
        frames = {}
        for fr in range(4):
            d = Doc(w, h)
            fn(d, fr)
            frames["%s_%d" % (name, fr + 1)] = d.svg()
        out[name] = frames
    return out
