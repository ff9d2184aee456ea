"""Every bullet frame, all on the one bullet sheet `zidan` (texture zidan.png).

Player shots are cool and white-hot (cyan, blue, violet, gold); enemy shots
are warm and round with a white core, a saturated ring and a dark rim,
so they stay readable over lit plating and explosions as well as the dark sky
(tests/content-battle/BulletContrastTest.cpp measures it). Sizes
are the on-screen sizes (the table's scale draws the art at its own size);
everything points up.
"""

from svgkit import Doc, circle, ellipse, glow, lighten, line, oval_glow, regular, rotate, shape


def capsule(doc, w, h, color, core="#ffffff", glow_k=1.0):
    oval_glow(doc, 0, 0, w / 2, h / 2, color, glow_k)
    shape(doc, [(-w * 0.18, h * 0.3), (w * 0.18, h * 0.3), (w * 0.18, -h * 0.28), (-w * 0.18, -h * 0.28)],
          core, radius=w * 0.18)


def pulse(doc, f):
    capsule(doc, 12, 28, "#3ad8ff", glow_k=1.0 if f == 0 else 0.85)
    if f:
        ellipse(doc, 0, -6, 2.5, 7, "#bff6ff", opacity=0.8)


def escort(doc, f):
    capsule(doc, 10, 22, "#ffc23a")


def needle(doc, f):
    oval_glow(doc, 0, 0, 4, 16, "#7ab4ff", 1.0)
    shape(doc, [(0, 15), (1.4, 8), (1.2, -13), (-1.2, -13), (-1.4, 8)], "#ffffff", radius=0.6)


def flame(doc, f):
    k = 1.0 if f == 0 else 0.9
    oval_glow(doc, 0, -2, 9, 16, "#ff7a1a", k)
    head = 7 if f == 0 else 6
    g = doc.radial(0, 8, head + 6, [(0, "#ffffff"), (0.35, "#fff0a0"), (0.7, "#ffa030", 0.9), (1, "#ff5010", 0)])
    shape(doc, [(0, 17), (head, 8), (head * 0.6, -4), (0, -16 + 3 * f), (-head * 0.6, -4), (-head, 8)], g, radius=4)


def plasma(doc, f):
    glow(doc, 0, 0, 12, "#c060ff", 1.0, core="#ffe8ff", core_size=0.3)
    for k in range(3):   # the swirl shows the spin
        arc = [rotate([(7.5, 0)], 120 * k + a)[0] for a in range(0, 80, 10)]
        line(doc, arc, "#ffffff", 1.3, 0.85)


def laser(doc, f):
    # even along its length: the laser stretches it to the beam's end
    g = doc.linear(-5, 0, 5, 0, [(0, "#20c8ff", 0), (0.3, "#40e0ff", 0.8), (0.5, "#ffffff", 1),
                                 (0.7, "#40e0ff", 0.8), (1, "#20c8ff", 0)])
    shape(doc, [(-5, 30), (5, 30), (5, -30), (-5, -30)], g)


def star(doc, f):
    glow(doc, 0, 0, 11, "#ffc23a", 0.9)
    pts = regular(5, 9, r2=3.8)
    shape(doc, pts, "#fff2b0", radius=0.8, stroke="#ff9a1a", width=0.9)
    circle(doc, 0, 0, 2.2, "#ffffff")


def wave(doc, f):
    oval_glow(doc, 0, 1, 22, 9, "#3affc8", 1.0)
    arc = [(-20, -5), (-12, 2), (0, 5.5), (12, 2), (20, -5), (12, -1), (0, 1.5), (-12, -1)]
    shape(doc, arc, "#eafff8", radius=2.5, stroke="#7affe0", width=1.0)


def rocket(doc, f):
    fl = 9 if f == 0 else 12
    oval_glow(doc, 0, -10, 4, fl / 2 + 2, "#ffa030", 1.0)
    shape(doc, [(0, -11), (2.6, -17 + 0), (0, -11 - fl), (-2.6, -17)], "#fff0b0", radius=1)
    shape(doc, [(0, 16), (2.6, 10), (2.8, -9), (-2.8, -9), (-2.6, 10)], "#e8ecf4", radius=1.2, stroke="#20243a", width=0.8)
    shape(doc, [(0, 16), (2.6, 10), (-2.6, 10)], "#ff4a3a", radius=0.8)
    for s in (1, -1):
        shape(doc, [(s * 2.6, -3), (s * 5.6, -8), (s * 5.6, -11), (s * 2.6, -9)], "#5aa8ff", stroke="#20243a", width=0.6)


def ball(doc, r, color, dark="#2a0610"):
    # as much solid colour as the small canvas allows: a white core, a bright
    # ring, and a dark rim round it that holds it against lit plating and
    # explosions as the core holds it against the dark sky
    glow(doc, 0, 0, r, color, 1.0, core=lighten(color, 0.6), core_size=0.5)
    circle(doc, 0, 0, r * 0.72, lighten(color, 0.1), stroke=dark, width=1.6)
    circle(doc, 0, 0, r * 0.44, "#ffffff")


def eb_needle(doc, f):
    oval_glow(doc, 0, 0, 4, 13, "#ff4ad8", 1.0)
    shape(doc, [(0, 12), (2.4, 4), (1.8, -11), (-1.8, -11), (-2.4, 4)], "#ffe8fa", radius=0.8, stroke="#3a0428", width=1.1)
    shape(doc, [(0, 8), (0.9, 3), (0.7, -8), (-0.7, -8), (-0.9, 3)], "#ffffff", radius=0.4)


def eb_orb(doc, f):
    r = 18 if f == 0 else 17
    glow(doc, 0, 0, r, "#ff3a6a", 0.9 if f == 0 else 1.0, core="#ffd0e0", core_size=0.4)
    circle(doc, 0, 0, 10.5 + f, "#ff6a8a", stroke="#2a0412", width=2.0)
    g = doc.radial(-2, 2, 9, [(0, "#ffffff"), (0.55, "#ffe0e8"), (1, "#ff8aa8", 0)])
    circle(doc, 0, 0, 8.5, g)


def eb_ring(doc, f):
    glow(doc, 0, 0, 10, "#ff9a2a", 0.7)
    circle(doc, 0, 0, 6.5, "none", stroke="#1e0c02", width=6.0)
    circle(doc, 0, 0, 6.5, "none", stroke="#ffb24a", width=3.0)
    circle(doc, 0, 0, 6.5, "none", stroke="#ffffff", width=1.4)
    for k in range(3):      # notches make its spin visible
        x, y = rotate([(0, 6.5)], 120 * k)[0]
        circle(doc, x, y, 1.3, "#1e0c02")


def eb_star(doc, f):
    glow(doc, 0, 0, 11, "#ff5ab8", 0.8)
    shape(doc, regular(4, 9.5, r2=3.4), "#ffe0f2", radius=0.6, stroke="#3a0424", width=1.4)
    circle(doc, 0, 0, 2, "#ffffff")


FRAMES = {  # frame: (draw, w, h, variant)
    "pb_pulse_1": (pulse, 12, 28, 0), "pb_pulse_2": (pulse, 12, 28, 1), "pb_escort": (escort, 10, 22, 0),
    "pb_needle": (needle, 8, 32, 0), "pb_flame_1": (flame, 18, 36, 0), "pb_flame_2": (flame, 18, 36, 1),
    "pb_plasma": (plasma, 24, 24, 0), "pb_laser": (laser, 10, 60, 0), "pb_star": (star, 22, 22, 0),
    "pb_wave": (wave, 44, 20, 0), "pb_rocket_1": (rocket, 12, 34, 0), "pb_rocket_2": (rocket, 12, 34, 1),
    "eb_ball_red": (lambda d, f: ball(d, 8, "#ff3a3a"), 16, 16, 0),
    "eb_ball_blue": (lambda d, f: ball(d, 8, "#4a8aff", "#061030"), 16, 16, 0),
    "eb_ball_green": (lambda d, f: ball(d, 9, "#5aff4a", "#0a2a06"), 18, 18, 0),
    "eb_needle": (eb_needle, 8, 26, 0), "eb_orb_1": (eb_orb, 36, 36, 0), "eb_orb_2": (eb_orb, 36, 36, 1),
    "eb_ring": (eb_ring, 20, 20, 0), "eb_star": (eb_star, 22, 22, 0),
}


def sheets():
    frames = {}
    for name, (fn, w, h, v) in FRAMES.items():
        d = Doc(w, h)
        fn(d, v)
        frames[name] = d.svg()
    return {"zidan": frames}
