#!/usr/bin/python3
"""Writes every SVG source of the front-end art (screens, HUD, guide, toasts)
and the frames of its animation sheets.

  /usr/bin/python3 content/art/ui/build_ui_art.py

Pictures go to content/art/ui/<group>/<name>.svg (".jpg.svg" for opaque
full-screen pictures), animation frames to content/art/fx-ui/<sheet>/.
The build renders them (content/CMakeLists.txt). Style: docs/art-style.md.
"""
import math
import sys

sys.dont_write_bytecode = True
import os
import random

from uiart import *  # noqa: F401,F403  (the drawing kit)

HERE = os.path.dirname(os.path.abspath(__file__))
FX = os.path.join(os.path.dirname(HERE), "fx-ui")
written = []


def out(group_name, name, svg):
    base = name[:-4] if name.endswith(".png") else name
    save(svg, os.path.join(HERE, group_name, base + ".svg"))
    written.append(name)


def frame(sheet, n, svg):
    save(svg, os.path.join(FX, sheet, "%s_%d.svg" % (sheet, n)))
    written.append("%s_%d.png" % (sheet, n))


# ============================================================ loading screens
def loading():
    s = Svg(480, 800, "Start-up loading background: space, the home planet, light from the top left.")
    s.add(space_background(s, 11, planet=(360, 560, 150, "#3d8bd9")))
    ring = s.linear([(0, CYAN, 0), (0.5, CYAN, 0.7), (1, CYAN, 0)], 0, 0, 1, 0)
    s.add('<ellipse cx="360" cy="560" rx="250" ry="44" fill="none" stroke="%s" stroke-width="5" '
          'transform="rotate(-18 360 560)"/>' % ring)
    out("loading", "shouye-beijingld.png", s)

    s = Svg(480, 800, "Overlay of the loading background: the player's fleet climbing away (the battle's unit art) "
            "and a vignette, same canvas.")
    top = s.linear([(0, SPACE_0, 0.85), (0.25, SPACE_0, 0), (0.75, SPACE_0, 0), (1, SPACE_0, 0.9)])
    s.add('<rect width="480" height="800" fill="%s"/>' % top)
    fleet = (("plane_tianqiong_1", 110, 330, 1.6), ("mainPlane1", 200, 260, 1.0), ("mainPlane3", 60, 220, 0.8),
             ("plane_chisun_1", 290, 380, 0.7), ("mainPlane2", 340, 300, 0.55), ("mainPlane1", 250, 190, 0.5))
    for (unit, x, y, sc) in fleet:
        glow = s.radial([(0, "#fff2c0", 0.9), (0.35, AMBER, 0.7), (1, AMBER, 0)])
        s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (x, y + 50 * sc, 9 * sc, 26 * sc, glow))
        s.add(unit_art(s, unit, x, y, 96 * sc))
    out("loading", "shouye-beijing2.png", s)

    s = Svg(320, 60, "Loading caption.")
    s.add(outlined_text(s, "资源加载中...", 34, 160, 44, grad_text_fill(s), glow=CYAN))
    out("loading", "ziyuan-wenzi.png", s)

    # Bar: 10 slots of w=28 at x = 7 + k * 35; the piece sits 9 px below the top.
    w, h = 357, 36
    s = Svg(w, h, "Loading bar: ten slots of 28 px, 7 px apart; the moving piece fills one.")
    s.add(rrect(1, 1, w - 2, h - 2, 12, s.linear([(0, "#0e1a4e"), (1, "#050a24")]), CYAN, 2))
    for k in range(10):
        s.add(rrect(7 + k * 35, 9, 28, 18, 4, "#16265f", "#2d4a9a", 1))
    out("loading", "ziyuan-loading1.png", s)
    s = Svg(28, 18, "Loading bar piece.")
    s.add(rrect(0.5, 0.5, 27, 17, 4, s.linear([(0, "#c8fbff"), (1, CYAN)]), WHITE, 1))
    out("loading", "ziyuan-loading2.png", s)

    s = Svg(480, 800, "Pre-battle loading picture: a fighter leaving the launch bay.")
    s.add(space_background(s, 23, nebula=("#6a2ca0", "#1b6fb8")))
    bay = s.linear([(0, "#1a2660"), (1, "#070c26")])
    s.add(path(poly([(0, 800), (0, 560), (120, 500), (360, 500), (480, 560), (480, 800)]), bay, INK, 3))
    for i in range(7):
        x = 40 + i * 66
        s.add(rrect(x, 600, 30, 6, 3, CYAN, extra=' opacity="0.7"'))
    glow = s.radial([(0, "#fff2c0", 1), (0.4, AMBER, 0.8), (1, AMBER, 0)])
    s.add('<ellipse cx="240" cy="418" rx="20" ry="64" fill="%s"/>' % glow)
    s.add(unit_art(s, "plane_leiting_1", 240, 310, 190))
    s.add(outlined_text(s, "战斗准备中", 40, 240, 160, grad_text_fill(s, WHITE, GOLD), glow=AMBER))
    out("loading", "ziyuanjiazai.jpg", s)

    s = Svg(160, 160, "Waiting spinner (shown at half size): twelve dashes fading round the ring.")
    for i in range(12):
        a = math.radians(i * 30 - 90)
        x1, y1 = 80 + 42 * math.cos(a), 80 + 42 * math.sin(a)
        x2, y2 = 80 + 68 * math.cos(a), 80 + 68 * math.sin(a)
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="14" '
              'stroke-linecap="round" opacity="%.2f"/>' % (x1, y1, x2, y2, CYAN if i else WHITE, 0.15 + 0.85 * (12 - i) / 12))
    out("loading", "loadLayer_lading.png", s)


# ============================================================ shared screen parts
def common():
    s = Svg(480, 800, "Title background: nebula, a ringed gas giant low on the left.")
    s.add(space_background(s, 5, nebula=("#5b2aa8", "#1d6fc0"), planet=(70, 120, 190, "#c46a3a")))
    out("common", "ui_bg_menu.jpg", s)

    s = Svg(480, 800, "Background of the menu screens.")
    s.add(space_background(s, 31, nebula=("#3c2b9a", "#14508f")))
    out("common", "ui_bg_space.jpg", s)

    s = Svg(480, 800, "Hangar background of the plane, wing-man and strengthen screens.")
    s.add(space_background(s, 47, nebula=("#2b3c9a", "#4a1f7a")))
    floor = s.linear([(0, "#101a4a", 0), (0.3, "#101a4a", 0.9), (1, "#050918")])
    s.add(path(poly([(0, 800), (0, 300), (480, 300), (480, 800)]), floor))
    for i in range(9):
        y = 320 + i * i * 7
        s.add('<line x1="0" y1="%d" x2="480" y2="%d" stroke="%s" stroke-width="1.5" opacity="0.35"/>' % (y, y, CYAN))
    for i in range(-6, 7):
        s.add('<line x1="%d" y1="300" x2="%d" y2="800" stroke="%s" stroke-width="1.5" opacity="0.3"/>'
              % (240 + i * 30, 240 + i * 120, CYAN))
    out("common", "ui_bg_hangar.jpg", s)

    s = Svg(480, 92, "Title bar of every screen; the title is a label, sparkles play over it.")
    g = s.linear([(0, "#24348a"), (1, "#0b123e")])
    s.add(path(poly([(0, 0), (480, 0), (480, 60), (330, 60), (300, 86), (180, 86), (150, 60), (0, 60)]), g, INK, 3))
    s.add(path("M0 58 H148 L178 84 H302 L332 58 H480", "none", CYAN, 3))
    s.add(path("M190 78 H290", "none", AMBER, 3))
    out("common", "ui_titlebar.png", s)

    for name, w, h in (("ui_panel_l.png", 440, 600), ("ui_panel_m.png", 420, 440), ("ui_panel_s.png", 380, 300)):
        s = Svg(w + 6, h + 10, "Dialog panel %dx%d." % (w, h))
        s.add(panel(s, 1, 1, w, h))
        out("common", name, s)

    for colours, w, h in (("amber", 220, 72), ("cyan", 200, 64), ("cyan", 150, 56), ("green", 150, 56),
                          ("red", 150, 56), ("violet", 200, 64)):
        suffix = "" if (w, h) != (150, 56) else "_s"
        for pressed in (False, True):
            name = "ui_btn_%s%s%s.png" % (colours, suffix, "_p" if pressed else "")
            s = Svg(w, h, "%s button%s; the caption is a label." % (colours, " (pressed)" if pressed else ""))
            s.add(button(s, w, h, colours, pressed))
            out("common", name, s)

    for colours in ("cyan", "amber"):
        for pressed in (False, True):
            s = Svg(76, 76, "Round icon button%s; the icon is a child sprite." % (" (pressed)" if pressed else ""))
            s.add(round_button(s, 76, colours, pressed))
            out("common", "ui_round_%s%s.png" % (colours, "_p" if pressed else ""), s)

    # Back button (also the stencil of the return tip: the art is the button).
    for name, pressed in (("shouye-fanhui.png", False), ("ui_fanhui_p.png", True)):
        s = Svg(84, 84, "Back button%s." % (" (pressed)" if pressed else ""))
        s.add(round_button(s, 84, "cyan", pressed))
        s.add(icon_arrow(s, 16, 14 + (2 if pressed else 0), 50))
        out("common", name, s)

    for name, pressed in (("ui_close.png", False), ("ui_close_p.png", True)):
        s = Svg(64, 64, "Close button.")
        s.add(round_button(s, 64, "red", pressed))
        s.add(icon_cross(s, 14, 12 + (2 if pressed else 0), 36))
        out("common", name, s)

    for d in ("left", "right"):
        for pressed in (False, True):
            s = Svg(64, 96, "Carousel arrow %s." % d)
            g = s.linear([(0, "#8ff0ff"), (1, CYAN_DARK)]) if not pressed else s.linear([(0, CYAN_DARK), (1, "#0a3a80")])
            pts = [(52, 8), (12, 48), (52, 88), (52, 64), (36, 48), (52, 32)]
            if d == "right":
                pts = [(64 - x, y) for x, y in pts]
            s.add(path(poly(pts), g, INK, 4))
            out("common", "ui_arrow_%s%s.png" % (d[0], "_p" if pressed else ""), s)

    s = Svg(180, 42, "Counter background (gold, stock, clock); icon on the left, value as a label.")
    s.add(rrect(2, 2, 176, 38, 19, s.linear([(0, "#0a1030", 0.9), (1, "#182464", 0.9)]), CYAN, 2))
    out("common", "ui_label_bg.png", s)

    s = Svg(16, 16, "Dimming quad, stretched over the screen.")
    s.add('<rect width="16" height="16" fill="#000000" opacity="0.6"/>')
    out("common", "mask.png", s)

    s = Svg(360, 8, "Divider line of panels.")
    s.add(rrect(0, 2, 360, 4, 2, s.linear([(0, CYAN, 0), (0.5, CYAN, 1), (1, CYAN, 0)], 0, 0, 1, 0)))
    out("common", "ui_divider.png", s)

    icons = {"icon_gold.png": icon_coin, "icon_heart.png": icon_heart, "icon_shield.png": icon_shield,
             "icon_bomb.png": icon_bomb, "icon_bolt.png": icon_bolt, "icon_plane.png": icon_plane,
             "icon_lock.png": icon_lock, "icon_trophy.png": icon_trophy, "icon_wheel.png": icon_wheel,
             "icon_gift.png": icon_gift, "icon_gear.png": icon_gear, "icon_check.png": icon_check}
    for name, fn in icons.items():
        s = Svg(44, 44, "Icon.")
        s.add(fn(s, 2, 2, 40))
        out("common", name, s)
    s = Svg(44, 44, "'Off' overlay of a sound switch.")
    s.add(circle(22, 22, 17, "none", INK, 7))
    s.add(path("M10 34 L34 10", "none", INK, 7))
    s.add(circle(22, 22, 17, "none", RED, 4))
    s.add(path("M10 34 L34 10", "none", RED, 4))
    out("common", "icon_off.png", s)
    s = Svg(44, 44, "Clock icon.")
    s.add(circle(22, 22, 18, s.linear([(0, WHITE), (1, "#9fb4e8")]), INK, 3))
    s.add(path("M22 10 V22 L30 27", "none", INK, 3.5))
    out("common", "icon_clock.png", s)
    s = Svg(44, 44, "Sword icon (attack).")
    s.add(path("M8 36 L30 14 L36 8 L34 16 L12 38 Z", s.linear([(0, WHITE), (1, "#9fb4e8")]), INK, 2.5))
    s.add(path("M10 26 L18 34 M6 38 L10 34", "none", AMBER, 4))
    out("common", "icon_attack.png", s)


# ============================================================ title screen
def title():
    s = Svg(300, 210, "Title banner: the hero fighter banking in from the right.")
    body = s.linear([(0, WHITE), (0.45, "#7fdcff"), (1, "#1a4fb8")], 0, 0, 1, 1)
    wing = s.linear([(0, "#b8ecff"), (1, "#163a96")])
    s.add(path(poly([(40, 150), (170, 70), (290, 40), (200, 110), (250, 170), (150, 140)]), wing, INK, 3))
    s.add(path(poly([(20, 120), (200, 80), (286, 44), (230, 96), (60, 150)]), body, INK, 3))
    s.add(path(poly([(150, 84), (205, 72), (190, 90)]), "#1b2a6a", WHITE, 1.5))
    glow = s.radial([(0, "#fff4cc"), (0.5, AMBER, 0.8), (1, AMBER, 0)])
    s.add('<ellipse cx="30" cy="134" rx="34" ry="12" fill="%s" transform="rotate(-20 30 134)"/>' % glow)
    out("title", "ui_title_plane.png", s)

    s = Svg(300, 210, "Glint over the title banner (blinks).")
    g = s.radial([(0, WHITE, 1), (0.2, CYAN, 0.6), (1, CYAN, 0)])
    s.add('<ellipse cx="200" cy="82" rx="90" ry="40" fill="%s"/>' % g)
    s.add(sparkle(200, 82, 60, WHITE, 0.95))
    s.add(sparkle(200, 82, 26, WHITE, 1))
    out("title", "ui_title_flare.png", s)

    for name, waves, pressed in (("ui_sound_off.png", False, False), ("ui_sound_off_p.png", False, True),
                                 ("ui_sound_on.png", True, False)):
        s = Svg(76, 76, "Sound button face (%s)." % ("on" if waves else "off"))
        s.add(round_button(s, 76, "cyan", pressed))
        s.add(icon_speaker(s, 14, 14 + (2 if pressed else 0), 46, waves))
        if not waves:
            s.add(icon_cross(s, 38, 36, 26, RED))
        out("title", name, s)

    # The logo: emblem and word mark, on full-screen canvases (the code shows it at the centre).
    def logo_canvas(comment, scale, glow_alpha, text_alpha, shine=None):
        s = Svg(480, 800, comment)
        cx, cy = 240, 150
        ring = s.linear([(0, WHITE), (0.5, CYAN), (1, "#2a4fd0")])
        halo = s.radial([(0, CYAN, glow_alpha), (1, CYAN, 0)])
        parts = ['<ellipse cx="0" cy="0" rx="220" ry="120" fill="%s"/>' % halo,
                 path(poly([(0, -96), (96, 30), (40, 14), (0, 86), (-40, 14), (-96, 30)]), ring, INK, 5),
                 path(poly([(0, -60), (30, 8), (0, 40), (-30, 8)]), s.linear([(0, WHITE), (1, AMBER)]), INK, 3)]
        s.add(group(parts, "translate(%g %g) scale(%g)" % (cx, cy, scale)))
        if text_alpha > 0:
            s.add(group([outlined_text(s, "ZEPHRA", 78, 240, 302, grad_text_fill(s, WHITE, CYAN), glow=CYAN, spacing=6),
                         outlined_text(s, "星域守护者", 30, 240, 342, grad_text_fill(s, "#fff6d0", AMBER), spacing=8)],
                        extra=' opacity="%g"' % text_alpha))
        if shine is not None:
            s.add(sparkle(shine, 240, 34, WHITE, 0.95))
        return s

    steps = [(0.2, 0.2, 0), (0.5, 0.4, 0), (0.85, 0.7, 0), (1.12, 1.0, 0.3), (0.98, 0.8, 0.7), (1.0, 0.6, 1.0)]
    for i, (sc, glow, alpha) in enumerate(steps, 1):
        frame("logo", i, logo_canvas("Title logo intro, frame %d." % i, sc, glow, alpha))
    for i, x in enumerate((150, 215, 280, 345), 1):
        frame("logo1", i, logo_canvas("Title logo loop, frame %d: a glint runs along the word." % i, 1.0, 0.5 + 0.1 * (i % 2), 1.0, x))


# ============================================================ splash, story, flash, store
def intro():
    s = Svg(220, 220, "Studio emblem of the splash.")
    s.add(circle(110, 110, 96, s.radial([(0, "#2c3c9a"), (1, SPACE_0)]), CYAN, 5))
    s.add(path(poly([(110, 30), (170, 150), (110, 124), (50, 150)]), s.linear([(0, WHITE), (1, CYAN)]), INK, 4))
    s.add(circle(110, 110, 70, "none", AMBER, 3, ' stroke-dasharray="14 10"'))
    out("intro", "ui_splash_logo.png", s)
    s = Svg(360, 60, "Studio name of the splash.")
    s.add(outlined_text(s, "ZEPHRA GAMES", 40, 180, 46, grad_text_fill(s), glow=CYAN, spacing=4))
    out("intro", "ui_splash_text.png", s)

    s = Svg(480, 800, "Story background: the home system before the invasion.")
    s.add(space_background(s, 71, nebula=("#6a2a8a", "#1a4aa0"), planet=(380, 200, 130, "#3aa0c8")))
    out("intro", "ui_story_bg1.jpg", s)
    s = Svg(480, 800, "Story overlay: the enemy fleet (the battle's unit art) coming down out of its red glare.")
    glare = s.linear([(0, RED, 0.55), (0.45, RED, 0), (1, RED, 0)])
    s.add('<rect width="480" height="800" fill="%s"/>' % glare)
    fleet = (("enemy_carrier", 90, 120, 120), ("enemy_bomber", 395, 135, 110), ("midboss_frigate", 240, 110, 170),
             ("enemy_manta", 150, 235, 76), ("enemy_manta", 335, 245, 76), ("enemy_raven", 40, 260, 50),
             ("enemy_raven", 440, 275, 50), ("enemy_lancer", 245, 275, 44), ("enemy_dart", 95, 320, 34),
             ("enemy_dart", 390, 330, 34), ("enemy_wasp", 200, 345, 30), ("enemy_wasp", 290, 350, 30))
    for (unit, x, y, size) in fleet:
        # Engines glow behind each ship (above it: they fly down).
        s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
              % (x, y - size * 0.45, size * 0.12, size * 0.22, s.radial([(0, "#ffc0a0", 0.7), (0.4, RED, 0.4), (1, RED, 0)])))
        s.add(unit_art(s, unit, x, y, size, 180))
    out("intro", "ui_story_bg2.png", s)

    texts = (("ui_story_text1.png", ["公元3077年，未知舰队突袭星域，", "联邦防线节节失守……"]),
             ("ui_story_text2.png", ["王牌飞行员，最后的希望在你手中。", "出击吧！"]))
    for name, lines in texts:
        s = Svg(460, 120, "Story caption.")
        s.add(rrect(2, 2, 456, 116, 16, s.linear([(0, "#0a1030", 0.85), (1, "#1a2466", 0.85)]), CYAN, 2))
        for i, line in enumerate(lines):
            s.add(outlined_text(s, line, 26, 230, 50 + i * 40, WHITE))
        out("intro", name, s)

    # Picture intro: four panels and their captions.
    scenes = [("家园星系一片宁静", "#3aa0c8"), ("敌军舰队撕裂夜空", RED), ("联邦发出紧急召集令", AMBER), ("新的王牌即将起飞", CYAN)]
    for i, (caption, colour) in enumerate(scenes, 1):
        s = Svg(220, 170, "Picture intro panel %d." % i)
        s.add(rrect(2, 2, 216, 166, 12, SPACE_1, CYAN, 3))
        s.add('<clipPath id="c%d"><rect x="6" y="6" width="208" height="158" rx="9"/></clipPath>' % i)
        inner = [starfield(220, 170, 90 + i, 40)]
        if i == 1:
            inner.append(circle(150, 120, 70, s.radial([(0, colour), (1, SPACE_0)], 0.3, 0.3, 0.8)))
        elif i == 2:
            inner.append(circle(110, 130, 26, s.radial([(0, "#fff4cc"), (0.5, AMBER), (1, RED, 0)])))
            for unit, x, y, size in (("enemy_raven", 30, 52, 34), ("enemy_manta", 70, 86, 44), ("midboss_frigate", 112, 48, 70),
                                     ("enemy_manta", 156, 90, 44), ("enemy_raven", 192, 56, 34)):
                inner.append(unit_art(s, unit, x, y, size, 180))
        elif i == 3:
            inner.append(rrect(40, 40, 140, 90, 8, "#16265f", AMBER, 3))
            inner.append(icon_bolt(s, 80, 50, 60, AMBER))
        else:
            inner.append('<ellipse cx="110" cy="138" rx="11" ry="26" fill="%s"/>'
                         % s.radial([(0, "#fff4cc"), (1, AMBER, 0)]))
            inner.append(unit_art(s, "plane_leiting_1", 110, 78, 112))
        s.add('<g clip-path="url(#c%d)">%s</g>' % (i, "".join(inner)))
        out("intro", "ui_flash_pic%d.png" % i, s)
        s = Svg(230, 70, "Picture intro caption %d." % i)
        s.add(outlined_text(s, caption, 26, 115, 46, grad_text_fill(s, WHITE, colour if i != 2 else "#ffb0b8")))
        out("intro", "ui_flash_text%d.png" % i, s)

    # The two fighters that cross the story: the story moves them towards the
    # lower left (feichuan_1 along (-600, -400), feichuan_2 along (-600, -700),
    # screen y up), so each is the unit art turned to that heading, its exhaust
    # streaming out behind it to the upper right.
    for name, size, unit, heading in (("feichuan_1.png", (130, 80), "plane_tianqiong_1", (-600, 400)),
                                      ("feichuan_2.png", (100, 64), "mainPlane2", (-600, 700))):
        w, h = size
        s = Svg(w, h, "Fighter crossing the story towards the lower left: the battle's unit art, turned.")
        hx, hy = heading
        n = math.hypot(hx, hy)
        hx, hy = hx / n, hy / n
        angle = math.degrees(math.atan2(hx, -hy))
        ship = h * 0.78
        cx, cy = w * 0.4, h * 0.55
        tail = max(w, h) * 0.45
        ex, ey = cx - hx * tail * 0.5, cy - hy * tail * 0.5
        trail = s.linear([(0, "#fff4cc", 0.9), (0.35, AMBER, 0.55), (1, AMBER, 0)], 1, 0.5, 0, 0.5)
        s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" transform="rotate(%g %g %g)"/>'
              % (ex, ey, tail * 0.55, ship * 0.1, trail, math.degrees(math.atan2(hy, hx)), ex, ey))
        s.add(unit_art(s, unit, cx, cy, ship, angle))
        out("intro", name, s)

    for i in range(1, 5):
        s = Svg(140, 44, "Story meteor, frame %d." % i)
        tail = s.linear([(0, AMBER, 0), (1, "#fff0c0", 0.9)], 1, 0, 0, 0)
        s.add('<ellipse cx="%g" cy="22" rx="%g" ry="%g" fill="%s"/>' % (70 - i, 62 - i * 2, 7 + i % 2, tail))
        s.add(circle(18, 22, 10 + (i % 2), s.radial([(0, WHITE), (0.6, "#ffd27a"), (1, AMBER_DARK)])))
        frame("liuxing", i, s)

    s = Svg(440, 360, "Store showroom: a lit display stand (the store animation plays above it).")
    s.add('<ellipse cx="220" cy="300" rx="200" ry="46" fill="%s"/>' % s.radial([(0, CYAN, 0.6), (1, CYAN, 0)]))
    s.add(path(poly([(60, 300), (100, 250), (340, 250), (380, 300), (340, 340), (100, 340)]),
               s.linear([(0, "#2a3c9a"), (1, "#0a1030")]), CYAN, 3))
    s.add(path("M100 250 L220 0 L340 250", "none", s.linear([(0, CYAN, 0), (1, CYAN, 0.5)]), 3))
    out("intro", "ui_store_stand.png", s)
    for i in range(1, 7):
        s = Svg(200, 200, "Store animation, frame %d: a turning energy crystal." % i)
        a = i * 30
        w = 50 * abs(math.cos(math.radians(a))) + 12
        s.add(circle(100, 100, 90, s.radial([(0, CYAN, 0.45 + 0.05 * (i % 3)), (1, CYAN, 0)])))
        s.add(path(poly([(100, 24), (100 + w, 100), (100, 176), (100 - w, 100)]),
                   s.linear([(0, WHITE), (0.5, CYAN), (1, "#2a4fd0")]), INK, 3))
        s.add(path(poly([(100, 24), (100 + w * 0.35, 100), (100, 176)]), WHITE, extra=' opacity="0.35"'))
        s.add(sparkle(60 + i * 14 % 80, 50 + i * 23 % 100, 12, WHITE, 0.9))
        frame("ziyuananimation", i, s)


# ============================================================ sign-in
def sign():
    rewards = {1: ["heart", "bolt"], 2: ["heart"], 3: ["shield"], 4: ["gold"], 5: ["heart"], 6: ["bolt"],
               7: ["gold", "heart", "shield"]}
    fns = {"heart": icon_heart, "bolt": icon_bolt, "shield": icon_shield, "gold": icon_coin}
    for day in range(1, 8):
        s = Svg(100, 128, "Sign-in day %d card (day and amount are labels)." % day)
        rim = AMBER if day == 7 else CYAN
        s.add(rrect(3, 3, 94, 122, 14, s.linear([(0, "#2a3c9a"), (1, "#0c1442")]), rim, 3))
        s.add(rrect(8, 8, 84, 24, 8, rim, extra=' opacity="0.35"'))
        icons = rewards[day]
        if len(icons) == 1:
            s.add(fns[icons[0]](s, 22, 40, 56))
        else:
            size = 36 if len(icons) == 2 else 28
            for k, ic in enumerate(icons):
                x = 50 - (len(icons) * size) / 2 + k * size
                s.add(fns[ic](s, x, 48, size))
        out("sign", "ui_sign_day%d.png" % day, s)
    s = Svg(100, 128, "Sign-in day already taken (same size as the day cards).")
    s.add(rrect(3, 3, 94, 122, 14, s.linear([(0, "#222844"), (1, "#0e1226")]), "#56608a", 3))
    s.add(circle(50, 70, 32, "none", GREEN, 4, ' opacity="0.9"'))
    s.add(icon_check(s, 24, 44, 52))
    out("sign", "UI_meiridenglu_yilingqu.png", s)


# ============================================================ strengthen
def strengthen():
    for name, pressed in (("zhanjigaizao-jiemian5.png", False), ("ui_upgrade_p.png", True)):
        s = Svg(220, 72, "Upgrade button%s (also the stencil of its tip)." % (" (pressed)" if pressed else ""))
        s.add(button(s, 220, 72, "amber", pressed))
        s.add(icon_arrow(s, 22, 14 + (3 if pressed else 0), 40, "up", WHITE))
        s.add(outlined_text(s, "升级", 30, 124, 46 + (3 if pressed else 0), WHITE))
        out("strengthen", name, s)
    s = Svg(18, 18, "Level pip of the strengthen bars.")
    s.add(rrect(1, 1, 16, 16, 4, s.linear([(0, "#fff3b0"), (1, AMBER_DARK)]), INK, 1.5))
    out("strengthen", "zhanjigaizao-jiemian3.png", s)
    s = Svg(104, 22, "Track of a strengthen bar: five slots, 20 px apart.")
    s.add(rrect(0.5, 0.5, 103, 21, 6, "#0a1030", CYAN, 1.5, ' stroke-opacity="0.7"'))
    for i in range(5):
        s.add(rrect(3 + i * 20, 3, 16, 16, 4, "#1a2660"))
    out("strengthen", "ui_bar_track.png", s)
    s = Svg(234, 336, "Frame of the preview window (210x312 inside, left open).")
    d = "M0 0 H234 V336 H0 Z M12 12 V324 H222 V12 Z"
    s.add(path(d, s.linear([(0, "#2a3c9a"), (1, "#0c1442")]), INK, 2, ' fill-rule="evenodd"'))
    s.add(rrect(12, 12, 210, 312, 4, "none", CYAN, 2))
    s.add(rrect(12, 12, 210, 312, 4, s.linear([(0, CYAN, 0.12), (0.5, CYAN, 0), (1, CYAN, 0.12)])))
    for (x, y) in ((6, 6), (228, 6), (6, 330), (228, 330)):
        s.add(circle(x, y, 4, AMBER))
    out("strengthen", "ui_preview_window.png", s)
    s = Svg(416, 286, "Frame of the boss-challenge preview (400x270 inside, left open).")
    d = "M0 0 H416 V286 H0 Z M8 8 V278 H408 V8 Z"
    s.add(path(d, s.linear([(0, "#3a1a4a"), (1, "#120818")]), INK, 2, ' fill-rule="evenodd"'))
    s.add(rrect(8, 8, 400, 270, 6, "none", RED, 2))
    s.add(rrect(8, 8, 400, 270, 6, s.linear([(0, RED, 0.18), (0.4, RED, 0), (1, RED, 0.1)])))
    for (x, y) in ((4, 4), (412, 4), (4, 282), (412, 282)):
        s.add(circle(x, y, 4, AMBER))
    out("strengthen", "ui_boss_frame.png", s)


# ============================================================ achievements, toasts
def achievements():
    s = Svg(460, 90, "Achievement row (title and text labels at x 105 / 85; the claim button on the right).")
    s.add(rrect(2, 2, 456, 86, 14, s.linear([(0, "#22307e", 0.95), (1, "#0c1442", 0.95)]), CYAN, 2))
    s.add(circle(44, 45, 34, s.radial([(0, "#3a4cb0"), (1, "#0c1442")]), AMBER, 2.5))
    s.add(icon_trophy(s, 20, 21, 48))
    out("achieve", "UI_guanghuichengjiu_neirongtiao.png", s)
    s = Svg(88, 88, "Done badge: a stamp over the row's trophy.")
    s.add(circle(44, 44, 38, s.radial([(0, GREEN, 0.25), (1, GREEN, 0.05)]), GREEN, 4))
    s.add(circle(44, 44, 30, "none", GREEN, 2, ' stroke-dasharray="6 5"'))
    s.add(outlined_text(s, "达成", 26, 44, 54, GREEN))
    out("achieve", "UI_guanghuichengjiu_dacheng.png", s)
    for name, pressed in (("lingqu.png", False), ("lingqu2.png", True)):
        s = Svg(60, 32, "Claim button%s (shown at 1.5x)." % (" (pressed)" if pressed else ""))
        s.add(button(s, 60, 32, "amber", pressed, r=10))
        s.add(outlined_text(s, "领取", 15, 30, 21 + (2 if pressed else 0), WHITE, ow=2.2))
        out("achieve", name, s)

    s = Svg(380, 64, "Toast frame (one centred label).")
    s.add(rrect(2, 2, 376, 60, 30, s.linear([(0, "#1a2466", 0.92), (1, "#070c2a", 0.92)]), CYAN, 2.5))
    out("achieve", "tishikuang.png", s)
    for name, caption, colour, icon in (("UI_kaishiyouxi_gongxihuodejiangli.png", "恭喜获得奖励", GOLD, icon_gift),
                                       ("UI_kaishiyouxi_chengjiu.png", "成就达成", CYAN, icon_trophy)):
        s = Svg(420, 110, "Banner: %s." % caption)
        s.add(path(poly([(10, 20), (410, 20), (390, 55), (410, 90), (10, 90), (30, 55)]),
                   s.linear([(0, "#2c3c9a"), (1, "#0c1442")]), colour, 3))
        s.add(icon(s, 38, 30, 50))
        s.add(outlined_text(s, caption, 38, 230, 70, grad_text_fill(s, WHITE, colour), glow=colour))
        out("achieve", name, s)


# ============================================================ HUD
def hud():
    s = Svg(214, 40, "HP frame of the HUD (the bar lies in it, from x 26).")
    s.add(rrect(2, 4, 208, 32, 14, "#070c26", CYAN, 2))
    s.add(icon_heart(s, 2, 4, 32))
    out("hud", "ui_hud_hpframe.png", s)
    s = Svg(22, 176, "HP bar, drawn vertical: the HUD turns it 90 degrees and fills it left to right.")
    s.add(rrect(1, 1, 20, 174, 8, s.linear([(0, "#b8ffe0"), (0.5, GREEN), (1, "#14a860")], 0, 0, 1, 0)))
    s.add(rrect(4, 4, 5, 168, 2.5, WHITE, extra=' opacity="0.5"'))
    out("hud", "ui_hud_hpbar.png", s)
    s = Svg(400, 40, "Boss HP bar frame (monsters show it at 0.1 x 0.3).")
    s.add(rrect(2, 2, 396, 36, 12, "#10071a", RED, 3))
    s.add(path(poly([(0, 20), (16, 2), (30, 2), (14, 20), (30, 38), (16, 38)]), AMBER))
    out("hud", "UI_kaishiyouxi_bossxuetiao_ditu.png", s)
    s = Svg(400, 40, "Boss HP bar fill, inset to the frame.")
    s.add(rrect(30, 8, 362, 24, 8, s.linear([(0, "#ffb0a0"), (0.5, RED), (1, "#9a0a24")])))
    s.add(rrect(34, 10, 354, 6, 3, WHITE, extra=' opacity="0.45"'))
    out("hud", "UI_kaishiyouxi_bossxuetiao_tianchongtu.png", s)
    for n in (1, 2, 3):
        s = Svg(160, 200, "Countdown digit %d." % n)
        s.add(circle(80, 100, 76, s.radial([(0, CYAN, 0.35), (1, CYAN, 0)])))
        s.add(outlined_text(s, str(n), 170, 80, 162, grad_text_fill(s, WHITE, GOLD), ow=10, glow=AMBER))
        out("hud", "ui_count_%d.png" % n, s)
    # Bomb and shield buttons (also the stencils of their tips).
    for name, fn, colours, pressed in (("gongxi-jiangli1.png", icon_bomb, "red", False),
                                       ("ui_bomb_p.png", icon_bomb, "red", True),
                                       ("gongxi-jiangli3.png", icon_shield, "cyan", False),
                                       ("ui_shield_p.png", icon_shield, "cyan", True)):
        s = Svg(76, 76, "Battle item button%s." % (" (pressed)" if pressed else ""))
        s.add(round_button(s, 76, colours, pressed))
        s.add(fn(s, 16, 14 + (2 if pressed else 0), 44))
        out("hud", name, s)
    for name, pressed in (("ui_pause.png", False), ("ui_pause_p.png", True)):
        s = Svg(64, 64, "Pause button.")
        s.add(round_button(s, 64, "violet", pressed))
        dy = 2 if pressed else 0
        s.add(rrect(22, 19 + dy, 7, 24, 2, WHITE, INK, 1.5))
        s.add(rrect(35, 19 + dy, 7, 24, 2, WHITE, INK, 1.5))
        out("hud", name, s)
    s = Svg(34, 24, "Stock badge of a battle item.")
    s.add(rrect(1, 1, 32, 22, 11, RED, WHITE, 2))
    out("hud", "ui_hud_badge.png", s)

    for i in range(1, 5):
        s = Svg(480, 130, "Boss WARNING banner, frame %d." % i)
        a = (0.55, 0.85, 1.0, 0.75)[i - 1]
        s.add(rrect(0, 20, 480, 90, 0, s.linear([(0, RED, 0), (0.5, RED, 0.55 * a), (1, RED, 0)], 0, 0, 1, 0)))
        for y in (20, 104):
            for k in range(-1, 17):
                x = k * 32 + (i * 8) % 32
                s.add(path(poly([(x, y), (x + 16, y), (x + 8, y + 6), (x - 8, y + 6)]), AMBER, extra=' opacity="%g"' % a))
        s.add(outlined_text(s, "WARNING", 64, 240, 88, grad_text_fill(s, WHITE, "#ffb0b0"), ow=6,
                            glow=RED if i % 2 else AMBER, spacing=6))
        frame("jinggao", i, s)
    for i in range(1, 7):
        s = Svg(200, 200, "Start-invincibility aura, frame %d." % i)
        r = 82 + 6 * math.sin(i * math.pi / 3)
        s.add(circle(100, 100, r, s.radial([(0, CYAN, 0), (0.75, CYAN, 0.15), (0.95, WHITE, 0.6), (1, CYAN, 0)])))
        for k in range(3):
            a0 = math.radians(i * 20 + k * 120)
            a1 = a0 + math.radians(70)
            d = "M%g %g A%g %g 0 0 1 %g %g" % (100 + r * math.cos(a0), 100 + r * math.sin(a0), r, r,
                                             100 + r * math.cos(a1), 100 + r * math.sin(a1))
            s.add(path(d, "none", WHITE, 4, ' opacity="0.8"'))
        frame("Wudi_2", i, s)


# ============================================================ guide
def guide():
    def hand(s, x, y, sc, pressed=False):
        g = s.linear([(0, "#fff4e6"), (1, "#f0c8a0")])
        finger = "M0 0 C0 -8 12 -8 12 0 V40 L16 30 C18 24 28 26 26 34 V38 L30 32 C33 27 42 30 40 38 V42 L44 38 C47 34 56 37 54 45 V70 C54 90 40 100 24 100 C8 100 -4 90 -6 74 L-14 50 C-16 42 -6 38 -2 46 L0 52 Z"
        return group([path(finger, g, INK, 3), path("M16 30 V46 M30 32 V48 M44 38 V52", "none", "#c89a70", 2)],
                     "translate(%g %g) scale(%g)" % (x, y + (4 if pressed else 0), sc))

    s = Svg(90, 120, "Steering-guide hand.")
    s.add(hand(s, 30, 14, 0.95))
    out("guide", "yindaodonghua2.png", s)
    for i in range(1, 5):
        s = Svg(110, 140, "Pointing finger, frame %d: it taps and a ring spreads." % i)
        down = i in (2, 3)
        if i >= 2:
            r = 8 + (i - 1) * 10
            s.add(circle(38, 18, r, "none", CYAN, 4, ' opacity="%g"' % (1.1 - i * 0.22)))
        s.add(hand(s, 38, 18 + (6 if down else 0), 1.0, down))
        frame("yindaodonghua", i, s)
    for i in range(1, 5):
        s = Svg(110, 140, "Guide tapping hand, frame %d." % i)
        s.add(circle(38, 18, 10 + i * 6, s.radial([(0, GOLD, 0.6), (1, GOLD, 0)])))
        s.add(hand(s, 38, 18 + (5 if i % 2 == 0 else 0), 1.0))
        frame("xinshouyindao_dianji", i, s)

    s = Svg(420, 150, "Speech bubble of the guide tips: the pilot on the left, text on the right.")
    s.add(rrect(4, 10, 412, 132, 20, s.linear([(0, "#22307e", 0.95), (1, "#0c1442", 0.95)]), CYAN, 3))
    s.add(path(poly([(80, 140), (100, 140), (70, 150)]), CYAN))
    s.add(circle(62, 74, 44, s.radial([(0, "#3a4cb0"), (1, "#0c1442")]), AMBER, 3))
    s.add(path("M36 98 C36 70 88 70 88 98 Z", "#5a6ab8", INK, 2))
    s.add(circle(62, 62, 18, "#f0c8a0", INK, 2))
    s.add(path("M42 58 C42 34 82 34 82 58 Z", "#2a4fd0", INK, 2))
    s.add(rrect(46, 54, 32, 10, 5, CYAN, INK, 1.5))
    out("guide", "xinshou_yindaoyuan.png", s)
    s = Svg(360, 120, "Guide prompt box.")
    s.add(rrect(3, 3, 354, 114, 16, s.linear([(0, "#1a2466", 0.9), (1, "#070c2a", 0.9)]), AMBER, 3))
    s.add(rrect(10, 10, 340, 100, 12, "none", CYAN, 1.5, ' stroke-dasharray="10 6"'))
    out("guide", "xinshouyindao_tishikuang.png", s)
    s = Svg(220, 60, "Guide highlight frame, stretched over the highlighted box (the inside stays clear).")
    s.add(rrect(4, 4, 212, 52, 14, "none", s.linear([(0, GOLD), (1, AMBER)]), 5))
    s.add(rrect(4, 4, 212, 52, 14, "none", WHITE, 1.5, ' opacity="0.8"'))
    s.add(rrect(1, 1, 218, 58, 16, "none", GOLD, 2, ' opacity="0.35"'))
    out("guide", "xinshou_gaoliang.png", s)
    s = Svg(170, 170, "Stencil of the first-battle steering hole around the plane.")
    s.add(circle(85, 85, 78, s.radial([(0, WHITE, 1), (0.8, WHITE, 1), (1, WHITE, 0)])))
    s.add(circle(85, 85, 74, "none", CYAN, 4))
    out("guide", "goumaitili-jiemian3.png", s)


# ============================================================ stage map
STAGES = []


def stage_positions():
    pts = []
    for t in range(20):
        y = 150 + t * 66
        x = 240 + 150 * math.sin(t * 0.9 + 0.6)
        pts.append((round(x), round(y)))
    return pts


def stage():
    global STAGES
    STAGES = stage_positions()
    s = Svg(480, 1600, "Stage map (480x1600, seen through the 480x800 scroll view): a route through four regions.")
    sky = s.linear([(0, "#2a0f3e"), (0.3, "#0b1a4a"), (0.65, SPACE_2), (1, "#081028")])
    s.add('<rect width="480" height="1600" fill="%s"/>' % sky)
    s.add(starfield(480, 1600, 77, 700))
    # regions: home planet at the bottom, asteroid belt, nebula, enemy fortress at the top
    s.add(circle(100, 1600 - 300, 150, s.radial([(0, "#c45a28"), (0.7, "#5a1e10"), (1, "#1a0808")], 0.4, 0.3, 0.7)))
    s.add(circle(121, 1600 - 312, 40, s.radial([(0, "#ffdd88", 0.9), (1, AMBER, 0)])))
    rnd = random.Random(9)
    for _ in range(40):
        x, y, r = rnd.uniform(0, 480), rnd.uniform(520, 760), rnd.uniform(4, 16)
        s.add(circle(x, 1600 - y, r, s.radial([(0, "#8a7a70"), (1, "#2a2220")], 0.35, 0.35, 0.7), INK, 1.5))
    for cx, cy, colour in ((360, 1000, "#8a2ac8"), (120, 1150, "#2a8ac8")):
        g = s.radial([(0, colour, 0.6), (1, colour, 0)])
        s.add('<ellipse cx="%d" cy="%d" rx="230" ry="120" fill="%s"/>' % (cx, 1600 - cy, g))
    fort = s.linear([(0, "#5a1a2a"), (1, "#1a0710")])
    s.add(path(poly([(140, 40), (340, 40), (400, 130), (300, 180), (180, 180), (80, 130)]), fort, RED, 3))
    for k in range(5):
        s.add(circle(150 + k * 45, 120, 6, RED))
    # the route between the stage buttons
    d = "M" + " L".join("%d %d" % (x, 1600 - y) for x, y in STAGES + [(240, 1500)])
    s.add(path(d, "none", CYAN, 8, ' opacity="0.25"'))
    s.add(path(d, "none", CYAN, 3, ' stroke-dasharray="2 12" opacity="0.9"'))
    out("stage", "ui_stagemap.jpg", s)

    for name, pressed in (("xuanzeguanqia-jiemian2.png", False), ("ui_stage_btn_p.png", True)):
        s = Svg(92, 92, "Stage button%s (number is a label; also the stage-1 stencil)." % (" (pressed)" if pressed else ""))
        s.add(circle(46, 46, 44, s.radial([(0, CYAN, 0.5), (1, CYAN, 0)])))
        s.add(round_button(s, 92, "cyan", pressed))
        s.add(circle(46, 45, 28, "none", AMBER, 2, ' stroke-dasharray="8 5"'))
        out("stage", name, s)
    s = Svg(92, 92, "Cover of a locked stage.")
    s.add(circle(46, 46, 40, s.radial([(0, "#3a4060"), (1, "#0e1226")]), "#6a7498", 3))
    s.add(icon_lock(s, 26, 22, 40))
    out("stage", "ui_stage_lock.png", s)
    for name, pressed in (("ui_infinity_btn.png", False), ("ui_infinity_btn_p.png", True)):
        s = Svg(220, 80, "Continuous-run button (caption is a label).")
        s.add(button(s, 220, 80, "violet", pressed))
        s.add(path("M30 40 C30 24 52 24 60 40 C68 56 90 56 90 40 C90 24 68 24 60 40 C52 56 30 56 30 40 Z",
                   "none", WHITE, 5, ' transform="translate(0 %d)"' % (2 if pressed else -2)))
        out("stage", name, s)


# ============================================================ result dialogs, card flip
def results():
    s = Svg(420, 110, "Header ribbon of the result dialogs (caption is a label).")
    s.add(path(poly([(0, 40), (40, 30), (40, 100), (0, 90), (20, 65)]), AMBER_DARK, INK, 2))
    s.add(path(poly([(420, 40), (380, 30), (380, 100), (420, 90), (400, 65)]), AMBER_DARK, INK, 2))
    s.add(rrect(30, 14, 360, 76, 20, s.linear([(0, "#ffd266"), (1, "#e0700f")]), INK, 3))
    s.add(rrect(38, 20, 344, 26, 12, WHITE, extra=' opacity="0.35"'))
    out("result", "ui_ribbon_gold.png", s)
    s = Svg(420, 110, "Header ribbon of the defeat dialog.")
    s.add(path(poly([(0, 40), (40, 30), (40, 100), (0, 90), (20, 65)]), "#7a1020", INK, 2))
    s.add(path(poly([(420, 40), (380, 30), (380, 100), (420, 90), (400, 65)]), "#7a1020", INK, 2))
    s.add(rrect(30, 14, 360, 76, 20, s.linear([(0, "#ff8a95"), (1, "#a01830")]), INK, 3))
    out("result", "ui_ribbon_red.png", s)
    s = Svg(72, 72, "Grade star.")
    s.add(circle(36, 36, 34, s.radial([(0, GOLD, 0.5), (1, GOLD, 0)])))
    s.add(path(poly(star_points(36, 38, 32, 14)), s.linear([(0, "#fff6c4"), (1, "#e08a0c")]), INK, 3))
    out("result", "ui_star.png", s)
    for letter, colour in (("S", GOLD), ("A", CYAN), ("B", GREEN)):
        s = Svg(120, 120, "Grade %s." % letter)
        s.add(circle(60, 60, 54, s.radial([(0, colour, 0.45), (1, colour, 0)])))
        s.add(circle(60, 60, 44, "none", colour, 4))
        s.add(outlined_text(s, letter, 84, 60, 90, grad_text_fill(s, WHITE, colour), ow=7))
        out("result", "ui_grade_%s.png" % letter.lower(), s)
    s = Svg(64, 64, "Glow over the strengthen button of the defeat dialog (pulses).")
    s.add(circle(32, 32, 30, s.radial([(0, GOLD, 0.9), (0.5, AMBER, 0.5), (1, AMBER, 0)])))
    s.add(icon_arrow(s, 12, 10, 40, "up", WHITE))
    out("result", "ui_qianghua_glow.png", s)

    for name, pressed in (("guoguanjiangli-jiemian4.png", False), ("ui_card_back_p.png", True)):
        s = Svg(110, 150, "Face-down reward card%s." % (" (pressed)" if pressed else ""))
        g = s.linear([(0, "#5a3ac8"), (1, "#1a1060")]) if not pressed else s.linear([(0, "#3a2490"), (1, "#100a40")])
        s.add(rrect(3, 3, 104, 144, 12, g, GOLD, 3))
        s.add(rrect(12, 12, 86, 126, 8, "none", GOLD, 1.5, ' stroke-dasharray="6 4"'))
        s.add(path(poly(star_points(55, 75, 28, 12)), GOLD, INK, 2))
        out("result", name, s)
    for name, coins in (("jinbixiao.png", 1), ("jinbizhong.png", 3), ("jinbida.png", 6)):
        s = Svg(110, 150, "Card face: %d coins (the value is a label at the bottom)." % coins)
        s.add(rrect(3, 3, 104, 144, 12, s.linear([(0, "#fff3c8"), (1, "#e0a040")]), AMBER_DARK, 3))
        spots = [(55, 66)] if coins == 1 else [(38, 76), (72, 76), (55, 50)] if coins == 3 else \
            [(30, 84), (55, 84), (80, 84), (42, 60), (68, 60), (55, 36)]
        size = 52 if coins == 1 else 38 if coins == 3 else 32
        for (x, y) in spots:
            s.add(icon_coin(s, x - size / 2, y - size / 2, size))
        out("result", name, s)
    s = Svg(480, 800, "Card-flip mask (tinted grey by the code).")
    s.add('<rect width="480" height="800" fill="#000000" opacity="0.55"/>')
    out("result", "zhezhao.png", s)
    s = Svg(386, 250, "Prize panel of the card flip (the text is a label).")
    s.add(panel(s, 1, 1, 380, 240, rim=AMBER))
    s.add(icon_gift(s, 163, 24, 60))
    out("result", "guanqia-jiemian3.png", s)
    for name, pressed in (("quedingh.png", False), ("ui_quedingh_p.png", True)):
        s = Svg(160, 58, "OK button of the prize panel.")
        s.add(button(s, 160, 58, "green", pressed))
        s.add(outlined_text(s, "确定", 26, 80, 37 + (3 if pressed else 0), WHITE))
        out("result", name, s)


# ============================================================ wheel
def wheel():
    prizes = {22.5: ("谢谢", None), 67.5: ("1000", icon_coin), 112.5: ("护盾x10", icon_shield),
              157.5: ("谢谢", None), 202.5: ("谢谢", None), 247.5: ("5000", icon_coin),
              292.5: ("炸弹x1", icon_bomb), 337.5: ("10000", icon_coin)}
    s = Svg(420, 420, "Prize wheel. The sector of stop angle a lies a degrees counter-clockwise from the top; 157.5 never wins.")
    c, r = 210, 196
    s.add(circle(c, c, 208, s.linear([(0, "#fff1a8"), (1, "#c77a0c")]), INK, 4))
    colours = ["#2a4fd0", "#7a2ac8", "#1a8a9a", "#c8305a"]
    for k, (angle, (caption, fn)) in enumerate(sorted(prizes.items())):
        a0, a1 = angle - 22.5, angle + 22.5

        def pt(a, rad):
            t = math.radians(a)
            return c - rad * math.sin(t), c - rad * math.cos(t)
        x0, y0 = pt(a0, r)
        x1, y1 = pt(a1, r)
        # counter-clockwise on screen from a0 to a1: sweep flag 0
        s.add(path("M%g %g L%.1f %.1f A%g %g 0 0 0 %.1f %.1f Z" % (c, c, x0, y0, r, r, x1, y1),
                   colours[k % 4], INK, 2))
        ix, iy = pt(angle, 140)
        body = []
        size = 22 if len(caption) < 5 else 19
        colour = WHITE if fn else "#c8d2f0"
        # Icon towards the rim, caption towards the hub; on the lower half the
        # group is turned half round as well so the caption reads upright.
        if 90 < angle < 270:
            if fn is not None:
                body.append(fn(s, -20, -14, 40))
            body.append(outlined_text(s, caption, size, 0, -22, colour, ow=3))
            turn = 180 - angle
        else:
            if fn is not None:
                body.append(fn(s, -20, -26, 40))
            body.append(outlined_text(s, caption, size, 0, 40, colour, ow=3))
            turn = -angle
        s.add(group(body, "translate(%.1f %.1f) rotate(%g)" % (ix, iy, turn)))
    for k in range(16):
        x, y = c + 202 * math.cos(math.radians(k * 22.5)), c + 202 * math.sin(math.radians(k * 22.5))
        s.add(circle(x, y, 4, WHITE, INK, 1))
    s.add(circle(c, c, 40, s.radial([(0, "#fff6c4"), (1, "#c77a0c")]), INK, 4))
    s.add(path(poly(star_points(c, c, 24, 10)), WHITE))
    out("wheel", "ui_wheel.png", s)
    s = Svg(64, 96, "Wheel pointer at 12 o'clock.")
    s.add(path(poly([(32, 92), (6, 30), (32, 4), (58, 30)]), s.linear([(0, "#ff8a95"), (1, "#a01830")]), INK, 3))
    s.add(circle(32, 30, 10, WHITE, INK, 2))
    out("wheel", "ui_wheel_pointer.png", s)


# ============================================================ equipment screens
def equip():
    for name, colours, pressed in (("queding1.png", "amber", False), ("ui_queding1_p.png", "amber", True),
                                   ("zhujiemian-jiemian1.png", "cyan", False), ("ui_zhujiemian1_p.png", "cyan", True),
                                   ("zhujiemian-jiemian13.png", "green", False), ("queding2.png", "amber", False),
                                   ("ui_buy_p.png", "amber", True), ("liaoji-jiemian3.png", "green", False),
                                   ("ui_confirm_p.png", "green", True)):
        w, h = (220, 72) if name.startswith("queding1") or name.startswith("ui_queding1") else (160, 60)
        caption = {"queding1.png": "出击", "ui_queding1_p.png": "出击", "zhujiemian-jiemian1.png": "强化",
                   "ui_zhujiemian1_p.png": "强化", "zhujiemian-jiemian13.png": "已拥有",
                   "queding2.png": "购买", "ui_buy_p.png": "购买", "liaoji-jiemian3.png": "出战",
                   "ui_confirm_p.png": "确定"}[name]
        s = Svg(w, h, "%s button%s (also a stencil: the art is the button)." % (caption, " (pressed)" if pressed else ""))
        s.add(button(s, w, h, colours, pressed))
        dy = 3 if pressed else 0
        if name in ("queding2.png", "ui_buy_p.png"):
            s.add(icon_coin(s, 18, h / 2 - 16 + dy, 30))
            s.add(outlined_text(s, caption, h * 0.45, w / 2 + 14, h / 2 + h * 0.16 + dy, WHITE))
        elif name in ("zhujiemian-jiemian13.png", "liaoji-jiemian3.png", "ui_confirm_p.png"):
            s.add(icon_check(s, 14, h / 2 - 17 + dy, 34, WHITE))
            s.add(outlined_text(s, caption, h * 0.45, w / 2 + 14, h / 2 + h * 0.16 + dy, WHITE))
        else:
            s.add(outlined_text(s, caption, h * 0.46, w / 2, h / 2 + h * 0.16 + dy, WHITE))
        out("equip", name, s)
    s = Svg(24, 24, "Carousel marker (off).")
    s.add(circle(12, 12, 8, "#1a2660", "#6a7cc0", 2.5))
    out("equip", "zhujiemian-jiemian7.png", s)
    s = Svg(24, 24, "Carousel marker (on).")
    s.add(circle(12, 12, 11, s.radial([(0, CYAN, 0.8), (1, CYAN, 0)])))
    s.add(circle(12, 12, 7, WHITE, CYAN, 2.5))
    out("equip", "zhujiemian-jiemian8.png", s)
    s = Svg(150, 54, "Locked hint over the preview (blinks).")
    s.add(rrect(2, 2, 146, 50, 25, s.linear([(0, "#3a0a1a", 0.9), (1, "#1a0610", 0.9)]), RED, 2.5))
    s.add(icon_lock(s, 14, 9, 34))
    s.add(outlined_text(s, "未解锁", 24, 92, 36, "#ffd0d4"))
    out("equip", "ui_locked_tip.png", s)
    s = Svg(440, 120, "Stat plate under the preview (values are labels).")
    s.add(rrect(2, 2, 436, 116, 16, s.linear([(0, "#1a2466", 0.9), (1, "#070c2a", 0.9)]), CYAN, 2))
    s.add('<line x1="220" y1="14" x2="220" y2="106" stroke="%s" stroke-width="2" opacity="0.6"/>' % CYAN)
    out("equip", "ui_stat_plate.png", s)


def fx_textures():
    s = Svg(32, 32, "Particle: soft four-point star.")
    s.add(circle(16, 16, 15, s.radial([(0, WHITE, 0.9), (0.3, WHITE, 0.35), (1, WHITE, 0)])))
    s.add(sparkle(16, 16, 15, WHITE, 1))
    out("fx", "ui_particle_star.png", s)
    s = Svg(64, 64, "Particle: glowing ring of the touch ripple.")
    s.add(circle(32, 32, 26, "none", s.radial([(0.7, WHITE, 0), (0.85, WHITE, 1), (1, WHITE, 0)]), 8))
    s.add(circle(32, 32, 26, "none", WHITE, 2))
    out("fx", "ui_particle_ring.png", s)


if __name__ == "__main__":
    for step in (loading, common, title, intro, sign, strengthen, achievements, hud, guide, stage, results, wheel,
                 equip, fx_textures):
        step()
    print("%d pictures and frames written" % len(written))
    print("stage buttons:", STAGES)
