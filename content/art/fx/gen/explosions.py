"""Explosion sheets and the bullet-hit spark.

The game draws explosions additively (they only ever brighten what is under
them), at any rotation, so each frame is a radially balanced glow on a
transparent canvas. An explosion is layered in time:

- a white-yellow core flash, gone within the first quarter;
- a fireball of lumpy puffs that swell and cool from white through yellow and
  orange to deep red;
- a shock ring racing out (two for the boss);
- sparks (fast streaks) and debris (hot chunks that fly out on a curve and
  cool as they go);
- smoke that rises out of the fire late and lingers, faint and warm-grey
  (additive smoke can only glow, so it is dim and brownish).

The kinds differ in more than size: a small one is a quick pop, a medium one
throws debris, a large one has secondary blasts and smoke, the boss's goes off
in a chain of blasts with a double ring and a long smoky tail, and the
player's plane bursts with the cyan plasma of its cells. Every explosion of a
kind has the same random layout (seeded by its name); frame i shows time
(i + 0.5) / N of it.
"""

from fxkit import (Svg, blob_points, circle, clamp01, ease_out, fmt, line, path, polar, ramp, seeded,
                   smooth_closed)

# Fire cools along this ramp (temperature 1 = white hot).
FIRE = [(0.0, "#2a0602"), (0.2, "#8a1806"), (0.42, "#ff4a0c"), (0.62, "#ff9a22"), (0.82, "#ffd862"),
        (1.0, "#fffbea")]
# The player's plane burns with its plasma cells: a cyan-white core under the fire.
PLASMA = [(0.0, "#061634"), (0.3, "#1d5cc8"), (0.6, "#38c8ff"), (0.85, "#b8f4ff"), (1.0, "#ffffff")]
SMOKE = "#6a5a50"

KINDS = {
    # canvas, frames; fireball puffs and their reach; sparks, debris, secondary
    # blasts, shock rings, smoke puffs; core ramp, ring colour; how long the
    # flash lasts (share of the whole)
    "explode_small": dict(size=96, frames=8, balls=6, reach=0.3, sparks=7, debris=0, subs=0, rings=1, smoke=0,
                          core=FIRE, ring="#ffe0a0", flash=0.28),
    "explode_medium": dict(size=128, frames=8, balls=9, reach=0.4, sparks=9, debris=7, subs=0, rings=1, smoke=5,
                           core=FIRE, ring="#ffd890", flash=0.25),
    "explode_large": dict(size=160, frames=10, balls=12, reach=0.45, sparks=12, debris=10, subs=2, rings=1,
                          smoke=8, core=FIRE, ring="#ffd890", flash=0.22),
    "explode_player": dict(size=144, frames=10, balls=10, reach=0.42, sparks=14, debris=8, subs=1, rings=1,
                           smoke=5, core=PLASMA, ring="#9ee8ff", flash=0.26),
    "explode_boss": dict(size=192, frames=12, balls=14, reach=0.42, sparks=16, debris=14, subs=5, rings=2,
                         smoke=12, core=FIRE, ring="#fff0c0", flash=0.18),
}


def _layout(name, d):
    rng = seeded(name)
    balls = [dict(angle=rng.uniform(0, 360), dist=rng.uniform(0.0, d["reach"]), radius=rng.uniform(0.28, 0.42),
                  delay=rng.uniform(0.0, 0.12), heat=rng.uniform(-0.08, 0.1), seed=rng.random())
             for _ in range(d["balls"])]
    sparks = [dict(angle=rng.uniform(0, 360), speed=rng.uniform(0.6, 1.15), length=rng.uniform(0.1, 0.2),
                   width=rng.uniform(0.012, 0.022)) for _ in range(d["sparks"])]
    debris = [dict(angle=rng.uniform(0, 360), speed=rng.uniform(0.45, 0.95), bend=rng.uniform(-25, 25),
                   size=rng.uniform(0.014, 0.026), life=rng.uniform(0.55, 0.9)) for _ in range(d["debris"])]
    n = d["subs"]
    subs = [dict(angle=rng.uniform(0, 360), dist=rng.uniform(0.25, 0.5), delay=0.12 + 0.55 * i / max(1, n),
                 radius=rng.uniform(0.2, 0.28), seed=rng.random()) for i in range(n)]
    smoke = [dict(angle=rng.uniform(0, 360), dist=rng.uniform(0.05, 0.4), radius=rng.uniform(0.16, 0.26),
                  start=rng.uniform(0.3, 0.5), seed=rng.random()) for _ in range(d["smoke"])]
    return balls, sparks, debris, subs, smoke


def _puff(svg, cx, cy, r, seed, stops):
    """A lumpy ball of fire or smoke: a soft-edged blob with a radial fill."""
    rng = seeded("puff%.6f" % seed)
    outline = smooth_closed(blob_points(cx, cy, r, rng, 9, 0.2))
    return path(outline, fill=svg.radial(stops, cx=0.45, cy=0.45, r=0.55))


def _fire_stops(ramp_stops, temperature, opacity):
    return [(0, ramp(ramp_stops, temperature), opacity), (0.45, ramp(ramp_stops, temperature - 0.18), opacity * 0.9),
            (0.8, ramp(ramp_stops, temperature - 0.4), opacity * 0.55), (1, ramp(ramp_stops, temperature - 0.5), 0)]


def explosion_frame(name, d, t):
    size = d["size"]
    svg = Svg(size, size)
    c = size / 2.0
    R = size * 0.47
    balls, sparks, debris, subs, smoke = _layout(name, d)

    # Smoke first, under everything: rises late out of the fire and lingers.
    puffs = []
    for s in smoke:
        if t < s["start"]:
            continue
        local = clamp01((t - s["start"]) / (1.0 - s["start"]))
        x, y = polar(c, c, R * s["dist"] * (0.8 + 0.5 * local), s["angle"])
        r = R * s["radius"] * (0.8 + 0.7 * ease_out(local))
        op = 0.6 * clamp01(local * 4) * (1.0 - local) ** 1.2
        if op > 0.01:
            puffs.append(_puff(svg, x, y, r, s["seed"], [(0, SMOKE, op), (0.6, SMOKE, op * 0.6), (1, SMOKE, 0)]))
    svg.group(puffs, filter=svg.blur(size * 0.02))

    # A wide glow that lights the surroundings while the fire is young.
    halo = clamp01(1.0 - t * 1.8)
    if halo > 0:
        svg.add(circle(c, c, R * (0.7 + 0.3 * ease_out(t * 2)),
                       fill=svg.radial([(0, ramp(d["core"], 0.75), 0.6 * halo), (0.6, ramp(d["core"], 0.5), 0.25 * halo),
                                        (1, ramp(d["core"], 0.4), 0)])))

    # The fireball: puffs swell out and cool; the youngest and hottest on top.
    shapes = []
    for b in sorted(balls, key=lambda b: -b["delay"]):
        if t < b["delay"]:
            continue
        local = clamp01((t - b["delay"]) / (1.0 - b["delay"]))
        grow = ease_out(local, 2.4)
        x, y = polar(c, c, R * b["dist"] * (0.25 + 0.75 * grow), b["angle"])
        r = R * b["radius"] * (0.55 + 0.75 * grow)
        temperature = 1.12 - local * 0.95 + b["heat"]
        opacity = clamp01(1.0 - local ** 1.35)
        if opacity > 0.02:
            shapes.append(_puff(svg, x, y, r, b["seed"], _fire_stops(FIRE, temperature, opacity)))
    for s in subs:
        local = clamp01((t - s["delay"]) / 0.4)
        if t < s["delay"] or local >= 1:
            continue
        x, y = polar(c, c, R * s["dist"], s["angle"])
        r = R * s["radius"] * (0.35 + 0.85 * ease_out(local))
        shapes.append(circle(x, y, r * 1.3, fill=svg.radial([(0, "#ffffff", 0.9 * (1 - local)), (1, "#ffd862", 0)])))
        shapes.append(_puff(svg, x, y, r, s["seed"], _fire_stops(FIRE, 1.05 - local * 0.9, clamp01(1.0 - local ** 1.3))))
    svg.group(shapes, filter=svg.blur(size * 0.01))

    # The core flash: white, big and short.
    flash = clamp01(1.0 - t / d["flash"])
    if flash > 0:
        svg.add(circle(c, c, R * (0.5 + 0.25 * ease_out(t / d["flash"])),
                       fill=svg.radial([(0, "#ffffff", 1.0), (0.35, "#ffffff", 0.95 * flash),
                                        (0.65, ramp(d["core"], 0.9), 0.7 * flash), (1, ramp(d["core"], 0.75), 0)])))

    # Shock rings.
    for k in range(d["rings"]):
        start = 0.02 + 0.12 * k
        local = clamp01((t - start) / 0.55)
        if t < start or local >= 1:
            continue
        r = R * (0.25 + 0.75 * ease_out(local, 2.2))
        fade = (1.0 - local) ** 1.3
        svg.add(circle(c, c, r, fill="none", stroke=d["ring"], stroke_width=fmt(size * 0.05 * fade + 1),
                       stroke_opacity=fmt(0.55 * fade), filter=svg.blur(size * 0.012)))
        svg.add(circle(c, c, r, fill="none", stroke="#ffffff", stroke_width=fmt(size * 0.012 * fade + 0.6),
                       stroke_opacity=fmt(0.9 * fade)))

    # Sparks: fast streaks with white heads, thinning as they fly.
    sp = []
    life = clamp01(1.0 - t * 1.5)
    if life > 0:
        for s in sparks:
            r1 = R * (0.15 + 0.85 * ease_out(t * 1.5, 2.0) * s["speed"])
            r0 = max(0.0, r1 - R * s["length"] * (0.5 + life))
            x0, y0 = polar(c, c, r0, s["angle"])
            x1, y1 = polar(c, c, r1, s["angle"])
            w = size * s["width"] * (0.4 + 0.6 * life)
            sp.append(line(x0, y0, x1, y1, stroke=ramp(d["core"], 0.7 + 0.3 * life), stroke_width=fmt(w * 1.8),
                           stroke_opacity=fmt(0.5 * life), stroke_linecap="round"))
            sp.append(line((x0 + x1) / 2, (y0 + y1) / 2, x1, y1, stroke="#ffffff", stroke_width=fmt(w * 0.8),
                           stroke_opacity=fmt(life), stroke_linecap="round"))
    svg.group(sp)

    # Debris: hot chunks on curved paths, cooling to dull red, each with a short trail.
    db = []
    for s in debris:
        local = clamp01(t / s["life"])
        if local >= 1:
            continue
        dist = R * (0.1 + 0.9 * ease_out(local, 1.6) * s["speed"])
        angle = s["angle"] + s["bend"] * local
        x, y = polar(c, c, dist, angle)
        tx, ty = polar(c, c, dist * 0.82, angle - s["bend"] * 0.15)
        heat = 1.0 - local * 0.8
        op = clamp01(1.2 - local)
        db.append(line(tx, ty, x, y, stroke=ramp(FIRE, heat - 0.15), stroke_width=fmt(size * s["size"] * 0.7),
                       stroke_opacity=fmt(op * 0.6), stroke_linecap="round"))
        db.append(circle(x, y, size * s["size"] * (1.0 - 0.3 * local), fill=ramp(FIRE, heat), fill_opacity=fmt(op)))
    svg.group(db)
    return svg.text()


def hit_spark():
    """hit.jpg: a small star of light on black; the game adds it, spun at random."""
    size = 48
    svg = Svg(size, size)
    c = size / 2.0
    svg.add('<rect width="%d" height="%d" fill="#000000"/>' % (size, size))
    svg.add(circle(c, c, size * 0.44, fill=svg.radial([(0, "#ffe08a", 0.85), (0.4, "#ff9a2a", 0.35), (1, "#ff6010", 0)])))
    rays = []
    for i, (length, width) in enumerate([(0.47, 3.0), (0.28, 1.6)] * 4):
        angle = 45.0 * i + 10
        x0, y0 = polar(c, c, size * length, angle)
        x1, y1 = polar(c, c, size * length, angle + 180)
        rays.append(line(x0, y0, x1, y1, stroke="#fff4d0", stroke_width=fmt(width), stroke_linecap="round"))
    svg.group(rays, filter=svg.blur(0.6))
    svg.add(circle(c, c, size * 0.2, fill=svg.radial([(0, "#ffffff", 1), (0.6, "#fff8e0", 1), (1, "#ffd080", 0)])))
    return svg.text()


def generate(out):
    for name, design in KINDS.items():
        n = design["frames"]
        for i in range(n):
            out.write("sheets/%s/%s_%d.svg" % (name, name, i + 1), explosion_frame(name, design, (i + 0.5) / n))
    out.write("pictures/hit.jpg.svg", hit_spark())
