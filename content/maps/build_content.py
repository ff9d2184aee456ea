#!/usr/bin/env python3
"""Builds Zephra's game data: every design table, the action scripts, the collision
shapes, the fixed-path configuration files and one Tiled map per stage and arena.

The design lives in the tables of this script (rosters, guns, paths, stage plans); the
generated files under Resources/ are the editable sources the game and the editor read.
Run it again after changing a number here:

    python3 content/maps/build_content.py            # writes Resources/
    python3 content/maps/build_content.py --report   # also prints the balance sheet

Everything is deterministic (a fixed random seed per stage), so a run that changes
nothing produces byte-identical files.
"""

import math
import os
import random
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "Resources")
CONFIG = os.path.join(RES, "config")
MAPS = os.path.join(RES, "maps")
SHAPES = os.path.join(RES, "shapes")
FIXED = os.path.join(RES, "res")

REPORT = "--report" in sys.argv

# Every art name the data uses, collected while the tables are built, for the manifest.
MANIFEST = {"pictures": {}, "sheets": {}, "particles": {}, "sounds": {}}


def note_picture(name, what):
    MANIFEST["pictures"].setdefault(name, what)


def note_sheet(plist, frames, what):
    """A sheet (X.plist + X.png) and the frame names it must hold."""
    entry = MANIFEST["sheets"].setdefault(plist, {"what": what, "frames": []})
    for f in frames:
        if f not in entry["frames"]:
            entry["frames"].append(f)


def note_anim(plist, count, what):
    base = plist[:-len(".plist")]
    note_sheet(plist, ["%s_%d.png" % (base, i) for i in range(1, count + 1)], what)


def note_particle(name, what):
    MANIFEST["particles"].setdefault(name, what)


# ---------------------------------------------------------------------------------------
# Table writer
# ---------------------------------------------------------------------------------------

class Table:
    """One CSV table: a title line, then column names, types and notes (the header
    lines the loader skips), then the data rows, each padded to the full width."""

    def __init__(self, name, first_row, columns, bytes_per_row, names, types, notes):
        self.name = name
        self.first_row = first_row
        self.columns = columns
        self.bytes_per_row = bytes_per_row
        self.names = names
        self.types = types
        self.notes = notes
        self.rows = []

    def add(self, *fields):
        fields = list(fields)
        if len(fields) > self.columns:
            raise ValueError("%s: row %r is wider than %d columns" % (self.name, fields, self.columns))
        fields += [""] * (self.columns - len(fields))
        self.rows.append([cell(f) for f in fields])

    def comment(self, text):
        """A row of kind 0: typed tables skip it, so it can title a block."""
        self.add(0, text.replace(",", " "))

    def render(self):
        header_lines = self.first_row - 1
        pieces = [self.names, self.types, self.notes]
        lines = []
        title = "%s - %s" % (self.name, TABLE_TITLES.get(self.name, "Zephra design table"))
        lines.append([title] + [""] * (self.columns - 1))
        for p in pieces[: header_lines - 1]:
            padded = list(p) + [""] * (self.columns - len(p))
            lines.append(padded[: self.columns])
        body = "\r\n".join(",".join(r) for r in self.rows) + "\r\n"
        head = "\r\n".join(",".join(l) for l in lines) + "\r\n"
        text = head + body
        need = self.bytes_per_row * (self.first_row + 1) - 2 + 8
        if len(text.encode("utf-8")) < need:
            pad = need - len(text.encode("utf-8"))
            lines[0][0] = title + " " + "." * pad
            head = "\r\n".join(",".join(l) for l in lines) + "\r\n"
            text = head + body
        for line in text.split("\r\n"):
            for field in split_csv(line):
                if len(field.encode("utf-8")) > 1022:
                    raise ValueError("%s: field longer than 1022 bytes" % self.name)
        return text

    def write(self, folder=CONFIG):
        if not self.rows:
            raise ValueError("%s has no data row" % self.name)
        write_file(os.path.join(folder, self.name), self.render())


def cell(value):
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        text = ("%.3f" % value).rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    text = str(value)
    if "," in text or '"' in text or "\n" in text:
        return '"' + text.replace('"', '""') + '"'
    return text


def split_csv(line):
    out, cur, quoted = [], "", False
    i = 0
    while i < len(line):
        c = line[i]
        if quoted:
            if c == '"' and i + 1 < len(line) and line[i + 1] == '"':
                cur += '"'
                i += 1
            elif c == '"':
                quoted = False
            else:
                cur += c
        elif c == '"':
            quoted = True
        elif c == ",":
            out.append(cur)
            cur = ""
        else:
            cur += c
        i += 1
    out.append(cur)
    return out


def write_file(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = text.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


TABLE_TITLES = {
    "Strengthen.csv": "plane strengthening: six positions x five levels (price of position 1 is charged)",
    "SignInRewardCfg.csv": "seven-day sign-in calendar rewards",
    "Achievement.csv": "the 26 achievements",
    "Skeleton.csv": "named animations of animated models (1 = skeleton head / 2 = animation)",
    "SceneEffect.csv": "animated ground life placed on the stage maps",
    "MonsterTeam.csv": "monster teams named by the map spawn points",
    "Monster.csv": "every enemy plane / ground unit / mid-boss and boss",
    "Tanker.csv": "ground tankers (1 = tanker / 2 = gun on the tanker above)",
    "Equip.csv": "plane bodies / wing-man bodies / main guns / stats kits",
    "PlanePackeging.csv": "selectable planes: positions 0-3 wing-men / 4-7 planes",
    "WorldBoss.csv": "world boss (no screen starts it; one placeholder row)",
    "GameLv.csv": "stages 11-30 of the campaign and boss-challenge arenas 1-10",
    "Bomb.csv": "bombs made by bomb tracks",
    "Explode.csv": "explosions",
    "Bullet.csv": "bullet looks and the volley pattern of the gun that fires them",
    "ViceBullet.csv": "missile volleys (1 = volley / 2 = missile)",
    "BornEffect.csv": "birth effects of spawned monsters",
    "BossAi.csv": "boss phases (1 = AI head / 2 = hp trigger + time trigger)",
    "Drop.csv": "drop groups (1 = group head / 2 = item roll)",
    "DropItem.csv": "dropped items",
    "MonsterTrigger.csv": "names of event-only spawn points released by skills",
    "Effect.csv": "effects shown by skill effect tracks",
    "Skill.csv": "skills (1 = skill head / 2 = track)",
    "BullestEffect.csv": "gun rhythm and muzzle: interval is written halved and pause a third",
    "Animation.csv": "animation tracks",
    "AiMoveWeight.csv": "AI move weights (loaded / not used by any behaviour)",
    "NoviceGuide.csv": "in-battle guide steps (1 = group / 2 = step)",
    "Music.csv": "music and sound effects (file + .ogg)",
    "Store.csv": "store items",
    "BossChallenge.csv": "boss-challenge series",
    "ActionStep.csv": "action steps: lists of actions of ActionsConfig.xml",
    "ActionTask.csv": "action tasks: flight paths made of steps",
}


def table(name, first_row, bytes_per_row, columns):
    """columns: list of (name, type, note)."""
    names = [c[0] for c in columns]
    types = [c[1] for c in columns]
    notes = [c[2].replace(",", ";") for c in columns]
    return Table(name, first_row, len(columns), bytes_per_row, names, types, notes)


# ---------------------------------------------------------------------------------------
# Music and sounds
# ---------------------------------------------------------------------------------------

# id: (label, file, play once, kind, what it is)
MUSIC = [
    (1, "battle theme A", "bgm_battle_a", 0, 1, "battle music of the orbital stages; also replayed when a boss falls"),
    (2, "menu theme", "bgm_menu", 0, 2, "menus and screens"),
    (3, "player gun", "sfx_fire_pulse", 1, 3, "player main-gun shot (default fire sound)"),
    (4, "enemy shot", "sfx_enemy_shot", 1, 3, "any fan or line volley (rate-limited)"),
    (5, "silence", "", 1, 0, "never played: the death sound of small enemies"),
    (6, "super bullet", "sfx_super_bullet", 1, 3, "super bullet starts"),
    (7, "victory", "bgm_victory", 1, 1, "boss team destroyed: victory fanfare, once"),
    (8, "explosion", "sfx_explosion", 1, 3, "any unit explodes"),
    (9, "big explosion", "sfx_explosion_big", 1, 3, "boss and mid-boss death"),
    (10, "defeat", "bgm_defeat", 1, 1, "stage lost, once"),
    (12, "gold", "sfx_gold", 1, 3, "gold picked up"),
    (13, "repair", "sfx_repair", 1, 3, "repair picked up"),
    (14, "bomb pickup", "sfx_bomb_pickup", 1, 3, "bomb picked up"),
    (15, "click", "sfx_click", 1, 3, "menu item pressed"),
    (16, "boss theme", "bgm_boss", 0, 1, "boss music (boss with HUD bar enters)"),
    (17, "warning", "sfx_warning", 1, 3, "boss-warning siren, played four times"),
    (18, "battle theme B", "bgm_battle_b", 0, 1, "battle music of the asteroid stages"),
    (19, "battle theme C", "bgm_battle_c", 0, 1, "battle music of the fortress stages"),
    (20, "laser gun", "sfx_fire_laser", 1, 3, "player laser-type gun"),
    (21, "missile gun", "sfx_fire_missile", 1, 3, "player rocket-type gun"),
    (22, "plasma gun", "sfx_fire_plasma", 1, 3, "player plasma-type gun"),
    (23, "debris", "sfx_debris", 1, 3, "death of medium and heavy enemies"),
]
SILENT = 5
THEME_MUSIC = {1: 19, 2: 1, 0: 18}   # stage id mod 3 -> battle music


def build_music():
    t = table("Music.csv", 5, 50, [
        ("id", "int", "music id"), ("label", "string", "not read"),
        ("file", "string", "file name without .ogg"), ("once", "int", "1 = play once (every effect)"),
        ("kind", "int", "1 battle music; 2 menu music; 3 effect; other never played")])
    for mid, label, f, once, kind, what in MUSIC:
        t.add(mid, label, f, once, kind)
        if kind in (1, 2, 3):
            MANIFEST["sounds"][f + ".ogg"] = what
    t.write()


# ---------------------------------------------------------------------------------------
# Collision shapes
# ---------------------------------------------------------------------------------------

SHAPES_UNITS = {}    # shape name -> list of fixtures (("poly", [pts]) | ("circle", r, (x, y)))
SHAPES_SHOTS = {}


def ellipse(w, h, n=8, cx=0.0, cy=0.0):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + math.pi / n
        pts.append((round(cx + w / 2 * math.cos(a), 1), round(cy + h / 2 * math.sin(a), 1)))
    return pts


def box(w, h, cx=0.0, cy=0.0):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]


def unit_shape(name, w, h, wing=None, into=None):
    """A hit box a little smaller than the art: an oval body, optionally a wing bar."""
    fixtures = [("poly", ellipse(w * 0.8, h * 0.8))]
    if wing:
        ww, wh, wy = wing
        fixtures.append(("poly", box(ww, wh, 0, wy)))
    (into if into is not None else SHAPES_UNITS)[name] = fixtures
    return name


def write_shapes(path, bodies):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '  <key>bodies</key>', '  <dict>']
    for name in sorted(bodies):
        out += ['    <key>%s</key>' % name, '    <dict>',
                '      <key>anchorpoint</key>', '      <string>{0.5,0.5}</string>',
                '      <key>fixtures</key>', '      <array>']
        for fx in bodies[name]:
            out += ['        <dict>',
                    '          <key>density</key><real>1</real>',
                    '          <key>filter_categoryBits</key><integer>1</integer>',
                    '          <key>filter_groupIndex</key><integer>0</integer>',
                    '          <key>filter_maskBits</key><integer>65535</integer>',
                    '          <key>friction</key><real>0.2</real>',
                    '          <key>isSensor</key><true/>',
                    '          <key>restitution</key><real>0</real>',
                    '          <key>userdataCbValue</key><integer>0</integer>']
            if fx[0] == "poly":
                out += ['          <key>fixture_type</key><string>POLYGON</string>',
                        '          <key>polygons</key>', '          <array>', '            <array>']
                for x, y in fx[1]:
                    out.append('              <string>{%s,%s}</string>' % (cell(float(x)), cell(float(y))))
                out += ['            </array>', '          </array>']
            else:
                out += ['          <key>fixture_type</key><string>CIRCLE</string>',
                        '          <key>circle</key>', '          <dict>',
                        '            <key>radius</key><real>%s</real>' % cell(float(fx[1])),
                        '            <key>position</key><string>{%s,%s}</string>' % (cell(float(fx[2][0])), cell(float(fx[2][1]))),
                        '          </dict>']
            out.append('        </dict>')
        out += ['      </array>', '    </dict>']
    out += ['  </dict>', '  <key>metadata</key>', '  <dict>',
            '    <key>format</key><integer>1</integer>',
            '    <key>ptm_ratio</key><real>32</real>', '  </dict>', '</dict>', '</plist>', '']
    write_file(path, "\n".join(out))


# ---------------------------------------------------------------------------------------
# Action scripts (flight paths)
# ---------------------------------------------------------------------------------------

ACTIONS = []        # (id, type, duration, loop, points dict)
STEPS = []          # (id, name, [action ids], mode)
TASKS = []          # (id, name, [step ids], repeat, there_and_back)
PATHS = {}          # path key -> task id
PATH_X = {}         # path key -> spawn x choices


def add_action(kind, duration, loop=0, **pts):
    aid = len(ACTIONS) + 1
    ACTIONS.append((aid, kind, duration, loop, pts))
    return aid


def path(key, task_id, name, start, segments, xs=None, repeat=1, back=0, loop_last=0):
    """segments: ('bez', end, c1, c2, dur) | ('line', end, dur) | ('move', dest, dur) | ('wait', dur).
    The first segment must be a curve: its start is mapped onto the unit's position."""
    ids = []
    cur = start
    for i, seg in enumerate(segments):
        loop = loop_last if i == len(segments) - 1 else 0
        if seg[0] == "bez":
            _, end, c1, c2, dur = seg
            ids.append(add_action(1, dur, loop, startPoint=cur, endPoint=end, controlPoint_1=c1, controlPoint_2=c2))
            cur = end
        elif seg[0] == "line":
            _, end, dur = seg
            c1 = (cur[0] + (end[0] - cur[0]) / 3.0, cur[1] + (end[1] - cur[1]) / 3.0)
            c2 = (cur[0] + 2 * (end[0] - cur[0]) / 3.0, cur[1] + 2 * (end[1] - cur[1]) / 3.0)
            ids.append(add_action(1, dur, loop, startPoint=cur, endPoint=end, controlPoint_1=c1, controlPoint_2=c2))
            cur = end
        elif seg[0] == "move":
            if i == 0:
                raise ValueError("path %s starts with a move" % key)
            _, dest, dur = seg
            ids.append(add_action(2, dur, loop, desPoint=dest))
            cur = dest
        elif seg[0] == "wait":
            if i == 0:
                raise ValueError("path %s starts with a wait" % key)
            ids.append(add_action(2, seg[1], loop, desPoint=cur))
    STEPS.append((task_id, name, ids, 1))
    TASKS.append((task_id, name, [task_id], repeat, back))
    PATHS[key] = task_id
    PATH_X[key] = xs or [80, 160, 240, 320, 400]


def build_paths():
    T = 810
    path("dive", 1, "dive", (240, T), [("line", (240, -120), 5.0)])
    path("dive_fast", 2, "dive fast", (240, T), [("line", (240, -120), 2.8)])
    path("s_curve", 3, "s curve", (240, T), [("bez", (240, -120), (60, 520), (420, 200), 6.0)], xs=[160, 240, 320])
    path("s_curve_m", 4, "s curve mirrored", (240, T), [("bez", (240, -120), (420, 520), (60, 200), 6.0)], xs=[160, 240, 320])
    path("sweep_lr", 5, "sweep left to right", (40, T), [("bez", (580, 160), (60, 300), (300, 250), 5.0)], xs=[20, 40, 80])
    path("sweep_rl", 6, "sweep right to left", (440, T), [("bez", (-100, 160), (420, 300), (180, 250), 5.0)], xs=[400, 440, 460])
    path("hook_l", 7, "dive and hook left", (340, T), [("bez", (-90, 240), (340, 300), (150, 180), 5.0)], xs=[300, 340, 380])
    path("hook_r", 8, "dive and hook right", (140, T), [("bez", (570, 240), (140, 300), (330, 180), 5.0)], xs=[100, 140, 180])
    path("hover_fire", 9, "hover and fire", (240, T),
         [("bez", (240, 620), (240, 760), (240, 660), 1.6), ("wait", 3.5),
          ("bez", (240, -140), (240, 500), (240, 200), 3.5)], xs=[100, 180, 240, 300, 380])
    path("hover_sway", 10, "hover and sway", (240, T),
         [("bez", (240, 640), (240, 760), (240, 680), 1.6),
          ("bez", (240, 640), (80, 720), (400, 560), 3.0), ("bez", (240, 640), (400, 720), (80, 560), 3.0),
          ("bez", (420, -140), (240, 400), (420, 200), 4.0)], xs=[160, 240, 320])
    path("zigzag", 11, "zigzag", (240, T),
         [("line", (150, 650), 1.0), ("move", (330, 500), 1.0), ("move", (150, 350), 1.0),
          ("move", (330, 200), 1.0), ("move", (150, 50), 1.0), ("move", (330, -120), 1.0)], xs=[200, 240, 280])
    path("loop", 12, "dive and loop", (240, T),
         [("bez", (240, 450), (240, 700), (240, 550), 1.8), ("bez", (240, 450), (440, 200), (40, 200), 2.4),
          ("line", (240, -140), 2.0)], xs=[120, 240, 360])
    path("u_turn", 13, "dive and turn back", (240, T), [("bez", (300, 890), (200, 240), (330, 240), 5.5)], xs=[100, 200, 300, 380])
    path("cross_lr", 14, "fast cross left to right", (-20, T), [("bez", (560, 420), (150, 640), (350, 520), 3.0)], xs=[-20, 0, 20])
    path("cross_rl", 15, "fast cross right to left", (500, T), [("bez", (-80, 420), (330, 640), (130, 520), 3.0)], xs=[460, 480, 500])
    path("descend", 16, "slow descent", (240, T), [("line", (240, -160), 14.0)])
    path("tank_lr", 17, "ground drive left to right", (60, T), [("bez", (460, 700), (160, 790), (330, 700), 9.0)], xs=[40, 60, 100])
    path("tank_rl", 18, "ground drive right to left", (420, T), [("bez", (20, 700), (320, 790), (150, 700), 9.0)], xs=[380, 420, 440])
    path("boss_enter", 19, "boss entry", (240, T), [("bez", (240, 600), (240, 760), (240, 640), 3.0)], xs=[240])
    path("boss_sway", 20, "boss sway", (240, 600), [("bez", (240, 600), (60, 680), (420, 520), 6.0)], xs=[240], repeat=0)
    path("boss_eight", 21, "boss figure eight", (240, 600),
         [("bez", (240, 600), (40, 700), (440, 500), 4.5), ("bez", (240, 600), (440, 700), (40, 500), 4.5)], xs=[240], repeat=0)
    path("midboss", 22, "mid-boss visit", (240, T),
         [("bez", (240, 620), (240, 760), (240, 660), 2.5),
          ("bez", (240, 620), (80, 690), (400, 550), 4.0), ("bez", (240, 620), (400, 690), (80, 550), 4.0),
          ("bez", (240, 620), (80, 690), (400, 550), 4.0), ("bez", (240, 620), (400, 690), (80, 550), 4.0),
          ("bez", (240, 620), (80, 690), (400, 550), 4.0),
          ("line", (240, -220), 4.5)], xs=[240])
    path("welter", 23, "plane fly-in", (0, 80), [("bez", (240, 200), (60, 150), (170, 215), 1.0)], xs=[0])
    path("side_hover_l", 24, "hover at the left side", (80, T),
         [("bez", (110, 560), (60, 720), (130, 620), 1.8), ("wait", 4.0), ("bez", (-90, 300), (140, 450), (20, 330), 2.5)], xs=[60, 80, 120])
    path("side_hover_r", 25, "hover at the right side", (400, T),
         [("bez", (370, 560), (420, 720), (350, 620), 1.8), ("wait", 4.0), ("bez", (570, 300), (340, 450), (460, 330), 2.5)], xs=[360, 400, 420])
    path("spiral", 26, "weaving dive", (240, T),
         [("bez", (240, 560), (420, 760), (420, 600), 1.6), ("bez", (240, 300), (60, 500), (60, 340), 1.6),
          ("bez", (240, 40), (420, 240), (420, 80), 1.6), ("line", (240, -140), 0.8)], xs=[200, 240, 280])
    path("swoop", 27, "hang high then dive", (240, T),
         [("bez", (240, 700), (240, 780), (240, 720), 1.0), ("wait", 1.2), ("line", (240, -160), 1.6)])
    path("arc_top", 28, "arc over the top", (-20, T), [("bez", (560, 760), (120, 420), (360, 420), 4.0)], xs=[-20, 0])
    path("arc_top_m", 29, "arc over the top mirrored", (500, T), [("bez", (-80, 760), (360, 420), (120, 420), 4.0)], xs=[480, 500])
    path("guard", 30, "guard line", (240, T),
         [("bez", (240, 560), (240, 740), (240, 600), 2.2), ("bez", (240, 560), (120, 600), (360, 520), 3.0),
          ("bez", (240, 560), (360, 600), (120, 520), 3.0), ("bez", (240, -160), (240, 420), (240, 120), 3.6)],
         xs=[120, 240, 360])


def build_action_files():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- Flight paths. Type 1 Bezier, 2 move, 3 rotate. Every path starts with a Bezier whose',
           '     start point is mapped onto the unit; later points move with it. -->',
           '<Actions>']
    for aid, kind, dur, loop, pts in ACTIONS:
        out.append('  <Action ID="%d" Type="%d" Duration="%s" LoopTimes="%d">' % (aid, kind, cell(float(dur)), loop))
        for key in ("startPoint", "endPoint", "controlPoint_1", "controlPoint_2", "desPoint"):
            if key in pts:
                x, y = pts[key]
                out.append('    <%s X="%s" Y="%s"/>' % (key, cell(float(x)), cell(float(y))))
        out.append('  </Action>')
    out += ['</Actions>', '']
    write_file(os.path.join(CONFIG, "ActionsConfig.xml"), "\n".join(out))

    st = table("ActionStep.csv", 5, 5, [("id", "int", "step id"), ("name", "string", "required"),
                                       ("actions", "int+int", "ActionsConfig ids"), ("mode", "int", "1 in order / 2 together")])
    for sid, name, ids, mode in STEPS:
        st.add(sid, name, "+".join(str(i) for i in ids), mode)
    st.write()
    tt = table("ActionTask.csv", 5, 5, [("id", "int", "task id (map ActionId)"), ("name", "string", "required"),
                                       ("steps", "int+int", "step ids"), ("repeat", "int", "0 for ever / n times"),
                                       ("back", "int", "1 = there and back")])
    for tid, name, steps, rep, back in TASKS:
        tt.add(tid, name, "+".join(str(s) for s in steps), rep, back)
    tt.write()


# ---------------------------------------------------------------------------------------
# Weapons: bullets, gun rhythms, skills
# ---------------------------------------------------------------------------------------

BULLETS = []        # rows of Bullet.csv
BULLET_KEYS = {}
GUNS = []           # rows of BullestEffect.csv
SKILLS = {}         # skill id -> list of tracks (resource, type, length, delay, enabled)
SKILL_NAMES = {}

# look: (frames, on-screen size w x h, shape name, spin)
PLAYER_LOOKS = {
    "pulse": (["pb_pulse_1.png", "pb_pulse_2.png"], (12, 28), "shot_small", 0),
    "needle": (["pb_needle.png"], (8, 32), "shot_needle", 0),
    "flame": (["pb_flame_1.png", "pb_flame_2.png"], (18, 36), "shot_medium", 0),
    "plasma": (["pb_plasma.png"], (24, 24), "shot_round", 360),
    "wave": (["pb_wave.png"], (44, 20), "shot_wide", 0),
    "laser": (["pb_laser.png"], (10, 60), "shot_long", 0),
    "escort": (["pb_escort.png"], (10, 22), "shot_small", 0),
    "star": (["pb_star.png"], (22, 22), "shot_round", 540),
    "rocket": (["pb_rocket_1.png", "pb_rocket_2.png"], (12, 34), "shot_needle", 0),
}
ENEMY_LOOKS = {
    "red": (["eb_ball_red.png"], (16, 16), "eshot_small", 0),
    "blue": (["eb_ball_blue.png"], (16, 16), "eshot_small", 0),
    "green": (["eb_ball_green.png"], (18, 18), "eshot_small", 0),
    "needle": (["eb_needle.png"], (8, 26), "eshot_needle", 0),
    "orb": (["eb_orb_1.png", "eb_orb_2.png"], (36, 36), "eshot_large", 0),
    "ring": (["eb_ring.png"], (20, 20), "eshot_medium", 300),
    "star": (["eb_star.png"], (22, 22), "eshot_medium", 420),
}
SHOT_SHAPES = {
    "shot_small": (10, 24), "shot_needle": (6, 28), "shot_medium": (14, 30), "shot_round": (20, 20),
    "shot_wide": (40, 16), "shot_long": (8, 56), "eshot_small": (12, 12), "eshot_needle": (6, 22),
    "eshot_medium": (16, 16), "eshot_large": (28, 28),
}
EMITTER = {"fan": 1, "line": 2, "galaxy": 3}
BULLET_SCALE = 1.43     # the loader stores scales x0.7: 1.43 draws the art at its own size


def bullet_row(look, emitter, count, spread, speed, dmg, player, label):
    looks = PLAYER_LOOKS if player else ENEMY_LOOKS
    frames, _size, shape, spin = looks[look]
    key = (look, emitter, count, spread, speed, dmg, player)
    if key in BULLET_KEYS:
        return BULLET_KEYS[key]
    bid = (1001 if player else 2001) + sum(1 for b in BULLETS if (b[0] < 2000) == player)
    BULLETS.append((bid, label, "+".join(frames), BULLET_SCALE, BULLET_SCALE, shape, dmg, spin, speed,
                    EMITTER[emitter], 1, count, spread))
    BULLET_KEYS[key] = bid
    note_sheet("zidan.plist", frames, "every bullet frame (texture zidan.png = BulletPicture)")
    return bid


def gun_row(bullet, interval, burst=0.0, pause=0.0, direction=2, offset="0+0", sound=3):
    """interval and pause are the real periods; the table stores interval x2 and pause x3."""
    gid = 3001 + len(GUNS)
    GUNS.append((gid, bullet, round(interval / 2.0, 4), burst, round(pause / 3.0, 4), direction, "", offset, sound))
    return gid


def skill(sid, name, tracks):
    if sid in SKILLS:
        raise ValueError("skill %d defined twice" % sid)
    SKILLS[sid] = tracks
    SKILL_NAMES[sid] = name
    return sid


def gun_track(gid, delay=0.0, length=0.0):
    return (gid, "BulletEffect", length, delay, 1)


# Main guns 1000-1029: (id, name, fire sound, dps target in % of attack per second, [tracks])
# track: (look, emitter, count, spread, speed, interval, muzzle)
NOSE = "0+50"
MAIN_GUNS = [
    (1000, "脉冲单发", 3, 900, [("pulse", "fan", 1, 0, 1000, 0.10, NOSE)]),
    (1001, "双联脉冲", 3, 950, [("pulse", "line", 2, 16, 1000, 0.12, NOSE)]),
    (1002, "金雀僚机炮", 3, 450, [("escort", "fan", 1, 0, 1100, 0.18, "81+-14"), ("escort", "fan", 1, 0, 1100, 0.18, "-84+-14")]),
    (1003, "银隼僚机炮", 3, 450, [("needle", "line", 2, 10, 1200, 0.20, "81+-14"), ("needle", "line", 2, 10, 1200, 0.20, "-84+-14")]),
    (1004, "赤焰僚机炮", 3, 480, [("flame", "fan", 3, 8, 900, 0.30, "81+-14"), ("flame", "fan", 3, 8, 900, 0.30, "-84+-14")]),
    (1005, "紫电僚机炮", 22, 500, [("plasma", "fan", 1, 0, 800, 0.22, "81+-14"), ("plasma", "fan", 1, 0, 800, 0.22, "-84+-14")]),
    (1006, "三向散射", 3, 950, [("pulse", "fan", 3, 10, 1000, 0.13, NOSE)]),
    (1007, "五向散射", 3, 1000, [("needle", "fan", 5, 8, 1100, 0.16, NOSE)]),
    (1008, "火焰喷射", 3, 1000, [("flame", "fan", 3, 5, 800, 0.08, NOSE)]),
    (1009, "三联直射", 3, 1000, [("needle", "line", 3, 14, 1200, 0.12, NOSE)]),
    (1010, "双旋涡", 22, 1000, [("plasma", "galaxy", 360, -40, 800, 0.09, NOSE), ("plasma", "galaxy", -360, 40, 800, 0.09, NOSE)]),
    (1011, "极光阵列", 20, 1500, [("laser", "line", 3, 18, 1400, 0.08, NOSE), ("star", "fan", 2, 24, 1000, 0.20, "0+30")]),
    (1012, "波动炮", 3, 1000, [("wave", "fan", 1, 0, 900, 0.15, NOSE)]),
    (1013, "宽幅波动", 3, 1050, [("wave", "fan", 3, 14, 900, 0.20, NOSE)]),
    (1014, "赤隼标准炮", 3, 1000, [("pulse", "fan", 3, 6, 1000, 0.12, NOSE)]),
    (1015, "银隼连射", 3, 1000, [("needle", "line", 2, 12, 1200, 0.12, NOSE)]),
    (1016, "赤焰双管", 3, 1000, [("flame", "fan", 2, 10, 900, 0.12, NOSE)]),
    (1017, "紫电球", 22, 1000, [("plasma", "fan", 1, 0, 850, 0.15, NOSE)]),
    (1018, "星镖", 3, 1050, [("star", "fan", 3, 12, 1000, 0.18, NOSE)]),
    (1019, "追星五连", 3, 1100, [("star", "fan", 5, 10, 1000, 0.22, NOSE)]),
    (1020, "金雀齐射", 3, 1000, [("escort", "line", 2, 14, 1100, 0.12, NOSE)]),
    (1021, "苍鹰连射", 3, 1150, [("needle", "line", 4, 12, 1200, 0.11, NOSE)]),
    (1022, "火箭弹", 21, 1150, [("rocket", "fan", 2, 4, 1300, 0.20, NOSE)]),
    (1023, "火箭齐射", 21, 1200, [("rocket", "line", 4, 16, 1300, 0.28, NOSE)]),
    (1024, "等离子流", 22, 1200, [("plasma", "fan", 3, 15, 850, 0.16, NOSE)]),
    (1025, "激光束", 20, 1200, [("laser", "line", 1, 0, 1500, 0.06, NOSE)]),
    (1026, "双激光", 20, 1250, [("laser", "line", 2, 30, 1500, 0.07, NOSE)]),
    (1027, "七向散射", 3, 1250, [("pulse", "fan", 7, 7, 1000, 0.18, NOSE)]),
    (1028, "雷霆重炮", 21, 1300, [("flame", "fan", 3, 8, 950, 0.10, NOSE), ("rocket", "line", 2, 40, 1300, 0.30, "0+20")]),
    (1029, "全能火力", 3, 1300, [("pulse", "fan", 5, 10, 1000, 0.14, NOSE), ("laser", "line", 1, 0, 1500, 0.10, NOSE)]),
]


def volley_rate(emitter, count, interval):
    return (1 if emitter == "galaxy" else count) / interval


MUZZLE_FLASH = 12   # the Effect.csv row of the player's muzzle flash


def build_player_guns():
    for gid, name, sound, dps, tracks in MAIN_GUNS:
        for super_gun in (False, True):
            sid = gid + (20000 if super_gun else 0)
            target = dps * (2.0 if super_gun else 1.0)
            specs = []
            for look, emitter, count, spread, speed, interval, muzzle in tracks:
                if super_gun:
                    if emitter == "fan":
                        count += 2
                    elif emitter == "line":
                        count += 1
                    interval *= 0.8
                specs.append((look, emitter, count, spread, speed, interval, muzzle))
            rate = sum(volley_rate(e, c, i) for _l, e, c, _s, _v, i, _m in specs)
            dmg = max(1, int(round(target / rate)))
            made = []
            for look, emitter, count, spread, speed, interval, muzzle in specs:
                b = bullet_row(look, emitter, count, spread, speed, dmg, True, "%s%s" % (name, " super" if super_gun else ""))
                made.append(gun_track(gun_row(b, interval, offset=muzzle, sound=sound)))
            if any(muzzle == NOSE for *_rest, muzzle in specs):   # wing-man guns fire from the escorts
                made.append((MUZZLE_FLASH, "SkillEffect", 0, 0, 1))   # flickers at the nose while the gun fires
            skill(sid, ("超级" if super_gun else "") + name, made)


# Enemy volley patterns: key -> (look, emitter, count, spread, speed, damage %)
PATTERNS = {
    "aim1": ("red", "fan", 1, 0, 220, 50), "aim1f": ("needle", "fan", 1, 0, 340, 50),
    "aim3": ("red", "fan", 3, 15, 200, 50), "aim5": ("blue", "fan", 5, 12, 190, 50),
    "needle3": ("needle", "fan", 3, 6, 330, 45), "fan7": ("green", "fan", 7, 15, 180, 45),
    "line3": ("blue", "line", 3, 22, 230, 50), "line5": ("green", "line", 5, 24, 200, 45),
    "ring8": ("ring", "fan", 8, 45, 170, 50), "ring12": ("ring", "fan", 12, 30, 160, 45),
    "ring18": ("blue", "fan", 18, 20, 150, 40), "ring24": ("star", "fan", 24, 15, 140, 40),
    "spiral_cw": ("red", "galaxy", 200, 0, 170, 40), "spiral_ccw": ("blue", "galaxy", -200, 0, 170, 40),
    "spiral_fast": ("star", "galaxy", 420, 0, 200, 40), "orb": ("orb", "fan", 1, 0, 120, 120),
}


def enemy_gun(pattern, interval, burst=0.0, pause=0.0, direction=1, muzzle="0+20", speed_mult=1.0):
    look, emitter, count, spread, speed, dmg = PATTERNS[pattern]
    b = bullet_row(look, emitter, count, spread, int(round(speed * speed_mult)), dmg, False, pattern)
    return gun_row(b, interval, burst, pause, direction, muzzle, 3)


def enemy_skill(sid, name, guns, extra=()):
    """guns: (pattern, interval, burst, pause, direction, muzzle, delay[, speed_mult])"""
    tracks = []
    for g in guns:
        pattern, interval, burst, pause, direction, muzzle, delay = g[:7]
        mult = g[7] if len(g) > 7 else 1.0
        tracks.append(gun_track(enemy_gun(pattern, interval, burst, pause, direction, muzzle, mult), delay))
    tracks += list(extra)
    return skill(sid, name, tracks)


# ---------------------------------------------------------------------------------------
# Explosions, drops, effects
# ---------------------------------------------------------------------------------------

EXPLODES = [  # id, name, plist, frames, scale, repeat, fade-in, fade-out
    (1, "player", "explode_player.plist", 10, 1.2, 1, 0, 0.3),
    (2, "small", "explode_small.plist", 8, 0.8, 1, 0, 0.2),
    (3, "medium", "explode_medium.plist", 8, 1.1, 1, 0, 0.25),
    (4, "large", "explode_large.plist", 10, 1.5, 1, 0, 0.3),
    (5, "boss", "explode_boss.plist", 12, 2.2, 2, 0, 0.5),
]

DROP_ITEMS = [  # id, frames, shape, speed, type, value, move, magnet, what
    (1, ["drop_coin_s_1.png", "drop_coin_s_2.png", "drop_coin_s_3.png", "drop_coin_s_4.png"], "drop_small", 0, 1, 10, 1, 0, "small gold coin"),
    (2, ["drop_coin_m_1.png", "drop_coin_m_2.png", "drop_coin_m_3.png", "drop_coin_m_4.png"], "drop_small", 0, 1, 30, 1, 0, "gold coin"),
    (3, ["drop_coin_l_1.png", "drop_coin_l_2.png", "drop_coin_l_3.png", "drop_coin_l_4.png"], "drop_large", 0, 1, 100, 1, 0, "gold bar"),
    (4, ["drop_bomb_1.png", "drop_bomb_2.png"], "drop_large", 60, 2, 1, 2, 0, "bomb +1"),
    (5, ["drop_repair_1.png", "drop_repair_2.png"], "drop_large", 60, 3, 30, 2, 0, "repair 30 %"),
    (6, ["drop_super_1.png", "drop_super_2.png"], "drop_large", 60, 4, 0, 2, 0, "super bullet"),
    (7, ["drop_freebomb_1.png", "drop_freebomb_2.png"], "drop_large", 120, 5, 0, 3, 0, "free beam bomb"),
    (10002, ["drop_gun_red_1.png", "drop_gun_red_2.png"], "drop_large", 60, 6, 0, 2, 1, "new gun (ends a super bullet)"),
    (10003, ["drop_gun_blue_1.png", "drop_gun_blue_2.png"], "drop_large", 60, 6, 0, 2, 1, "new gun"),
    (10004, ["drop_gun_green_1.png", "drop_gun_green_2.png"], "drop_large", 60, 6, 0, 2, 1, "new gun"),
    (10005, ["drop_gun_gold_1.png", "drop_gun_gold_2.png"], "drop_large", 60, 6, 0, 2, 1, "new gun"),
]
GOLD_VALUE = {d[0]: d[5] for d in DROP_ITEMS if d[4] == 1}

# group id -> (name, [(item, probability/10000, bound B, bound A)]); count n in [min, max), equal = exactly
DROPS = {
    1: ("light", [(1, 5000, 1, 1)]),
    2: ("medium", [(1, 9999, 2, 4), (2, 3000, 1, 1), (5, 300, 1, 1), (6, 150, 1, 1)]),
    3: ("heavy", [(2, 9999, 2, 4), (3, 3000, 1, 1), (4, 500, 1, 1), (5, 800, 1, 1), (6, 400, 1, 1), (10002, 150, 1, 1)]),
    4: ("bomber", [(3, 9999, 1, 3), (2, 9999, 2, 5), (4, 1500, 1, 1), (5, 1500, 1, 1), (7, 500, 1, 1), (10003, 300, 1, 1)]),
    5: ("treasure", [(3, 9999, 3, 6), (2, 9999, 4, 8), (6, 5000, 1, 1), (10004, 3000, 1, 1), (4, 3000, 1, 1)]),
    6: ("mid-boss", [(3, 9999, 5, 8), (5, 9999, 1, 1), (4, 5000, 1, 1), (7, 3000, 1, 1)]),
    7: ("boss", [(3, 9999, 8, 13), (2, 9999, 8, 13), (5, 9999, 1, 1)]),
    8: ("ground", [(2, 9999, 1, 3), (5, 1000, 1, 1), (4, 500, 1, 1), (10005, 200, 1, 1)]),
    9: ("turret", [(1, 7000, 1, 1)]),
}


def expected_gold(drop_id):
    if drop_id <= 0:
        return 0.0
    total = 0.0
    for item, p, b, a in DROPS[drop_id][1]:
        if item not in GOLD_VALUE:
            continue
        lo, hi = min(a, b), max(a, b)
        if hi <= 0:
            continue
        n = lo if lo == hi else (lo + hi - 1) / 2.0
        total += min(1.0, (p + 1) / 10000.0) * n * GOLD_VALUE[item]
    return total


EFFECTS = [  # id, resource, scale, speed, type, repeat, offset, streak width, what
    (1, "fx_trail_red.plist", 1.0, 1.0, 3, 0, "0+-54", 0, "engine trail of the red plane"),
    (2, "fx_trail_blue.plist", 1.0, 1.0, 3, 0, "0+-54", 0, "engine trail of the blue plane"),
    (3, "fx_trail_gold.plist", 1.0, 1.0, 3, 0, "0+-54", 0, "engine trail of the gold plane"),
    (4, "fx_trail_white.plist", 1.0, 1.0, 3, 0, "0+-54", 0, "engine trail of other bodies"),
    (5, "fx_trail_escort.plist", 0.7, 1.0, 3, 0, "81+-50", 0, "right wing-man trail"),
    (6, "fx_trail_escort.plist", 0.7, 1.0, 3, 0, "-84+-50", 0, "left wing-man trail"),
    (7, "fx_bomb_flash.plist", 3.0, 1.0, 2, 1, "0+0", 0, "bomb flash around the plane"),
    (8, "fx_boss_rage.plist", 1.6, 1.0, 2, 0, "0+0", 0, "enraged boss aura"),
    (9, "fx_boss_charge.plist", 1.0, 1.0, 3, 0, "0+-40", 0, "boss charging its big gun"),
    (10, "fx_streak.png", 1.0, 1.0, 4, 0, "0+0", 8, "missile streak"),
    (11, "fx_shield_glow.png", 1.0, 1.0, 1, 0, "0+0", 0, "shield glow on the plane"),
    # Centred 11 above the nose: the flash point sits 30 % up its 56-high frame.
    (12, "fx_muzzle_player.plist", 1.0, 1.5, 2, 0, "0+61", 0, "muzzle flash at the nose of the player's guns"),
]
# Frame sheets of effects with other than six frames.
EFFECT_FRAMES = {"fx_muzzle_player.plist": 3}


def effect_assets():
    for eid, res, _s, _v, kind, _r, _o, _w, what in EFFECTS:
        if kind == 2:
            note_anim(res, EFFECT_FRAMES.get(res, 6), what)
        elif kind == 3:
            note_particle(res, what)
        else:
            note_picture(res, what)


SCENE_EFFECTS = [  # id, name, plist, frames, repeat, cycle pause, speed, fade-in, fade-out, theme (id mod 3)
    (1, "orbital station lights", "se_station_lights.plist", 4, 0, 0.0, 0.5, 0.5, 0.5, 2),
    (2, "satellite beacon", "se_beacon.plist", 4, 0, 1.0, 0.6, 0.5, 0.5, 2),
    (3, "radar dish", "se_radar.plist", 6, 0, 0.0, 0.5, 0.5, 0.5, 2),
    (4, "drifting debris", "se_debris.plist", 6, 0, 0.0, 0.4, 0.8, 0.5, 0),
    (5, "ice glint", "se_ice_glint.plist", 5, 0, 1.5, 0.6, 0.5, 0.5, 0),
    (6, "burning asteroid", "se_asteroid_fire.plist", 6, 0, 0.0, 0.6, 0.5, 0.5, 0),
    (7, "energy core", "se_energy_core.plist", 6, 0, 0.0, 0.5, 0.5, 0.5, 1),
    (8, "star gate", "se_star_gate.plist", 8, 0, 0.0, 0.4, 1.0, 0.5, 1),
    (9, "wreck fire", "se_wreck_fire.plist", 6, 0, 0.0, 0.7, 0.5, 0.5, 1),
    (10, "lava vent", "se_lava_vent.plist", 6, 0, 0.8, 0.5, 0.5, 0.5, 1),
]

BORN_EFFECTS = [  # id, type, duration, task, parameter, what
    (1, 1, 0.6, 0, 0.2, "scale in from 0.2"),
    (2, 2, 0.8, 0, 0, "fade in"),
    (3, 3, 1.2, 0, 0, "ripple of the field (boss entrance)"),
    (4, 4, 0.8, 0, 3, "wipe in from the top"),
]


# ---------------------------------------------------------------------------------------
# Roster: enemies, ground units, mid-bosses, bosses
# ---------------------------------------------------------------------------------------

MONSTERS = []     # rows of Monster.csv
MONSTER_INFO = {} # id -> dict(score, drop, kind key)

# key, name, model size w x h, hp, power, score, explosion, drop, death sound, class
KINDS = [
    ("wasp", "蜂刺", 56, 56, 70, 60, 100, 2, 1, SILENT, "small"),
    ("dart", "飞镖", 56, 64, 90, 60, 120, 2, 1, SILENT, "small"),
    ("hornet", "胡蜂", 60, 60, 130, 80, 150, 2, 1, SILENT, "small"),
    ("raven", "渡鸦", 80, 80, 360, 100, 300, 3, 2, 23, "medium"),
    ("mantis", "螳螂", 90, 86, 520, 120, 400, 3, 2, 23, "medium"),
    ("lancer", "枪骑", 70, 90, 420, 110, 380, 3, 2, 23, "medium"),
    ("manta", "魔鬼鱼", 120, 80, 650, 120, 500, 3, 2, 23, "medium"),
    ("spinner", "旋刃", 80, 80, 700, 120, 550, 3, 2, 23, "medium"),
    ("beetle", "甲虫", 110, 110, 1300, 150, 900, 4, 3, 23, "heavy"),
    ("bomber", "轰炸机", 150, 120, 2200, 160, 1500, 4, 4, 9, "heavy"),
    ("carrier", "运输舰", 170, 140, 1600, 100, 2000, 4, 5, 9, "carrier"),
    ("mine", "浮雷", 48, 48, 240, 200, 200, 2, 1, SILENT, "mine"),
]
KIND = {k[0]: k for k in KINDS}
TIER_HP = {1: 1.0, 2: 2.2, 3: 4.4}
TIER_POWER = {1: 1.0, 2: 1.5, 3: 2.2}
TIER_SCORE = {1: 1.0, 2: 1.5, 3: 2.0}
TIER_SPEED = {1: 1.0, 2: 1.1, 3: 1.2}

# Guns per kind and tier: (pattern, interval, burst, pause, direction 1 aim / 2 ahead, muzzle, delay)
KIND_GUNS = {
    "wasp": {1: [], 2: [("aim1", 2.5, 0, 0, 1, "0+20", 1.0)], 3: [("aim1f", 2.0, 0, 0, 1, "0+20", 0.8)]},
    "dart": {1: [("aim1", 2.2, 0, 0, 1, "0+24", 1.0)], 2: [("aim3", 2.2, 0, 0, 1, "0+24", 1.0)], 3: [("aim3", 1.6, 0, 0, 1, "0+24", 0.8)]},
    "hornet": {1: [("aim1", 1.8, 0, 0, 1, "0+22", 0.8)], 2: [("aim3", 1.8, 0, 0, 1, "0+22", 0.8)], 3: [("needle3", 1.5, 0, 0, 1, "0+22", 0.6)]},
    "raven": {1: [("aim3", 1.6, 0, 0, 1, "0+30", 1.0)], 2: [("aim5", 1.6, 0, 0, 1, "0+30", 1.0)],
              3: [("aim5", 1.2, 0, 0, 1, "0+30", 0.8), ("aim1f", 2.0, 0, 0, 1, "0+30", 1.4)]},
    "mantis": {1: [("fan7", 2.0, 0, 0, 2, "0+34", 1.2)], 2: [("fan7", 1.5, 0, 0, 2, "0+34", 1.0), ("aim1", 1.8, 0, 0, 1, "0+20", 1.6)],
               3: [("ring12", 2.0, 0, 0, 2, "0+0", 1.0), ("aim3", 1.4, 0, 0, 1, "0+34", 1.4)]},
    "lancer": {1: [("needle3", 0.25, 0.75, 2.0, 1, "0+40", 1.0)], 2: [("needle3", 0.2, 0.8, 1.6, 1, "0+40", 0.8)],
               3: [("needle3", 0.2, 0.8, 1.4, 1, "0+40", 0.8), ("aim5", 2.0, 0, 0, 1, "0+20", 1.5)]},
    "manta": {1: [("spiral_cw", 0.12, 2.0, 2.5, 2, "0+0", 1.0)], 2: [("spiral_cw", 0.12, 2.0, 2.0, 2, "0+0", 1.0), ("spiral_ccw", 0.12, 2.0, 2.0, 2, "0+0", 1.0)],
              3: [("spiral_fast", 0.08, 2.5, 1.5, 2, "0+0", 0.8), ("aim3", 1.6, 0, 0, 1, "0+30", 1.2)]},
    "spinner": {1: [("ring8", 1.8, 0, 0, 2, "0+0", 1.0)], 2: [("ring12", 1.6, 0, 0, 2, "0+0", 1.0)], 3: [("ring18", 1.6, 0, 0, 2, "0+0", 0.8)]},
    "beetle": {1: [("line3", 1.2, 0, 0, 2, "0+44", 1.0), ("orb", 3.0, 0, 0, 1, "0+30", 2.0)],
               2: [("line5", 1.2, 0, 0, 2, "0+44", 1.0), ("orb", 2.5, 0, 0, 1, "0+30", 1.8)],
               3: [("line5", 0.9, 0, 0, 2, "0+44", 0.8), ("aim5", 2.0, 0, 0, 1, "0+30", 1.5)]},
    "bomber": {1: [("ring12", 2.5, 0, 0, 2, "0+0", 1.5), ("aim3", 1.5, 0, 0, 1, "0+50", 1.0)],
               2: [("ring18", 2.2, 0, 0, 2, "0+0", 1.5), ("aim5", 1.5, 0, 0, 1, "0+50", 1.0)],
               3: [("ring24", 2.0, 0, 0, 2, "0+0", 1.2), ("needle3", 1.0, 0, 0, 1, "0+50", 0.8)]},
    "carrier": {1: [], 2: [("aim1", 2.5, 0, 0, 1, "0+60", 1.5)], 3: [("aim3", 2.0, 0, 0, 1, "0+60", 1.2)]},
    "mine": {1: [], 2: [], 3: [("ring8", 3.0, 0, 0, 2, "0+0", 1.5)]},
}


def MONSTER_INFO_NAME(mid):
    return next(m[1] for m in MONSTERS if m[0] == mid)


def TANKER_NAME(tid):
    tier, body, _guns = TANKERS[tid]
    return "%s T%d" % (GROUND[body][0], tier)


def monster_row(mid, name, hp, power, skill_id, ai, skeleton, model, shape, explode, scale, drop, score, death, info):
    MONSTERS.append((mid, name, hp, power, skill_id, ai, skeleton, model, shape, explode, 0, scale, drop, score, death))
    MONSTER_INFO[mid] = dict(score=score, drop=drop, hp=hp, **info)


def enemy_id(key, tier):
    return 100 + 10 * ([k[0] for k in KINDS].index(key) + 1) + tier


def build_enemies():
    for key, name, w, h, hp, power, score, explode, drop, death, cls in KINDS:
        model = "enemy_%s.png" % key
        note_picture(model, "enemy %s, %dx%d, nose up" % (key, w, h))
        shape = unit_shape("enemy_" + key, w, h)
        for tier in (1, 2, 3):
            mid = enemy_id(key, tier)
            guns = [g[:6] + (g[6], TIER_SPEED[tier]) for g in KIND_GUNS[key][tier]]
            sid = enemy_skill(40000 + mid, "%s guns T%d" % (name, tier), guns) if guns else 0
            monster_row(mid, "%s T%d" % (name, tier), int(round(hp * TIER_HP[tier], -1)), int(power * TIER_POWER[tier]),
                        sid, 0, 0, model, shape, explode, 1.0, drop, int(score * TIER_SCORE[tier]), death,
                        dict(kind=key, cls=cls, tier=tier))


# Ground units: body and guns by tier. tanker id -> (name, body key, [(gun key, offset)])
GROUND = {
    "tank_light": ("轻型战车", 80, 100, 900, 100, 600, 8),
    "tank_heavy": ("重型战车", 110, 130, 2000, 140, 1200, 8),
    "rocket_truck": ("导弹车", 90, 120, 1200, 120, 900, 8),
    "turret_small": ("单管炮塔", 40, 40, 300, 80, 200, 9),
    "turret_twin": ("双联炮塔", 50, 50, 450, 100, 300, 9),
    "turret_rocket": ("火箭炮塔", 48, 48, 400, 100, 300, 9),
}
GROUND_GUNS = {
    "turret_small": {1: [("aim1", 2.0, 0, 0, 1, "0+18", 1.0)], 2: [("aim3", 1.8, 0, 0, 1, "0+18", 1.0)]},
    "turret_twin": {1: [("aim3", 1.8, 0, 0, 1, "0+22", 1.2)], 2: [("aim5", 1.6, 0, 0, 1, "0+22", 1.0)]},
    "turret_rocket": {1: [("ring8", 2.5, 0, 0, 2, "0+0", 1.5)], 2: [("ring12", 2.2, 0, 0, 2, "0+0", 1.2)]},
}
TANKERS = {  # tanker id -> (tier, body, [(gun, offset)])
    1: (1, "tank_light", [("turret_small", "0+8")]),
    2: (1, "tank_heavy", [("turret_twin", "-24+18"), ("turret_twin", "24+18"), ("turret_small", "0+-34")]),
    3: (1, "rocket_truck", [("turret_rocket", "0+-10")]),
    4: (2, "tank_light", [("turret_small", "0+8")]),
    5: (2, "tank_heavy", [("turret_twin", "-24+18"), ("turret_twin", "24+18"), ("turret_small", "0+-34")]),
    6: (2, "rocket_truck", [("turret_rocket", "0+-10")]),
}


def ground_id(key, tier):
    return 300 + 10 * (tier - 1) + list(GROUND).index(key) + 1


def build_ground():
    for key, (name, w, h, hp, power, score, drop) in GROUND.items():
        model = "%s.png" % key
        note_picture(model, "ground unit %s, %dx%d, nose up%s" % (key, w, h, " (mounted on a tanker)" if key.startswith("turret") else ""))
        shape = unit_shape(key, w, h)
        for tier in (1, 2):
            mid = ground_id(key, tier)
            sid = 0
            if key in GROUND_GUNS:
                guns = [g + (TIER_SPEED[tier + 1 if tier == 2 else 1],) for g in GROUND_GUNS[key][tier]]
                sid = enemy_skill(40000 + mid, "%s guns T%d" % (name, tier), guns)
            mult = 1.0 if tier == 1 else 3.0
            monster_row(mid, "%s T%d" % (name, tier), int(hp * mult), int(power * (1 if tier == 1 else 1.8)), sid, 0, 0,
                        model, shape, 3 if key.startswith("turret") else 4, 1.0, drop, int(score * (1 if tier == 1 else 1.6)),
                        23, dict(kind=key, cls="ground", tier=tier))


MIDBOSS_SKILLS = {}


def build_midbosses():
    note_picture("midboss_frigate.png", "mid-boss frigate, 200x160, nose up")
    shape = unit_shape("midboss_frigate", 200, 160, wing=(170, 30, 0))
    for tier in (1, 2, 3):
        mult = TIER_SPEED[tier]
        base = 51000 + tier * 10
        p1 = enemy_skill(base + 1, "护卫舰 第一阶段 T%d" % tier,
                         [("aim5", 1.4, 0, 0, 1, "0+60", 0.5, mult), ("line3", 1.0, 0, 0, 2, "0+70", 1.0, mult)])
        p2 = enemy_skill(base + 2, "护卫舰 第二阶段 T%d" % tier,
                         [("ring12", 2.0, 0, 0, 2, "0+0", 0.3, mult), ("spiral_cw", 0.12, 2.0, 2.0, 2, "0+0", 1.0, mult)])
        p3 = enemy_skill(base + 3, "护卫舰 第三阶段 T%d" % tier,
                         [("ring18", 1.8, 0, 0, 2, "0+0", 0.3, mult), ("needle3", 0.9, 0, 0, 1, "0+60", 0.6, mult)])
        ai = 40 + tier
        BOSS_AI[ai] = [(100, p1, 0, 0), (60, p2, 0, 0), (25, p3, 0, 0)]
        mid = 400 + tier
        monster_row(mid, "护卫舰 T%d" % tier, [6000, 14000, 28000][tier - 1], [120, 170, 240][tier - 1], 0, ai, 0,
                    "midboss_frigate.png", shape, 4, 1.0, 6, [5000, 8000, 12000][tier - 1], 9,
                    dict(kind="midboss", cls="midboss", tier=tier))


BOSS_AI = {}   # AI id -> [(hp threshold, skill, time, time skill)]

# The ten bosses: name, art size, and three phases of guns. Phase guns:
# (pattern, interval, burst, pause, direction, muzzle, delay); "minions" calls the escort wave.
BOSSES = [
    ("铁壁号", 260, 200, [
        [("aim3", 1.2, 0, 0, 1, "0+80", 0.5), ("ring8", 3.0, 0, 0, 2, "0+0", 1.5)],
        [("line5", 0.8, 0, 0, 2, "0+90", 0.3), ("ring12", 2.5, 0, 0, 2, "0+0", 1.2)],
        [("spiral_cw", 0.1, 3.0, 1.5, 2, "0+0", 0.3), ("aim5", 1.5, 0, 0, 1, "0+80", 1.0)]]),
    ("碎星者", 270, 210, [
        [("aim5", 1.5, 0, 0, 1, "0+80", 0.5), ("orb", 2.5, 0, 0, 1, "0+40", 1.5)],
        [("spiral_cw", 0.12, 2.5, 1.5, 2, "-60+0", 0.3), ("spiral_ccw", 0.12, 2.5, 1.5, 2, "60+0", 0.3), "minions"],
        [("ring18", 1.8, 0, 0, 2, "0+0", 0.3), ("needle3", 1.2, 0, 0, 1, "0+90", 0.8)]]),
    ("炽焰母舰", 280, 220, [
        [("fan7", 1.0, 0, 0, 2, "0+100", 0.5)],
        [("ring12", 0.5, 1.5, 2.0, 2, "0+0", 0.3), ("aim3", 1.3, 0, 0, 1, "0+90", 0.8), "minions"],
        [("spiral_fast", 0.08, 3.0, 1.2, 2, "0+0", 0.3), ("orb", 2.0, 0, 0, 1, "0+60", 1.0), "rage"]]),
    ("雷鸣", 260, 220, [
        [("needle3", 0.9, 0, 0, 1, "0+90", 0.5)],
        [("line5", 1.0, 0, 0, 2, "0+100", 0.3), ("ring8", 1.6, 0, 0, 2, "0+0", 1.0)],
        [("ring24", 2.2, 0, 0, 2, "0+0", 0.3), ("aim5", 1.3, 0, 0, 1, "0+90", 0.8)]]),
    ("深渊之眼", 240, 240, [
        [("spiral_cw", 0.12, 3.0, 2.0, 2, "0+0", 0.5)],
        [("spiral_cw", 0.12, 3.0, 1.5, 2, "0+0", 0.3), ("spiral_ccw", 0.12, 3.0, 1.5, 2, "0+0", 0.3)],
        [("ring18", 1.6, 0, 0, 2, "0+0", 0.3), ("spiral_fast", 0.08, 2.0, 2.0, 2, "0+0", 1.0), "rage"]]),
    ("钢铁巨像", 300, 220, [
        [("line3", 1.0, 0, 0, 2, "-70+80", 0.5), ("line3", 1.0, 0, 0, 2, "70+80", 1.0)],
        [("orb", 1.8, 0, 0, 1, "0+60", 0.3), ("ring12", 2.2, 0, 0, 2, "0+0", 1.0), "minions"],
        [("fan7", 1.8, 0, 0, 2, "0+100", 0.3), ("ring18", 2.0, 0, 0, 2, "0+0", 0.8), ("needle3", 1.4, 0, 0, 1, "0+90", 1.2)]]),
    ("幽灵舰队", 280, 200, [
        [("aim3", 1.3, 0, 0, 1, "-80+60", 0.5), ("aim3", 1.3, 0, 0, 1, "80+60", 1.15)],
        [("ring12", 1.8, 0, 0, 2, "0+0", 0.3), "minions"],
        [("spiral_ccw", 0.1, 3.0, 1.5, 2, "0+0", 0.3), ("aim5", 1.2, 0, 0, 1, "0+80", 0.8), "rage"]]),
    ("风暴女王", 270, 230, [
        [("ring8", 1.6, 0, 0, 2, "0+0", 0.5), ("spiral_cw", 0.15, 2.0, 2.5, 2, "0+0", 1.5)],
        [("ring18", 1.8, 0, 0, 2, "0+0", 0.3), ("needle3", 1.1, 0, 0, 1, "0+90", 0.8)],
        [("ring24", 2.0, 0, 0, 2, "0+0", 0.3), ("spiral_cw", 0.1, 2.5, 1.5, 2, "0+0", 1.0), ("spiral_ccw", 0.1, 2.5, 1.5, 2, "0+0", 1.0)]]),
    ("黑曜石", 290, 230, [
        [("orb", 1.5, 0, 0, 1, "0+60", 0.5), ("line5", 1.2, 0, 0, 2, "0+100", 1.0)],
        [("spiral_fast", 0.08, 2.5, 1.5, 2, "0+0", 0.3), ("aim5", 1.4, 0, 0, 1, "0+90", 1.0), "minions"],
        [("ring24", 1.6, 0, 0, 2, "0+0", 0.3), ("spiral_ccw", 0.1, 3.0, 1.0, 2, "0+0", 0.8), ("aim1f", 1.0, 0, 0, 1, "0+90", 1.2), "rage"]]),
    ("星核主宰", 320, 250, [
        [("ring12", 1.8, 0, 0, 2, "0+0", 0.5), ("aim5", 1.3, 0, 0, 1, "0+100", 1.0)],
        [("spiral_cw", 0.1, 3.0, 1.2, 2, "-70+0", 0.3), ("spiral_ccw", 0.1, 3.0, 1.2, 2, "70+0", 0.3), ("orb", 2.2, 0, 0, 1, "0+60", 1.5), "minions"],
        [("ring24", 1.8, 0, 0, 2, "0+0", 0.3), ("spiral_fast", 0.07, 3.0, 1.0, 2, "0+0", 0.8), ("needle3", 0.9, 0, 0, 1, "0+100", 1.2), "minions", "rage"]]),
]
BOSS_ENTRY = 3.0           # seconds of the boss entry path (task 19)
SKELETONS = {}             # skeleton id -> [(animation name, plist, shape)]
BOSS_CALLS = {}            # boss monster id -> MonsterTrigger ids its phases use
TRIGGERS = {1: "boss_minions", 2: "boss_guard"}


def boss_id(index, hard):
    return 501 + index + (20 if hard else 0)


def build_bosses():
    for index, (name, w, h, phases) in enumerate(BOSSES):
        plist = "boss_%02d.plist" % (index + 1)
        note_anim(plist, 4, "boss %d %s, %dx%d, nose up; frames are its engine glow (Stand)" % (index + 1, name, w, h))
        skeleton = 100 + index + 1
        SKELETONS[skeleton] = [("Stand", plist, "")]
        shape = unit_shape("boss_%02d" % (index + 1), w, h, wing=(w * 0.9, h * 0.2, -h * 0.05))
        for hard in (False, True):
            mid = boss_id(index, hard)
            d = index + (10 if hard else 0)
            mult = 1.25 if hard else 1.0
            rate = 0.8 if hard else 1.0
            sway = PATHS["boss_eight"] if hard else PATHS["boss_sway"]
            base_skill = skill(50000 + mid * 10, "%s%s 巡航" % (name, "·改" if hard else ""),
                               [(sway, "ActionTask", 0, BOSS_ENTRY + 0.2, 1)])
            BOSS_CALLS.setdefault(mid, set())
            phase_ids = []
            for p, guns in enumerate(phases):
                tracks, extra = [], []
                gun_specs = [g for g in guns if isinstance(g, tuple)]
                if hard and p == 2:
                    gun_specs = gun_specs + [("ring18", 2.4, 0, 0, 2, "0+0", 1.6)]
                for pattern, interval, burst, pause, direction, muzzle, delay in gun_specs:
                    tracks.append(gun_track(enemy_gun(pattern, interval * rate, burst, pause * rate, direction, muzzle, mult), delay))
                if "minions" in guns:
                    trigger = 2 if p == 2 else 1
                    extra.append((trigger, "MonsterTrigger", 0.5, 0.2, 1))
                    BOSS_CALLS.setdefault(mid, set()).add(trigger)
                if "rage" in guns:
                    extra.append((8, "SkillEffect", 0, 0, 1))
                phase_ids.append(skill(50000 + mid * 10 + p + 1, "%s%s 第%d阶段" % (name, "·改" if hard else "", p + 1), tracks + extra))
            # Enrage after 50 s (35 s for the harder variants): one extra aimed stream beside the phases.
            rage = enemy_skill(50000 + mid * 10 + 5, "%s%s 狂暴" % (name, "·改" if hard else ""),
                               [("aim1f", 0.8 * rate, 0, 0, 1, "0+90", 0.0, mult)], extra=[(8, "SkillEffect", 0, 0, 1)])
            BOSS_AI[mid] = [(100, phase_ids[0], 35.0 if hard else 50.0, rage), (66, phase_ids[1], 0, 0), (33, phase_ids[2], 0, 0)]
            hp = 66000 + (d - 10) * 7500 if hard else 16000 + d * 3500
            monster_row(mid, "%s%s" % (name, "·改" if hard else ""), hp, 140 + 8 * d, base_skill, mid, skeleton, plist,
                        shape, 5, 1.0, 7, 20000 + 2000 * d, 9, dict(kind="boss", cls="boss", tier=d))


# ---------------------------------------------------------------------------------------
# Planes, wing-men, equipment, progression tables
# ---------------------------------------------------------------------------------------

# Plane bodies (Equip type 1): id -> (name, hp, atk, model plist, skeleton, trail effect)
PLANE_BODIES = {
    6: ("赤隼", 500, 60, "plane_chisun.plist", 1, 1),
    10: ("苍鹰", 650, 80, "plane_cangying.plist", 2, 2),
    14: ("雷霆", 800, 110, "plane_leiting.plist", 3, 3),
    18: ("天穹", 1000, 150, "plane_tianqiong.plist", 4, 4),
}
WING_BODIES = {  # id -> (name, picture shared with the battle escort sprite)
    31: ("金雀", "mainPlane4.png"), 32: ("银隼", "mainPlane1.png"), 33: ("赤焰", "mainPlane3.png"), 34: ("紫电", "mainPlane2.png"),
}
GUN_ITEMS = [(40, "脉冲炮", 40), (41, "连射炮", 50), (42, "重炮", 60), (43, "极光炮", 80)]   # exactly four, file order
KITS = {50: ("轻装甲", 100, 0), 51: ("复合装甲", 150, 10), 52: ("强化装甲", 200, 20), 53: ("星核装甲", 300, 30)}

# position order: wing-men 8, 5, 6, 7 then planes 1, 2, 3, 4
PACKAGES = [
    # Wing rows name the first gun too: the plane screen's back button can make position 3 the main
    # plane, and the hero's values then come from this row.
    (8, 31, 0, 0, 40, 0, "金雀", "免费僚机", "双管速射", 1, 0, 1020),
    (5, 32, 0, 0, 40, 0, "银隼", "精英僚机", "穿甲连射", 0, 4000, 1015),
    (6, 33, 0, 0, 40, 0, "赤焰", "突击僚机", "火焰散射", 0, 8000, 1016),
    (7, 34, 0, 0, 40, 0, "紫电", "王牌僚机", "等离子弹", 0, 10000, 1017),
    (1, 6, 0, 0, 40, 50, "赤隼", "初始战机", "均衡的三向脉冲", 1, 0, 1014),
    (2, 10, 0, 0, 41, 51, "苍鹰", "高速战机", "四联穿甲连射", 1, 0, 1021),
    (3, 14, 0, 0, 42, 52, "雷霆", "重装战机", "火焰加火箭", 0, 12000, 1028),
    (4, 18, 0, 0, 43, 53, "天穹", "旗舰战机", "极光激光阵列", 0, 24000, 1011),
]


def hero_values(package, atk_level_pct=0, hp_level_pct=0):
    row = next(p for p in PACKAGES if p[0] == package)
    items = {i: (b[1], b[2]) for i, b in PLANE_BODIES.items()}
    items.update({w: (500, 60) for w in WING_BODIES})
    items.update({g[0]: (0, g[2]) for g in GUN_ITEMS})
    items.update({k: (v[1], v[2]) for k, v in KITS.items()})
    hp = sum(items.get(e, (0, 0))[0] for e in row[1:6] if e)
    atk = sum(items.get(e, (0, 0))[1] for e in row[1:6] if e)
    atk = int(int(atk + atk * atk_level_pct / 100.0) * 1.1)
    hp = int(int(hp + hp * hp_level_pct / 100.0) * 1.1)
    return hp, atk


STRENGTHEN_PRICE = [1500, 3000, 5000, 7500, 10000]
STRENGTHEN_PCT = {1: [10, 20, 30, 45, 60], 2: [20, 40, 60, 80, 100], 3: [10, 20, 30, 40, 50],
                  4: [20, 40, 60, 80, 100], 5: [10, 20, 35, 50, 70], 6: [5, 10, 15, 20, 25]}
STRENGTHEN_NAMES = {1: "火力", 2: "超级武器时长", 3: "炸弹威力", 4: "金币磁力", 5: "机体耐久", 6: "荣誉"}


def build_planes():
    eq = table("Equip.csv", 5, 225, [
        ("id", "int", "key"), ("type", "int", "1 body; 4 gun; 6 stats kit"), ("unused", "int", "0"),
        ("hp", "int", "added to the hero"), ("atk", "int", "added to the hero"), ("skill", "int", "shell bomb skill"),
        ("c6", "int", ""), ("c7", "int", ""), ("c8", "int", ""), ("c9", "int", ""), ("c10", "int", ""),
        ("model", "string", "picture / frame / plist"), ("shape", "string", "body shape (type 1)"),
        ("point", "x+y", "unused"), ("skeleton", "int", "skeleton id"), ("name", "string", "display name"),
        ("c16", "string", ""), ("c17", "int", ""), ("c18", "int", ""), ("c19", "string", "")])
    unit_shape("plane_body", 88, 108)
    SHAPES_UNITS["plane_body"] = [("poly", box(22, 76, 0, 6)), ("poly", [(-40, -10), (40, -10), (30, 8), (-30, 8)])]
    unit_shape("wing_body", 60, 60)
    for bid, (name, hp, atk, plist, skel, _trail) in PLANE_BODIES.items():
        note_anim(plist, 2, "plane body %s, 88x108 canvas, nose up; two frames of engine flicker" % name)
        SKELETONS[skel] = [("Stand", plist, "")]
        eq.add(bid, 1, 0, hp, atk, 0, 0, 0, 0, 0, 0, plist, "plane_body", "", skel, name, "", 0, 0, "")
    for wid, (name, pic) in WING_BODIES.items():
        note_picture(pic, "wing-man %s (battle escort at scale 0.7 and wing-man screen)" % name)
        eq.add(wid, 1, 0, 500, 60, 0, 0, 0, 0, 0, 0, pic, "wing_body", "", 0, name, "", 0, 0, "")
    for gid, name, atk in GUN_ITEMS:
        eq.add(gid, 4, 0, 0, atk, 0, 0, 0, 0, 0, 0, "", "", "", 0, name, "", 0, 0, "")
    for kid, (name, hp, atk) in KITS.items():
        eq.add(kid, 6, 0, hp, atk, 0, 0, 0, 0, 0, 0, "", "", "", 0, name, "", 0, 0, "")
    eq.write()

    pp = table("PlanePackeging.csv", 4, 10, [
        ("package", "int", "id"), ("body", "int", "Equip type 1"), ("attach2", "int", "Equip type 2"),
        ("attach3", "int", "Equip type 3"), ("gun", "int", "own gun (type 4)"), ("kit", "int", "Equip type 6"),
        ("name", "string", "name"), ("title", "string", "screen text"), ("text", "string", "screen text"),
        ("owned", "int", "owned from the first start"), ("price", "int", "gold"),
        ("gun0", "int", "main-gun skill"), ("gun1", "int", ""), ("gun2", "int", ""), ("gun3", "int", ""), ("gun4", "int", "")])
    for pkg, body, a2, a3, gun, kit, name, title, text, owned, price, g in PACKAGES:
        pp.add(pkg, body, a2, a3, gun, kit, name, title, text, owned, price, g, g, g, g, g)
    pp.write()

    st = table("Strengthen.csv", 5, 35, [
        ("position", "int", "1 attack / 2 super time / 3 bomb / 4 magnet / 5 hp / 6 none"), ("level", "int", "1-5"),
        ("price", "int", "gold (position 1 is charged)"), ("unused", "int", "0"), ("percent", "int", "bonus of the level"),
        ("text", "string", "label")])
    for pos in range(1, 7):
        for lv in range(1, 6):
            st.add(pos, lv, STRENGTHEN_PRICE[lv - 1], 0, STRENGTHEN_PCT[pos][lv - 1], "%sLv%d" % (STRENGTHEN_NAMES[pos], lv))
    st.write()


def build_player_skills():
    skill(1, "Stand", [(1, "Animation", 0, 0, 1)])
    skill(2, "Welter", [(PATHS["welter"], "ActionTask", 1.0, 0, 1)])
    skill(3, "LeftSlide", [])
    skill(4, "RightSlide", [])
    bodies = {15000: 1, 15001: 3, 15002: 2, 15003: 4}
    for sid, effect in bodies.items():
        skill(sid, "机体尾焰 %d" % effect, [(effect, "SkillEffect", 0, 0, 1)])
    for sid in (15004, 15005, 15006, 15007):
        skill(sid, "僚机尾焰", [(5, "SkillEffect", 0, 0, 1), (6, "SkillEffect", 0, 0, 1)])
    skill(30000, "全屏炸弹", [(1, "Bomb", 1.5, 0, 1), (7, "SkillEffect", 1.0, 0, 1)])
    skill(30001, "光束炸弹", [(2, "Bomb", 3.0, 0, 1)])
    skill(30003, "护盾", [(3, "Bomb", 6.0, 0, 1), (11, "SkillEffect", 6.0, 0, 1)])


BOMBS = [  # id, model, display, shape, damage %, type, what
    (1, "fx_bomb_blast.plist", 2, "bomb_screen", 1000, 3, "full-screen blast particle"),
    (2, "bomb_beam.png", 1, "bomb_beam", 800, 1, "beam, 120 wide, anchored at its bottom; stretched to the top of the screen"),
    (3, "bomb_shield.plist", 1, "bomb_shield", 300, 4, "shield bubble 200x200 around the plane"),
]


def build_small_tables():
    t = table("Bomb.csv", 5, 50, [("id", "int", "key"), ("model", "string", "art"), ("display", "int", "plist: 1 frames / 2 particle"),
                                 ("shape", "string", "body"), ("damage", "int", "% of attack"), ("unused", "float", "0"),
                                 ("type", "int", "1 line / 2 area / 3 full screen / 4 shield / 6 scan")])
    SHAPES_SHOTS["bomb_screen"] = [("poly", box(480, 800))]
    SHAPES_SHOTS["bomb_beam"] = [("poly", box(120, 64))]
    SHAPES_SHOTS["bomb_shield"] = [("circle", 95, (0, 0))]
    for bid, model, display, shape, dmg, kind, what in BOMBS:
        t.add(bid, model, display, shape, dmg, 0, kind)
        if model.endswith(".plist") and display == 2:
            note_particle(model, what)
        elif model.endswith(".plist"):
            note_anim(model, 4, what)
        else:
            note_picture(model, what)
    t.write()

    t = table("Explode.csv", 5, 50, [("id", "int", "1 = player plane"), ("name", "string", "required"), ("plist", "string", "frames"),
                                    ("scale", "float", "required"), ("repeat", "int", ">= 1"), ("fadein", "float", "s"), ("fadeout", "float", "s")])
    for eid, name, plist, frames, scale, rep, fin, fout in EXPLODES:
        t.add(eid, name, plist, scale, rep, float(fin), fout)
        note_anim(plist, frames, "explosion %s, additive on black, any rotation" % name)
    t.write()

    t = table("DropItem.csv", 5, 50, [("id", "int", "key"), ("skip", "string", ""), ("frames", "f1+f2", "drop sheet frames"),
                                     ("shape", "string", "body"), ("speed", "int", "pts/s"), ("type", "int", "1 gold..6 gun"),
                                     ("value", "int", "gold / bombs / % hp"), ("move", "int", "1 ride / 2 wander / 3 fall"),
                                     ("magnet", "int", "1 = never pulled")])
    SHAPES_SHOTS["drop_small"] = [("circle", 16, (0, 0))]
    SHAPES_SHOTS["drop_large"] = [("circle", 22, (0, 0))]
    for iid, frames, shape, speed, kind, value, move, magnet, what in DROP_ITEMS:
        t.add(iid, what, "+".join(frames), shape, speed, kind, value, move, magnet)
        note_sheet("Drop_wupin.plist", frames, "every drop frame (texture Drop_wupin.png = DropItemPicture)")
    t.write()

    t = table("Drop.csv", 5, 50, [("kind", "int", "1 group / 2 item"), ("group", "int", "drop id"), ("item", "int", "DropItem id"),
                                 ("prob", "int", "1/10000"), ("boundB", "int", "count bound"), ("boundA", "int", "count bound")])
    for did, (name, items) in DROPS.items():
        t.comment("drop group %d: %s" % (did, name))
        t.add(1, did)
        for item, p, b, a in items:
            t.add(2, "", item, p, b, a)
    t.write()

    t = table("Effect.csv", 5, 50, [("id", "int", "key"), ("skip", "string", ""), ("resource", "string", "art"), ("scale", "float", ">0"),
                                   ("speed", "float", ">0"), ("type", "int", "1 picture / 2 frames / 3 particle / 4 streak"),
                                   ("repeat", "int", "0 for ever"), ("offset", "x+y", "from the owner centre"), ("width", "float", "streak")])
    for eid, res, scale, speed, kind, rep, off, width, what in EFFECTS:
        t.add(eid, what, res, scale, speed, kind, rep, off, float(width))
    effect_assets()
    t.write()

    t = table("SceneEffect.csv", 5, 50, [("id", "int", "map EffectId"), ("name", "string", ""), ("plist", "string", "frames"),
                                        ("unused", "float", ""), ("repeat", "int", "<1 for ever"), ("pause", "float", "per cycle"),
                                        ("speed", "float", ">0"), ("fadein", "float", "s"), ("fadeout", "float", "s")])
    for sid, name, plist, frames, rep, pause, speed, fin, fout, _theme in SCENE_EFFECTS:
        t.add(sid, name, plist, 0.0, rep, pause, speed, fin, fout)
        note_anim(plist, frames, "scene effect: %s (rides the map, under the units)" % name)
    t.write()

    t = table("BornEffect.csv", 5, 50, [("id", "int", "map BornEffect"), ("skip", "string", ""), ("type", "int", "1 scale / 2 fade / 3 ripple / 4 wipe"),
                                       ("duration", "float", "s"), ("task", "int", "ActionTask"), ("param", "float", "scale or direction")])
    for bid, kind, dur, task, param, what in BORN_EFFECTS:
        t.add(bid, what, kind, dur, task, float(param))
    t.write()

    t = table("Animation.csv", 5, 10, [("id", "int", "key"), ("name", "string", "skeleton animation"), ("repeat", "int", "<=0 for ever"),
                                      ("speed", "float", ">0 (1/24 s per frame at 1)"), ("pause", "float", "per cycle"),
                                      ("pauseAfter", "float", "after the repeats"), ("next", "int", "next animation")])
    t.add(1, "Stand", 0, 1.0, 0.0, 0.0, 0)
    t.write()

    t = table("Skeleton.csv", 5, 50, [("kind", "int", "1 skeleton / 2 animation"), ("id", "int", "skeleton id"), ("name", "string", "animation"),
                                     ("plist", "string", "frames"), ("shape", "string", "shape while playing")])
    for sk in sorted(SKELETONS):
        t.add(1, sk)
        for name, plist, shape in SKELETONS[sk]:
            t.add(2, "", name, plist, shape)
    t.write()

    t = table("BossAi.csv", 5, 10, [("kind", "int", "1 AI / 2 trigger"), ("id", "int", "AI id"), ("hp", "int", "% threshold"),
                                   ("hpSkill", "int", "skill"), ("time", "float", "s"), ("timeSkill", "int", "skill")])
    for ai in sorted(BOSS_AI):
        t.add(1, ai)
        for hp, sk, tm, tsk in BOSS_AI[ai]:
            t.add(2, "", hp, sk, float(tm), tsk)
    t.write()

    t = table("Tanker.csv", 5, 50, [("kind", "int", "1 tanker / 2 gun"), ("id", "int", "tanker id"), ("monster", "int", "Monster id"),
                                   ("offset", "x+y", "gun offset from the body centre")])
    for tid, (tier, body, guns) in TANKERS.items():
        t.add(1, tid, ground_id(body, tier))
        for gun, off in guns:
            t.add(2, "", ground_id(gun, tier), off)
    t.write()

    t = table("ViceBullet.csv", 5, 50, [("kind", "int", "1 volley / 2 missile"), ("id", "int", "volley id"), ("interval", "float", "s"),
                                       ("emitter", "int", "1 normal / 2 fan / 3 strip"), ("spread", "float", "deg"), ("extra", "int", ""),
                                       ("model", "string", "art"), ("skill", "int", "<=0 none"), ("shape", "string", "body"),
                                       ("damage", "int", "%"), ("burst", "int", "1/0"), ("speed", "float", "pts/s"), ("bomb", "int", "1/0")])
    t.add(1, 1, 1.5, 1, 0.0, 0)
    t.add(2, "", "", "", "", "", "missile_homing.png", 0, "missile", 200, 1, 500.0, 0)
    note_picture("missile_homing.png", "homing missile, 14x40, nose up")
    SHAPES_SHOTS["missile"] = [("poly", box(10, 34))]
    t.write()

    t = table("MonsterTrigger.csv", 5, 5, [("id", "int", "track resource"), ("name", "string", "map point name")])
    for tid, name in sorted(TRIGGERS.items()):
        t.add(tid, name)
    t.write()

    t = table("AiMoveWeight.csv", 5, 5, [("id", "int", "key")] + [("w%d" % i, "int", "weight") for i in range(1, 9)])
    t.add(1, 25, 25, 25, 25, 10, 20, 30, 40)
    t.write()

    t = table("WorldBoss.csv", 5, 24, [("id", "int", "key"), ("a", "int", ""), ("b", "int", ""), ("map", "string", "TMX"),
                                      ("list", "int+int", ""), ("c", "int", ""), ("music", "int", "Music id")])
    t.add(1, 1, 1, "arena_01.tmx", str(boss_id(0, False)), 0, 16)
    t.write()

    t = table("SignInRewardCfg.csv", 2, 20, [("day", "int", ""), ("rewards", "type+value", "")])
    for day, rewards in enumerate(["4+2+5+2", "4+2", "7+3", "1+8888", "4+4", "5+6", "1+5000+4+5+7+5"], start=1):
        t.add(day, rewards)
    t.write()

    t = table("Store.csv", 5, 14, [("id", "int", "1-5"), ("name", "string", ""), ("text", "string", ""), ("price", "int", "gold")])
    for sid, name, text, price in [(1, "生命", "战机阵亡后原地复活", 2000), (2, "炸弹", "清除全屏敌弹并重创敌机", 1000),
                                   (3, "防护罩", "短时间内免受一切伤害", 1000), (4, "超级武器", "主炮火力暂时翻倍", 1500),
                                   (5, "扫射", "两道光幕横扫战场", 1200)]:
        t.add(sid, name, text, price)
    t.write()

    t = table("NoviceGuide.csv", 5, 50, [("kind", "int", "1 group / 2 step"), ("id", "int", "group or guide id"),
                                        ("picture", "string", "highlight"), ("centre", "x,y", "quoted"), ("width", "float", ">0"),
                                        ("height", "float", ">0"), ("hand", "x,y", "quoted"), ("text", "string", "prompt"),
                                        ("name", "string", ""), ("flag", "int", "1/0")])
    t.add(1, 1)
    for gid, centre, w, h, hand, text in GUIDE_STEPS:
        t.add(2, gid, "xinshou_gaoliang.png", centre, w, h, hand, text, "battle", 1)
    note_picture("xinshou_gaoliang.png", "guide highlight frame (stretched over the highlighted box)")
    t.write()


GUIDE_STEPS = [  # guide id, centre, width, height, hand, text   (the HUD's top bar)
    (101, "110,770", 210, 44, "78,730", "这是战机的耐久，被击中会减少，归零即被击落。"),
    (102, "378,770", 170, 44, "346,730", "击落敌机掉落的金币会自动吸到战机身边，可用来强化战机。"),
]
GUIDE_LINES = {101: 600, 102: 2300}   # map scroll at which each step shows on stage 11


ACHIEVEMENTS = [  # title, condition, threshold, reward, description
    ("初露锋芒", 1, 150, 500, "战机攻击力达到150"), ("火力全开", 1, 220, 1000, "战机攻击力达到220"),
    ("毁灭之力", 1, 300, 2000, "战机攻击力达到300"), ("星际战神", 1, 400, 4000, "战机攻击力达到400"),
    ("铜墙", 2, 800, 500, "战机耐久达到800"), ("铁壁", 2, 1200, 1000, "战机耐久达到1200"),
    ("钢铁之躯", 2, 1800, 2000, "战机耐久达到1800"), ("不灭堡垒", 2, 2400, 4000, "战机耐久达到2400"),
    ("小有名气", 3, 50000, 500, "累计得分50000"), ("声名鹊起", 3, 300000, 1000, "累计得分300000"),
    ("王牌飞行员", 3, 1000000, 2000, "累计得分1000000"), ("传奇", 3, 3000000, 4000, "累计得分3000000"),
    ("首战告捷", 4, 100, 300, "累计击落100架敌机"), ("百战精英", 4, 600, 800, "累计击落600架敌机"),
    ("千机斩", 4, 1500, 1500, "累计击落1500架敌机"), ("万夫莫敌", 4, 4000, 3000, "累计击落4000架敌机"),
    ("轨道守护者", 5, 15, 1000, "通过第5关"), ("星带穿越者", 5, 20, 2000, "通过第10关"),
    ("要塞粉碎者", 5, 25, 3000, "通过第15关"), ("星核终结者", 5, 30, 5000, "通过全部20关"),
    ("炸弹专家", 13, 8, 500, "首次强化炸弹威力"), ("火力满级", 6, 1, 2000, "火力强化到5级"),
    ("全面武装", 11, 5, 5000, "所有强化项目达到5级"), ("挑战王者", 12, 10, 5000, "完成全部10场BOSS挑战"),
    ("双机起航", 14, 1, 500, "拥有苍鹰战机"), ("成就大师", 15, 20, 5000, "完成20项成就"),
]


def build_achievements():
    t = table("Achievement.csv", 5, 51, [("id", "int", "1-26"), ("title", "string", "banner"), ("condition", "int", "1-15"),
                                        ("threshold", "int", "value"), ("reward", "int", "gold"), ("text", "string", "description"),
                                        ("note", "string", "unused")])
    for aid, (title, cond, thr, reward, desc) in enumerate(ACHIEVEMENTS, start=1):
        t.add(aid, title, cond, thr, reward, desc, "-")
    t.write()


# ---------------------------------------------------------------------------------------
# Stages, arenas and their maps
# ---------------------------------------------------------------------------------------

THEMES = {  # id mod 3 -> (background, cloud picture, theme name)
    1: ("t1/t1_1.jpg", "cloud_ember.png", "深空要塞"),
    2: ("t1/t2_1.jpg", "cloud_orbit.png", "近地轨道"),
    0: ("t1/t3_1.jpg", "cloud_dust.png", "小行星带"),
}
STAGE_NAMES = {
    11: "轨道前哨", 12: "碎石航道", 13: "要塞外环", 14: "卫星阵列", 15: "冰晶带", 16: "熔炉深处", 17: "同步轨道",
    18: "陨星雨", 19: "星门守卫", 20: "天幕之战", 21: "碎星深渊", 22: "赤焰核心", 23: "轨道反攻", 24: "寂静冰原",
    25: "铁幕", 26: "风暴前线", 27: "黑曜回廊", 28: "熔岩王座", 29: "星核外围", 30: "终焉星核",
}
WARNING_TEAM = 1000
CLASS_PATHS = {
    "small": ["dive", "dive_fast", "s_curve", "s_curve_m", "sweep_lr", "sweep_rl", "hook_l", "hook_r", "zigzag", "loop",
              "cross_lr", "cross_rl", "spiral", "swoop", "arc_top", "arc_top_m"],
    "medium": ["hover_fire", "hover_sway", "side_hover_l", "side_hover_r", "u_turn", "s_curve", "guard"],
    "heavy": ["descend", "hover_fire", "guard"],
    "carrier": ["descend"],
}
MIRROR = {"sweep_lr": "sweep_rl", "hook_l": "hook_r", "cross_lr": "cross_rl", "arc_top": "arc_top_m", "s_curve": "s_curve_m",
          "side_hover_l": "side_hover_r"}
HOVER_PATHS = {"hover_fire", "hover_sway", "side_hover_l", "side_hover_r", "guard", "midboss", "boss_enter"}


def unlocked(d):
    kinds = ["wasp", "dart", "raven"]
    if d >= 1:
        kinds += ["hornet", "mantis"]
    if d >= 2:
        kinds += ["lancer", "mine"]
    if d >= 3:
        kinds += ["manta", "carrier"]
    if d >= 4:
        kinds += ["spinner", "beetle"]
    if d >= 5:
        kinds += ["bomber"]
    return kinds


def stage_tier(d):
    return 1 if d < 5 else (2 if d < 13 else 3)


TEAMS = []          # (id, name, members, interval, speed, kind)
TEAM_IDS = {}
GAME_LV = []
CHALLENGE = []
STAGE_REPORT = []


class MapPlan:
    def __init__(self, name, speed):
        self.name = name
        self.speed = speed
        self.monsters = []   # (name, x, y, props)
        self.effects = []    # (x, y, effect id)
        self.areas = []      # (kind, y, value)
        self.score = 0
        self.gold = 0.0
        self.kills = 0

    def team(self, name, members, interval, kind, speed=150):
        """Teams with the same members and rhythm are shared between stages."""
        text = "+".join(str(m) for m in members)
        key = (text, float(interval), float(speed), kind)
        if key not in TEAM_IDS:
            TEAM_IDS[key] = 1001 + len(TEAMS)
            TEAMS.append((TEAM_IDS[key], name, text, interval, speed, kind))
        return TEAM_IDS[key]

    def account(self, members, kind, kill_rate=0.85):
        for m in members:
            if kind == 2:
                tier, body, guns = TANKERS[m]
                units = [ground_id(body, tier)] + [ground_id(g, tier) for g, _o in guns]
            elif kind == 4:
                units = []
            else:
                units = [m]
            for u in units:
                info = MONSTER_INFO[u]
                self.score += info["score"]
                rate = 1.0 if info["cls"] == "boss" else kill_rate
                self.gold += rate * expected_gold(info["drop"])
                self.kills += 1

    def spawn(self, x, y, team, path=None, name="", **props):
        p = {"TeamId": team}
        if path is not None:
            p["ActionId"] = PATHS[path] if isinstance(path, str) else path
        p.update(props)
        self.monsters.append((name, int(x), int(y), p))


def boss_section(plan, y_line, v, boss, tier_small):
    """Warning, slow-down, boss and the escort points its phases can call in. Returns the map height."""
    s = plan.speed
    stop_scroll = (y_line - 800) + s * v / 2.0
    plan.spawn(240, y_line - 10, WARNING_TEAM, name="warning")
    plan.areas.append(("SlowDown", y_line, v))
    plan.account([0], 4)
    tid = plan.team("boss %s" % MONSTER_INFO_NAME(boss), [boss], 1.0, 3)
    plan.account([boss], 3)
    plan.spawn(240, stop_scroll + 780, tid, "boss_enter", name="boss", Angle=180, ShowHp=True, DelayTime=4.0, BornEffect=3)
    # Event-only points that the boss's phases call in (MonsterTrigger rows 1 and 2).
    calls = BOSS_CALLS[boss]
    if 1 in calls:
        minion = enemy_id("hornet" if tier_small < 3 else "lancer", tier_small)
        for x, p in [(40, "sweep_lr"), (440, "sweep_rl")]:
            mt = plan.team("escort 3x %s" % MONSTER_INFO_NAME(minion), [minion] * 3, 0.6, 1)
            plan.account([minion] * 3, 1)
            plan.spawn(x, stop_scroll + 800, mt, p, name=TRIGGERS[1], MonsterTrigger=True)
    if 2 in calls:
        guard = enemy_id("raven", tier_small)
        for x, p in [(110, "side_hover_l"), (370, "side_hover_r")]:
            mt = plan.team("guard 2x %s" % MONSTER_INFO_NAME(guard), [guard] * 2, 1.0, 1)
            plan.account([guard] * 2, 1)
            plan.spawn(x, stop_scroll + 800, mt, p, name=TRIGGERS[2], MonsterTrigger=True, Angle=180)
    # The boss point must fire before the map stops (points beyond the stop line never fire).
    height = int(math.ceil((stop_scroll + 800 + 96) / 32.0)) * 32
    assert height - 800 >= stop_scroll, "the map ends before the slow-down stops it"
    return height


def plan_stage(sid):
    d = sid - 11
    rng = random.Random(1000 + sid)
    theme = sid % 3
    speed = 60 + int(round(d * 1.2))
    scroll_time = 70 + 2 * d
    tier = stage_tier(d)
    kinds = unlocked(d)
    plan = MapPlan("stage_%02d.tmx" % sid, speed)
    def new_team(name, members, interval, kind, team_speed=150):
        tid = plan.team(name, members, interval, kind, team_speed)
        plan.account(members, kind)
        return tid

    def y_at(t):
        return 810 + speed * t

    mid_t = scroll_time * 0.5 if d >= 3 else None
    t = 1.5
    wave = 0
    carrier_done = False
    while t < scroll_time - 8:
        if mid_t is not None and mid_t - 2.5 < t < mid_t + 2.5:
            t = mid_t + 2.5
            continue
        wave += 1
        roll = rng.random()
        small = [k for k in kinds if KIND[k][10] == "small"]
        medium = [k for k in kinds if KIND[k][10] == "medium"]
        heavy = [k for k in kinds if KIND[k][10] == "heavy"]
        if "carrier" in kinds and not carrier_done and t > scroll_time * 0.6:
            cls, key = "carrier", "carrier"
            carrier_done = True
        elif "mine" in kinds and roll < 0.08:
            cls, key = "mine", "mine"
        elif heavy and roll < 0.2:
            cls, key = "heavy", rng.choice(heavy)
        elif medium and roll < 0.55:
            cls, key = "medium", rng.choice(medium)
        else:
            cls, key = "small", rng.choice(small)
        mid = enemy_id(key, tier)
        if cls == "small":
            count, interval = rng.randint(4 + d // 5, 6 + d // 4), 0.38
        elif cls == "medium":
            count, interval = rng.randint(2, 3 + (1 if d >= 8 else 0)), 1.0
        elif cls == "heavy":
            count, interval = (2 if d >= 10 and rng.random() < 0.5 else 1), 2.5
        elif cls == "mine":
            count, interval = rng.randint(3, 5), 0.9
        else:
            count, interval = 1, 1.0
        y = y_at(t)
        props = {}
        if cls == "mine":
            tid = new_team("%dx %s" % (count, MONSTER_INFO_NAME(mid)), [mid] * count, interval, 1, 80)
            plan.spawn(rng.choice([80, 160, 240, 320, 400]), y, tid, 0, name="wave%d" % wave)
        else:
            p = rng.choice(CLASS_PATHS[cls])
            if p in HOVER_PATHS:
                props["Angle"] = 180
            if key == "lancer":
                props.pop("Angle", None)
                props["Change"] = True
            if cls in ("heavy", "carrier"):
                props["ShowHpsm"] = 1
            if cls == "carrier":
                props["BornEffect"] = 2
            elif cls == "medium" and rng.random() < 0.3:
                props["BornEffect"] = 1
            x = rng.choice(PATH_X[p])
            tid = new_team("%dx %s" % (count, MONSTER_INFO_NAME(mid)), [mid] * count, interval, 1)
            plan.spawn(x, y, tid, p, name="wave%d" % wave, **props)
            if d >= 4 and p in MIRROR and rng.random() < 0.4:
                q = MIRROR[p]
                tid2 = new_team("%dx %s" % (count, MONSTER_INFO_NAME(mid)), [mid] * count, interval, 1)
                plan.spawn(480 - x, y, tid2, q,
                           name="wave%dm" % wave, **props)
        t += max(3.4, 5.6 - 0.11 * d) + rng.uniform(-0.6, 0.6)

    # Ground stretches: tankers drive across while the map carries them down.
    if d >= 1:
        ground_tier = 1 if d < 10 else 2
        stretches = [0.3, 0.72] + ([0.85] if d >= 8 else [])
        for i, frac in enumerate(stretches):
            ids = [tid for tid, v in TANKERS.items() if v[0] == ground_tier]
            members = [rng.choice(ids) for _ in range(1 + (1 if d >= 6 else 0))]
            p = rng.choice(["tank_lr", "tank_rl"])
            tid = new_team("ground " + "+".join(TANKER_NAME(m) for m in members), members, 3.0, 2)
            plan.spawn(rng.choice(PATH_X[p]), y_at(scroll_time * frac) + 20, tid, p, name="ground%d" % (i + 1), Change=True)

    # Mid-boss: the map stops for it and starts again when it is gone.
    if mid_t is not None:
        mtier = 1 if d < 8 else (2 if d < 14 else 3)
        y_line = 800 + speed * mid_t
        plan.areas.append(("SlowDown", int(y_line), 2))
        stop_scroll = (y_line - 800) + speed
        tid = new_team("mid-boss " + MONSTER_INFO_NAME(400 + mtier), [400 + mtier], 1.0, 1)
        plan.spawn(240, stop_scroll + 790, tid, "midboss", name="midboss", Angle=180, RestoreTime=3.0, ShowHpsm=1, BornEffect=1)

    # Ground life.
    pool = [e[0] for e in SCENE_EFFECTS if e[9] == theme]
    count = 6 + d // 4
    top = y_at(scroll_time)
    for i in range(count):
        y = 900 + (top - 900) * (i + 0.5) / count
        plan.effects.append((rng.randint(60, 420), int(y), rng.choice(pool)))

    if sid == 11:
        for gid, scroll in GUIDE_LINES.items():
            plan.areas.append(("NoviceGuide", 800 + scroll, gid))

    boss = boss_id(d % 10, d >= 10)
    height = boss_section(plan, int(y_at(scroll_time)), 3, boss, tier)
    total_time = scroll_time + 35
    assert 60 <= total_time <= 150, "stage %d lasts %d s" % (sid, total_time)
    if sid == 11:
        assert height > 4000, "stage 11 must be taller than 4000 points (the item tips)"
        for gid, scroll in GUIDE_LINES.items():
            assert all(abs(scroll - tip) > 300 for tip in (1200, 3200)) and scroll > 5 * speed, gid
    assert sum(1 for m in plan.monsters if m[3].get("ShowHp")) == 1
    bg, cloud, theme_name = THEMES[theme]
    target = int(round(plan.score * 0.9, -2))
    GAME_LV.append((sid, "第%d关 %s" % (d + 1, STAGE_NAMES[sid]), plan.name, speed, mmss(total_time), mmss(total_time + 30),
                    target, cloud, 1 + (d // 7), THEME_MUSIC[theme]))
    STAGE_REPORT.append((sid, theme_name, speed, scroll_time, height, plan.kills, plan.score, target, int(plan.gold)))
    write_map(plan, height)


def plan_arena(aid):
    speed = 60
    plan = MapPlan("arena_%02d.tmx" % aid, speed)
    theme = aid % 3
    boss = boss_id(aid - 1, False)
    height = boss_section(plan, 840, 2, boss, 1 if aid <= 5 else 2)
    rng = random.Random(aid)
    pool = [e[0] for e in SCENE_EFFECTS if e[9] == theme]
    for i in range(2):
        plan.effects.append((rng.randint(60, 420), 820 + 60 * i, rng.choice(pool)))
    cloud = THEMES[theme][1]
    GAME_LV.append((aid, "BOSS挑战 %d %s" % (aid, BOSSES[aid - 1][0]), plan.name, speed, "1:00", "2:00",
                    MONSTER_INFO[boss]["score"], cloud, 4, 16))
    reward = [500, 800, 1200, 1600, 2000, 2500, 3000, 3600, 4200, 5000][aid - 1]
    CHALLENGE.append((aid, aid, boss, reward))
    write_map(plan, height)


def mmss(seconds):
    seconds = int(round(seconds))
    return "%d:%02d" % (seconds // 60, seconds % 60)


def write_map(plan, height):
    rows = height // 32
    oid = [0]

    def obj(name, x, y, props):
        oid[0] += 1
        lines = [' <object id="%d" name="%s" x="%d" y="%d">' % (oid[0], name, x, height - y)]
        if props:
            lines.append('  <properties>')
            for k in sorted(props):
                v = props[k]
                if isinstance(v, bool):
                    lines.append('   <property name="%s" type="bool" value="true"/>' % k)
                elif isinstance(v, int):
                    lines.append('   <property name="%s" type="int" value="%d"/>' % (k, v))
                else:
                    lines.append('   <property name="%s" type="float" value="%s"/>' % (k, cell(float(v))))
            lines.append('  </properties>')
        lines += ['  <point/>', ' </object>']
        return lines

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="15" height="%d" '
           'tilewidth="32" tileheight="32" infinite="0" nextlayerid="5" nextobjectid="%d">' %
           (rows, len(plan.monsters) + len(plan.effects) + len(plan.areas) + 1),
           ' <tileset firstgid="1" name="blank" tilewidth="32" tileheight="32" tilecount="0" columns="0">',
           '  <grid orientation="orthogonal" width="1" height="1"/>',
           ' </tileset>',
           ' <layer id="1" name="Ground" width="15" height="%d">' % rows,
           '  <data encoding="csv">']
    zeros = ",".join(["0"] * 15)
    out.append(",\n".join([zeros] * rows))
    out += ['</data>', ' </layer>', ' <objectgroup id="2" name="Monster">']
    for name, x, y, props in sorted(plan.monsters, key=lambda m: m[2]):
        out += [" " + l for l in obj(name, x, y, props)]
    out += [' </objectgroup>', ' <objectgroup id="3" name="SceneEffect">']
    for x, y, eid in sorted(plan.effects, key=lambda e: e[1]):
        out += [" " + l for l in obj("effect", x, y, {"EffectId": eid})]
    out += [' </objectgroup>', ' <objectgroup id="4" name="Areas">']
    for kind, y, value in sorted(plan.areas, key=lambda a: a[1]):
        out += [" " + l for l in obj(kind, 0, int(y), {kind: int(value)})]
    out += [' </objectgroup>', '</map>', '']
    write_file(os.path.join(MAPS, plan.name), "\n".join(out))


def build_stage_tables():
    TEAMS.append((WARNING_TEAM, "boss warning", "0", 1.0, 100, 4))
    t = table("MonsterTeam.csv", 5, 50, [("id", "int", "map TeamId"), ("name", "string", ""), ("members", "int+int", "Monster / Tanker ids"),
                                        ("interval", "float", "s between members"), ("speed", "float", "straight fall (ActionId 0)"),
                                        ("kind", "int", "1 monsters / 2 tankers / 3 boss / 4 warning")])
    for tid, name, members, interval, speed, kind in sorted(TEAMS):
        t.add(tid, name, members, float(interval), float(speed), kind)
    t.write()

    t = table("GameLv.csv", 5, 256, [
        ("id", "int", "11-30 campaign / 1-10 arenas"), ("name", "string", ""), ("c2", "int", "0"), ("c3", "int", "0"),
        ("map", "string", "TMX"), ("roll", "int", "map scroll pts/s"), ("c6", "int", "0"), ("c7", "int", "0"),
        ("c8", "int+int", ""), ("time", "m:s", "planned length"), ("limit", "m:s", "kept"), ("c11", "int", "0"),
        ("c12", "int", "0"), ("c13", "int", "0"), ("c14", "int", "0"), ("c15", "int+int", ""),
        ("target", "int", "score target of the grades"), ("c17", "int", "0"), ("c18", "int", "0"),
        ("cloud", "string", "cloud picture over the action"), ("cloudSpeed", "a~b", "pts/s"), ("refresh", "a~b", "s"),
        ("opacity", "a~b", "x 255"), ("c23", "int", "0"), ("group", "int", "chapter"), ("music", "int", "battle music")])
    for sid, name, m, speed, tm, limit, target, cloud, group, music in sorted(GAME_LV):
        t.add(sid, name, 0, 0, m, speed, 0, 0, "", tm, limit, 0, 0, 0, 0, "", target, 0, 0, cloud, "120~180", "4~8", "0~1", 0, group, music)
        note_picture(cloud, "translucent cloud drawn over the action, 480 wide")
    t.write()

    t = table("BossChallenge.csv", 2, 20, [("progress", "int", ""), ("stage", "int", ""), ("boss", "int", ""), ("reward", "int", "")])
    for row in CHALLENGE:
        t.add(*row)
    t.write()


# ---------------------------------------------------------------------------------------
# Weapon and roster tables, shapes
# ---------------------------------------------------------------------------------------

def build_weapon_tables():
    t = table("Bullet.csv", 5, 1, [("id", "int", "key"), ("label", "string", "not read"), ("frames", "f1+f2", "bullet sheet frames"),
                                  ("scaleX", "float", "x0.7"), ("scaleY", "float", "x0.7"), ("shape", "string", "body"),
                                  ("damage", "int", "% of attack"), ("spin", "int", "deg/s"), ("speed", "int", "pts/s"),
                                  ("emitter", "int", "1 fan / 2 line / 3 galaxy"), ("place", "int", "1 or 2"),
                                  ("count", "int", "bullets / galaxy turn deg/s"), ("spread", "int", "deg / pts / start deg")])
    for row in sorted(BULLETS):
        t.add(*row)
    t.write()
    for name, (w, h) in SHOT_SHAPES.items():
        SHAPES_SHOTS[name] = [("poly", box(w, h))]

    t = table("BullestEffect.csv", 5, 10, [("id", "int", "key"), ("bullet", "int", "Bullet id"), ("interval", "float", "half the period"),
                                          ("burst", "float", "s (0 for ever)"), ("pause", "float", "a third of the rest"),
                                          ("direction", "int", "1 aim / 2 ahead"), ("unused", "string", ""), ("muzzle", "x+y", "from the owner"),
                                          ("sound", "int", "player fire sound")])
    for row in GUNS:
        t.add(*row)
    t.write()

    t = table("Skill.csv", 5, 10, [("kind", "int", "1 skill / 2 track"), ("id", "int", "skill id"), ("resource", "int", "row of the track table"),
                                  ("type", "string", "Animation / BulletEffect / ActionTask / MonsterTrigger / Bomb / SkillEffect"),
                                  ("length", "float", "s (0 until stopped)"), ("delay", "float", "s"), ("enabled", "int", "1")])
    for sid in sorted(SKILLS):
        t.comment(SKILL_NAMES[sid])
        t.add(1, sid)
        for res, kind, length, delay, enabled in SKILLS[sid]:
            t.add(2, "", res, kind, float(length), float(delay), enabled)
    t.write()

    t = table("Monster.csv", 5, 128, [
        ("id", "int", "key"), ("name", "string", ""), ("hp", "int", ""), ("power", "int", "contact damage / bullet attack"),
        ("skill", "int", "skill"), ("ai", "int", "BossAi"), ("skeleton", "int", ""), ("model", "string", "art"),
        ("shape", "string", "body"), ("explode", "int", "Explode"), ("burn", "int", "unused"), ("scale", "float", ">0"),
        ("drop", "int", "Drop"), ("score", "int", ""), ("death", "int", "Music")])
    for row in sorted(MONSTERS):
        t.add(*row)
    t.write()

    write_shapes(os.path.join(SHAPES, "shapes_units.plist"), SHAPES_UNITS)
    write_shapes(os.path.join(SHAPES, "shapes_shots.plist"), SHAPES_SHOTS)


# ---------------------------------------------------------------------------------------
# Configuration files, prompts
# ---------------------------------------------------------------------------------------

# Pictures, sheets and particle files land in res/images, sounds in res/sound (the content pipeline).
SEARCH_PATHS = ["config", "maps", "shapes", "ui", "res/images", "res/sound"]


def build_config_files():
    write_file(os.path.join(FIXED, "Resource.cfg"),
               "# Folders searched for every file named by its bare name, in this order.\n"
               "# The loading screen adds the resource root after them.\n"
               "[General]\n" + "".join("path = %s\n" % p for p in SEARCH_PATHS))
    write_file(os.path.join(FIXED, "Display.cfg"), DISPLAY_CFG)
    write_file(os.path.join(FIXED, "update.xml"),
               '<?xml version="1.0" encoding="UTF-8"?>\n'
               '<!-- Files stored scrambled. None are: the list stays empty. -->\n'
               '<UpdateFiles>\n</UpdateFiles>\n')
    lines = ["# Resources loaded before the first screen.", "[resource]"]
    lines += ["Collision = shapes_units.plist", "Collision = shapes_shots.plist"]
    lines += ["Bullet = zidan.plist"]
    lines += ["Bomb = %s" % b[1] for b in BOMBS if b[1].endswith(".plist") and b[2] == 1]
    lines += ["Explode = %s" % e[2] for e in EXPLODES]
    lines += ["Drop = Drop_wupin.plist", "Invincibility = Wudi_2.plist", ""]
    write_file(os.path.join(CONFIG, "PreResource.cfg"), "\n".join(lines))


DISPLAY_CFG = """# Display and battle tuning.
[General]
EnemyHurtColor = 255,190,170
EnemyColorFadeTime = 0.2
PlayerHurtColor = 255,150,150
PlayerColorFadeTime = 0.5
EnemyHpCritical = 20
EnemyHpCriticalColor = 255,175,95
EnemyHpCriticalSparkTime = 0.6
ShowCollision = false
Stand = 1
Welter = 2
LeftSlide = 3
RightSlide = 4
DropItemAccelerate = 1500
DropItemDistance = 220
DebugData = false
BulletPicture = zidan.png
DropItemPicture = Drop_wupin.png
ScanBombTime = 1.0
SupperBulletDuration = 6.0
LogDetail = 1
LineBombCollisionWidth = 120
[Logic]
ChallengeCost = 1000
IterationInterval = 0.017
"""

PROMPTS = [
    (1, "数据缺失，暂时无法完成此操作。"),
    (3, "签到奖励：金币 %d"),
    (4, "签到奖励：获得战机【%s】"),
    (5, "签到奖励：获得武器【%s】"),
    (6, "签到奖励：生命 ×%d"),
    (7, "签到奖励：超级武器 ×%d"),
    (8, "签到奖励：炸弹 ×%d"),
    (9, "签到奖励：防护罩 ×%d"),
    (10, "签到奖励：扫射 ×%d"),
    (11, "再按一次返回键退出游戏"),
    (503, "已强化到最高等级！"),
    (505, "挑战奖励：金币 %d"),
    (506, "购买成功：生命 +1"),
    (507, "购买成功：炸弹 +1"),
    (508, "购买成功：超级武器 +1"),
    (509, "购买成功：扫射 +1"),
    (510, "购买成功：防护罩 +1"),
    (512, "购买成功，新战友已加入编队！"),
    (513, "该关卡尚未解锁，请先通过前面的关卡。"),
    (519, "恭喜！你已击败星核主宰，完成全部战役！"),
    (1004, "尚未拥有这架战机，请先解锁。"),
]


def xml_attr(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


def build_prompts():
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<Prompts>', '  <Module ID="8">']
    for pid, text in PROMPTS:
        out.append('    <Message ID="%d" Text="%s"/>' % (pid, xml_attr(text)))
    out += ['  </Module>', '</Prompts>', '']
    write_file(os.path.join(CONFIG, "Prompt-ch.xml"), "\n".join(out))


def build_all():
    build_music()
    build_paths()
    build_action_files()
    build_player_guns()
    build_player_skills()
    build_enemies()
    build_ground()
    build_midbosses()
    build_bosses()
    build_planes()
    build_achievements()
    for sid in range(11, 31):
        plan_stage(sid)
    for aid in range(1, 11):
        plan_arena(aid)
    build_stage_tables()
    build_small_tables()
    build_weapon_tables()
    build_config_files()
    build_prompts()
    check_design()
    write_manifest_data()


def check_design():
    # Balance anchors.
    for pkg in (1, 2, 3, 4):
        hp, atk = hero_values(pkg, STRENGTHEN_PCT[1][-1], STRENGTHEN_PCT[5][-1])
        assert atk < 700, "plane %d reaches attack %d" % (pkg, atk)
    best_hp, best_atk = hero_values(4, STRENGTHEN_PCT[1][-1], STRENGTHEN_PCT[5][-1])
    for title, cond, thr, _r, _d in ACHIEVEMENTS:
        if cond == 1:
            assert thr <= best_atk, title
        if cond == 2:
            assert thr <= best_hp, title
    assert len([g for g in GUN_ITEMS]) == 4
    for sid in list(range(1000, 1030)) + list(range(21000, 21030)) + [1, 2, 3, 4] + list(range(15000, 15008)) + [30000, 30001, 30003]:
        assert sid in SKILLS, sid
    assert len(ACHIEVEMENTS) == 26


UI_FILES = ["AboutLayer.ccbi", "AchievementLayer.ccbi", "BaseLogoLayer.ccbi", "BossChallenge.ccbi", "BossChallengeContinus.ccbi",
            "ChooseEquipLayer.ccbi", "ChooseStageLayer.ccbi", "Congratulations.ccbi", "GameFlash.ccbi", "GameStoryLayer.ccbi",
            "HelpLayer.ccbi", "InfinityModeOff.ccbi", "MainSceneLayer.ccbi", "MainScenePauseLayer.ccbi", "NoGold.ccbi",
            "PassStageFailureLayer.ccbi", "Reward.ccbi", "SignRewardLayer.ccbi", "Stage.ccbi", "StoreLayer.ccbi",
            "StrengthenLayer.ccbi", "SystemSetting.ccbi", "Wingman.ccbi", "Zhuanpan.ccbi", "logoLayer.ccbi"]


def write_manifest_data():
    out = ["# Content manifest", "",
           "Every picture, sheet frame, particle file, sound and UI file that the shipped data names.",
           "Generated by `content/maps/build_content.py` together with the tables; do not edit by hand.",
           "Names are exact (the game finds files by bare name through the search paths of",
           "\"res/Resource.cfg\"). Draw every unit nose-up. A sheet `X.plist` comes with its texture",
           "`X.png`; an animation sheet holds the frames `X_1.png`, `X_2.png`, ... in that order.",
           "Frame names are global: no frame may appear in two sheets.", ""]
    sheets = MANIFEST["sheets"]
    out += ["## Sheets and their frames", "",
            "Also listed by \"PreResource.cfg\" (preloaded): `zidan.plist` (Bullet), `Drop_wupin.plist` (Drop),",
            "`bomb_shield.plist` (Bomb), the `explode_*.plist` sheets (Explode) and `Wudi_2.plist`",
            "(Invincibility, frames `Wudi_2_1.png` ..., a name fixed in code).", "",
            "| Sheet (texture) | Shows | Frames |", "|---|---|---|"]
    for plist in sorted(sheets, key=str.lower):
        e = sheets[plist]
        out.append("| `%s` (`%s`) | %s | %s |" % (plist, plist[:-6] + ".png", e["what"], ", ".join("`%s`" % f for f in e["frames"])))
    out += ["", "## Pictures", "", "| File | Shows |", "|---|---|"]
    for name in sorted(MANIFEST["pictures"], key=str.lower):
        out.append("| `%s` | %s |" % (name, MANIFEST["pictures"][name]))
    out += ["", "## Particle files", "", "| File | Shows |", "|---|---|"]
    for name in sorted(MANIFEST["particles"], key=str.lower):
        out.append("| `%s` | %s |" % (name, MANIFEST["particles"][name]))
    out += ["", "## Sounds", "", "| File | Plays |", "|---|---|"]
    for name in sorted(MANIFEST["sounds"], key=str.lower):
        out.append("| `%s` | %s |" % (name, MANIFEST["sounds"][name]))
    out += ["", "## UI files", "", "The 25 screens and dialogs; their own pictures are free names chosen by the UI task.", ""]
    out += ["- `%s`" % u for u in UI_FILES]
    out.append("")
    write_file(os.path.join(ROOT, "docs", "content-manifest.md"), "\n".join(out))


def report():
    print("stage theme        roll  scroll-s  height  units  score  target  gold(est.)")
    total_gold = 0
    for sid, theme, speed, st, height, kills, score, target, gold in sorted(STAGE_REPORT):
        total_gold += gold
        print("%5d %-10s %5d %9d %7d %6d %6d %7d %8d" % (sid, theme, speed, st, height, kills, score, target, gold))
    print("campaign drop gold (first clear of every stage, 85%% kills): %d" % total_gold)
    for pkg in (1, 2, 3, 4):
        print("plane %d: hp/attack fresh %s, fully strengthened %s" % (pkg, hero_values(pkg), hero_values(pkg, 60, 70)))


if __name__ == "__main__":
    build_all()
    if REPORT:
        report()
