"""Writes the space backgrounds and the decorations that drift over them.

    python3 bggen.py OUT

OUT/t1/t1_1.jpg.svg ...   the three stage backgrounds, 480x800, opaque
OUT/cloud_*.svg           translucent clouds drawn over the action
OUT/xingxi1-3.svg         nebulae, OUT/yunshi1-3.svg meteors, OUT/xingqiu1-4.svg planets

The backgrounds themselves are drawn in tiles.py.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fx", "gen"))

from fxkit import Output, Svg, blob_points, circle, ellipse, fmt, mix, path, polar, rect, seeded, smooth_closed  # noqa: E402
from tiles import background_belt, background_fortress, background_orbit  # noqa: E402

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
