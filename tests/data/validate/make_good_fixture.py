#!/usr/bin/env python3
"""Writes tests/data/validate/good: the smallest resource folder that meets
every content rule. Pictures and sounds are not written here: the test
generates them (pictures.txt and sounds.txt list them). Run from anywhere."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "good")
DATA = os.path.join(OUT, "data")

# (file, first data row, columns, bytes per row)
HINTS = {
    "Strengthen.csv": (5, 6, 35), "SignInRewardCfg.csv": (2, 2, 20), "Achievement.csv": (5, 7, 51),
    "Skeleton.csv": (5, 5, 50), "SceneEffect.csv": (5, 9, 50), "MonsterTeam.csv": (5, 6, 50),
    "Monster.csv": (5, 15, 128), "Tanker.csv": (5, 4, 50), "Equip.csv": (5, 20, 225),
    "PlanePackeging.csv": (4, 16, 10), "WorldBoss.csv": (5, 7, 24), "GameLv.csv": (5, 26, 256),
    "Bomb.csv": (5, 7, 50), "Explode.csv": (5, 7, 50), "Bullet.csv": (5, 13, 1), "ViceBullet.csv": (5, 13, 50),
    "BornEffect.csv": (5, 6, 50), "BossAi.csv": (5, 6, 10), "Drop.csv": (5, 6, 50), "DropItem.csv": (5, 9, 50),
    "MonsterTrigger.csv": (5, 2, 5), "Effect.csv": (5, 9, 50), "Skill.csv": (5, 7, 10),
    "BullestEffect.csv": (5, 9, 10), "Animation.csv": (5, 7, 10), "AiMoveWeight.csv": (5, 9, 5),
    "NoviceGuide.csv": (5, 10, 50), "Music.csv": (5, 5, 50), "Store.csv": (5, 4, 14),
    "BossChallenge.csv": (2, 4, 20), "ActionStep.csv": (5, 4, 5), "ActionTask.csv": (5, 5, 5),
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def table(name, rows):
    first, cols, bpr = HINTS[name]
    body = ""
    for row in rows:
        cells = [str(c) for c in row]
        assert len(cells) <= cols, (name, row)
        cells += [""] * (cols - len(cells))
        body += ",".join(cells) + "\r\n"
    headers = ["col%d" % i for i in range(cols)]
    header_lines = [",".join(headers)] * (first - 1)
    header_lines[0] = name + " - validator fixture"
    text = "\r\n".join(header_lines) + "\r\n" + body
    need = bpr * (first + 1) - 2 + 16  # a margin, so a one-byte edit stays above it
    if len(text.encode()) < need:
        header_lines[0] += " " + "." * (need - len(text.encode()))
        text = "\r\n".join(header_lines) + "\r\n" + body
    write(os.path.join(DATA, name), text)


def sheet(name, texture, frames):
    entries = "".join(
        "    <key>%s</key><dict><key>rect</key><string>{{%d,0},{4,4}}</string></dict>\n" % (f, 4 * i)
        for i, f in enumerate(frames))
    write(os.path.join(DATA, name),
          '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
          "  <key>texture</key><string>%s</string>\n  <key>frames</key>\n  <dict>\n%s  </dict>\n</dict>\n</plist>\n"
          % (texture, entries))


pictures = []
sounds = []

# --- configuration files
write(os.path.join(OUT, "res/Resource.cfg"), "[General]\npath = data\n")
write(os.path.join(OUT, "res/Display.cfg"),
      "[General]\nEnemyHurtColor = 255,0,0\nPlayerHurtColor = 255,80,80\nEnemyHpCriticalColor = 255,255,0\n"
      "EnemyColorFadeTime = 0.2\n[Logic]\nIterationInterval = 0.017\n")
write(os.path.join(OUT, "res/update.xml"), '<?xml version="1.0" encoding="UTF-8"?>\n<UpdateFiles>\n</UpdateFiles>\n')
write(os.path.join(DATA, "PreResource.cfg"),
      "[resource]\nCollision = shapes.plist\nBullet = bullets.plist\nExplode = boom.plist\n"
      "Drop = drops.plist\nInvincibility = Wudi_2.plist\n")

# --- sheets and their textures
sheet("bullets.plist", "zidan.png", ["b1.png", "b2.png", "b3.png"])
sheet("drops.plist", "Drop_wupin.png", ["gold.png", "gun.png"])
for anim in ["boss", "boom", "smoke", "jinggao", "Wudi_2"]:
    sheet(anim + ".plist", anim + ".png", [anim + "_1.png", anim + "_2.png"])
    pictures.append(anim + ".png")
pictures += ["zidan.png", "Drop_wupin.png", "fighter.png", "tanker.png", "plane.png", "cloud.png", "guide.png",
             "spark.png", "bomb_full.png", "missile.png", "tishikuang.png",
             "UI_kaishiyouxi_gongxihuodejiangli.png", "UI_kaishiyouxi_chengjiu.png", "hit.jpg", "t1/t1_1.jpg",
             "t1/t2_1.jpg", "t1/t3_1.jpg", "button.png"]

# --- shapes
bodies = ""
for shape in ["fighter", "boss", "tanker", "gun", "plane", "wing", "bullet", "drop", "area", "shield"]:
    bodies += ("    <key>%s</key>\n    <dict>\n      <key>anchorpoint</key><string>{0.5,0.5}</string>\n"
               "      <key>fixtures</key>\n      <array>\n        <dict>\n"
               "          <key>fixture_type</key><string>POLYGON</string>\n"
               "          <key>polygons</key><array><array><string>{-8,-8}</string><string>{8,-8}</string>"
               "<string>{0,8}</string></array></array>\n"
               "        </dict>\n      </array>\n    </dict>\n") % shape
write(os.path.join(DATA, "shapes.plist"),
      '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
      "  <key>metadata</key><dict><key>format</key><integer>1</integer>"
      "<key>ptm_ratio</key><real>32</real></dict>\n  <key>bodies</key>\n  <dict>\n" + bodies +
      "  </dict>\n</dict>\n</plist>\n")

# --- XML files
write(os.path.join(DATA, "ActionsConfig.xml"),
      '<?xml version="1.0" encoding="UTF-8"?>\n<Actions>\n'
      '  <Action ID="1" Type="1" Duration="4.0" LoopTimes="0">\n'
      '    <startPoint X="240" Y="820"/> <endPoint X="240" Y="-120"/>\n'
      '    <controlPoint_1 X="60" Y="520"/> <controlPoint_2 X="420" Y="200"/>\n  </Action>\n'
      '  <Action ID="2" Type="2" Duration="1.5" LoopTimes="0"><desPoint X="380" Y="600"/></Action>\n'
      '</Actions>\n')
prompts = {1: "数据缺失", 3: "获得金币%d", 4: "已拥有%s", 5: "已拥有%s", 6: "生命%d", 7: "超级武器%d", 8: "炸弹%d",
           9: "黑洞%d", 10: "扫图%d", 11: "再按一次退出", 503: "已满级", 505: "获得奖励%d", 506: "购买成功",
           507: "购买成功", 508: "购买成功", 509: "购买成功", 510: "购买成功", 512: "购买成功", 513: "关卡未解锁",
           519: "全部通关", 1004: "尚未拥有"}
write(os.path.join(DATA, "Prompt-ch.xml"),
      '<?xml version="1.0" encoding="UTF-8"?>\n<Prompts>\n  <Module ID="8">\n' +
      "".join('    <Message ID="%d" Text="%s"/>\n' % (k, v) for k, v in prompts.items()) +
      "  </Module>\n</Prompts>\n")

# --- UI files
for ui in ["AboutLayer", "AchievementLayer", "BaseLogoLayer", "BossChallenge", "BossChallengeContinus",
           "ChooseEquipLayer", "ChooseStageLayer", "Congratulations", "GameFlash", "GameStoryLayer", "HelpLayer",
           "InfinityModeOff", "MainSceneLayer", "MainScenePauseLayer", "NoGold", "PassStageFailureLayer", "Reward",
           "SignRewardLayer", "Stage", "StoreLayer", "StrengthenLayer", "SystemSetting", "Wingman", "Zhuanpan",
           "logoLayer"]:
    write(os.path.join(DATA, ui + ".ccbi"),
          '<?xml version="1.0" encoding="UTF-8"?>\n<ui version="1">\n  <Layer>\n'
          '    <Sprite file="button.png"/>\n  </Layer>\n</ui>\n')

# --- the map: 15 x 150 tiles of 32 points = 480 x 4800
W, H = 15, 150
cells = ",\n".join(",".join(["0"] * W) for _ in range(H))


def point(oid, y, props, name=""):
    body = "".join('    <property name="%s" value="%s"/>\n' % kv for kv in props)
    return ('  <object id="%d" name="%s" x="240" y="%d">\n   <point/>\n   <properties>\n%s   </properties>\n'
            '  </object>\n') % (oid, name, H * 32 - y, body.replace("    <p", "    <p"))


monsters = (point(1, 1000, [("TeamId", "1"), ("ActionId", "1")]) +
            point(2, 1600, [("TeamId", "2"), ("ActionId", "-1")]) +
            point(3, 2200, [("TeamId", "1"), ("ActionId", "0"), ("BornEffect", "1")]) +
            point(4, 2600, [("TeamId", "1"), ("ActionId", "1"), ("MonsterTrigger", "1")], "event") +
            point(5, 4300, [("TeamId", "3"), ("ActionId", "-1")]) +
            point(6, 4450, [("TeamId", "4"), ("ActionId", "-1"), ("Angle", "180"), ("ShowHp", "1")]))
effects = point(7, 1200, [("EffectId", "1")])
areas = (point(8, 2000, [("NoviceGuide", "1")], "NoviceGuide") +
         point(9, 4400, [("SlowDown", "3")], "SlowDown"))
write(os.path.join(DATA, "stage.tmx"),
      '<?xml version="1.0" encoding="UTF-8"?>\n'
      '<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
      'width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="5" nextobjectid="10">\n'
      ' <tileset firstgid="1" name="blank" tilewidth="32" tileheight="32" tilecount="1" columns="1">\n'
      '  <image source="blank.png" width="32" height="32"/>\n </tileset>\n'
      ' <layer id="1" name="ground" width="%d" height="%d">\n  <data encoding="csv">\n%s\n</data>\n </layer>\n'
      ' <objectgroup id="2" name="Monster">\n%s </objectgroup>\n'
      ' <objectgroup id="3" name="SceneEffect">\n%s </objectgroup>\n'
      ' <objectgroup id="4" name="Areas">\n%s </objectgroup>\n</map>\n'
      % (W, H, W, H, cells, monsters, effects, areas))
pictures.append("blank.png")

# --- tables
table("Strengthen.csv", [(p, l, 100 * l, 0, 5 * l, "x") for p in range(1, 7) for l in range(1, 6)])
table("SignInRewardCfg.csv", [(1, "4+2+5+2"), (2, "4+2"), (3, "7+3"), (4, "1+8888"), (5, "4+4"), (6, "5+6"),
                              (7, "1+5000+4+5+7+5")])
table("Achievement.csv", [(i, "achievement %d" % i, 3, 1000 * i, 100, "score", "x") for i in range(1, 27)])
table("Skeleton.csv", [(1, 1), (2, "", "Stand", "boss.plist", ""), (2, "", "Welter", "boss.plist", "boss")])
table("SceneEffect.csv", [(1, "smoke", "smoke.plist", 0, 0, 0, 1, 0, 0.5)])
table("MonsterTeam.csv", [(1, "wave", "101+101", 0.5, 200, 1), (2, "tankers", "1", 1, 0, 2),
                          (3, "warning", "0", 1, 0, 4), (4, "boss", "102", 1, 0, 3)])
table("Monster.csv", [(101, "fighter", 30, 5, 40000, 0, 0, "fighter.png", "fighter", 1, 0, 1, 1, 100, 99),
                      (102, "boss", 5000, 20, 0, 1, 1, "boss.plist", "boss", 1, 0, 1.2, 0, 5000, 99),
                      (103, "tanker", 300, 5, 0, 0, 0, "tanker.png", "tanker", 1, 0, 1, 0, 300, 99),
                      (104, "gun", 50, 5, 40000, 0, 0, "b1.png", "gun", 1, 0, 1, 0, 50, 99)])
table("Tanker.csv", [(1, 1, 103), (2, "", 104, "0+10")])
equip = []
for body in [6, 10, 14, 18]:
    equip.append((body, 1, 0, 100, 50, 0, 0, 0, 0, 0, 0, "plane.png", "plane", "", 0, "plane %d" % body))
for body in [31, 32, 33, 34]:
    equip.append((body, 1, 0, 20, 10, 0, 0, 0, 0, 0, 0, "plane.png", "wing", "", 0, "wing %d" % body))
for gun in [41, 42, 43, 44]:
    equip.append((gun, 4, 0, 0, 30, 0, 0, 0, 0, 0, 0, "", "", "", 0, "gun %d" % gun))
table("Equip.csv", equip)
planes = [(8, 31, 0, 0, 41, 0, "free wing", "", "", 1, 0), (5, 32, 0, 0, 42, 0, "wing 5", "", "", 0, 4000),
          (6, 33, 0, 0, 43, 0, "wing 6", "", "", 0, 8000), (7, 34, 0, 0, 44, 0, "wing 7", "", "", 0, 10000),
          (1, 6, 0, 0, 41, 0, "plane 1", "", "", 1, 0), (2, 10, 0, 0, 42, 0, "plane 2", "", "", 1, 0),
          (3, 14, 0, 0, 43, 0, "plane 3", "", "", 0, 5000), (4, 18, 0, 0, 44, 0, "plane 4", "", "", 0, 9000)]
table("PlanePackeging.csv", [p + (1000, 1000, 1000, 1000, 1000) for p in planes])
table("WorldBoss.csv", [(1, 0, 0, "stage.tmx", "", 0, 2)])
table("GameLv.csv", [(i, "stage %d" % i, 0, 0, "stage.tmx", 60, 0, 0, "", "1:30", "1:30", 0, 0, 0, 0, "", 6000,
                      0, 0, "cloud.png", "20~40", "5~10", "0~1", 0, 1, 2) for i in range(11, 31)])
table("Bomb.csv", [(1, "bomb_full.png", 1, "area", 200, 0, 3), (2, "bomb_full.png", 1, "area", 100, 0, 2),
                   (3, "bomb_full.png", 1, "shield", 0, 0, 4)])
table("Explode.csv", [(1, "boom", "boom.plist", 1, 1, 0, 0.3)])
table("Bullet.csv", [(1, "", "b1.png", 1, 1, "bullet", 100, 0, 600, 1, 1, 1, 0),
                     (2, "", "b2.png+b3.png", 1, 1, "bullet", 100, 0, 300, 2, 1, 3, 20)])
table("ViceBullet.csv", [(1, 1, 1, 1, 0, 0), (2, "", "", "", "", "", "missile.png", 0, "bullet", 100, 1, 300, 0)])
table("BornEffect.csv", [(1, "", 2, 0.5, 0, 0)])
table("BossAi.csv", [(1, 1), (2, "", 100, 50000, 10, 0)])
table("Drop.csv", [(1, 1), (2, "", 1, 9999, 1, 1)])
table("DropItem.csv", [(1, "", "gold.png", "drop", 0, 1, 10, 1, 0)] +
      [(i, "", "gun.png", "drop", 100, 6, 0, 3, 1) for i in range(10002, 10006)])
table("MonsterTrigger.csv", [(1, "event")])
table("Effect.csv", [(1, "", "spark.png", 1, 1, 1, 0, "0+0", 0)])
skills = []
for sid in [1, 2, 3, 4] + list(range(15000, 15008)):
    skills.append((1, sid))
for sid in list(range(1000, 1030)) + list(range(21000, 21030)):
    skills += [(1, sid), (2, "", 1, "BulletEffect", 0, 0, 1)]
skills += [(1, 30000), (2, "", 1, "Bomb", 1, 0, 1), (1, 30001), (2, "", 2, "Bomb", 1, 0, 1),
           (1, 30003), (2, "", 3, "Bomb", 3, 0, 1), (1, 40000), (2, "", 2, "BulletEffect", 0, 0, 1),
           (1, 50000), (2, "", 1, "ActionTask", 0, 0, 1), (2, "", 1, "Animation", 0, 0, 1),
           (2, "", 1, "SkillEffect", 1, 0, 1), (2, "", 1, "MonsterTrigger", 0, 2, 1)]
table("Skill.csv", skills)
table("BullestEffect.csv", [(1, 1, 0.1, 0, 0, 2, "", "0+40", 3), (2, 2, 0.5, 2, 0.3, 1, "", "0+-20", 4)])
table("Animation.csv", [(1, "Stand", 0, 1, 0, 0, 0)])
table("AiMoveWeight.csv", [(1, 1, 2, 3, 4, 5, 6, 7, 8)])
table("NoviceGuide.csv", [(1, 1), (2, 1, "guide.png", '"240,400"', 100, 50, '"240,300"', "your hit points", "hp", 1)])
music = [(1, "", "menu", 0, 2), (2, "", "battle", 0, 1)]
for mid in [3, 4, 6, 7, 8, 10, 12, 13, 14, 15, 17]:
    music.append((mid, "", "fx%d" % mid, 1, 3))
music += [(16, "", "bossbgm", 0, 1), (99, "", "", 0, 0)]
table("Music.csv", music)
sounds += [m[2] + ".ogg" for m in music if m[4] in (1, 2, 3)]
table("Store.csv", [(i, "item %d" % i, "text", 100 * i) for i in range(1, 6)])
table("BossChallenge.csv", [(1, 11, 102, 100)])
table("ActionStep.csv", [(1, "down", "1", 1), (2, "aside", "2", 1)])
table("ActionTask.csv", [(1, "down", "1+2", 1, 0)])

write(os.path.join(OUT, "pictures.txt"), "".join("data/%s\n" % p for p in pictures))
write(os.path.join(OUT, "sounds.txt"), "".join("data/%s\n" % s for s in sounds))
