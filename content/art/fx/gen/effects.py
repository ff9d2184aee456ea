"""Skill effects (effect-track pictures and frame animations) and the small
textures the battle's particle files and motion streaks use.

Effect tracks put their node behind the owner (negative z), so auras and glows
can be full discs: the unit's own picture covers their middle.
"""

import math

from fxkit import Svg, circle, clamp01, ease_out, fmt, path, polar, rect, seeded


def bomb_flash(t):
    """fx_bomb_flash: drawn at scale 3 behind the plane as a bomb goes off: a white
    flash, then a cyan pressure ring that races out and thins."""
    size = 96
    svg = Svg(size, size)
    c = size / 2
    R = size * 0.47
    flash = clamp01(1 - t * 1.8)
    if flash > 0:
        svg.add(circle(c, c, R * (0.35 + 0.5 * ease_out(t * 2)),
                       fill=svg.radial([(0, "#ffffff", 0.95 * flash), (0.4, "#c8f6ff", 0.7 * flash),
                                        (1, "#40c8ff", 0)])))
    ring = clamp01(1 - t)
    r = R * (0.25 + 0.72 * ease_out(t, 2))
    svg.add(circle(c, c, r, fill="none", stroke="#7fe6ff", stroke_width=fmt(size * 0.07 * ring + 0.8),
                   stroke_opacity=fmt(0.85 * ring), filter=svg.blur(size * 0.015)))
    svg.add(circle(c, c, r, fill="none", stroke="#ffffff", stroke_width=fmt(size * 0.018 * ring + 0.4),
                   stroke_opacity=fmt(ring)))
    # Arcs of lightning riding the ring.
    rng = seeded("bomb_flash")
    arcs = []
    for k in range(6):
        a0 = 60 * k + rng.uniform(-15, 15) + t * 40
        pts = []
        for j in range(6):
            pts.append(polar(c, c, r * (1 + rng.uniform(-0.08, 0.08)), a0 + j * 6))
        arcs.append(path("M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts), fill="none",
                         stroke="#e8fbff", stroke_width="1", stroke_opacity=fmt(0.9 * ring)))
    svg.group(arcs)
    return svg.text()


def boss_rage(i, n):
    """fx_boss_rage: a looping aura behind an enraged boss (scale 1.6): red flames
    licking out of a dark-red halo, turning a little each frame."""
    size = 200
    svg = Svg(size, size)
    c = size / 2
    phase = i / n
    pulse = 0.5 + 0.5 * math.cos(2 * math.pi * phase)
    svg.add(circle(c, c, size * 0.48, fill=svg.radial([(0, "#ff3020", 0.55 + 0.15 * pulse), (0.5, "#c01018", 0.4),
                                                     (0.8, "#700818", 0.18), (1, "#400010", 0)])))
    rng = seeded("boss_rage")
    flames = []
    count = 14
    for k in range(count):
        base = 360.0 * k / count + rng.uniform(-6, 6) + phase * 360.0 / count
        length = size * (0.12 + 0.1 * (0.5 + 0.5 * math.sin(2 * math.pi * (phase * 2 + k * 0.37))))
        r0 = size * 0.3
        tip = polar(c, c, r0 + length, base)
        left = polar(c, c, r0, base - 9)
        right = polar(c, c, r0, base + 9)
        ctrl_l = polar(c, c, r0 + length * 0.6, base - 8)
        ctrl_r = polar(c, c, r0 + length * 0.6, base + 4)
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(left[0]), fmt(left[1]), fmt(ctrl_l[0]), fmt(ctrl_l[1]), fmt(tip[0]), fmt(tip[1]),
            fmt(ctrl_r[0]), fmt(ctrl_r[1]), fmt(right[0]), fmt(right[1]))
        flames.append(path(d, fill=svg.radial([(0, "#ffd060", 0.9), (0.5, "#ff5020", 0.75), (1, "#a01010", 0)],
                                               cx=0.5, cy=0.5, r=0.6)))
    svg.group(flames, filter=svg.blur(size * 0.012))
    svg.add(circle(c, c, size * 0.3, fill="none", stroke="#ff6a40", stroke_width=fmt(2 + 2 * pulse),
                   stroke_opacity=fmt(0.5 + 0.3 * pulse), filter=svg.blur(2)))
    return svg.text()


def shield_glow():
    """fx_shield_glow.png: a soft cyan glow with a faint hexagon weave behind the plane."""
    size = 150
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c, c, size * 0.48, fill=svg.radial([(0, "#9ef4ff", 0.05), (0.6, "#40c8ff", 0.28),
                                                     (0.85, "#7fe6ff", 0.55), (1, "#40c8ff", 0)])))
    cells = []
    s = 9.0
    h = s * math.sqrt(3)
    col = 0
    x = c - 8 * s * 1.5
    while x <= c + 8 * s * 1.5:
        off = h / 2 if col % 2 else 0
        for row in range(-6, 7):
            cy = c + row * h + off
            if (x - c) ** 2 + (cy - c) ** 2 < (size * 0.44) ** 2:
                pts = [polar(x, cy, s * 0.9, 60 * k) for k in range(6)]
                cells.append(path("M" + " L".join("%s %s" % (fmt(a), fmt(b)) for a, b in pts) + " Z"))
        x += s * 1.5
        col += 1
    svg.add('<g fill="none" stroke="#bff6ff" stroke-width="0.8" stroke-opacity="0.3">%s</g>' % "".join(cells))
    svg.add(circle(c, c, size * 0.44, fill="none", stroke="#d8fbff", stroke_width="1.6", stroke_opacity="0.7",
                   filter=svg.blur(1.2)))
    return svg.text()


def streak():
    """fx_streak.png: a missile's motion-streak texture. The ribbon maps the picture's
    width along its length and its height across, and tints it yellow: a white core
    fading to both edges."""
    svg = Svg(32, 16)
    svg.add(rect(0, 0, 32, 16, fill=svg.linear([(0, "#ffffff", 0), (0.3, "#ffe8a0", 0.45), (0.5, "#ffffff", 1),
                                                 (0.7, "#ffe8a0", 0.45), (1, "#ffffff", 0)], 0, 0, 0, 1)))
    return svg.text()


def particle_glow():
    """fx_particle_glow.png: a round soft dot, the texture of trails and sparks."""
    svg = Svg(32, 32)
    svg.add(circle(16, 16, 16, fill=svg.radial([(0, "#ffffff", 1), (0.25, "#ffffff", 0.85), (0.6, "#ffffff", 0.3),
                                                 (1, "#ffffff", 0)])))
    return svg.text()


def particle_spark():
    """fx_particle_spark.png: a four-pointed glint for charge and blast particles."""
    svg = Svg(32, 32)
    svg.add(circle(16, 16, 12, fill=svg.radial([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])))
    d = "M16 0 Q17.2 14.8 32 16 Q17.2 17.2 16 32 Q14.8 17.2 0 16 Q14.8 14.8 16 0 Z"
    svg.add(path(d, fill="#ffffff", fill_opacity="0.9"))
    return svg.text()


def particle_smoke():
    """fx_particle_fire.png: a lumpy puff for the bomb blast's fire."""
    rng = seeded("fx_particle_fire")
    svg = Svg(64, 64)
    puffs = []
    for _ in range(6):
        x, y = 32 + rng.uniform(-9, 9), 32 + rng.uniform(-9, 9)
        puffs.append(circle(x, y, rng.uniform(11, 17), fill=svg.radial([(0, "#ffffff", 0.75), (0.6, "#ffffff", 0.35),
                                                                         (1, "#ffffff", 0)])))
    svg.group(puffs, filter=svg.blur(2))
    return svg.text()


def muzzle_player(i, n):
    """fx_muzzle_player: the flash at the mouth of the player's guns, one shot
    over the frames: a white star with a cyan cone thrown forward (nose up),
    already fading by the last frame. Additive, on the plane's muzzle."""
    w, h = 40, 56
    svg = Svg(w, h)
    cx, cy = w / 2, h * 0.7
    t = (i + 0.5) / n
    k = 1 - t
    # The cone forward.
    length = h * (0.45 + 0.25 * ease_out(t * 2))
    svg.add(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx - 7 * k - 2), fmt(cy), fmt(cx - 4), fmt(cy - length * 0.6), fmt(cx), fmt(cy - length),
        fmt(cx + 4), fmt(cy - length * 0.6), fmt(cx + 7 * k + 2), fmt(cy)),
        fill=svg.radial([(0, "#ffffff", 0.95 * k), (0.5, "#9ef0ff", 0.7 * k), (1, "#38c8ff", 0)], cx=0.5, cy=0.85, r=0.8)))
    # The star at the muzzle.
    r = 14 * (0.7 + 0.3 * k)
    svg.add(circle(cx, cy, r, fill=svg.radial([(0, "#ffffff", 1), (0.25, "#ffffff", 0.9 * k), (0.5, "#9ef0ff", 0.55 * k),
                                                (1, "#38c8ff", 0)])))
    for a, l in ((0, 1.0), (90, 0.55), (180, 1.0), (270, 0.55)):
        x1, y1 = polar(cx, cy, r * 1.1 * l, a + 45 * (i % 2))
        x0, y0 = polar(cx, cy, r * 1.1 * l, a + 180 + 45 * (i % 2))
        svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" '
                'stroke-opacity="%s"/>' % (fmt(x0), fmt(y0), fmt(x1), fmt(y1), fmt(0.9 * k)))
    return svg.text()


def muzzle_enemy(i, n):
    """fx_muzzle_enemy: an enemy gun's flash, round (the guns aim anywhere):
    a hot white-pink core in a red-orange burst that shrinks and fades."""
    size = 40
    svg = Svg(size, size)
    c = size / 2
    t = (i + 0.5) / n
    k = 1 - t
    svg.add(circle(c, c, size * 0.48 * (0.75 + 0.25 * ease_out(t * 2)),
                   fill=svg.radial([(0, "#ffffff", 1), (0.2, "#ffffff", 0.9 * k), (0.4, "#ffb0a0", 0.7 * k),
                                    (0.7, "#ff4a3a", 0.35 * k),
                                    (1, "#ff2a2a", 0)])))
    rng = seeded("fx_muzzle_enemy")
    rays = []
    for j in range(6):
        a = 60 * j + rng.uniform(-12, 12) + 30 * i
        x0, y0 = polar(c, c, size * 0.12, a)
        x1, y1 = polar(c, c, size * (0.3 + 0.15 * k), a)
        rays.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffe0c0" stroke-width="1.4" stroke-linecap="round" '
                    'stroke-opacity="%s"/>' % (fmt(x0), fmt(y0), fmt(x1), fmt(y1), fmt(0.9 * k)))
    svg.group(rays)
    return svg.text()


def generate(out):
    for i in range(3):
        out.write("sheets/fx_muzzle_player/fx_muzzle_player_%d.svg" % (i + 1), muzzle_player(i, 3))
        out.write("sheets/fx_muzzle_enemy/fx_muzzle_enemy_%d.svg" % (i + 1), muzzle_enemy(i, 3))
    for i in range(6):
        out.write("sheets/fx_bomb_flash/fx_bomb_flash_%d.svg" % (i + 1), bomb_flash((i + 0.5) / 6))
        out.write("sheets/fx_boss_rage/fx_boss_rage_%d.svg" % (i + 1), boss_rage(i, 6))
    out.write("pictures/fx_shield_glow.svg", shield_glow())
    out.write("pictures/fx_streak.svg", streak())
    out.write("pictures/fx_particle_glow.svg", particle_glow())
    out.write("pictures/fx_particle_spark.svg", particle_spark())
    out.write("pictures/fx_particle_fire.svg", particle_smoke())
