"""Drawing kit for the front-end art: palette, gradients, panels, buttons,
icons and text turned into outlines.

The SVG sources in content/art/ui and content/art/fx-ui are written by
build_ui_art.py with these helpers, so every screen shares one look
(docs/art-style.md). Text is converted to glyph outlines here, from the CJK
font the game ships, so rendering never depends on the fonts of the machine
that builds the resources.

Needs python3-fonttools (Debian). Run build_ui_art.py with /usr/bin/python3.
"""
import math
import os
import random
import re
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTCollection

FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# ---- palette -------------------------------------------------------------
SPACE_0 = "#050817"      # deepest background
SPACE_1 = "#0b1236"
SPACE_2 = "#17205e"
PURPLE = "#3b1f72"
PANEL_TOP = "#1d2f78"
PANEL_BOTTOM = "#0c1442"
CYAN = "#38e4ff"
CYAN_DARK = "#0f6fc2"
AMBER = "#ffbd3d"
AMBER_DARK = "#d8650c"
GOLD = "#ffd84a"
RED = "#ff4d5e"
GREEN = "#5dffa0"
WHITE = "#f2f8ff"
INK = "#040716"          # outline colour

# Button colour sets: (top, bottom, rim, glow)
BUTTONS = {
    "amber": ("#ffd266", "#e0700f", "#fff1b8", "#ffae2e"),
    "cyan": ("#4fd8ff", "#1456c4", "#c8f6ff", "#38e4ff"),
    "green": ("#7dffb2", "#12985a", "#d8ffe8", "#4dff9a"),
    "red": ("#ff7d86", "#b81c33", "#ffd0d4", "#ff4d5e"),
    "violet": ("#b58cff", "#4b25b8", "#eadcff", "#9d6bff"),
}


class Svg:
    """One SVG document; `defs` collects gradients and filters by id."""

    def __init__(self, w, h, comment=""):
        self.w, self.h = w, h
        self.comment = comment
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, base):
        self._ids += 1
        return "%s%d" % (base, self._ids)

    def add(self, *parts):
        self.body.extend(parts)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("lg")
        self.defs.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, _stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("rg")
        focus = ""
        if fx is not None:
            focus = ' fx="%g" fy="%g"' % (fx, fy)
        self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g"%s>%s</radialGradient>'
                         % (gid, cx, cy, r, focus, _stops(stops)))
        return "url(#%s)" % gid

    def blur(self, amount):
        fid = self.uid("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, amount))
        return "url(#%s)" % fid

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        lines = [head]
        if self.comment:
            lines.append("  <!-- %s -->" % self.comment)
        if self.defs:
            lines.append("  <defs>")
            lines.extend("    " + d for d in self.defs)
            lines.append("  </defs>")
        lines.extend("  " + b for b in self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def _stops(stops):
    out = []
    for s in stops:
        offset, colour = s[0], s[1]
        opacity = s[2] if len(s) > 2 else 1
        out.append('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (offset, colour, opacity))
    return "".join(out)


def save(svg, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg.text())


# ---- shapes ----------------------------------------------------------------
def rrect(x, y, w, h, r, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s%s/>' % (x, y, w, h, r, fill, s, extra)


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s%s/>' % (cx, cy, r, fill, s, extra)


def path(d, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw) if stroke else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, extra)


def poly(points):
    return "M" + " L".join("%.1f %.1f" % p for p in points) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def group(content, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s%s>%s</g>" % (t, extra, "".join(content))


# ---- text as outlines ------------------------------------------------------
_font = None


def _glyphs():
    global _font
    if _font is None:
        _font = TTCollection(FONT_FILE).fonts[0]
    return _font


def text_width(s, size):
    font = _glyphs()
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    upm = font["head"].unitsPerEm
    return sum(hmtx[cmap.get(ord(ch), ".notdef")][0] for ch in s) * size / upm


def text_path(s, size, x, y, anchor="middle", spacing=0.0):
    """Path data of `s` with its baseline at y; anchor: start, middle, end."""
    font = _glyphs()
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    hmtx = font["hmtx"]
    upm = font["head"].unitsPerEm
    scale = size / upm
    total = text_width(s, size) + spacing * max(0, len(s) - 1)
    if anchor == "middle":
        x -= total / 2
    elif anchor == "end":
        x -= total
    pen = SVGPathPen(glyph_set)
    cursor = x
    for ch in s:
        name = cmap.get(ord(ch), ".notdef")
        tpen = TransformPen(pen, (scale, 0, 0, -scale, cursor, y))
        glyph_set[name].draw(tpen)
        cursor += hmtx[name][0] * scale + spacing
    return pen.getCommands()


def outlined_text(svg, s, size, x, y, fill, outline=INK, ow=None, anchor="middle", glow=None, spacing=0.0):
    """Readable caption: dark outline under a gradient or plain fill, optional glow."""
    d = text_path(s, size, x, y, anchor, spacing)
    ow = ow if ow is not None else max(2.0, size * 0.12)
    parts = []
    if glow:
        parts.append(path(d, glow, glow, ow * 2.2, ' opacity="0.55" filter="%s"' % svg.blur(size * 0.12)))
    parts.append(path(d, outline, outline, ow))
    parts.append(path(d, fill))
    return "".join(parts)


def grad_text_fill(svg, top=WHITE, bottom=CYAN):
    return svg.linear([(0, top), (1, bottom)])


# ---- components --------------------------------------------------------------
def panel(svg, x, y, w, h, r=22, rim=CYAN, alpha=0.94):
    """Rounded sci-fi panel: dark blue gradient, bevel light on top, cyan rim, corner ticks."""
    fill = svg.linear([(0, PANEL_TOP, alpha), (1, PANEL_BOTTOM, alpha)])
    bevel = svg.linear([(0, WHITE, 0.28), (0.12, WHITE, 0.06), (1, WHITE, 0)])
    parts = [
        rrect(x + 3, y + 6, w, h, r, INK, extra=' opacity="0.55"'),
        rrect(x, y, w, h, r, fill, INK, 3),
        rrect(x + 5, y + 5, w - 10, h - 10, r - 4, bevel, rim, 2, ' stroke-opacity="0.85"'),
    ]
    t = 26
    for (cx, cy, sx, sy) in ((x + 10, y + 10, 1, 1), (x + w - 10, y + 10, -1, 1),
                             (x + 10, y + h - 10, 1, -1), (x + w - 10, y + h - 10, -1, -1)):
        parts.append(path("M%g %g L%g %g L%g %g" % (cx, cy + sy * t, cx, cy, cx + sx * t, cy),
                          "none", AMBER, 3))
    return "".join(parts)


def button(svg, w, h, colours="amber", pressed=False, r=None):
    """A capsule button filling a w x h canvas; pressed: darker, sunk by 3 px, no highlight."""
    top, bottom, rim, glow = BUTTONS[colours]
    r = h / 2 if r is None else r
    m = 4
    dy = 3 if pressed else 0
    parts = []
    if not pressed:
        parts.append(rrect(m, m + 4, w - 2 * m, h - 2 * m - 2, r - m, INK, extra=' opacity="0.6"'))
    if pressed:
        fill = svg.linear([(0, bottom), (1, top)])
    else:
        fill = svg.linear([(0, top), (1, bottom)])
    parts.append(rrect(m, m + dy, w - 2 * m, h - 2 * m - 3, r - m, fill, INK, 2.5))
    parts.append(rrect(m + 3, m + 3 + dy, w - 2 * m - 6, h - 2 * m - 9, r - m - 3, "none", rim, 1.6,
                       ' stroke-opacity="%g"' % (0.5 if pressed else 0.9)))
    if not pressed:
        hl = svg.linear([(0, WHITE, 0.55), (1, WHITE, 0)])
        parts.append(rrect(m + 8, m + 5, w - 2 * m - 16, (h - 2 * m) * 0.38, (h - 2 * m) * 0.19, hl))
    return "".join(parts)


def round_button(svg, d, colours="cyan", pressed=False):
    top, bottom, rim, glow = BUTTONS[colours]
    c = d / 2
    dy = 2 if pressed else 0
    fill = svg.radial([(0, top), (1, bottom)], 0.4, 0.3 if not pressed else 0.6, 0.8)
    parts = []
    if not pressed:
        parts.append(circle(c + 1, c + 3, c - 4, INK, extra=' opacity="0.6"'))
    parts.append(circle(c, c - 1 + dy, c - 5, fill, INK, 2.5))
    parts.append(circle(c, c - 1 + dy, c - 9, "none", rim, 1.6, ' stroke-opacity="%g"' % (0.5 if pressed else 0.9)))
    if not pressed:
        hl = svg.linear([(0, WHITE, 0.6), (1, WHITE, 0)])
        parts.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (c, c * 0.62, c * 0.55, c * 0.3, hl))
    return "".join(parts)


def starfield(w, h, seed, count, big=0.08):
    rnd = random.Random(seed)
    parts = []
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.uniform(0.5, 1.4) if rnd.random() > big else rnd.uniform(1.6, 2.4)
        colour = rnd.choice([WHITE, WHITE, "#bfe8ff", "#ffe9c0", "#d8c8ff"])
        parts.append(circle(x, y, r, colour, extra=' opacity="%.2f"' % rnd.uniform(0.35, 1.0)))
    return "".join(parts)


def sparkle(cx, cy, r, colour=WHITE, opacity=1.0):
    d = "M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        cx, cy - r, cx, cy, cx + r, cy, cx, cy, cx, cy + r, cx, cy, cx - r, cy, cx, cy, cx, cy - r)
    return path(d, colour, extra=' opacity="%g"' % opacity)


def space_background(svg, seed, nebula=(PURPLE, "#1f5fa8"), planet=None):
    """Full-canvas deep-space backdrop: vertical gradient, two nebula clouds, stars."""
    w, h = svg.w, svg.h
    sky = svg.linear([(0, SPACE_1), (0.55, SPACE_2), (1, SPACE_0)])
    parts = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, sky)]
    rnd = random.Random(seed)
    for colour in nebula:
        cx, cy = rnd.uniform(0.15, 0.85) * w, rnd.uniform(0.15, 0.85) * h
        g = svg.radial([(0, colour, 0.65), (0.6, colour, 0.22), (1, colour, 0)])
        parts.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" transform="rotate(%g %g %g)"/>'
                     % (cx, cy, w * 0.6, h * 0.28, g, rnd.uniform(-40, 40), cx, cy))
    parts.append(starfield(w, h, seed + 1, int(w * h / 900)))
    for _ in range(6):
        parts.append(sparkle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(5, 9), WHITE, 0.8))
    if planet:
        px, py, pr, colour = planet
        body = svg.radial([(0, colour), (0.7, SPACE_2), (1, SPACE_0)], 0.35, 0.3, 0.75)
        rim = svg.radial([(0.85, CYAN, 0), (0.97, CYAN, 0.55), (1, CYAN, 0)])
        parts.append(circle(px, py, pr * 1.08, rim))
        parts.append(circle(px, py, pr, body))
    return "".join(parts)


# ---- icons (drawn in a box of size s with its top-left at x, y) ---------------------
def icon_coin(svg, x, y, s):
    c = s / 2
    g = svg.radial([(0, "#fff6c4"), (0.6, GOLD), (1, "#c77a0c")], 0.38, 0.32, 0.7)
    return group([
        circle(c, c, c * 0.92, g, INK, s * 0.06),
        circle(c, c, c * 0.62, "none", "#b86a08", s * 0.06),
        path(poly(star_points(c, c, c * 0.42, c * 0.18)), "#fff3b0"),
    ], "translate(%g %g)" % (x, y))


def icon_heart(svg, x, y, s):
    g = svg.linear([(0, "#ff8a95"), (1, "#d0163a")])
    d = ("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        0.5 * s, 0.9 * s, 0.2 * s, 0.65 * s, 0.02 * s, 0.5 * s, 0.08 * s, 0.28 * s,
        0.14 * s, 0.06 * s, 0.42 * s, 0.06 * s, 0.5 * s, 0.26 * s,
        0.58 * s, 0.06 * s, 0.86 * s, 0.06 * s, 0.92 * s, 0.28 * s,
        0.98 * s, 0.5 * s, 0.8 * s, 0.65 * s, 0.5 * s, 0.9 * s))
    return group([path(d, g, INK, s * 0.06),
                  '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.7"/>'
                  % (0.3 * s, 0.3 * s, 0.1 * s, 0.07 * s, WHITE)], "translate(%g %g)" % (x, y))


def icon_shield(svg, x, y, s):
    g = svg.linear([(0, "#9ff3ff"), (1, CYAN_DARK)])
    d = "M%g %g L%g %g L%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g L%g %g Z" % (
        0.5 * s, 0.05 * s, 0.9 * s, 0.2 * s, 0.88 * s, 0.5 * s, 0.86 * s, 0.75 * s, 0.65 * s, 0.88 * s,
        0.5 * s, 0.96 * s, 0.35 * s, 0.88 * s, 0.14 * s, 0.75 * s, 0.12 * s, 0.5 * s, 0.1 * s, 0.2 * s)
    inner = "M%g %g L%g %g L%g %g C%g %g %g %g %g %g Z" % (
        0.5 * s, 0.16 * s, 0.78 * s, 0.27 * s, 0.77 * s, 0.5 * s, 0.75 * s, 0.7 * s, 0.6 * s, 0.8 * s, 0.5 * s, 0.86 * s)
    return group([path(d, g, INK, s * 0.06), path(inner, WHITE, extra=' opacity="0.35"')],
                 "translate(%g %g)" % (x, y))


def icon_bomb(svg, x, y, s):
    g = svg.radial([(0, "#8a95b8"), (0.6, "#2a3358"), (1, "#0b0f24")], 0.35, 0.35, 0.7)
    return group([
        circle(0.45 * s, 0.58 * s, 0.36 * s, g, INK, s * 0.06),
        rrect(0.52 * s, 0.12 * s, 0.2 * s, 0.18 * s, 0.03 * s, "#6d7698", INK, s * 0.04,
              ' transform="rotate(35 %g %g)"' % (0.62 * s, 0.21 * s)),
        path("M%g %g Q%g %g %g %g" % (0.7 * s, 0.14 * s, 0.8 * s, 0.02 * s, 0.92 * s, 0.08 * s), "none", AMBER, s * 0.05),
        sparkle(0.92 * s, 0.08 * s, 0.1 * s, GOLD),
        '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.6"/>'
        % (0.33 * s, 0.45 * s, 0.1 * s, 0.07 * s, WHITE),
    ], "translate(%g %g)" % (x, y))


def icon_bolt(svg, x, y, s, colour=GOLD):
    d = poly([(0.58 * s, 0.04 * s), (0.2 * s, 0.55 * s), (0.47 * s, 0.55 * s), (0.38 * s, 0.96 * s),
              (0.8 * s, 0.42 * s), (0.53 * s, 0.42 * s)])
    return group([path(d, colour, INK, s * 0.06)], "translate(%g %g)" % (x, y))


def icon_plane(svg, x, y, s, colour=CYAN):
    """A small fighter silhouette, nose up."""
    g = svg.linear([(0, WHITE), (1, colour)])
    d = poly([(0.5 * s, 0.04 * s), (0.6 * s, 0.38 * s), (0.96 * s, 0.62 * s), (0.96 * s, 0.74 * s),
              (0.6 * s, 0.66 * s), (0.58 * s, 0.84 * s), (0.72 * s, 0.95 * s), (0.28 * s, 0.95 * s),
              (0.42 * s, 0.84 * s), (0.4 * s, 0.66 * s), (0.04 * s, 0.74 * s), (0.04 * s, 0.62 * s),
              (0.4 * s, 0.38 * s)])
    return group([path(d, g, INK, s * 0.05)], "translate(%g %g)" % (x, y))


def icon_lock(svg, x, y, s):
    g = svg.linear([(0, "#c8d2f0"), (1, "#5a6690")])
    return group([
        path("M%g %g V%g A%g %g 0 0 1 %g %g V%g" % (0.28 * s, 0.5 * s, 0.32 * s, 0.22 * s, 0.22 * s, 0.72 * s, 0.32 * s,
                                                   0.5 * s), "none", INK, s * 0.16),
        path("M%g %g V%g A%g %g 0 0 1 %g %g V%g" % (0.28 * s, 0.5 * s, 0.32 * s, 0.22 * s, 0.22 * s, 0.72 * s, 0.32 * s,
                                                   0.5 * s), "none", "#aab4d8", s * 0.08),
        rrect(0.14 * s, 0.45 * s, 0.72 * s, 0.5 * s, 0.08 * s, g, INK, s * 0.05),
        circle(0.5 * s, 0.66 * s, 0.07 * s, INK),
        rrect(0.47 * s, 0.68 * s, 0.06 * s, 0.14 * s, 0.02 * s, INK),
    ], "translate(%g %g)" % (x, y))


def icon_arrow(svg, x, y, s, direction="left", colour=WHITE):
    pts = [(0.7, 0.12), (0.26, 0.5), (0.7, 0.88), (0.7, 0.66), (0.46, 0.5), (0.7, 0.34)]
    if direction == "right":
        pts = [(1 - px, py) for px, py in pts]
    if direction == "up":
        pts = [(py, px) for px, py in pts]
    d = poly([(px * s, py * s) for px, py in pts])
    return group([path(d, colour, INK, s * 0.06)], "translate(%g %g)" % (x, y))


def icon_check(svg, x, y, s, colour=GREEN):
    d = "M%g %g L%g %g L%g %g" % (0.16 * s, 0.52 * s, 0.42 * s, 0.78 * s, 0.86 * s, 0.22 * s)
    return group([path(d, "none", INK, s * 0.24), path(d, "none", colour, s * 0.13)], "translate(%g %g)" % (x, y))


def icon_cross(svg, x, y, s, colour=WHITE):
    d = "M%g %g L%g %g M%g %g L%g %g" % (0.25 * s, 0.25 * s, 0.75 * s, 0.75 * s, 0.75 * s, 0.25 * s, 0.25 * s, 0.75 * s)
    return group([path(d, "none", INK, s * 0.22), path(d, "none", colour, s * 0.12)], "translate(%g %g)" % (x, y))


def icon_speaker(svg, x, y, s, waves=True, colour=WHITE):
    body = poly([(0.12 * s, 0.38 * s), (0.3 * s, 0.38 * s), (0.52 * s, 0.18 * s), (0.52 * s, 0.82 * s),
                 (0.3 * s, 0.62 * s), (0.12 * s, 0.62 * s)])
    parts = [path(body, colour, INK, s * 0.05)]
    if waves:
        for r in (0.16, 0.3):
            d = "M%g %g A%g %g 0 0 1 %g %g" % (0.6 * s, (0.5 - r) * s, r * s, r * s, 0.6 * s, (0.5 + r) * s)
            parts.append(path(d, "none", INK, s * 0.12))
            parts.append(path(d, "none", colour, s * 0.06))
    return group(parts, "translate(%g %g)" % (x, y))


def icon_trophy(svg, x, y, s):
    g = svg.linear([(0, "#fff1a8"), (1, "#d98a0c")])
    cup = "M%g %g H%g V%g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        0.24 * s, 0.12 * s, 0.76 * s, 0.36 * s, 0.76 * s, 0.56 * s, 0.62 * s, 0.64 * s, 0.5 * s, 0.64 * s,
        0.38 * s, 0.64 * s, 0.24 * s, 0.56 * s, 0.24 * s, 0.36 * s)
    return group([
        path("M%g %g C%g %g %g %g %g %g" % (0.26 * s, 0.2 * s, 0.02 * s, 0.2 * s, 0.08 * s, 0.5 * s, 0.3 * s, 0.48 * s),
             "none", INK, s * 0.09),
        path("M%g %g C%g %g %g %g %g %g" % (0.74 * s, 0.2 * s, 0.98 * s, 0.2 * s, 0.92 * s, 0.5 * s, 0.7 * s, 0.48 * s),
             "none", INK, s * 0.09),
        path(cup, g, INK, s * 0.05),
        rrect(0.44 * s, 0.62 * s, 0.12 * s, 0.16 * s, 0, g, INK, s * 0.04),
        rrect(0.28 * s, 0.78 * s, 0.44 * s, 0.12 * s, 0.03 * s, g, INK, s * 0.05),
        path(poly(star_points(0.5 * s, 0.36 * s, 0.12 * s, 0.05 * s)), WHITE),
    ], "translate(%g %g)" % (x, y))


def icon_wheel(svg, x, y, s):
    c = s / 2
    parts = [circle(c, c, c * 0.9, GOLD, INK, s * 0.06)]
    colours = [RED, "#3d7bff", GREEN, "#b06bff"]
    for i in range(8):
        a0, a1 = math.radians(i * 45 - 90), math.radians(i * 45 - 45)
        r = c * 0.74
        d = "M%g %g L%g %g A%g %g 0 0 1 %g %g Z" % (c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r,
                                                   c + r * math.cos(a1), c + r * math.sin(a1))
        parts.append(path(d, colours[i % 4]))
    parts.append(circle(c, c, c * 0.2, WHITE, INK, s * 0.04))
    return group(parts, "translate(%g %g)" % (x, y))


def icon_gift(svg, x, y, s):
    g = svg.linear([(0, "#ff8fb0"), (1, "#c41f5c")])
    return group([
        rrect(0.12 * s, 0.4 * s, 0.76 * s, 0.52 * s, 0.05 * s, g, INK, s * 0.05),
        rrect(0.06 * s, 0.28 * s, 0.88 * s, 0.16 * s, 0.04 * s, g, INK, s * 0.05),
        rrect(0.44 * s, 0.28 * s, 0.12 * s, 0.64 * s, 0, GOLD),
        path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g" % (
            0.5 * s, 0.28 * s, 0.3 * s, 0.0, 0.1 * s, 0.2 * s, 0.5 * s, 0.28 * s,
            0.9 * s, 0.2 * s, 0.7 * s, 0.0, 0.5 * s, 0.28 * s), GOLD, INK, s * 0.04),
    ], "translate(%g %g)" % (x, y))


def icon_gear(svg, x, y, s):
    c = s / 2
    pts = []
    for i in range(16):
        r = c * (0.92 if i % 2 == 0 else 0.7)
        a = math.radians(i * 22.5)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    g = svg.linear([(0, "#e2ecff"), (1, "#7c8cb8")])
    return group([path(poly(pts), g, INK, s * 0.05), circle(c, c, c * 0.3, PANEL_BOTTOM, INK, s * 0.04)],
                 "translate(%g %g)" % (x, y))


# ---- the battle's own unit art, placed in screens -------------------------
_UNITS = {}


def _unit_sources():
    """Every unit picture and sheet frame as content/art/units/gen draws it,
    by name ("enemy_manta", "plane_leiting_1")."""
    if not _UNITS:
        gen = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "units", "gen")
        sys.path.insert(0, gen)
        import make_units  # noqa: E402  (the unit generators)
        pictures, sheets = make_units.collect()
        _UNITS.update(pictures)
        for frames in sheets.values():
            _UNITS.update(frames)
    return _UNITS


def unit_art(svg, name, cx, cy, size, angle=0.0, opacity=1.0):
    """The unit picture `name` centred on (cx, cy), its longer side `size`
    points, turned by `angle` degrees clockwise (units are drawn nose up).
    Its gradient ids are renamed so several units can share a document."""
    text = _unit_sources()[name]
    head = re.match(r'<svg[^>]*width="([\d.]+)" height="([\d.]+)"[^>]*>', text)
    if head is None:
        raise SystemExit("unit picture %s has no size" % name)
    w, h = float(head.group(1)), float(head.group(2))
    inner = text[head.end():text.rindex("</svg>")]
    prefix = svg.uid("u") + "_"
    inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (prefix, m.group(1)), inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (prefix, m.group(1)), inner)
    k = size / max(w, h)
    return ('<g transform="translate(%g %g) rotate(%g) scale(%g)"%s><svg x="%g" y="%g" width="%g" height="%g" '
            'viewBox="0 0 %g %g">%s</svg></g>' % (cx, cy, angle, k, ' opacity="%g"' % opacity if opacity < 1 else "",
                                                  -w / 2, -h / 2, w, h, w, h, inner.replace("\n", "")))
