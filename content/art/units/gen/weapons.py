"""The player's bombs and missile: the shield bubble (sheet `bomb_shield`,
four frames of a turning shimmer, 200 x 200 for the shield body of radius 95),
the line bomb's beam and the homing missile.

The beam is stretched upwards from its bottom edge to the top of the screen,
so it is even along its length: all its shading runs across it.
"""

import math

from svgkit import Doc, circle, glow, line, oval_glow, rotate, shape


def shield(doc, f):
    r = 94
    g = doc.radial(0, 0, r + 4, [(0, "#40e8ff", 0.0), (0.62, "#40e8ff", 0.06), (0.88, "#40e8ff", 0.28),
                                 (0.97, "#c0fcff", 0.75), (1, "#40e8ff", 0)])
    circle(doc, 0, 0, r + 4, g)
    # hexagonal cells, faint, clipped to the bubble
    clip = doc.clip("M-%d,0 A%d,%d 0 1,0 %d,0 A%d,%d 0 1,0 -%d,0 Z" % (r, r, r, r, r, r, r))
    doc.add('<g clip-path="%s" opacity="%.2f">' % (clip, 0.32 + 0.06 * (f % 2)))
    s = 14.0
    h = s * math.sqrt(3)
    for row in range(-8, 9):
        for col in range(-5, 6):
            cx = col * s * 3 + (row % 2) * s * 1.5
            cy = row * h / 2
            if math.hypot(cx, cy) > r + s:
                continue
            pts = [(cx + s * math.cos(math.radians(60 * k)), cy + s * math.sin(math.radians(60 * k))) for k in range(6)]
            shape(doc, pts, "none", stroke="#9af6ff", width=0.9)
    doc.add("</g>")
    # the shimmer: a bright arc turning a quarter per frame
    for k, (a0, span, w, op) in enumerate(((35, 70, 5.0, 0.9), (215, 40, 3.0, 0.55))):
        a = a0 - 90 * f
        arc = [rotate([(0, r - 3)], a + t)[0] for t in range(0, span + 1, 5)]
        line(doc, arc, "#ffffff", w, op)
    circle(doc, 0, 0, r, "none", stroke="#e0feff", width=1.6, opacity=0.85)
    for k in range(6):
        x, y = rotate([(0, r - 1)], 60 * k + 30 - 90 * f)[0]
        glow(doc, x, y, 6, "#aaf8ff", 0.8)


def beam(doc):
    g = doc.linear(-60, 0, 60, 0, [(0, "#1060ff", 0), (0.18, "#20a0ff", 0.35), (0.34, "#40e0ff", 0.8),
                                   (0.44, "#c8faff", 1), (0.5, "#ffffff", 1), (0.56, "#c8faff", 1),
                                   (0.66, "#40e0ff", 0.8), (0.82, "#20a0ff", 0.35), (1, "#1060ff", 0)])
    shape(doc, [(-60, 32), (60, 32), (60, -32), (-60, -32)], g)
    for x, op in ((-22, 0.5), (22, 0.5), (-34, 0.3), (34, 0.3)):
        line(doc, [(x, 32), (x, -32)], "#e0ffff", 1.2, op, cap="butt")


def missile(doc):
    oval_glow(doc, 0, -14, 5, 8, "#ffa030", 1.0)
    shape(doc, [(-2, -12), (2, -12), (0, -20)], "#fff0b0", radius=0.5)
    for s in (1, -1):
        shape(doc, [(s * 3, -4), (s * 6.8, -10), (s * 6.8, -13), (s * 3, -11)], "#ff4a3a", stroke="#1a1020", width=0.7)
    g = doc.linear(-3.4, 0, 3.4, 0, [(0, "#ffffff"), (0.6, "#b8c0d4"), (1, "#5a6278")])
    shape(doc, [(0, 19.5), (2.6, 14), (3.4, 6), (3.4, -11), (-3.4, -11), (-3.4, 6), (-2.6, 14)], g, radius=1,
          stroke="#1a1020", width=0.8)
    shape(doc, [(0, 19.5), (2.6, 14), (-2.6, 14)], "#ff4a3a", radius=0.6)
    line(doc, [(-3.2, 4), (3.2, 4)], "#ff4a3a", 1.4, cap="butt")
    for s in (1, -1):
        shape(doc, [(s * 3.4, 12), (s * 6, 6), (s * 3.4, 6)], "#8a94ac", stroke="#1a1020", width=0.6)


def pictures():
    b = Doc(120, 64)
    beam(b)
    m = Doc(14, 40)
    missile(m)
    return {"bomb_beam": b.svg(), "missile_homing": m.svg()}


def sheets():
    frames = {}
    for i in range(4):
        d = Doc(200, 200)
        shield(d, i)
        frames["bomb_shield_%d" % (i + 1)] = d.svg()
    return {"bomb_shield": frames}
