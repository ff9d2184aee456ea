"""SVG helpers shared by the effect and background generators.

A generator builds `Svg` documents and hands them to an `Output`, which writes
each file only when its text changed (so the build re-renders only what really
changed) and deletes files a previous run wrote that this run did not.
Coordinates are plain SVG (y down); every effect here is drawn around a centre,
so the orientation only matters for the backgrounds, which scroll downwards.
"""

import math
import os
import random


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return hexc(tuple(x + (y - x) * t for x, y in zip(rgb(a), rgb(b))))


def ramp(stops, t):
    """Colour at t (0..1) of a list of (position, colour) pairs."""
    t = max(0.0, min(1.0, t))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


def ease_out(t, power=2.5):
    t = max(0.0, min(1.0, t))
    return 1.0 - (1.0 - t) ** power


def clamp01(t):
    return max(0.0, min(1.0, t))


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def path_of(points, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + (" Z" if closed else "")


class Svg:
    """One SVG document: defs (gradients, filters) and a body of elements."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = {}

    def _id(self, kind, key):
        if key in self._ids:
            return self._ids[key], False
        ident = "%s%d" % (kind, len(self._ids))
        self._ids[key] = ident
        return ident, True

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        """A radial gradient over the shape's box; stops are (offset, colour, opacity)."""
        key = ("r", tuple(stops), cx, cy, r, fx, fy)
        ident, new = self._id("g", key)
        if new:
            focus = ""
            if fx is not None:
                focus = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
            self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
                ident, fmt(cx), fmt(cy), fmt(r), focus, self._stops(stops)))
        return "url(#%s)" % ident

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        key = ("l", tuple(stops), x1, y1, x2, y2)
        ident, new = self._id("g", key)
        if new:
            self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
                ident, fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._stops(stops)))
        return "url(#%s)" % ident

    @staticmethod
    def _stops(stops):
        return "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                       for o, c, a in stops)

    def blur(self, std):
        """A Gaussian blur over the whole canvas (the filter region is the canvas, so
        nothing is clipped at a shape's box)."""
        key = ("b", round(std, 2))
        ident, new = self._id("f", key)
        if new:
            self.defs.append(
                '<filter id="%s" filterUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
                '<feGaussianBlur stdDeviation="%s"/></filter>' % (
                    ident, fmt(-self.width), fmt(-self.height), fmt(3 * self.width), fmt(3 * self.height),
                    fmt(std)))
        return "url(#%s)" % ident

    def add(self, text):
        self.body.append(text)

    def group(self, elements, **attrs):
        if not elements:
            return
        self.add("<g%s>%s</g>" % (attributes(attrs), "".join(elements)))

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n') % (
            self.width, self.height, self.width, self.height, "".join(self.defs), "\n".join(self.body))


def attributes(attrs):
    out = []
    for k, v in attrs.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append(' %s="%s"' % (name, fmt(v) if isinstance(v, float) else v))
    return "".join(out)


def circle(cx, cy, r, **attrs):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), attributes(attrs))


def ellipse(cx, cy, rx, ry, **attrs):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), attributes(attrs))


def rect(x, y, w, h, **attrs):
    return '<rect x="%s" y="%s" width="%s" height="%s"%s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), attributes(attrs))


def line(x1, y1, x2, y2, **attrs):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), attributes(attrs))


def path(d, **attrs):
    return '<path d="%s"%s/>' % (d, attributes(attrs))


def blob_points(cx, cy, r, rng, lumps=9, roughness=0.18):
    """A closed, irregular round outline (rocks, smoke puffs)."""
    pts = []
    phase = rng.uniform(0, 360)
    radii = [r * (1 + rng.uniform(-roughness, roughness)) for _ in range(lumps)]
    for i in range(lumps):
        pts.append(polar(cx, cy, radii[i], phase + 360.0 * i / lumps))
    return pts


def smooth_closed(points):
    """A closed Catmull-Rom curve through the points, as an SVG path."""
    n = len(points)
    d = "M%s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d + " Z"


class Output:
    """Writes generated files below one folder, touching only changed ones."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.written = set()

    def write(self, rel, text):
        full = os.path.join(self.root, rel)
        if full in self.written:
            raise SystemExit("generated twice: " + rel)
        self.written.add(full)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                if f.read() == text:
                    return
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def finish(self):
        """Removes what earlier runs made and this one did not (renamed sheets, fewer frames)."""
        for folder, dirs, files in os.walk(self.root, topdown=False):
            for name in files:
                full = os.path.join(folder, name)
                if full not in self.written:
                    os.remove(full)
            if folder != self.root and not os.listdir(folder):
                os.rmdir(folder)


def seeded(name):
    """A random generator seeded by a name, so every picture is reproducible."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)
