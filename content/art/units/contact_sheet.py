#!/usr/bin/env python3
"""Contact sheet of the unit and weapon art as the build made it.

    contact_sheet.py RESOURCES OUT.svg [--shapes] [--background NAME.jpg] [--battle]

Reads the pictures and sheets from RESOURCES/res/images (frames cut out of
the packed sheets by their plist rectangles), lays them out at their own size
over a game background and writes one SVG; render it with
`rsvg-convert OUT.svg -o OUT.png`. With --shapes the collision fixtures of
RESOURCES/shapes/*.plist are drawn over each unit, so a picture that no longer
fits its shape shows at once. With --battle it writes a 480 x 800 mock-up of
a battle instead: the player with both escorts (at 0.7), enemies turned to
fly down, a boss, a tanker with its turrets, bullets and drops, to judge how
the art reads together at its real size.
"""

import base64
import os
import plistlib
import re
import sys

sys.dont_write_bytecode = True

GROUPS = [
    ("planes", ["plane_chisun_1", "plane_chisun_2", "plane_cangying_1", "plane_cangying_2", "plane_leiting_1",
                "plane_leiting_2", "plane_tianqiong_1", "plane_tianqiong_2", "mainPlane1", "mainPlane2",
                "mainPlane3", "mainPlane4"]),
    ("enemies", ["enemy_wasp", "enemy_dart", "enemy_hornet", "enemy_mine", "enemy_raven", "enemy_mantis",
                 "enemy_lancer", "enemy_spinner", "enemy_manta", "enemy_beetle", "enemy_bomber", "enemy_carrier",
                 "midboss_frigate"]),
    ("ground", ["tank_light", "tank_heavy", "rocket_truck", "turret_small", "turret_twin", "turret_rocket"]),
    ("bosses", ["boss_%02d_1" % i for i in range(1, 11)]),
    ("shots", None),            # every frame of zidan
    ("drops", None),            # every frame of Drop_wupin
    ("bombs", ["bomb_shield_1", "bomb_shield_2", "bomb_shield_3", "bomb_shield_4", "bomb_beam", "missile_homing"]),
]
SHEET_OF_GROUP = {"shots": "zidan", "drops": "Drop_wupin"}
SHAPE_OF = {"plane_": "plane_body", "mainPlane": "wing_body", "boss_": None, "bomb_shield": "bomb_shield",
            "missile_homing": "missile", "bomb_beam": "bomb_beam"}
WIDTH = 1400


def png_size(data):
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def data_uri(data, kind="png"):
    return "data:image/%s;base64,%s" % (kind, base64.b64encode(data).decode("ascii"))


def nums(s):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", s)]


class Art:
    def __init__(self, images):
        self.images = images
        self.frames = {}        # frame -> (sheet png path, x, y, w, h)
        for f in sorted(os.listdir(images)):
            if not f.endswith(".plist"):
                continue
            try:
                with open(os.path.join(images, f), "rb") as fh:
                    p = plistlib.load(fh)
            except Exception:
                continue
            if not isinstance(p, dict) or "frames" not in p:
                continue
            tex = os.path.join(images, p.get("texture", f[:-6] + ".png"))
            for name, fr in p["frames"].items():
                x, y, w, h = nums(fr["rect"])
                self.frames[name[:-4]] = (tex, x, y, w, h, f[:-6])
        self._png = {}

    def png(self, path):
        if path not in self._png:
            with open(path, "rb") as fh:
                self._png[path] = fh.read()
        return self._png[path]

    def element(self, name, x, y):
        """SVG for `name` with its top-left at (x, y); returns (svg, w, h) or None."""
        if name in self.frames:
            tex, rx, ry, w, h, _ = self.frames[name]
            data = self.png(tex)
            tw, th = png_size(data)
            svg = ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g"><image width="%d" height="%d" '
                   'href="%s"/></svg>' % (x, y, w, h, rx, ry, w, h, tw, th, data_uri(data)))
            return svg, w, h
        path = os.path.join(self.images, name + ".png")
        if not os.path.exists(path):
            return None
        data = self.png(path)
        w, h = png_size(data)
        return '<image x="%g" y="%g" width="%d" height="%d" href="%s"/>' % (x, y, w, h, data_uri(data)), w, h


def shape_for(name, shapes):
    if name in shapes:
        return shapes[name]
    for prefix, s in SHAPE_OF.items():
        if name.startswith(prefix):
            if s is None:
                return shapes.get(name.rsplit("_", 1)[0])
            return shapes.get(s)
    return None


def fixtures_svg(body, cx, cy):
    out = []
    for fx in body.get("fixtures", []):
        if fx.get("fixture_type") == "CIRCLE":
            r = float(fx["circle"]["radius"])
            px, py = nums(fx["circle"]["position"])
            out.append('<circle cx="%g" cy="%g" r="%g"/>' % (cx + px, cy - py, r))
        else:
            for poly in fx.get("polygons", []):
                pts = " ".join("%g,%g" % (cx + p[0], cy - p[1]) for p in (nums(v) for v in poly))
                out.append('<polygon points="%s"/>' % pts)
    return '<g fill="none" stroke="#ff0" stroke-width="1" opacity="0.8">%s</g>' % "".join(out)


# (name, x, y, rotation, scale) in design units, y up, as the game places them
BATTLE = [
    ("boss_03_1", 240, 650, 180, 1), ("tank_heavy", 90, 420, 180, 1), ("turret_twin", 114, 402, 200, 1),
    ("turret_twin", 66, 402, 160, 1), ("turret_small", 90, 454, 170, 1),
    ("enemy_raven", 380, 470, 180, 1), ("enemy_wasp", 300, 520, 200, 1), ("enemy_wasp", 340, 545, 190, 1),
    ("enemy_dart", 420, 560, 180, 1), ("enemy_mine", 200, 480, 0, 1), ("enemy_manta", 330, 360, 170, 1),
    ("plane_leiting_1", 240, 170, 0, 1), ("mainPlane3", 321, 156, 0, 0.7), ("mainPlane3", 156, 156, 0, 0.7),
    ("pb_flame_1", 240, 250, 0, 1), ("pb_flame_2", 228, 300, -4, 1), ("pb_flame_1", 252, 300, 4, 1),
    ("pb_rocket_1", 321, 230, 0, 1), ("pb_rocket_2", 156, 240, 0, 1), ("pb_flame_2", 240, 350, 0, 1),
    ("eb_ball_red", 200, 560, 0, 1), ("eb_ball_red", 230, 540, 0, 1), ("eb_ball_red", 260, 540, 0, 1),
    ("eb_ball_red", 290, 560, 0, 1), ("eb_needle", 380, 420, 200, 1), ("eb_needle", 360, 400, 200, 1),
    ("eb_orb_1", 160, 580, 0, 1), ("eb_ring", 120, 330, 0, 1), ("eb_star", 140, 300, 0, 1),
    ("eb_ball_blue", 300, 300, 0, 1), ("eb_ball_green", 400, 250, 0, 1),
    ("drop_coin_s_1", 60, 250, 0, 1), ("drop_coin_m_2", 90, 230, 0, 1), ("drop_coin_l_1", 420, 320, 0, 1),
    ("drop_repair_1", 400, 160, 0, 1), ("drop_gun_blue_1", 70, 150, 0, 1), ("missile_homing", 300, 420, 20, 1),
]


def battle(art, bg_uri):
    items = []
    if bg_uri:
        items.append('<image width="480" height="800" href="%s"/>' % bg_uri)
    else:
        items.append('<rect width="480" height="800" fill="#0b1030"/>')
    for name, x, y, rot, sc in BATTLE:
        probe = art.element(name, 0, 0)
        if probe is None:
            continue
        _, w, h = probe
        svg, _, _ = art.element(name, -w / 2.0, -h / 2.0)
        items.append('<g transform="translate(%g,%g) rotate(%g) scale(%g)">%s</g>' % (x, 800 - y, rot, sc, svg))
    items.append('<rect y="718" width="480" height="82" fill="#000" opacity="0.25"/>')   # the HUD's strip
    return '<svg xmlns="http://www.w3.org/2000/svg" width="480" height="800">%s</svg>\n' % "".join(items)


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) < 2:
        raise SystemExit(__doc__)
    res, out = args[0], args[1]
    bg = "t1_1.jpg"
    if "--background" in argv:
        bg = argv[argv.index("--background") + 1]
        args = [a for a in args if a != bg]
    images = os.path.join(res, "res", "images")
    art = Art(images)
    if "--battle" in argv:
        bg_path = os.path.join(images, "t1", bg)
        uri = data_uri(art.png(bg_path), "jpeg") if os.path.exists(bg_path) else None
        with open(out, "w", encoding="utf-8") as fh:
            fh.write(battle(art, uri))
        return 0
    shapes = {}
    if "--shapes" in argv:
        sdir = os.path.join(res, "shapes")
        for f in sorted(os.listdir(sdir)):
            if f.endswith(".plist"):
                with open(os.path.join(sdir, f), "rb") as fh:
                    shapes.update(plistlib.load(fh).get("bodies", {}))

    items, y = [], 10
    missing = []
    for title, names in GROUPS:
        if names is None:
            sheet = SHEET_OF_GROUP[title]
            names = [n for n, v in art.frames.items() if v[5] == sheet]
        items.append('<text x="10" y="%g" fill="#fff" font-family="sans-serif" font-size="14">%s</text>' % (y + 14, title))
        y += 22
        x, row_h = 10, 0
        for name in names:
            probe = art.element(name, 0, 0)
            if probe is None:
                missing.append(name)
                continue
            _, w, h = probe
            if x + w > WIDTH - 10:
                x, y, row_h = 10, y + row_h + 22, 0
            svg, w, h = art.element(name, x, y)
            items.append(svg)
            body = shape_for(name, shapes) if shapes else None
            if body:
                ax, ay = nums(body.get("anchorpoint", "{0.5,0.5}"))
                items.append(fixtures_svg(body, x + w * ax, y + h * (1 - ay)))
            items.append('<text x="%g" y="%g" fill="#9ab" font-family="sans-serif" font-size="9">%s</text>'
                         % (x, y + h + 10, name))
            x += w + 12
            row_h = max(row_h, h)
        y += row_h + 26
    height = int(y + 10)
    bg_path = os.path.join(images, "t1", bg)
    if os.path.exists(bg_path):
        data = art.png(bg_path)
        tiles = "".join('<image x="%d" y="%d" width="480" height="800" href="%s"/>' % (tx, ty, data_uri(data, "jpeg"))
                        for ty in range(0, height, 800) for tx in range(0, WIDTH, 480))
    else:
        tiles = '<rect width="100%" height="100%" fill="#0b1030"/>'
    with open(out, "w", encoding="utf-8") as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s%s</svg>\n'
                 % (WIDTH, height, tiles, "".join(items)))
    if missing:
        print("not built: " + ", ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
