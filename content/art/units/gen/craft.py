"""A symmetric craft drawn from a short description, back to front:
flames, engines, tail fins, wings, pods, fuselage, canopy, details.
Planes, wing-men and the enemy fighters all use it, so they share one look:
gradient hulls lit from the upper left, dark ink outline, light rim.
"""

from svgkit import (OUTLINE, canopy, darken, drop_shadow, flame, flipx, glow, lighten, line, mirror, pair, part,
                    sympart)


def draw(doc, design, frame=0):
    """design keys (all optional but `body`):
      body       right half of the fuselage, nose to tail (x >= 0)
      body_color hull colour;  wing_color, fin_color, pod_color likewise
      wings, fins, canards, pods   lists of right-hand polygons
      engines    [(x, y, width)] nozzles whose flames hang below y
      flame      (colour, length);  frame 1 makes it longer and brighter
      canopy     (x, y, rx, ry, colour)
      stripes    [(points, colour, width)] right-hand decal lines, mirrored
      lights     [(x, y, r, colour)] right-hand lights, mirrored
      spine      highlight along the centre line: (top y, bottom y)
      extra_back / extra_front   callables(doc, frame) for unit-specific detail
    """
    hull = design.get("body_color", "#8a96b0")
    wing_c = design.get("wing_color", darken(hull, 0.1))
    fin_c = design.get("fin_color", darken(hull, 0.2))
    pod_c = design.get("pod_color", "#4a5068")
    fcol, flen = design.get("flame", ("#3ad0ff", 12))
    boost = 1.0 if frame % 2 == 0 else 1.3

    for x, y, w in design.get("engines", []):
        for sx in ((x,) if x == 0 else (x, -x)):
            glow(doc, sx, y - flen * 0.35 * boost, w * 1.5 * boost, fcol, 0.55)
            flame(doc, sx, y, w, flen * boost, fcol, 0.85 + 0.15 * (frame % 2))
    if "extra_back" in design:
        design["extra_back"](doc, frame)
    for pts in design.get("fins", []):
        pair(doc, pts, fin_c, radius=1.2)
    for pts in design.get("wings", []):
        drop_shadow(doc, pts, opacity=0.3)
        drop_shadow(doc, flipx(pts), opacity=0.3)
        pair(doc, pts, wing_c, radius=1.5)
    for pts in design.get("canards", []):
        pair(doc, pts, wing_c, radius=1.0)
    for pts in design.get("pods", []):
        pair(doc, pts, pod_c, radius=2.0)
    for x, y, w in design.get("engines", []):
        # the nozzle rim over the flame's root
        for sx in ((x,) if x == 0 else (x, -x)):
            nozzle = [(sx - w / 2, y + 5), (sx + w / 2, y + 5), (sx + w * 0.42, y), (sx - w * 0.42, y)]
            part(doc, nozzle, "#3a4058", radius=1.0, width=1.0, rim=False)
            line(doc, [(sx - w * 0.36, y + 0.8), (sx + w * 0.36, y + 0.8)], lighten(fcol, 0.5), 1.4, 0.9)
    drop_shadow(doc, mirror(design["body"]), 2.0, -2.2, 0.4)
    sympart(doc, design["body"], hull, radius=2.0)
    top, bottom = design.get("spine", (None, None))
    if top is not None:
        line(doc, [(0, top), (0, bottom)], lighten(hull, 0.7), 1.4, 0.55)
        line(doc, [(-1.6, top - 3), (-1.6, bottom + 4)], "#ffffff", 0.8, 0.35)
    for pts, col, w in design.get("stripes", []):
        line(doc, pts, col, w, 0.95)
        line(doc, [(-x, y) for x, y in pts], col, w, 0.95)
    if "canopy" in design:
        cx, cy, rx, ry, col = design["canopy"]
        canopy(doc, cx, cy, rx, ry, col)
    for x, y, r, col in design.get("lights", []):
        on = 1.0 if (frame % 2 == 0 or not design.get("blink")) else 0.45
        for sx in (x, -x):
            glow(doc, sx, y, r * 2.8, col, 0.9 * on)
            doc.add('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#ffffff" opacity="%.2f"/>' % (sx, y, r * 0.6, on))
    if "extra_front" in design:
        design["extra_front"](doc, frame)


def outline_only(doc, right, width=1.0):
    """The ink outline of a symmetric part, for overlapping plates."""
    from svgkit import path_d
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f"/>' % (path_d(mirror(right), 1.5), OUTLINE, width))
