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
