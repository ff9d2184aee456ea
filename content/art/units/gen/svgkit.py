"""Small SVG toolkit for the unit art: y-up coordinates around the canvas centre,
colour helpers, gradient-shaded parts with a fixed light (upper left), glows.

Every drawing function takes points as (x, y) with y pointing to the unit's
nose (up), so numbers read like the collision shapes and muzzle offsets of the
tables. The document flips them once, in its root group.
"""

import math

# One light for every unit: from the upper left, slightly in front.
LIGHT = (-0.55, 0.83)
OUTLINE = "#0a0d1f"       # the dark ink every hull part is outlined with


# ---------------------------------------------------------------------------
# colours

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------------------
# geometry

def mirror(right):
    """A symmetric outline from its right half, listed from the top of the
    centre line clockwise down to the bottom of it (x >= 0)."""
    left = [(-x, y) for x, y in reversed(right) if abs(x) > 1e-9]
    pts = list(right) + left
    # drop the centre points the two halves share
    out = []
    for p in pts:
        if not out or (abs(out[-1][0] - p[0]) > 1e-9 or abs(out[-1][1] - p[1]) > 1e-9):
            out.append(p)
    return out


def flipx(pts):
    return [(-x, y) for x, y in pts]


def move(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def scale(pts, sx, sy=None):
    sy = sx if sy is None else sy
    return [(x * sx, y * sy) for x, y in pts]


def rotate(pts, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def regular(n, r, cx=0.0, cy=0.0, start=90.0, r2=None):
    """A regular polygon (or a star when r2 is given) of n points."""
    pts = []
    k = 2 * n if r2 is not None else n
    for i in range(k):
        a = math.radians(start + 360.0 * i / k)
        rr = r if (r2 is None or i % 2 == 0) else r2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def path_d(pts, radius=0.0, closed=True):
    """Polygon path; corners rounded by up to `radius` (quadratic joins)."""
    n = len(pts)
    if radius <= 0 or n < 3:
        d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)
        return d + (" Z" if closed else "")
    segs = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        l1 = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        l2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        r = min(radius, l1 / 2.0, l2 / 2.0)
        a = (p1[0] + (p0[0] - p1[0]) * r / max(l1, 1e-9), p1[1] + (p0[1] - p1[1]) * r / max(l1, 1e-9))
        b = (p1[0] + (p2[0] - p1[0]) * r / max(l2, 1e-9), p1[1] + (p2[1] - p1[1]) * r / max(l2, 1e-9))
        segs.append((a, p1, b))
    d = "M%s,%s" % (fmt(segs[0][0][0]), fmt(segs[0][0][1]))
    for i, (a, p, b) in enumerate(segs):
        if i:
            d += " L%s,%s" % (fmt(a[0]), fmt(a[1]))
        d += " Q%s,%s %s,%s" % (fmt(p[0]), fmt(p[1]), fmt(b[0]), fmt(b[1]))
    return d + " Z"


def poly_d(pts):
    return path_d(pts, 0.0)


# ---------------------------------------------------------------------------
# the document

class Doc:
    """One SVG picture of w x h pixels; (0, 0) is its centre (or `origin`)."""

    def __init__(self, w, h, origin=None):
        self.w, self.h = w, h
        self.ox, self.oy = origin if origin else (w / 2.0, h / 2.0)
        self.defs = []
        self.items = []
        self._ids = 0
        self._cache = {}

    def uid(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def add(self, s):
        self.items.append(s)

    # -- paint servers --------------------------------------------------------

    def linear(self, x1, y1, x2, y2, stops):
        key = ("lin", x1, y1, x2, y2, tuple(stops))
        if key in self._cache:
            return self._cache[key]
        gid = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                     for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), st))
        url = "url(#%s)" % gid
        self._cache[key] = url
        return url

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        key = ("rad", cx, cy, r, fx, fy, tuple(stops))
        if key in self._cache:
            return self._cache[key]
        gid = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                     for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s'
                         '</radialGradient>' % (gid, fmt(cx), fmt(cy), fmt(max(r, 0.01)), fmt(fx), fmt(fy), st))
        url = "url(#%s)" % gid
        self._cache[key] = url
        return url

    def blur(self, std):
        key = ("blur", std)
        if key in self._cache:
            return self._cache[key]
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(std)))
        url = "url(#%s)" % fid
        self._cache[key] = url
        return url

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    # -- output ---------------------------------------------------------------

    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        body = '<g transform="translate(%s,%s) scale(1,-1)">%s</g>' % (fmt(self.ox), fmt(self.oy), "\n".join(self.items))
        return head + "<defs>" + "\n".join(self.defs) + "</defs>\n" + body + "</svg>\n"


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1.0))
        else:
            out.append(s)
    return out


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (k, fmt(v) if isinstance(v, float) else v))
    return " ".join(parts)


# ---------------------------------------------------------------------------
# drawing

def lit_fill(doc, pts, color, contrast=1.0):
    """A gradient across the part's box along the light: bright on the lit
    side, the base colour in the middle, dark on the far side."""
    x0, y0, x1, y1 = bbox(pts)
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    half = max(x1 - x0, y1 - y0) / 2.0 + 1
    lx, ly = LIGHT
    return doc.linear(cx + lx * half, cy + ly * half, cx - lx * half, cy - ly * half,
                      [(0, lighten(color, 0.42 * contrast)), (0.45, color), (1, darken(color, 0.55 * contrast))])


def part(doc, pts, color, radius=1.5, outline=OUTLINE, width=1.2, contrast=1.0, opacity=1.0, rim=True):
    """One hull part: a shaded, outlined polygon with a faint rim light along
    its lit edges, so dark hulls still read on a dark sky."""
    d = path_d(pts, radius)
    fill = lit_fill(doc, pts, color, contrast)
    op = None if opacity >= 1 else opacity
    doc.add('<path d="%s" %s/>' % (d, attrs(fill=fill, stroke=outline, stroke_width=width,
                                             stroke_linejoin="round", opacity=op)))
    if rim:
        # the rim: the outline again in a light tint, masked towards the light
        x0, y0, x1, y1 = bbox(pts)
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        half = max(x1 - x0, y1 - y0) / 2.0 + 1
        lx, ly = LIGHT
        g = doc.linear(cx + lx * half, cy + ly * half, cx, cy,
                       [(0, lighten(color, 0.75), 0.85), (1, lighten(color, 0.75), 0.0)])
        doc.add('<path d="%s" %s/>' % (d, attrs(fill="none", stroke=g, stroke_width=max(0.8, width * 0.8),
                                                 stroke_linejoin="round", opacity=op)))
    return d


def drop_shadow(doc, pts, dx=1.6, dy=-1.8, opacity=0.35, radius=1.5):
    """The part's shadow on what lies under it, cast away from the light."""
    shape(doc, move(pts, dx, dy), "#000000", radius=radius, opacity=opacity)


def sympart(doc, right, color, **kw):
    return part(doc, mirror(right), color, **kw)


def pair(doc, pts, color, **kw):
    """The same part on both sides: `pts` is the right-hand one."""
    part(doc, flipx(pts)[::-1], color, **kw)
    part(doc, pts, color, **kw)


def shape(doc, pts, fill, radius=0.0, opacity=None, stroke=None, width=None, extra=""):
    doc.add('<path d="%s" %s %s/>' % (path_d(pts, radius), attrs(fill=fill, opacity=opacity, stroke=stroke,
                                                                 stroke_width=width, stroke_linejoin="round"), extra))


def line(doc, pts, color, width=1.0, opacity=None, cap="round"):
    d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)
    doc.add('<path d="%s" %s/>' % (d, attrs(fill="none", stroke=color, stroke_width=width, opacity=opacity,
                                             stroke_linecap=cap, stroke_linejoin="round")))


def sym_line(doc, pts, color, width=1.0, opacity=None):
    line(doc, pts, color, width, opacity)
    line(doc, flipx(pts), color, width, opacity)


def circle(doc, cx, cy, r, fill, stroke=None, width=None, opacity=None):
    doc.add('<circle %s/>' % attrs(cx=float(cx), cy=float(cy), r=float(r), fill=fill, stroke=stroke,
                                   stroke_width=width, opacity=opacity))


def ellipse(doc, cx, cy, rx, ry, fill, stroke=None, width=None, opacity=None, rot=0.0):
    tr = None if not rot else "rotate(%s %s %s)" % (fmt(rot), fmt(cx), fmt(cy))
    doc.add('<ellipse %s/>' % attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill,
                                    stroke=stroke, stroke_width=width, opacity=opacity, transform=tr))


def glow(doc, cx, cy, r, color, strength=1.0, core="#ffffff", core_size=0.22):
    """A soft light: white-hot centre, coloured halo fading to nothing."""
    g = doc.radial(cx, cy, r, [(0, core, min(1.0, strength)), (core_size, lighten(color, 0.3), 0.95 * strength),
                               (0.5, color, 0.45 * strength), (1, color, 0.0)])
    circle(doc, cx, cy, r, g)


def oval_glow(doc, cx, cy, rx, ry, color, strength=1.0, core="#ffffff"):
    """An elongated glow (an exhaust flame): a radial gradient squashed."""
    gid = doc.uid("g")
    doc.defs.append('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                    '<stop offset="0.25" stop-color="%s" stop-opacity="%s"/>'
                    '<stop offset="0.6" stop-color="%s" stop-opacity="%s"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                    % (gid, core, fmt(min(1, strength)), lighten(color, 0.35), fmt(0.9 * strength),
                       color, fmt(0.4 * strength), color))
    ellipse(doc, cx, cy, rx, ry, "url(#%s)" % gid)


def flame(doc, x, y, w, length, color, strength=1.0):
    """An exhaust flame hanging down from a nozzle at (x, y)."""
    tip = y - length
    outer = [(x - w / 2, y), (x - w * 0.32, y - length * 0.45), (x, tip), (x + w * 0.32, y - length * 0.45), (x + w / 2, y)]
    g = doc.linear(x, y, x, tip, [(0, lighten(color, 0.5), 0.95 * strength), (0.5, color, 0.6 * strength), (1, color, 0.0)])
    shape(doc, outer, g, radius=w * 0.3)
    inner = [(x - w * 0.22, y), (x, y - length * 0.55), (x + w * 0.22, y)]
    gi = doc.linear(x, y, x, y - length * 0.55, [(0, "#ffffff", strength), (1, lighten(color, 0.6), 0.0)])
    shape(doc, inner, gi, radius=w * 0.1)


def canopy(doc, cx, cy, rx, ry, color="#5fe3ff"):
    """A glass canopy: deep tint, bright glint towards the light."""
    g = doc.radial(cx - rx * 0.3, cy + ry * 0.35, max(rx, ry) * 1.3,
                   [(0, lighten(color, 0.75)), (0.35, color), (1, darken(color, 0.7))])
    ellipse(doc, cx, cy, rx, ry, g, stroke=OUTLINE, width=1.0)
    ellipse(doc, cx - rx * 0.32, cy + ry * 0.3, rx * 0.28, ry * 0.38, "#ffffff", opacity=0.75, rot=-15)


def light_dot(doc, cx, cy, r, color):
    glow(doc, cx, cy, r * 2.6, color, 0.9)
    circle(doc, cx, cy, r * 0.55, "#ffffff")


def panel(doc, pts, color="#000000", opacity=0.35, width=0.7):
    line(doc, pts, color, width, opacity, cap="butt")


def group_open(doc, transform=None, opacity=None, filt=None):
    doc.add("<g %s>" % attrs(transform=transform, opacity=opacity, filter=filt))


def group_close(doc):
    doc.add("</g>")
