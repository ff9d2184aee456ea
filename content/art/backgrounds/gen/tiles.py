"""The three stage backgrounds, 480x800 opaque tiles seen from above.

Each tile is stacked with a copy of itself and scrolled down, so it must join
itself top to bottom: everything near an edge is drawn a second time one tile
height away (`wrapped`), repeating structures use periods that divide the
height, and nothing uses a blur filter (the renderer clips a filter's input at
the canvas, which would show as a seam).

Depth comes in layers: far haze and stars, distant structure or rock in dim
colours, then the near structure along the sides, lit from the upper left.
The middle band, where most bullets fly, is kept darker by a shade laid over
everything (`middle_shade`) and by keeping the bright detail to the sides.
"""

import math

from fxkit import Svg, blob_points, circle, ellipse, fmt, line, mix, path, path_of, polar, rect, seeded, smooth_closed

W, H = 480, 800


def wrapped(y, margin):
    """The copies of an element at y that can show in a tile of height H."""
    ys = [y]
    if y - margin < 0:
        ys.append(y + H)
    if y + margin > H:
        ys.append(y - H)
    return ys


def stars(svg, rng, count, rmin, rmax, colours, alpha=(0.35, 0.95), xs=(0, W)):
    out = []
    for _ in range(count):
        x, y = rng.uniform(*xs), rng.uniform(0, H)
        r = rng.uniform(rmin, rmax)
        colour = rng.choice(colours)
        a = rng.uniform(*alpha)
        for yy in wrapped(y, r + 1):
            out.append(circle(x, yy, r, fill=colour, fill_opacity=fmt(a)))
    svg.group(out)


def bright_stars(svg, rng, count, colours, xs=(10, W - 10)):
    """A few stars with a halo and a thin cross, the light catching the eye."""
    out = []
    for _ in range(count):
        x, y = rng.uniform(*xs), rng.uniform(0, H)
        size = rng.uniform(5, 9)
        colour = rng.choice(colours)
        for yy in wrapped(y, size * 1.2):
            out.append(circle(x, yy, size * 0.9, fill=svg.radial([(0, colour, 0.5), (1, colour, 0)])))
            out.append(line(x - size, yy, x + size, yy, stroke=colour, stroke_width="0.7", stroke_opacity="0.6"))
            out.append(line(x, yy - size, x, yy + size, stroke=colour, stroke_width="0.7", stroke_opacity="0.6"))
            out.append(circle(x, yy, 1.3, fill="#ffffff"))
    svg.group(out)


def haze(svg, rng, count, colours, rx, ry, alpha, soft, xs=(-40, W + 40), angle=(-25, 25)):
    """Soft blobs of gas or dust (radial gradients, wrapped): `soft` widens the edge."""
    out = []
    for _ in range(count):
        x, y = rng.uniform(*xs), rng.uniform(0, H)
        a, b = rng.uniform(*rx) + soft, rng.uniform(*ry) + soft
        colour = rng.choice(colours)
        op = rng.uniform(*alpha)
        fill = svg.radial([(0, colour, op), (0.25, colour, op * 0.88), (0.5, colour, op * 0.55),
                           (0.72, colour, op * 0.25), (0.88, colour, op * 0.07), (1, colour, 0)])
        turn = rng.uniform(*angle)
        for yy in wrapped(y, max(a, b)):
            out.append(ellipse(x, yy, a, b, fill=fill, transform="rotate(%s %s %s)" % (fmt(turn), fmt(x), fmt(yy))))
    svg.group(out)


def glow_dot(svg, x, y, r, colour, strength=1.0, core=None):
    """A light: a soft halo and a hot centre."""
    return (circle(x, y, r, fill=svg.radial([(0, colour, 0.65 * strength), (0.3, colour, 0.3 * strength),
                                             (1, colour, 0)])) +
            circle(x, y, max(0.8, r * 0.16), fill=core or mix(colour, "#ffffff", 0.6)))


def middle_shade(svg, strength):
    """Darkens the band where the fighting is, evenly top to bottom (so it tiles)."""
    svg.add(rect(0, 0, W, H, fill=svg.linear([(0, "#000000", 0), (0.24, "#000000", strength * 0.8),
                                               (0.5, "#000000", strength), (0.76, "#000000", strength * 0.8),
                                               (1, "#000000", 0)], 0, 0, 1, 0)))


def plate(svg, x, y, w, h, base, light="#ffffff", bevel=2.5, radius=2.0):
    """An armour plate lit from the upper left: a gradient face, a bright upper
    and left bevel, a dark lower and right one, and a seam of shadow round it."""
    face = svg.linear([(0, mix(base, light, 0.08), 1), (1, mix(base, "#000000", 0.35), 1)], 0, 0, 0.4, 1)
    hi = mix(base, light, 0.32)
    lo = mix(base, "#000000", 0.65)
    b = bevel
    return "".join([
        rect(x, y, w, h, rx=fmt(radius), fill="#040308"),
        rect(x + 1, y + 1, w - 2, h - 2, rx=fmt(radius), fill=face),
        path(path_of([(x + 1, y + h - 1), (x + 1, y + 1), (x + w - 1, y + 1), (x + w - 1 - b, y + 1 + b),
                      (x + 1 + b, y + 1 + b), (x + 1 + b, y + h - 1 - b)]), fill=hi, opacity="0.6"),
        path(path_of([(x + w - 1, y + 1), (x + w - 1, y + h - 1), (x + 1, y + h - 1), (x + 1 + b, y + h - 1 - b),
                      (x + w - 1 - b, y + h - 1 - b), (x + w - 1 - b, y + 1 + b)]), fill=lo, opacity="0.8"),
    ])


def rivets(x, y, w, h, colour, inset=5):
    out = []
    for px, py in ((x + inset, y + inset), (x + w - inset, y + inset), (x + inset, y + h - inset),
                   (x + w - inset, y + h - inset)):
        out.append(circle(px, py, 1.3, fill="#050408", fill_opacity="0.8"))
        out.append(circle(px - 0.4, py - 0.4, 0.8, fill=colour, fill_opacity="0.8"))
    return "".join(out)


def vent(svg, x, y, w, h, heat, slots):
    """A grille of slots glowing from the heat below."""
    out = [rect(x, y, w, h, rx="2", fill="#050308", stroke="#000000", stroke_width="1")]
    gap = h / slots
    for k in range(slots):
        sy = y + gap * (k + 0.25)
        out.append(rect(x + 3, sy, w - 6, gap * 0.5, rx=fmt(gap * 0.2),
                        fill=svg.linear([(0, heat, 0.25), (0.5, mix(heat, "#ffe0a0", 0.4), 0.9), (1, heat, 0.25)],
                                        0, 0, 1, 0)))
    out.append(rect(x - 4, y - 4, w + 8, h + 8, rx="6", fill=svg.radial([(0, heat, 0.28), (1, heat, 0)])))
    return "".join(out)


def shaded_rock(svg, x, y, r, rng, base, light, rim=None, craters=True, opacity=1.0):
    """A rock lit from the upper left: lumpy outline, crater pits, a night side."""
    pts = blob_points(0, 0, r, rng, rng.choice([7, 8, 9, 10]), 0.22)
    outline = smooth_closed(pts)
    body = svg.radial([(0, mix(base, light, 0.55), 1), (0.55, base, 1), (1, mix(base, "#000000", 0.75), 1)],
                      cx=0.34, cy=0.3, r=0.8)
    parts = ['<path d="%s" fill="%s"/>' % (outline, body)]
    if craters and r > 6:
        for _ in range(int(r / 5)):
            a = rng.uniform(0, 360)
            d = rng.uniform(0, r * 0.6)
            cx, cy = polar(0, 0, d, a)
            cr = rng.uniform(r * 0.08, r * 0.2)
            parts.append(circle(cx + cr * 0.12, cy + cr * 0.12, cr, fill=mix(base, "#000000", 0.5), fill_opacity="0.35"))
            parts.append(circle(cx - cr * 0.1, cy - cr * 0.1, cr * 0.85, fill=mix(base, light, 0.08), fill_opacity="0.3"))
    parts.append('<path d="%s" fill="%s"/>' % (outline, svg.radial([(0, "#000000", 0), (0.55, "#000000", 0),
                                                                    (1, "#000000", 0.6)], cx=0.64, cy=0.68, r=0.6)))
    if rim:
        parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.5"/>' % (
            outline, rim, fmt(max(0.6, r * 0.05))))
    out = []
    for yy in wrapped(y, r * 1.3):
        out.append('<g transform="translate(%s %s)" opacity="%s">%s</g>' % (fmt(x), fmt(yy), fmt(opacity), "".join(parts)))
    return "".join(out)


# ---------------------------------------------------------------------------
# fortress

FORT_ROWS = [120, 90, 150, 110, 60, 140, 130]          # plate rows of a side; they add up to H
TRENCH = (148, 332)                                   # the deep channel down the middle


def _fortress_side(svg, rng, x0, x1, right, shift):
    """The plating on one side of the channel; rows start `shift` points down
    (so the two sides' joints do not line up) and wrap round the tile."""
    everything = []
    lights = []
    y = shift
    base_pick = ["#1c1828", "#181522", "#201a2c", "#171824"]
    for row, h in enumerate(FORT_ROWS):
        out = []
        # One to three plates across the row, their joints at different places.
        width = x1 - x0
        cuts = sorted(rng.sample([0.3, 0.42, 0.55, 0.68], rng.choice([0, 1, 1, 2])))
        edges = [x0] + [x0 + width * c for c in cuts] + [x1]
        for a, b in zip(edges, edges[1:]):
            base = rng.choice(base_pick)
            out.append(plate(svg, a, y, b - a, h, base))
            out.append(rivets(a, y, b - a, h, "#8a84a8"))
            kind = rng.random()
            cx, cy = (a + b) / 2, y + h / 2
            if kind < 0.3 and b - a > 44 and h > 70:
                vw, vh = min(46, b - a - 20), min(56, h - 26)
                out.append(vent(svg, cx - vw / 2, cy - vh / 2, vw, vh, rng.choice(["#ff7a2a", "#ff5a3a", "#ffa040"]),
                                rng.choice([4, 5, 6])))
            elif kind < 0.5 and b - a > 40 and h > 60:
                # A round hatch or turret ring.
                r = min(b - a, h) * 0.3
                out.append(circle(cx, cy, r + 2, fill="#050408"))
                out.append(circle(cx, cy, r, fill=svg.radial([(0, "#4a4462", 1), (0.7, "#1e1a2c", 1), (1, "#0c0a14", 1)],
                                                              cx=0.35, cy=0.3, r=0.8)))
                out.append(circle(cx, cy, r * 0.55, fill="none", stroke="#0a0810", stroke_width="2"))
                out.append(circle(cx, cy, r * 0.55, fill="none", stroke="#6a6488", stroke_width="0.8",
                                  stroke_opacity="0.6", transform="translate(-0.8 -0.8)"))
            elif kind < 0.68 and h > 50:
                # Panel lines and a hazard strip.
                for k in range(1, 4):
                    ly = y + h * k / 4
                    out.append(line(a + 8, ly, b - 8, ly, stroke="#0a0812", stroke_width="1.2", stroke_opacity="0.7"))
                    out.append(line(a + 8, ly + 1.2, b - 8, ly + 1.2, stroke="#5a5478", stroke_width="0.6",
                                    stroke_opacity="0.5"))
                if rng.random() < 0.5 and b - a > 36:
                    sx = a + 6
                    sw = b - a - 12
                    stripe = '<clipPath id="hz%d"><rect x="%s" y="%s" width="%s" height="8"/></clipPath>' % (
                        len(svg.defs), fmt(sx), fmt(y + h - 16), fmt(sw))
                    svg.defs.append(stripe)
                    ident = "hz%d" % (len(svg.defs) - 1)
                    bars = [rect(sx, y + h - 16, sw, 8, fill="#3a2a10")]
                    xx = sx - 8
                    while xx < sx + sw + 8:
                        bars.append(path("M%s %s l8 0 l-8 8 l-8 0 Z" % (fmt(xx + 8), fmt(y + h - 16)), fill="#c88a20",
                                         fill_opacity="0.55"))
                        xx += 14
                    out.append('<g clip-path="url(#%s)">%s</g>' % (ident, "".join(bars)))
            # Lights on some joints.
            if rng.random() < 0.55:
                lx = rng.uniform(a + 10, b - 10)
                colour = rng.choice(["#ffb040", "#ff4a4a", "#40d8ff"])
                lights.append((lx, (y + rng.choice([6, h - 6])) % H, colour))
        everything.append("".join(out))
        if y + h > H:
            everything.append('<g transform="translate(0 -%d)">%s</g>' % (H, "".join(out)))
        y += h
    svg.add("".join(everything))
    # The trench wall: a lit lip on the left side, a shadowed drop on the right.
    edge = x1 if not right else x0
    if not right:
        svg.add(rect(edge - 6, 0, 6, H, fill=svg.linear([(0, "#4a4462", 1), (1, "#16121e", 1)], 0, 0, 1, 0)))
    else:
        svg.add(rect(edge, 0, 6, H, fill=svg.linear([(0, "#0a0810", 1), (1, "#5a5476", 1)], 0, 0, 1, 0)))
    # Beacons along the trench lip, every 50 points (16 to a tile).
    for k in range(16):
        yy = 25 + 50 * k
        lights.append((edge + (-3 if not right else 3), yy, "#ffb040" if k % 2 else "#ff5a40"))
    glows = []
    for lx, ly, colour in lights:
        for yy in wrapped(ly, 12):
            glows.append(glow_dot(svg, lx, yy, 9, colour, 0.9))
    svg.group(glows)


def background_fortress():
    """Deep-space fortress (t1/t1_1.jpg): the armour of a vast warship seen from
    above, plates, vents and lights on both sides of a deep channel whose floor
    shows the violet glow of a shield grid far below."""
    rng = seeded("fortress-hull")
    svg = Svg(W, H)
    svg.add(rect(0, 0, W, H, fill="#07050f"))
    # The channel floor, far below: violet haze, a faint hexagon grid, ribs.
    haze(svg, rng, 10, ["#2a1048", "#3a1038", "#1c1040"], (60, 120), (80, 200), (0.45, 0.7), 40, xs=TRENCH)
    s = H / (10 * math.sqrt(3))
    h = s * math.sqrt(3)
    cells = []
    col = 0
    x = TRENCH[0] - s
    while x < TRENCH[1] + s * 2:
        off = (h / 2) if col % 2 else 0
        for row in range(-1, 11):
            cy = row * h + off
            cells.append(path_of([polar(x, cy, s * 0.94, 60 * k) for k in range(6)]))
        x += s * 1.5
        col += 1
    svg.add('<g fill="none" stroke="#9a40c0" stroke-width="0.8" stroke-opacity="0.16">%s</g>' % "".join(cells))
    stars(svg, rng, 60, 0.35, 0.8, ["#f0d8ff", "#ffffff"], (0.2, 0.55), xs=TRENCH)
    ribs = []
    for k in range(10):
        yy = k * 80 + 40
        ribs.append(rect(TRENCH[0], yy - 3, TRENCH[1] - TRENCH[0], 6, fill="#120c1c", fill_opacity="0.85"))
        ribs.append(rect(TRENCH[0], yy - 3, TRENCH[1] - TRENCH[0], 1, fill="#3a3050", fill_opacity="0.6"))
        for sx in (TRENCH[0] + 18, TRENCH[1] - 18):
            ribs.append(glow_dot(svg, sx, yy, 5, "#c060ff", 0.6))
    svg.group(ribs)
    # The walls throw a shadow into the channel (light from the upper left).
    svg.add(rect(TRENCH[0], 0, 46, H, fill=svg.linear([(0, "#000000", 0.75), (1, "#000000", 0)], 0, 0, 1, 0)))
    _fortress_side(svg, rng, 0, TRENCH[0], False, 0)
    _fortress_side(svg, rng, TRENCH[1], W, True, 65)
    middle_shade(svg, 0.3)
    return svg.text()


# ---------------------------------------------------------------------------
# orbit

def _truss(svg, x0, x1, period, colour):
    """A lattice girder running the height of the tile: two rails and X braces."""
    out = []
    dark = mix(colour, "#000000", 0.6)
    for k in range(int(H / period) + 1):
        y0 = k * period
        y1 = y0 + period
        for (ax, ay, bx, by) in ((x0, y0, x1, y1), (x1, y0, x0, y1)):
            out.append(line(ax, ay, bx, by, stroke=dark, stroke_width="3.2"))
            out.append(line(ax, ay, bx, by, stroke=colour, stroke_width="1.4"))
        out.append(line(x0, y0, x1, y0, stroke=dark, stroke_width="4"))
        out.append(line(x0, y0, x1, y0, stroke=mix(colour, "#ffffff", 0.2), stroke_width="1.6"))
    for x in (x0, x1):
        out.append(rect(x - 3, 0, 6, H, fill=dark))
        out.append(rect(x - 2, 0, 3, H, fill=colour))
        out.append(rect(x - 2, 0, 1, H, fill=mix(colour, "#ffffff", 0.45)))
    return "".join(out)


def _module(svg, x, y, w, h, base, windows):
    """A pressurised module: a capsule lit from the upper left with rows of windows."""
    out = []
    for yy in wrapped(y + h / 2, h / 2 + 6):
        top = yy - h / 2
        out.append(rect(x - 1.5, top - 1.5, w + 3, h + 3, rx=fmt(w / 2 + 1.5), fill="#02040a"))
        out.append(rect(x, top, w, h, rx=fmt(w / 2), fill=svg.linear([(0, mix(base, "#ffffff", 0.35), 1), (0.45, base, 1),
                                                                       (1, mix(base, "#000000", 0.6), 1)], 0, 0, 1, 0)))
        for k in range(1, 4):
            out.append(line(x + 2, top + h * k / 4, x + w - 2, top + h * k / 4, stroke="#02040a", stroke_width="1",
                            stroke_opacity="0.6"))
        for wy in range(int(top + 12), int(top + h - 8), 9):
            if windows:
                out.append(rect(x + w * 0.3, wy, w * 0.14, 3, fill="#ffd88a", fill_opacity="0.85"))
                out.append(rect(x + w * 0.56, wy, w * 0.14, 3, fill="#9ae8ff", fill_opacity="0.7"))
    return "".join(out)


def _solar_wing(svg, x, y, w, h):
    cells = svg.linear([(0, "#3a6ad0", 1), (0.5, "#1a3690", 1), (1, "#0c1a50", 1)], 0, 0, 1, 1)
    out = []
    for yy in wrapped(y + h / 2, h / 2 + 4):
        top = yy - h / 2
        out.append(rect(x - 1, top - 1, w + 2, h + 2, fill="#02040a"))
        out.append(rect(x, top, w, h, fill=cells))
        for k in range(1, int(w / 10)):
            out.append(line(x + k * 10, top, x + k * 10, top + h, stroke="#02040a", stroke_width="0.8",
                            stroke_opacity="0.7"))
        for k in range(1, int(h / 10)):
            out.append(line(x, top + k * 10, x + w, top + k * 10, stroke="#02040a", stroke_width="0.8",
                            stroke_opacity="0.7"))
        out.append(line(x, top + 1, x + w, top + 1, stroke="#9ac0ff", stroke_width="0.8", stroke_opacity="0.6"))
    return "".join(out)


def background_orbit():
    """Near-orbit lanes (t1/t2_1.jpg): a station's girders and modules along the
    left, the curve of a habitat ring on the right, two lanes of beacons down
    the sky between them and distant stations in the haze."""
    rng = seeded("orbit-lanes")
    svg = Svg(W, H)
    svg.add(rect(0, 0, W, H, fill="#040a20"))
    haze(svg, rng, 12, ["#12306e", "#0d4a7c", "#1b2a66"], (120, 240), (60, 170), (0.3, 0.5), 60)
    haze(svg, rng, 6, ["#1c6ea0", "#2b4fa8"], (40, 120), (20, 60), (0.12, 0.22), 30)
    stars(svg, rng, 240, 0.35, 0.8, ["#c8dcff", "#ffffff", "#a8c8ff"], (0.25, 0.7))
    stars(svg, rng, 40, 0.8, 1.3, ["#e0ecff", "#bfe6ff", "#fff2d8"])
    # Distant stations: small dim silhouettes with a light or two (depth).
    far = []
    for _ in range(5):
        x, y = rng.uniform(140, 340), rng.uniform(0, H)
        s = rng.uniform(7, 13)
        for yy in wrapped(y, s * 3):
            far.append(rect(x - s * 2.2, yy - 1, s * 4.4, 2, fill="#2a3a6a", fill_opacity="0.7"))
            far.append(circle(x, yy, s * 0.6, fill="#223262", fill_opacity="0.8"))
            far.append(rect(x - s * 2.4, yy - s * 0.5, s * 0.7, s, fill="#1c2c5c", fill_opacity="0.8"))
            far.append(rect(x + s * 1.7, yy - s * 0.5, s * 0.7, s, fill="#1c2c5c", fill_opacity="0.8"))
            far.append(circle(x, yy - s * 0.2, 0.9, fill="#ffd080", fill_opacity="0.8"))
    svg.group(far)
    # The habitat ring: the edge of a huge wheel centred off to the right.
    cx, cy, r = 760, 400, 340
    ring = []
    ring.append(circle(cx, cy, r + 14, fill="none", stroke="#02040a", stroke_width="40"))
    ring.append(circle(cx, cy, r + 14, fill="none", stroke=svg.linear([(0, "#3a4672", 1), (1, "#141a34", 1)], 0, 0, 1, 0),
                       stroke_width="34"))
    ring.append(circle(cx, cy, r - 3, fill="none", stroke="#7a8ab8", stroke_width="1.5", stroke_opacity="0.6"))
    ring.append(circle(cx, cy, r + 31, fill="none", stroke="#101830", stroke_width="2"))
    for k in range(-40, 41, 4):
        a = 180 + k
        px, py = polar(cx, cy, r - 3, a)
        qx, qy = polar(cx, cy, r + 31, a)
        ring.append(line(px, py, qx, qy, stroke="#0a1024", stroke_width="1.6", stroke_opacity="0.8"))
        wx, wy = polar(cx, cy, r + 14, a + 2)
        ring.append(circle(wx, wy, 1.6, fill="#ffd88a" if k % 8 else "#9ae8ff", fill_opacity="0.9"))
    # Spokes from the ring towards its hub.
    for a in (158, 202):
        px, py = polar(cx, cy, r + 31, a)
        qx, qy = polar(cx, cy, r + 140, a)
        ring.append(line(px, py, qx, qy, stroke="#02040a", stroke_width="18"))
        ring.append(line(px, py, qx, qy, stroke="#3a4670", stroke_width="13"))
        ring.append(line(px, py, qx, qy, stroke="#7a8ab8", stroke_width="2", transform="translate(-3 -3)"))
    svg.group(ring)
    lamps = []
    for k in range(-40, 41, 10):
        px, py = polar(cx, cy, r - 8, 180 + k)
        lamps.append(glow_dot(svg, px, py, 9, "#ff5a4a" if k % 20 else "#40e0ff"))
    svg.group(lamps)
    # The station along the left: a girder, modules and solar wings on it.
    svg.add(_truss(svg, 26, 70, 80, "#4a5a88"))
    parts = []
    for y, h in ((40, 120), (330, 90), (560, 150)):
        parts.append(_module(svg, 30, y, 36, h, "#4a5682", True))
    for y in (200, 470, 740):
        parts.append(_solar_wing(svg, -6, y - 26, 28, 52))
        # A docking arm reaching into the lane with a light at its end.
        for yy in wrapped(y, 20):
            parts.append(rect(70, yy - 4, 46, 8, fill="#02040a"))
            parts.append(rect(70, yy - 3, 44, 6, fill=svg.linear([(0, "#7a88b8", 1), (1, "#2a3460", 1)], 0, 0, 0, 1)))
            parts.append(rect(108, yy - 8, 10, 16, rx="2", fill="#3a4670", stroke="#02040a", stroke_width="1.2"))
    svg.group(parts)
    arm_lights = []
    for y in (200, 470, 740):
        for yy in wrapped(y, 20):
            arm_lights.append(glow_dot(svg, 118, yy, 10, "#40e0ff"))
    for k in range(10):
        for yy in wrapped(k * 80 + 20, 12):
            arm_lights.append(glow_dot(svg, 26, yy, 7, "#ffb040" if k % 2 else "#ff4a4a", 0.9))
    svg.group(arm_lights)
    # The lanes: dotted beacons every 40 points, brighter every fifth, and
    # chevrons pointing the way.
    lanes = []
    for x in (150, 330):
        lanes.append(rect(x - 0.5, 0, 1, H, fill="#59d8ff", fill_opacity="0.1"))
        for i in range(20):
            y = i * 40 + 12
            big = i % 5 == 0
            lanes.append(glow_dot(svg, x, y, 9 if big else 5, "#59d8ff", 0.9 if big else 0.55))
        for i in range(4):
            y = i * 200 + 112
            lanes.append(path("M%s %s l8 -7 l8 7" % (fmt(x - 8), fmt(y)), fill="none", stroke="#59d8ff",
                              stroke_width="1.6", stroke_opacity="0.3"))
    svg.group(lanes)
    bright_stars(svg, rng, 5, ["#cfe8ff", "#ffffff"], xs=(130, 360))
    middle_shade(svg, 0.28)
    return svg.text()


# ---------------------------------------------------------------------------
# belt

def background_belt():
    """Asteroid belt (t1/t3_1.jpg): lanes of warm and teal dust crossing the
    field, dim far rocks, and big near rocks lit from the upper left, crowded
    along the sides and thinner in the middle."""
    rng = seeded("belt-field")
    svg = Svg(W, H)
    svg.add(rect(0, 0, W, H, fill="#07080f"))
    haze(svg, rng, 10, ["#2a2030", "#1a2a36", "#241c34"], (140, 260), (60, 140), (0.35, 0.55), 60)
    stars(svg, rng, 200, 0.35, 0.8, ["#e8e4ff", "#ffffff", "#ffe8cc"], (0.2, 0.65))
    # Dust lanes: long diagonal streams, each a row of stretched blobs.
    for colour, y0, slope, alpha in (("#7a5238", 150, -0.35, 0.32), ("#2f6a70", 470, 0.3, 0.26),
                                     ("#8a5a3a", 690, -0.25, 0.22)):
        puffs = []
        for k in range(14):
            x = -40 + k * 40 + rng.uniform(-10, 10)
            y = y0 + slope * (x - W / 2) + rng.gauss(0, 14)
            a, b = rng.uniform(60, 110), rng.uniform(14, 30)
            op = alpha * rng.uniform(0.6, 1.0)
            fill = svg.radial([(0, colour, op), (0.5, colour, op * 0.5), (1, colour, 0)])
            turn = math.degrees(math.atan(slope)) + rng.uniform(-6, 6)
            for yy in wrapped(y, a):
                puffs.append(ellipse(x, yy, a, b, fill=fill, transform="rotate(%s %s %s)" % (fmt(turn), fmt(x), fmt(yy))))
        svg.group(puffs)
        # Fine grit along the lane catches the light.
        grit = []
        for _ in range(70):
            x = rng.uniform(0, W)
            y = y0 + slope * (x - W / 2) + rng.gauss(0, 22)
            y %= H
            for yy in wrapped(y, 2):
                grit.append(circle(x, yy, rng.uniform(0.4, 1.1), fill=mix(colour, "#ffffff", 0.5),
                                   fill_opacity=fmt(rng.uniform(0.3, 0.7))))
        svg.group(grit)
    # Far rocks: small and dim.
    far = []
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        far.append(shaded_rock(svg, x, y, rng.uniform(1.5, 4.5), rng, "#2c2830", "#8a7a70", craters=False,
                               opacity=0.75))
    svg.group(far)
    # Middle rocks.
    mid = []
    for _ in range(22):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        mid.append(shaded_rock(svg, x, y, rng.uniform(6, 12), rng, rng.choice(["#3a3236", "#40362e", "#32343a"]),
                               "#c0a890", opacity=0.9))
    svg.group(mid)
    middle_shade(svg, 0.3)
    # Near rocks, crowding the sides; big ones cut by the edge of the screen.
    near = []
    spots = [(18, 90, 38), (450, 210, 44), (60, 330, 22), (470, 420, 30), (10, 520, 46), (430, 600, 24),
             (80, 700, 18), (465, 770, 36), (120, 210, 14), (360, 330, 13), (395, 690, 16), (100, 460, 12)]
    for x, y, r in spots:
        near.append(shaded_rock(svg, x + rng.uniform(-6, 6), y, r, rng, rng.choice(["#3a322c", "#363034", "#40362e"]),
                                "#d8b890", rim="#ffd8a8"))
    svg.group(near)
    bright_stars(svg, rng, 4, ["#ffe8c8", "#ffffff"])
    return svg.text()
