"""Scene effects: the small animated things the stage maps carry ("se_*" sheets),
seen from above as the map scrolls under the units. Each animation loops, so
the last frame leads back into the first; light comes from the upper left.
"""

import math

from fxkit import Svg, blob_points, circle, fmt, line, mix, path, polar, rect, seeded, smooth_closed

METAL = "#5a6480"
METAL_DARK = "#2a3048"
OUTLINE = "#0c1020"


def shaded(svg, base):
    """A fill lit from the upper left."""
    return svg.radial([(0, mix(base, "#ffffff", 0.35), 1), (0.6, base, 1), (1, mix(base, "#000000", 0.5), 1)],
                      cx=0.3, cy=0.28, r=0.9)


def glow(svg, x, y, r, colour, strength=1.0):
    return circle(x, y, r, fill=svg.radial([(0, colour, 0.9 * strength), (0.35, colour, 0.45 * strength),
                                            (1, colour, 0)]))


def flame(svg, x, y, height, width, angle, flicker):
    """A flame licking out in direction `angle` (degrees, 0 = up), its height
    scaled by `flicker` (0.6-1.2)."""
    h = height * flicker
    d = "M%s 0 C%s %s %s %s 0 %s C%s %s %s %s %s 0 Z" % (
        fmt(-width / 2), fmt(-width / 2), fmt(-h * 0.45), fmt(-width * 0.15), fmt(-h * 0.7), fmt(-h),
        fmt(width * 0.2), fmt(-h * 0.65), fmt(width / 2), fmt(-h * 0.4), fmt(width / 2))
    fill = svg.radial([(0, "#fff4c0", 1), (0.35, "#ffb030", 0.95), (0.7, "#ff5010", 0.75), (1, "#a01008", 0)],
                      cx=0.5, cy=0.9, r=0.9)
    return '<path d="%s" fill="%s" transform="translate(%s %s) rotate(%s)"/>' % (d, fill, fmt(x), fmt(y), fmt(angle))


def polygon(points, **attrs):
    return path("M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z", **attrs)


def station_lights(i, n):
    size = 96
    svg = Svg(size, size)
    c = size / 2
    arms = []
    for k in range(4):
        a = 90 * k + 45
        x0, y0 = polar(c, c, 10, a)
        x1, y1 = polar(c, c, 34, a)
        arms.append(line(x0, y0, x1, y1, stroke=METAL_DARK, stroke_width="7", stroke_linecap="round"))
        arms.append(line(x0, y0, x1, y1, stroke=METAL, stroke_width="4", stroke_linecap="round"))
        # Solar panels across the end of each arm.
        px, py = polar(c, c, 36, a)
        arms.append('<rect x="-11" y="-5" width="22" height="10" rx="1.5" fill="%s" stroke="%s" stroke-width="1" '
                    'transform="translate(%s %s) rotate(%s)"/>' % (
                        svg.linear([(0, "#3a6ac8", 1), (1, "#142a66", 1)], 0, 0, 1, 1), OUTLINE, fmt(px), fmt(py),
                        fmt(a + 90)))
        arms.append('<line x1="0" y1="-5" x2="0" y2="5" stroke="#8ab0ff" stroke-width="0.6" stroke-opacity="0.6" '
                    'transform="translate(%s %s) rotate(%s)"/>' % (fmt(px), fmt(py), fmt(a + 90)))
    svg.group(arms)
    svg.add(circle(c, c, 15, fill=shaded(svg, "#7a84a8"), stroke=OUTLINE, stroke_width="1.2"))
    svg.add(circle(c, c, 8, fill=shaded(svg, "#4a5274"), stroke=OUTLINE, stroke_width="0.8"))
    svg.add(circle(c, c, 11.5, fill="none", stroke="#9aa8d0", stroke_width="0.6", stroke_opacity="0.7"))
    # Running lights chase around the hub; the lit one glows.
    lights = []
    for k in range(8):
        x, y = polar(c, c, 12, 45 * k - 90)
        lit = (k % n) == i
        colour = "#ffcf60" if k % 2 else "#60e8ff"
        if lit:
            lights.append(glow(svg, x, y, 8, colour))
        lights.append(circle(x, y, 1.4 if lit else 1.0, fill=colour if lit else mix(colour, "#000000", 0.5)))
    svg.group(lights)
    return svg.text()


def beacon(i, n):
    size = 64
    svg = Svg(size, size)
    c = size / 2
    panel = svg.linear([(0, "#3a6ac8", 1), (1, "#142a66", 1)], 0, 0, 1, 1)
    svg.add(rect(c - 28, c - 6, 18, 12, fill=panel, stroke=OUTLINE, stroke_width="1", rx="1"))
    svg.add(rect(c + 10, c - 6, 18, 12, fill=panel, stroke=OUTLINE, stroke_width="1", rx="1"))
    svg.add(line(c - 12, c, c + 12, c, stroke=METAL, stroke_width="2"))
    svg.add(polygon([polar(c, c, 9, 60 * k + 30) for k in range(6)], fill=shaded(svg, "#8a90b0"), stroke=OUTLINE,
                    stroke_width="1"))
    # The light flashes on frame 1, then its ring spreads and fades.
    t = i / n
    strength = max(0.15, 1 - t * 1.6)
    svg.add(glow(svg, c, c, 12 + 10 * t, "#ff5a5a", strength))
    if i > 0:
        svg.add(circle(c, c, 6 + 20 * t, fill="none", stroke="#ff8080", stroke_width="1.5",
                       stroke_opacity=fmt(0.8 * (1 - t))))
    svg.add(circle(c, c, 2.4, fill="#ffd0d0" if i == 0 else "#c04040"))
    return svg.text()


def radar(i, n):
    size = 80
    svg = Svg(size, size)
    c = size / 2
    svg.add(polygon([polar(c, c, 30, 45 * k + 22.5) for k in range(8)], fill=shaded(svg, "#4a5270"), stroke=OUTLINE,
                    stroke_width="1.2"))
    svg.add(circle(c, c, 24, fill="#101a30", stroke="#3a4a70", stroke_width="1"))
    angle = 360.0 * i / n
    # The sweep: a fading wedge behind the beam.
    for k in range(6):
        a0, a1 = angle - 10 * (k + 1), angle - 10 * k
        p0, p1 = polar(c, c, 23, a0 - 90), polar(c, c, 23, a1 - 90)
        svg.add(path("M%s %s L%s %s A23 23 0 0 1 %s %s Z" % (fmt(c), fmt(c), fmt(p0[0]), fmt(p0[1]), fmt(p1[0]),
                                                             fmt(p1[1])), fill="#40ff9a",
                     fill_opacity=fmt(0.32 * (1 - k / 6))))
    for r in (8, 16):
        svg.add(circle(c, c, r, fill="none", stroke="#40ff9a", stroke_width="0.5", stroke_opacity="0.35"))
    # The dish turns with the beam.
    tip = polar(c, c, 20, angle - 90)
    svg.add(line(c, c, tip[0], tip[1], stroke="#9affc8", stroke_width="1.4"))
    svg.add('<path d="M-9 0 Q0 -7 9 0 L6 2 Q0 -3 -6 2 Z" fill="%s" stroke="%s" stroke-width="0.8" '
            'transform="translate(%s %s) rotate(%s)"/>' % (shaded(svg, "#b0b8d0"), OUTLINE, fmt(tip[0]), fmt(tip[1]),
                                                           fmt(angle)))
    svg.add(circle(c, c, 3, fill="#c8d0e8", stroke=OUTLINE, stroke_width="0.8"))
    return svg.text()


def debris(i, n):
    size = 96
    svg = Svg(size, size)
    rng = seeded("se_debris")
    wobble = math.sin(2 * math.pi * i / n)
    parts = []
    for k in range(5):
        x, y = 48 + rng.uniform(-30, 30), 48 + rng.uniform(-30, 30)
        r = rng.uniform(9, 17)
        pts = [polar(0, 0, r * rng.uniform(0.6, 1.05), 72 * j + rng.uniform(-20, 20)) for j in range(5)]
        spin = rng.uniform(-14, 14) * wobble + rng.uniform(0, 360)
        drift = 2.0 * wobble * (1 if k % 2 else -1)
        base = rng.choice(["#6a7090", "#7a6a60", "#50586e"])
        parts.append('<g transform="translate(%s %s) rotate(%s)">%s%s</g>' % (
            fmt(x + drift), fmt(y), fmt(spin), polygon(pts, fill=shaded(svg, base), stroke=OUTLINE, stroke_width="0.9"),
            line(pts[0][0] * 0.8, pts[0][1] * 0.8, pts[1][0] * 0.8, pts[1][1] * 0.8, stroke="#b8c0d8",
                 stroke_width="0.8", stroke_opacity="0.7")))
    svg.group(parts)
    # One fragment catches the light now and then.
    gx, gy = 38, 44
    if i in (1, 2):
        strength = 1.0 if i == 1 else 0.5
        svg.add(glow(svg, gx, gy, 8, "#dff4ff", strength))
        svg.add(line(gx - 7 * strength, gy, gx + 7 * strength, gy, stroke="#ffffff", stroke_width="0.8"))
        svg.add(line(gx, gy - 7 * strength, gx, gy + 7 * strength, stroke="#ffffff", stroke_width="0.8"))
    return svg.text()


def ice_glint(i, n):
    size = 64
    svg = Svg(size, size)
    c = size / 2
    shard = [(c - 4, c - 22), (c + 12, c - 10), (c + 16, c + 8), (c + 2, c + 20), (c - 14, c + 12), (c - 18, c - 6)]
    svg.add(polygon(shard, fill=svg.linear([(0, "#e8fbff", 0.95), (0.5, "#8ad8f0", 0.85), (1, "#2a6a9a", 0.9)],
                                           0, 0, 1, 1), stroke="#c8f4ff", stroke_width="1"))
    # Facets.
    svg.add(polygon([(c - 4, c - 22), (c + 2, c - 2), (c - 18, c - 6)], fill="#ffffff", fill_opacity="0.35"))
    svg.add(polygon([(c + 2, c - 2), (c + 16, c + 8), (c + 2, c + 20)], fill="#1a4a7a", fill_opacity="0.35"))
    svg.add(line(c + 2, c - 2, c - 14, c + 12, stroke="#e8fbff", stroke_width="0.6", stroke_opacity="0.7"))
    # The glint rises and falls over the frames.
    strength = math.sin(math.pi * i / (n - 1)) if n > 1 else 1
    if strength > 0.01:
        gx, gy = c - 6, c - 12
        svg.add(glow(svg, gx, gy, 10 * strength + 2, "#ffffff", strength))
        for a, length in ((0, 14), (90, 14), (45, 6), (135, 6)):
            x0, y0 = polar(gx, gy, length * strength, a)
            x1, y1 = polar(gx, gy, length * strength, a + 180)
            svg.add(line(x0, y0, x1, y1, stroke="#ffffff", stroke_width="1", stroke_opacity=fmt(strength),
                         stroke_linecap="round"))
    return svg.text()


def rock(svg, name, c, r, base):
    rng = seeded(name)
    outline = smooth_closed(blob_points(c[0], c[1], r, rng, 10, 0.17))
    svg.add(path(outline, fill=shaded(svg, base), stroke=OUTLINE, stroke_width="1"))
    for _ in range(4):
        x, y = c[0] + rng.uniform(-r * 0.5, r * 0.5), c[1] + rng.uniform(-r * 0.5, r * 0.5)
        cr = rng.uniform(r * 0.1, r * 0.22)
        svg.add(circle(x, y, cr, fill=mix(base, "#000000", 0.35), fill_opacity="0.7"))
        svg.add(circle(x - cr * 0.2, y - cr * 0.2, cr * 0.7, fill=mix(base, "#000000", 0.15), fill_opacity="0.7"))


def asteroid_fire(i, n):
    size = 96
    svg = Svg(size, size)
    c = (size / 2, size / 2 + 6)
    phase = 2 * math.pi * i / n
    svg.add(glow(svg, c[0] + 4, c[1] - 14, 40, "#ff6020", 0.45 + 0.1 * math.sin(phase)))
    flames = []
    for k, (dx, angle, h) in enumerate([(-14, -20, 26), (-4, -5, 34), (8, 10, 30), (18, 28, 22)]):
        flicker = 0.85 + 0.2 * math.sin(phase + k * 1.7)
        flames.append(flame(svg, c[0] + dx, c[1] - 14, h, 14, angle, flicker))
    svg.group(flames, filter=svg.blur(0.8))
    rock(svg, "se_asteroid_fire", c, 22, "#6a5046")
    # The burning edge glows.
    svg.add(path("M%s %s Q%s %s %s %s" % (fmt(c[0] - 20), fmt(c[1] - 8), fmt(c[0]), fmt(c[1] - 28), fmt(c[0] + 20),
                                          fmt(c[1] - 8)), fill="none", stroke="#ffb040", stroke_width="2.5",
                 stroke_opacity=fmt(0.7 + 0.2 * math.sin(phase)), filter=svg.blur(1.2)))
    return svg.text()


def energy_core(i, n):
    size = 96
    svg = Svg(size, size)
    c = size / 2
    phase = i / n
    pulse = 0.5 + 0.5 * math.cos(2 * math.pi * phase)
    svg.add(polygon([polar(c, c, 36, 60 * k) for k in range(6)], fill=shaded(svg, "#3a3a60"), stroke=OUTLINE,
                    stroke_width="1.2"))
    svg.add(polygon([polar(c, c, 28, 60 * k) for k in range(6)], fill="#141430", stroke="#6a5ab0", stroke_width="1"))
    svg.add(glow(svg, c, c, 26, "#b070ff", 0.6 + 0.4 * pulse))
    svg.add(circle(c, c, 10 + 2 * pulse, fill=svg.radial([(0, "#ffffff", 1), (0.4, "#c8f4ff", 0.95),
                                                          (1, "#60a0ff", 0.2)])))
    # Three sparks orbit the core; a third of a turn per loop keeps the loop seamless.
    sparks = []
    for k in range(3):
        a = 120 * k + 120 * phase
        x, y = polar(c, c, 19, a)
        sparks.append(glow(svg, x, y, 5, "#9ae8ff"))
        sparks.append(circle(x, y, 1.5, fill="#ffffff"))
    svg.group(sparks)
    # Conduits at the corners light in turn.
    for k in range(6):
        x, y = polar(c, c, 32, 60 * k)
        on = (k % 3) == (i % 3)
        svg.add(circle(x, y, 2.2, fill="#c8a0ff" if on else "#4a3a7a"))
    return svg.text()


def star_gate(i, n):
    size = 128
    svg = Svg(size, size)
    c = size / 2
    phase = i / n
    # The portal: four spiral arms; a quarter turn per loop is seamless.
    svg.add(circle(c, c, 42, fill=svg.radial([(0, "#ffffff", 0.9), (0.3, "#8ae8ff", 0.7), (0.7, "#3a4ac8", 0.5),
                                              (1, "#1a1050", 0.6)])))
    arms = []
    for k in range(4):
        base = 90 * k + 90 * phase
        pts = [polar(c, c, 4 + 38 * (j / 12), base + j * 18) for j in range(13)]
        d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
        arms.append(path(d, fill="none", stroke="#e0f8ff", stroke_width="3", stroke_opacity="0.55",
                         stroke_linecap="round"))
    svg.group(arms, filter=svg.blur(1.5))
    # The ring: eight segments with lights that run round.
    segs = []
    for k in range(8):
        a0, a1 = 45 * k + 4, 45 * k + 41
        p = [polar(c, c, 44, a0), polar(c, c, 58, a0), polar(c, c, 58, a1), polar(c, c, 44, a1)]
        segs.append(polygon(p, fill=shaded(svg, "#5a6488"), stroke=OUTLINE, stroke_width="1"))
        lx, ly = polar(c, c, 51, 45 * k + 22.5)
        lit = k == i
        segs.append(circle(lx, ly, 2.5, fill="#ffd060" if lit else "#6a5a30"))
        if lit:
            segs.append(glow(svg, lx, ly, 9, "#ffd060"))
    svg.group(segs)
    svg.add(circle(c, c, 44, fill="none", stroke="#8ae8ff", stroke_width="1.2", stroke_opacity="0.8"))
    return svg.text()


def wreck_fire(i, n):
    size = 96
    svg = Svg(size, size)
    phase = 2 * math.pi * i / n
    hull = [(20, 62), (30, 34), (52, 24), (74, 30), (80, 44), (66, 52), (58, 70), (40, 76), (28, 72)]
    svg.add(polygon(hull, fill=shaded(svg, "#4a5068"), stroke=OUTLINE, stroke_width="1.2"))
    # Torn plating and ribs.
    for x0, y0, x1, y1 in [(30, 40, 60, 64), (40, 30, 68, 50), (26, 56, 46, 72)]:
        svg.add(line(x0, y0, x1, y1, stroke="#2a2e40", stroke_width="2"))
        svg.add(line(x0 + 1, y0 - 1, x1 + 1, y1 - 1, stroke="#7a82a0", stroke_width="0.6", stroke_opacity="0.7"))
    svg.add(polygon([(52, 24), (60, 18), (66, 28)], fill="#3a3e54", stroke=OUTLINE, stroke_width="0.8"))
    svg.add(glow(svg, 50, 46, 26, "#ff6020", 0.4 + 0.1 * math.sin(phase)))
    flames = []
    for k, (x, y, h) in enumerate([(44, 48, 20), (56, 42, 16), (36, 60, 14)]):
        flames.append(flame(svg, x, y, h, 10, -10 + 12 * k, 0.8 + 0.25 * math.sin(phase + k * 2.1)))
    svg.group(flames, filter=svg.blur(0.6))
    for k in range(3):
        x, y = 40 + 10 * k, 40 - 8 * ((i + k) % n) / n * 3
        svg.add(circle(x, y, 1.2, fill="#ffd080", fill_opacity=fmt(1 - ((i + k) % n) / n)))
    return svg.text()


def lava_vent(i, n):
    size = 80
    svg = Svg(size, size)
    c = size / 2
    phase = 2 * math.pi * i / n
    rng = seeded("se_lava_vent")
    outline = smooth_closed(blob_points(c, c, 32, rng, 12, 0.1))
    svg.add(path(outline, fill=shaded(svg, "#4a3a3a"), stroke=OUTLINE, stroke_width="1"))
    glow_level = 0.6 + 0.3 * math.sin(phase)
    svg.add(glow(svg, c, c, 30, "#ff5010", glow_level))
    mouth = smooth_closed(blob_points(c, c, 16, rng, 9, 0.2))
    svg.add(path(mouth, fill=svg.radial([(0, "#fff0a0", 1), (0.4, "#ffa020", 1), (0.8, "#e03a08", 1),
                                         (1, "#6a1004", 1)]), stroke="#2a1010", stroke_width="1.5"))
    # Bubbles rise and burst in turn.
    for k in range(3):
        local = ((i / n) + k / 3) % 1
        x, y = polar(c, c, 7, 120 * k + 30)
        r = 1.5 + 4 * local
        svg.add(circle(x, y, r, fill="none", stroke="#fff4c0", stroke_width="1",
                       stroke_opacity=fmt(0.9 * (1 - local))))
    # Cracks radiate from the vent.
    for k in range(5):
        a = 72 * k + 15
        x0, y0 = polar(c, c, 16, a)
        x1, y1 = polar(c, c, 29, a + 8)
        svg.add(line(x0, y0, x1, y1, stroke="#ff8020", stroke_width="1.4", stroke_opacity=fmt(glow_level)))
    return svg.text()


SHEETS = [
    ("se_station_lights", 4, station_lights),
    ("se_beacon", 4, beacon),
    ("se_radar", 6, radar),
    ("se_debris", 6, debris),
    ("se_ice_glint", 5, ice_glint),
    ("se_asteroid_fire", 6, asteroid_fire),
    ("se_energy_core", 6, energy_core),
    ("se_star_gate", 8, star_gate),
    ("se_wreck_fire", 6, wreck_fire),
    ("se_lava_vent", 6, lava_vent),
]


def generate(out):
    for name, frames, draw in SHEETS:
        for i in range(frames):
            out.write("sheets/%s/%s_%d.svg" % (name, name, i + 1), draw(i, frames))
