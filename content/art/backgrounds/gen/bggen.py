"""Writes the space backgrounds and the decorations that drift over them.

    python3 bggen.py OUT

OUT/t1/t1_1.jpg.svg ...   the three stage backgrounds, 480x800, opaque
OUT/cloud_*.svg           translucent clouds drawn over the action
OUT/xingxi1-3.svg         nebulae, OUT/yunshi1-3.svg meteors, OUT/xingqiu1-4.svg planets

The backgrounds are two tiles stacked and scrolled down, so each must join
itself top to bottom: everything near an edge is drawn a second time one
tile height away, and blurs run over all copies at once.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fx", "gen"))

from fxkit import (Output, Svg, blob_points, circle, ellipse, fmt, line, mix, path, polar, rect,  # noqa: E402
                   seeded, smooth_closed)

W, H = 480, 800


def wrapped(y, margin):
    """The copies of an element at y that can show in a tile of height H."""
    ys = [y]
    if y - margin < 0:
        ys.append(y + H)
    if y + margin > H:
        ys.append(y - H)
    return ys


def stars(svg, rng, count, rmin, rmax, colours, alpha=(0.35, 0.95)):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(rmin, rmax)
        colour = rng.choice(colours)
        a = rng.uniform(*alpha)
        for yy in wrapped(y, r + 1):
            out.append(circle(x, yy, r, fill=colour, fill_opacity=fmt(a)))
    svg.group(out)


def bright_stars(svg, rng, count, colours):
    """A few stars with a halo and a thin cross, the light catching the eye."""
    out = []
    for _ in range(count):
        x, y = rng.uniform(10, W - 10), rng.uniform(0, H)
        size = rng.uniform(5, 10)
        colour = rng.choice(colours)
        for yy in wrapped(y, size * 1.2):
            out.append(circle(x, yy, size * 0.9, fill=svg.radial([(0, colour, 0.55), (1, colour, 0)])))
            out.append(line(x - size, yy, x + size, yy, stroke=colour, stroke_width="0.7", stroke_opacity="0.7"))
            out.append(line(x, yy - size, x, yy + size, stroke=colour, stroke_width="0.7", stroke_opacity="0.7"))
            out.append(circle(x, yy, 1.4, fill="#ffffff"))
    svg.group(out)


def clouds(svg, rng, count, colours, rx, ry, alpha, blur):
    """Soft nebula blobs, wrapped top to bottom. Radial gradients rather than a blur
    filter: the renderer clips a filter's input at the canvas, which would break the
    seam; `blur` widens the soft edge instead."""
    out = []
    for _ in range(count):
        x, y = rng.uniform(-40, W + 40), rng.uniform(0, H)
        a, b = rng.uniform(*rx) + blur, rng.uniform(*ry) + blur
        colour = rng.choice(colours)
        op = rng.uniform(*alpha)
        fill = svg.radial([(0, colour, op), (0.25, colour, op * 0.88), (0.5, colour, op * 0.55), (0.72, colour, op * 0.25),
                           (0.88, colour, op * 0.07), (1, colour, 0)])
        angle = rng.uniform(-25, 25)
        for yy in wrapped(y, max(a, b)):
            out.append(ellipse(x, yy, a, b, fill=fill,
                               transform="rotate(%s %s %s)" % (fmt(angle), fmt(x), fmt(yy))))
    svg.group(out)


def background_orbit():
    """Near-orbit lanes (t1/t2_1.jpg): deep blue, cyan haze, rows of lane beacons."""
    rng = seeded("orbit")
    svg = Svg(W, H)
    svg.add(rect(0, 0, W, H, fill="#050b22"))
    clouds(svg, rng, 14, ["#12306e", "#0d4a7c", "#1b2a66"], (120, 260), (60, 180), (0.3, 0.55), 60)
    clouds(svg, rng, 8, ["#1c6ea0", "#2b4fa8", "#3a3a9a"], (40, 140), (20, 70), (0.14, 0.26), 30)
    stars(svg, rng, 260, 0.35, 0.8, ["#c8dcff", "#ffffff", "#a8c8ff"], (0.25, 0.7))
    stars(svg, rng, 50, 0.8, 1.4, ["#e0ecff", "#bfe6ff", "#fff2d8"])
    # Lane beacons: two faint dotted lines of lights, spaced to divide the tile.
    lights = []
    for x in (54, 426):
        for i in range(20):
            y = i * 40 + 12
            lights.append(circle(x, y, 1.6, fill="#59d8ff", fill_opacity="0.55"))
            lights.append(circle(x, y, 5, fill=svg.radial([(0, "#59d8ff", 0.25), (1, "#59d8ff", 0)])))
        lights.append(line(x, 0, x, H, stroke="#59d8ff", stroke_width="0.6", stroke_opacity="0.08"))
    svg.group(lights)
    bright_stars(svg, rng, 6, ["#cfe8ff", "#ffffff"])
    return svg.text()


def background_belt():
    """Asteroid belt (t1/t3_1.jpg): dusty bands of warm and teal light, distant rocks."""
    rng = seeded("belt")
    svg = Svg(W, H)
    svg.add(rect(0, 0, W, H, fill="#080a16"))
    clouds(svg, rng, 14, ["#3a2a30", "#1c3a44", "#2a2440"], (140, 280), (40, 120), (0.35, 0.6), 60)
    clouds(svg, rng, 9, ["#6a4a36", "#2f6068"], (60, 160), (10, 40), (0.14, 0.24), 24)
    stars(svg, rng, 200, 0.35, 0.8, ["#e8e4ff", "#ffffff", "#ffe8cc"], (0.2, 0.65))
    stars(svg, rng, 35, 0.8, 1.3, ["#fff0dc", "#d8f0ff"])
    # Distant rocks: small, dark, lit from the upper left.
    rocks = []
    for _ in range(34):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.choice([1.5, 2, 2.5, 3, 4, 5.5, 7])
        pts = blob_points(0, 0, r, rng, 7, 0.25)
        shade = mix("#2a2630", "#4a3c38", rng.random())
        fill = svg.radial([(0, mix(shade, "#b09080", 0.45), 1), (0.7, shade, 1), (1, mix(shade, "#000000", 0.4), 1)],
                          cx=0.35, cy=0.3, r=0.8)
        for yy in wrapped(y, r + 1):
            rocks.append('<path d="%s" fill="%s" transform="translate(%s %s)" opacity="0.9"/>' % (
                smooth_closed(pts), fill, fmt(x), fmt(yy)))
    svg.group(rocks)
    bright_stars(svg, rng, 4, ["#ffe8c8", "#ffffff"])
    return svg.text()


def background_fortress():
    """Deep-space fortress (t1/t1_1.jpg): violet and ember haze over a faint
    hexagonal shield grid, with amber lights of distant structures."""
    rng = seeded("fortress")
    svg = Svg(W, H)
    svg.add(rect(0, 0, W, H, fill="#0b0618"))
    clouds(svg, rng, 14, ["#3a1450", "#4a1230", "#24124a"], (120, 260), (60, 180), (0.35, 0.6), 60)
    clouds(svg, rng, 7, ["#8a3418", "#6a1e4a"], (40, 120), (20, 60), (0.12, 0.22), 30)
    # Shield grid: flat-topped hexagons whose rows repeat 10 times per tile.
    s = H / (10 * math.sqrt(3))
    h = s * math.sqrt(3)
    cells = []
    col = 0
    x = 0.0
    while x < W + s * 2:
        offset = (h / 2) if col % 2 else 0
        for row in range(-1, 11):
            cy = row * h + offset
            pts = [polar(x, cy, s * 0.96, 60 * k) for k in range(6)]
            cells.append(path("M" + " L".join("%s %s" % (fmt(a), fmt(b)) for a, b in pts) + " Z"))
        x += s * 1.5
        col += 1
    # The grid shows in patches: a blurred, wrapped mask.
    mask = []
    for _ in range(7):
        mx, my = rng.uniform(0, W), rng.uniform(0, H)
        for yy in wrapped(my, 220):
            mask.append(ellipse(mx, yy, rng.uniform(110, 190), rng.uniform(120, 210),
                                fill=svg.radial([(0, "#ffffff", 1), (0.5, "#ffffff", 0.6), (1, "#ffffff", 0)])))
    svg.defs.append('<mask id="gridmask" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                    '%s</mask>' % (W, H, "".join(mask)))
    svg.add('<g mask="url(#gridmask)" fill="none" stroke="#b04cc8" stroke-width="0.8" stroke-opacity="0.22">%s</g>'
            % "".join(cells))
    stars(svg, rng, 220, 0.35, 0.8, ["#f0d8ff", "#ffffff", "#ffd8c8"], (0.25, 0.7))
    stars(svg, rng, 40, 0.8, 1.4, ["#ffe0c0", "#f0e0ff"])
    lights = []
    for _ in range(14):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        for yy in wrapped(y, 8):
            lights.append(circle(x, yy, 7, fill=svg.radial([(0, "#ffb040", 0.35), (1, "#ffb040", 0)])))
            lights.append(circle(x, yy, 1.3, fill="#ffd080"))
    svg.group(lights)
    bright_stars(svg, rng, 5, ["#ffe0f0", "#ffffff"])
    return svg.text()


# ---------------------------------------------------------------------------
# decorations

def over_cloud(name, colours, highlight):
    """A translucent cloud 480x360 that passes over the action: wisps only, so
    even at full opacity the battle stays readable."""
    rng = seeded(name)
    svg = Svg(480, 360)
    puffs = []
    for _ in range(26):
        x = rng.uniform(-20, 500)
        y = 180 + max(-70, min(70, rng.gauss(0, 38)))
        rx, ry = rng.uniform(40, 120), rng.uniform(18, 40)
        puffs.append(ellipse(x, y, rx, ry, fill=rng.choice(colours), fill_opacity=fmt(rng.uniform(0.06, 0.15))))
    svg.group(puffs, filter=svg.blur(16))
    wisps = []
    for _ in range(10):
        x, y = rng.uniform(0, 480), 180 + max(-90, min(90, rng.gauss(0, 40)))
        wisps.append(ellipse(x, y, rng.uniform(50, 110), rng.uniform(4, 9), fill=highlight,
                             fill_opacity=fmt(rng.uniform(0.06, 0.12))))
    svg.group(wisps, filter=svg.blur(5))
    return svg.text()


def nebula(name, size, colours, core):
    rng = seeded(name)
    w, h = size
    svg = Svg(w, h)
    parts = []
    for _ in range(16):
        x, y = w / 2 + rng.gauss(0, w * 0.16), h / 2 + rng.gauss(0, h * 0.16)
        parts.append(ellipse(x, y, rng.uniform(w * 0.08, w * 0.22), rng.uniform(h * 0.06, h * 0.2),
                             fill=rng.choice(colours), fill_opacity=fmt(rng.uniform(0.18, 0.38))))
    svg.group(parts, filter=svg.blur(min(w, h) * 0.07))
    fil = []
    for _ in range(7):
        x, y = w / 2 + rng.gauss(0, w * 0.14), h / 2 + rng.gauss(0, h * 0.14)
        fil.append(ellipse(x, y, rng.uniform(w * 0.05, w * 0.12), rng.uniform(h * 0.02, h * 0.05), fill=core,
                           fill_opacity=fmt(rng.uniform(0.12, 0.25)),
                           transform="rotate(%s %s %s)" % (fmt(rng.uniform(0, 180)), fmt(x), fmt(y))))
    svg.group(fil, filter=svg.blur(min(w, h) * 0.025))
    st = []
    for _ in range(18):
        x, y = w / 2 + rng.gauss(0, w * 0.18), h / 2 + rng.gauss(0, h * 0.18)
        st.append(circle(x, y, rng.uniform(0.5, 1.3), fill="#ffffff", fill_opacity=fmt(rng.uniform(0.5, 1))))
    svg.group(st)
    return svg.text()


def meteor(name, size, base):
    rng = seeded(name)
    svg = Svg(size, size)
    c = size / 2
    r = size * 0.4
    outline = smooth_closed(blob_points(c, c, r, rng, 11, 0.16))
    body = svg.radial([(0, mix(base, "#f0e0d0", 0.5), 1), (0.55, base, 1), (1, mix(base, "#000000", 0.7), 1)],
                      cx=0.36, cy=0.32, r=0.78)
    svg.defs.append('<clipPath id="rock"><path d="%s"/></clipPath>' % outline)
    svg.add(path(outline, fill=body))
    craters = []
    for _ in range(int(size / 14)):
        a = rng.uniform(0, 360)
        d = rng.uniform(0, r * 0.7)
        x, y = polar(c, c, d, a)
        cr = rng.uniform(size * 0.04, size * 0.1)
        craters.append(circle(x + cr * 0.12, y + cr * 0.12, cr, fill=mix(base, "#000000", 0.45), fill_opacity="0.55"))
        craters.append(circle(x - cr * 0.1, y - cr * 0.1, cr * 0.82, fill=mix(base, "#000000", 0.2), fill_opacity="0.6"))
    svg.add('<g clip-path="url(#rock)">%s</g>' % "".join(craters))
    # Rim light from the upper left and a faint cold glow so rocks read on black.
    svg.add(path(outline, fill="none", stroke=mix(base, "#ffffff", 0.55), stroke_width=fmt(size * 0.02),
                 stroke_opacity="0.45"))
    svg.add(path(outline, fill=svg.radial([(0, "#000000", 0), (0.6, "#000000", 0), (1, "#000000", 0.5)],
                                          cx=0.62, cy=0.66, r=0.62)))
    return svg.text()


def planet(name, size, body_stops, bands=None, ring=None, atmosphere="#7fd0ff", spots=0, spot_colour="#ffffff"):
    rng = seeded(name)
    w, h = size
    svg = Svg(w, h)
    c = (w / 2, h / 2)
    r = min(w, h) * (0.36 if ring else 0.44)
    svg.defs.append('<clipPath id="disc"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (fmt(c[0]), fmt(c[1]), fmt(r)))
    if ring:
        # Back half of the ring, behind the planet.
        svg.add('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.55"/>' % (
            fmt(c[0] - r * 1.7), fmt(c[1]), fmt(r * 1.7), fmt(r * 0.45), fmt(c[0] + r * 1.7), fmt(c[1]), ring,
            fmt(r * 0.2)))
    svg.add(circle(c[0], c[1], r * 1.12, fill=svg.radial([(0.78, atmosphere, 0.35), (1, atmosphere, 0)])))
    svg.add(circle(c[0], c[1], r, fill=svg.radial(body_stops, cx=0.4, cy=0.38, r=0.7)))
    inner = []
    if bands:
        y = c[1] - r
        while y < c[1] + r:
            bh = rng.uniform(r * 0.06, r * 0.18)
            inner.append(rect(c[0] - r, y, 2 * r, bh, fill=rng.choice(bands), fill_opacity=fmt(rng.uniform(0.25, 0.5))))
            y += bh
    for _ in range(spots):
        x, y = c[0] + rng.uniform(-r * 0.7, r * 0.7), c[1] + rng.uniform(-r * 0.7, r * 0.7)
        inner.append(smooth_closed(blob_points(x, y, rng.uniform(r * 0.1, r * 0.3), rng, 8, 0.35)))
    if inner:
        shapes = "".join(e if e.startswith("<") else path(e, fill=spot_colour, fill_opacity="0.45") for e in inner)
        svg.add('<g clip-path="url(#disc)" filter="%s">%s</g>' % (svg.blur(r * 0.03), shapes))
    # Night side: the light comes from the upper left.
    svg.add(circle(c[0], c[1], r, fill=svg.radial([(0, "#000000", 0), (0.4, "#000000", 0), (0.7, "#02030a", 0.55),
                                                   (1, "#02030a", 0.92)], cx=0.3, cy=0.28, r=0.95)))
    svg.add(circle(c[0], c[1], r, fill="none", stroke=atmosphere, stroke_width=fmt(r * 0.03), stroke_opacity="0.35"))
    if ring:
        svg.add('<path d="M%s %s A%s %s 0 0 0 %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.8"/>' % (
            fmt(c[0] - r * 1.7), fmt(c[1]), fmt(r * 1.7), fmt(r * 0.45), fmt(c[0] + r * 1.7), fmt(c[1]), ring,
            fmt(r * 0.2)))
        svg.add('<path d="M%s %s A%s %s 0 0 0 %s %s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-opacity="0.35"/>' % (
            fmt(c[0] - r * 1.55), fmt(c[1]), fmt(r * 1.55), fmt(r * 0.4), fmt(c[0] + r * 1.55), fmt(c[1]),
            fmt(r * 0.03)))
    return svg.text()


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: bggen.py OUT")
    out = Output(argv[1])
    out.write("t1/t1_1.jpg.svg", background_fortress())
    out.write("t1/t2_1.jpg.svg", background_orbit())
    out.write("t1/t3_1.jpg.svg", background_belt())

    out.write("cloud_orbit.svg", over_cloud("cloud_orbit", ["#9fd8ff", "#c8e8ff", "#6aa8e8"], "#e8f8ff"))
    out.write("cloud_dust.svg", over_cloud("cloud_dust", ["#b89070", "#8a7060", "#c8a880"], "#f0dcc0"))
    out.write("cloud_ember.svg", over_cloud("cloud_ember", ["#ff7040", "#c83a40", "#ffa060"], "#ffd0a0"))

    out.write("xingxi1.svg", nebula("xingxi1", (340, 340), ["#8a3ac8", "#c84a9a", "#4a2a9a"], "#ffb0f0"))
    out.write("xingxi2.svg", nebula("xingxi2", (380, 300), ["#1a8ab8", "#2a5ac8", "#18b0a0"], "#b0f8ff"))
    out.write("xingxi3.svg", nebula("xingxi3", (300, 380), ["#c8683a", "#b03a5a", "#d8a040"], "#fff0b0"))

    out.write("yunshi1.svg", meteor("yunshi1", 64, "#7a6a60"))
    out.write("yunshi2.svg", meteor("yunshi2", 92, "#6a6070"))
    out.write("yunshi3.svg", meteor("yunshi3", 120, "#806450"))

    out.write("xingqiu1.svg", planet("xingqiu1", (160, 160),
                                     [(0, "#7ae0ff", 1), (0.5, "#2a7ac8", 1), (1, "#10306a", 1)],
                                     atmosphere="#7fd8ff", spots=6, spot_colour="#4ab07a"))
    out.write("xingqiu2.svg", planet("xingqiu2", (210, 210),
                                     [(0, "#ffe0a0", 1), (0.5, "#d08a40", 1), (1, "#6a3a1a", 1)],
                                     bands=["#fff0c8", "#a0542a", "#e0a060", "#6a2a10"], atmosphere="#ffc080"))
    out.write("xingqiu3.svg", planet("xingqiu3", (110, 110),
                                     [(0, "#ffa080", 1), (0.5, "#b04a3a", 1), (1, "#4a1418", 1)],
                                     atmosphere="#ff9070", spots=5, spot_colour="#3a0c10"))
    out.write("xingqiu4.svg", planet("xingqiu4", (280, 170),
                                     [(0, "#e0c0ff", 1), (0.5, "#7a4ac8", 1), (1, "#2a1450", 1)],
                                     bands=["#f0e0ff", "#5a2aa0", "#b090e8"], ring="#d8c0ff", atmosphere="#c8a0ff"))
    out.finish()


if __name__ == "__main__":
    main(sys.argv)
