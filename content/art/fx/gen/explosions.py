"""Explosion sheets and the bullet-hit spark.

The game draws explosions additively (they only ever brighten what is under
them), at any rotation, so each frame is a radially balanced glow on a
transparent canvas: a white flash, fireballs that cool from yellow to deep red
as they swell, a shock ring and sparks flying out. Every explosion of a kind
has the same random layout (seeded by its name); frame i shows time
(i + 0.5) / N of it.
"""

from fxkit import (Svg, circle, clamp01, ease_out, fmt, line, polar, ramp, seeded)

# Fire cools along this ramp (temperature 1 = white hot).
FIRE = [(0.0, "#3a0804"), (0.25, "#9c1c08"), (0.5, "#ff5a12"), (0.75, "#ffb43c"), (1.0, "#fff8e0")]
# The player's plane burns with its plasma cells: a cyan-white core under the fire.
PLASMA = [(0.0, "#081a3a"), (0.3, "#1d5cc8"), (0.6, "#38c8ff"), (0.85, "#b8f4ff"), (1.0, "#ffffff")]

KINDS = {
    # name: canvas, frames, fireballs, sparks, secondary blasts, core ramp, ring colour
    "explode_small": dict(size=96, frames=8, balls=7, sparks=6, subs=0, fire=FIRE, core=FIRE, ring="#ffc878"),
    "explode_medium": dict(size=128, frames=8, balls=10, sparks=8, subs=0, fire=FIRE, core=FIRE, ring="#ffc878"),
    "explode_large": dict(size=160, frames=10, balls=13, sparks=10, subs=2, fire=FIRE, core=FIRE, ring="#ffd090"),
    "explode_player": dict(size=144, frames=10, balls=11, sparks=12, subs=1, fire=FIRE, core=PLASMA, ring="#9ee8ff"),
    "explode_boss": dict(size=192, frames=12, balls=16, sparks=14, subs=4, fire=FIRE, core=FIRE, ring="#ffe0a0"),
}


def _layout(name, design):
    rng = seeded(name)
    balls = []
    for i in range(design["balls"]):
        balls.append(dict(angle=rng.uniform(0, 360), dist=rng.uniform(0.05, 0.45), radius=rng.uniform(0.28, 0.45),
                          delay=rng.uniform(0.0, 0.18), heat=rng.uniform(-0.12, 0.12)))
    sparks = []
    for i in range(design["sparks"]):
        sparks.append(dict(angle=rng.uniform(0, 360), speed=rng.uniform(0.45, 1.1), start=rng.uniform(0.2, 0.45),
                           length=rng.uniform(0.03, 0.09), width=rng.uniform(0.01, 0.02)))
    subs = []
    for i in range(design["subs"]):
        subs.append(dict(angle=rng.uniform(0, 360), dist=rng.uniform(0.3, 0.5), delay=0.15 + 0.5 * i / max(1, design["subs"]),
                         radius=rng.uniform(0.18, 0.26)))
    embers = [dict(angle=rng.uniform(0, 360), dist=rng.uniform(0.25, 0.8), size=rng.uniform(0.008, 0.018))
              for _ in range(design["balls"])]
    return balls, sparks, subs, embers


def _fireball(svg, cx, cy, r, temperature, opacity, ramp_stops):
    core = ramp(ramp_stops, temperature)
    mid = ramp(ramp_stops, temperature - 0.25)
    rim = ramp(ramp_stops, temperature - 0.5)
    fill = svg.radial([(0, core, opacity), (0.45, mid, opacity * 0.85), (0.8, rim, opacity * 0.45), (1, rim, 0)])
    return circle(cx, cy, r, fill=fill)


def explosion_frame(name, design, t):
    size = design["size"]
    svg = Svg(size, size)
    c = size / 2.0
    R = size * 0.46
    balls, sparks, subs, embers = _layout(name, design)
    soft = svg.blur(size * 0.012)

    # The first glow: a wide, soft halo that lights the surroundings.
    halo = clamp01(1.0 - t * 1.6)
    if halo > 0:
        svg.add(circle(c, c, R * (0.55 + 0.45 * ease_out(t * 2)),
                       fill=svg.radial([(0, ramp(design["core"], 0.8), 0.55 * halo), (1, ramp(design["core"], 0.4), 0)])))

    # Fireballs, the hottest and youngest last so they sit on top.
    shapes = []
    for b in sorted(balls, key=lambda b: -b["delay"]):
        local = clamp01((t - b["delay"]) / (1.0 - b["delay"]))
        if t < b["delay"]:
            continue
        grow = ease_out(local, 2.2)
        x, y = polar(c, c, R * b["dist"] * (0.3 + 0.7 * grow), b["angle"])
        r = R * b["radius"] * (0.6 + 0.6 * grow)
        temperature = 1.0 - local * 0.95 + b["heat"]
        opacity = clamp01(1.0 - local ** 1.6) * 0.95
        if opacity > 0.02:
            shapes.append(_fireball(svg, x, y, r, temperature, opacity, design["fire"]))
    for s in subs:
        local = clamp01((t - s["delay"]) / 0.45)
        if t < s["delay"] or local >= 1:
            continue
        x, y = polar(c, c, R * s["dist"], s["angle"])
        r = R * s["radius"] * (0.4 + 0.8 * ease_out(local))
        shapes.append(_fireball(svg, x, y, r, 1.05 - local, clamp01(1.0 - local ** 1.4), design["fire"]))
    svg.group(shapes, filter=soft)

    # The white-hot centre, gone after the first third.
    flash = clamp01(1.0 - t * 2.6)
    if flash > 0:
        svg.add(circle(c, c, R * (0.35 + 0.3 * ease_out(t * 3)),
                       fill=svg.radial([(0, "#ffffff", flash), (0.5, ramp(design["core"], 0.95), flash * 0.8),
                                        (1, ramp(design["core"], 0.7), 0)])))

    # Shock ring.
    ring = clamp01(1.0 - t * 1.9)
    if t > 0.04 and ring > 0:
        svg.add(circle(c, c, R * (0.3 + 0.7 * ease_out(t * 1.4, 2)), fill="none", stroke=design["ring"],
                       stroke_width=fmt(size * 0.03 * ring + 0.6), stroke_opacity=fmt(0.6 * ring ** 1.5),
                       filter=svg.blur(size * 0.014)))

    # Sparks fly out and shrink.
    sp = []
    life = clamp01(1.0 - t * 1.25)
    if life > 0:
        for s in sparks:
            r1 = R * (s["start"] + (1.0 - s["start"]) * ease_out(t, 1.8) * s["speed"])
            r0 = max(0.0, r1 - size * s["length"] * (0.4 + life))
            x0, y0 = polar(c, c, r0, s["angle"])
            x1, y1 = polar(c, c, r1, s["angle"])
            sp.append(line(x0, y0, x1, y1, stroke=ramp(design["core"], 0.7 + 0.3 * life),
                           stroke_width=fmt(size * s["width"] * (0.5 + 0.5 * life)),
                           stroke_opacity=fmt(life), stroke_linecap="round"))
    svg.group(sp)

    # Late embers glow and drift.
    if t > 0.35:
        glow = clamp01((t - 0.35) / 0.2) * clamp01((1.0 - t) / 0.45)
        em = []
        for e in embers:
            x, y = polar(c, c, R * e["dist"] * (0.7 + 0.3 * t), e["angle"])
            em.append(circle(x, y, size * e["size"], fill=ramp(design["fire"], 0.62), fill_opacity=fmt(glow * 0.9)))
        svg.group(em)
    return svg.text()


def hit_spark():
    """hit.jpg: a small star of light on black; the game adds it, spun at random."""
    size = 48
    svg = Svg(size, size)
    c = size / 2.0
    svg.add('<rect width="%d" height="%d" fill="#000000"/>' % (size, size))
    svg.add(circle(c, c, size * 0.46, fill=svg.radial([(0, "#ffd27a", 0.75), (0.45, "#ff8a2a", 0.3), (1, "#ff6010", 0)])))
    rays = []
    for i, (length, width) in enumerate([(0.48, 2.6), (0.3, 1.6)] * 4):
        angle = 45.0 * i + 10
        x0, y0 = polar(c, c, size * length, angle)
        x1, y1 = polar(c, c, size * length, angle + 180)
        rays.append(line(x0, y0, x1, y1, stroke="#fff1c4", stroke_width=fmt(width), stroke_linecap="round",
                         stroke_opacity="0.9"))
    svg.group(rays, filter=svg.blur(0.7))
    svg.add(circle(c, c, size * 0.16, fill=svg.radial([(0, "#ffffff", 1), (0.6, "#fff4d0", 0.9), (1, "#ffd080", 0)])))
    return svg.text()


def generate(out):
    for name, design in KINDS.items():
        n = design["frames"]
        for i in range(n):
            out.write("sheets/%s/%s_%d.svg" % (name, name, i + 1), explosion_frame(name, design, (i + 0.5) / n))
    out.write("pictures/hit.jpg.svg", hit_spark())
