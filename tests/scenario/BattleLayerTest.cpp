// The battle layer's frame loop, scrolling, spawning, teams and events over
// the shipped tables and maps (built before the test, like the game reads
// them). Layers are made directly; most tests drive their steps by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/CombineEffect/FullScreenBombEventArg.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/CreatureForVW/GameMonster.h"
#include "Classes/CreatureForVW/StaticSprite.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameArea.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/GameScene.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

// The stage enter() loads by default. The debug overlay test expects the text "CurrentStageID :
// 11" literally, so changing this number means changing that string too.
constexpr int kStage = 11;
constexpr int kMonsterId = 111;   // a plain enemy plane of the shipped tables
// The bullet type the tests fire as enemy fire, always together with
// CreatureManager::kTagMonsterBullet, which puts it on the monsters' side.
constexpr int kBulletId = 1001;
// The screen height the position checks assume. The end of the map, the spawn edge, the label rows
// and the start of the cloud are all worked out from it.
const float kH = 800.f;

// The layer with its point lists and plane reachable for the tests.
class ProbeLayer : public GameLayer {
public:
    // Hides GameLayer::create so that the tests get the derived type. A stage that init refuses
    // gives null and the half-built layer is deleted here; on success the layer is autoreleased,
    // so the caller owns no reference until it adds the layer to a parent.
    static ProbeLayer* create(int stageId)
    {
        auto* layer = new ProbeLayer();
        if (!layer->init(stageId)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    // Hands out the live list, not a copy, so a test can replace the shipped spawn points with its
    // own and the next checkFireMonsterTeam works on those.
    std::vector<MonterPointInfo>& points() { return m_monsterPoints; }
    // Takes the plane off the layer and clears the pointer with it, since the layer tests that
    // pointer to learn whether there is a plane. A second call does nothing.
    void dropPlane()
    {
        if (m_plane != nullptr) m_plane->removeFromParentAndCleanup(true);
        m_plane = nullptr;
    }
};

// Starts the game over the built resources for each test and offers enter(), which puts one layer
// into a running scene and then takes it off the frame clock. From there a test advances the
// battle with update, movingScene or logicSmoothUpdate, while runFrames only drives the rest of
// the scene.
class BattleLayerTest : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The order matters: the resource root first, then the beforeStart hook, then startGame. A
        // derived fixture can thus still change where files are found before the tables are read.
        engine::FileUtils::getInstance()->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
        beforeStart();
        startGame();
        // Marks the steering guide as already shown, so a new layer does not schedule showDirect
        // and pause the creatures in the middle of a test. Tests of the guide switch it back on
        // before they make their layer.
        engine::UserDefault::getInstance()->setBoolForKey("ISXINSHOUFIRST", false);
    }
    // A battle layer alone in a running scene, past its entry.
    ProbeLayer* enter(int stageId = kStage)
    {
        // Created before the scene, so a refused stage returns null without replacing the running
        // scene. Callers check for null first.
        ProbeLayer* layer = ProbeLayer::create(stageId);
        if (layer == nullptr) return nullptr;
        GameScene* scene = GameScene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->replaceScene(scene);
        // One frame lets the scene change happen and the layer enter. It may also leave part of a
        // logic step in the layer's accumulator, so tests compare with values read after enter()
        // rather than with zero.
        runFrames(1);
        layer->unscheduleUpdate();   // the test steps it
        return layer;
    }
    // Runs after the resource root is set and before the game starts: the place for a derived
    // fixture to change the game's input files.
    virtual void beforeStart() {}
    // The length of one logic step in seconds, read from the display record rather than fixed
    // here; the first test checks that it is 0.017.
    static float step() { return TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().IterationInterval; }
    // The map moves down as the battle scrolls, so this value falls. Its negative is the map
    // height now at the bottom edge of the screen, which the spawn and area tests use as their
    // origin.
    static float mapY(GameLayer* layer) { return layer->getTileMap()->getPositionY(); }
};

// The same battles with the display record's debug data switched on.
class BattleDebugOverlayTest : public BattleLayerTest {
protected:
    void beforeStart() override
    {
        // A display record of its own, found before the shipped one.
        const std::filesystem::path folder = m_scratch / "display";
        std::filesystem::create_directories(folder / "res");
        std::ifstream in(std::string(ZEPHRA_BUILD_DIR) + "/resources/res/Display.cfg");
        std::stringstream text;
        text << in.rdbuf();
        std::string display = text.str();
        const std::size_t at = display.find("DebugData = false");
        // Without this check a reworded shipped record would go on to replace() with npos, which
        // throws, instead of giving a readable failure.
        ASSERT_NE(at, std::string::npos);
        display.replace(at, std::string("DebugData = false").size(), "DebugData = true");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // copy is complete before the game looks for it.
        std::ofstream(folder / "res" / "Display.cfg") << display;
        // Must run before startGame, which SetUp calls next. The scratch folder stands first in
        // the list so that its copy of the record wins.
        engine::FileUtils::getInstance()->setSearchPaths({folder.string(), ""});
    }
};

// A row of `count` enemy bullets at y 500 from x `left`, 9 points apart;
// how many were made.
int addEnemyBullets(GameLayer* layer, int count, float left)
{
    int made = 0;
    for (int i = 0; i < count; ++i) {
        __BulletPara para;
        para.power = 10;
        para.bulletId = kBulletId;
        para.tag = CreatureManager::kTagMonsterBullet;
        para.mode = 1;
        // A bullet that could not be made is left out of the count, so callers compare the result
        // with the number they asked for before relying on it.
        if (CreatureManager::shareCreatureManager()->createBullet(layer, engine::Vec2(left + 9.f * i, 500.f), para)) ++made;
    }
    return made;
}

// The labels of the debug overlay by what they show.
std::map<std::string, engine::Label*> debugLabels(GameLayer* layer)
{
    std::map<std::string, engine::Label*> labels;
    for (engine::Node* child : layer->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label == nullptr || child->getTag() != GameLayer::kTagDebugLabel) continue;
        const std::string& text = label->getString();
        // The key is the text up to and including the separator: "HP : 100" is filed under "HP :
        // ". Two labels with the same caption would share one entry, so the size of the map also
        // shows up duplicates.
        labels[text.substr(0, text.find(" : ") + 3)] = label;
    }
    return labels;
}

// Builds a spawn point in the middle of the screen's width at a height on the map, not on the
// screen. Delay and action keep the defaults of MonterPointInfo unless the test sets them; an
// event-only point waits for its name to be triggered.
MonterPointInfo pointAt(float mapY, int teamId, const std::string& name = "p", bool eventOnly = false)
{
    MonterPointInfo p;
    p.name = name;
    p.position = engine::Vec2(240.f, mapY);
    p.teamId = teamId;
    p.isTrigger = eventOnly;
    return p;
}

} // namespace

TEST_F(BattleLayerTest, AFrameRunsWholeLogicStepsAndKeepsTheRest)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ASSERT_FLOAT_EQ(step(), 0.017f);
    // The entry frame may have left a remainder, so the expected values below start from it
    // instead of from zero.
    const float before = layer->getLogicAccumulator();
    ASSERT_LT(before, step());
    const float y0 = mapY(layer);
    layer->update(0.05f);
    // With nothing left over before, 0.05 s holds two steps of 0.017 s, which is 0.034 s, and
    // 0.016 s stays for the next frame.
    const float expectedLeft = std::fmod(before + 0.05f, step());
    EXPECT_NEAR(layer->getLogicAccumulator(), expectedLeft, 1e-5f);
    // The cast cuts off the unfinished step: 0.05 / 0.017 is about 2.94, so two steps run.
    const int steps = static_cast<int>((before + 0.05f) / step());
    // Each step moved the map by speed x step.
    EXPECT_NEAR(y0 - mapY(layer), steps * step() * layer->getRollSpeed(), 1e-3f);
}

TEST_F(BattleLayerTest, SpeedingUpStopsAtTheStagesRollSpeed)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    // The stage's own roll speed is the ceiling. getCurrentRollSpeed is the speed at this moment,
    // which stopping and accelerating change.
    const float full = layer->getRollSpeed();
    ASSERT_GT(full, 0.f);
    for (int i = 0; i < 10; ++i) layer->movingScene(step());
    EXPECT_FLOAT_EQ(layer->getCurrentRollSpeed(), full);   // acceleration 0: steady

    layer->stopRollScene();
    EXPECT_EQ(layer->getCurrentRollSpeed(), 0.f);
    const float y = mapY(layer);
    layer->movingScene(step());
    EXPECT_EQ(mapY(layer), y);   // halted

    // Setting an acceleration is enough to get a stopped map moving again; no separate restart
    // call is needed.
    layer->setAcceleration(full / 0.5f);   // full speed in half a second
    float last = 0.f;
    // 60 steps of 0.017 s are 1.02 s, about twice the time needed, so the loop also covers the
    // steps after full speed is reached. The speed may neither fall nor pass the limit on the way.
    for (int i = 0; i < 60; ++i) {
        layer->movingScene(step());
        ASSERT_GE(layer->getCurrentRollSpeed(), last);
        ASSERT_LE(layer->getCurrentRollSpeed(), full);
        last = layer->getCurrentRollSpeed();
    }
    EXPECT_FLOAT_EQ(last, full);
    // Reaching full speed clears the acceleration, so the map then rolls steadily.
    EXPECT_EQ(layer->getAcceleration(), 0.f);
}

TEST_F(BattleLayerTest, ASlowDownStopsTheMapAndAZeroOneStopsItAtOnce)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    // An area object of the test's own, bound to the layer, so the slow-down can be triggered
    // directly without an area on the map.
    GameArea area;
    area.initGameArea(layer);
    const float full = layer->getRollSpeed();
    area.triggerSlowDown(2.f);
    // The argument is the time to a standstill, so the acceleration is the roll speed divided by
    // it, with a negative sign.
    EXPECT_FLOAT_EQ(layer->getAcceleration(), -full / 2.f);
    int steps = 0;
    // The limit of 1000 steps, about 17 s of battle, ends the loop if the map never stops, so the
    // test fails instead of hanging.
    while (layer->isSceneCanRoll() && steps < 1000) {
        layer->movingScene(step());
        ++steps;
    }
    // 2 s take about 118 steps of 0.017 s. Two steps of tolerance cover the rounding to whole
    // steps at the end.
    EXPECT_NEAR(steps * step(), 2.f, 2 * step());
    EXPECT_EQ(layer->getCurrentRollSpeed(), 0.f);

    layer->setAcceleration(0.f);
    layer->movingScene(step());
    area.triggerSlowDown(0.f);   // no time to slow down in: a stop, not a division by zero
    EXPECT_FALSE(layer->isSceneCanRoll());
    EXPECT_EQ(layer->getCurrentRollSpeed(), 0.f);
    const float y = mapY(layer);
    layer->movingScene(step());
    EXPECT_EQ(mapY(layer), y);
    // Needed besides the comparison above: an infinite position equals itself and would pass it.
    EXPECT_TRUE(std::isfinite(y));
}

TEST_F(BattleLayerTest, TheMapEndsWithItsTopAtTheTopOfTheScreen)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    // The map's position is its bottom edge, so its top edge meets the top of the screen at screen
    // height minus map height. The map must not go below this.
    const float lowest = kH - layer->getMapHeight();
    // Half a point above the end, which is less than one step would travel, so the next step has
    // to be cut short.
    layer->getTileMap()->setPositionY(lowest + 0.5f);
    auto* rider = new StaticSprite();
    rider->init();
    rider->setPosition(100.f, 300.f);
    layer->addChild(rider, 0, 77);
    // The layer holds its own reference after addChild. This gives up the one from new, and the
    // pointer stays usable while the rider is a child.
    rider->release();
    layer->movingScene(step());
    EXPECT_FLOAT_EQ(mapY(layer), lowest);
    EXPECT_NEAR(rider->getPositionY(), 299.5f, 1e-4f);   // moved by the travel actually made
    layer->movingScene(step());
    EXPECT_FLOAT_EQ(mapY(layer), lowest);
    EXPECT_NEAR(rider->getPositionY(), 299.5f, 1e-4f);   // no more drift
}

TEST_F(BattleLayerTest, SpawnPointsFireOnScreenEventOnlyOnesWaitAndPassedOnesGo)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->getMonsterPoints().empty());
    const int team = layer->getMonsterPoints().front().teamId;
    // The map height at the bottom edge of the screen. A point at scroll + 100 therefore appears
    // 100 points above that edge.
    const float scroll = -mapY(layer);
    // One point for each outcome: two in reach that fire, an event-only one that stays although it
    // is on screen, one 500 points above the screen that is too early, and one whose team id has
    // no record.
    layer->points() = {pointAt(scroll + 100.f, team, "inside"), pointAt(scroll + 200.f, team, "ambush", true),
                       pointAt(scroll + kH + 5.f, team, "edge"), pointAt(scroll + kH + 500.f, team, "later"),
                       pointAt(scroll + 300.f, 999999, "noTeam")};
    const std::size_t teams = layer->getMonsterTeams().size();
    clearLog();
    layer->checkFireMonsterTeam();
    EXPECT_EQ(layer->getMonsterTeams().size(), teams + 2);   // inside and the edge (within H + 10)
    EXPECT_TRUE(logged("GameLayer::createMonsterTeamInMap faild"));   // the point without a team: consumed
    ASSERT_EQ(layer->getMonsterPoints().size(), 2u);
    EXPECT_EQ(layer->getMonsterPoints()[0].name, "ambush");
    EXPECT_EQ(layer->getMonsterPoints()[1].name, "later");

    // Fires the event-only point by name and uses it up. Had it stayed in the list, it would still
    // be on screen after the scroll below, and the final count of one would fail.
    layer->triggerMonsterTeamInMap("ambush");
    EXPECT_EQ(layer->getMonsterTeams().size(), teams + 3);
    layer->points().push_back(pointAt(scroll + 50.f, team, "ambush2", true));
    // The point was 50 points above the bottom edge, so moving the map by 60 puts it 10 below. It
    // is then dropped without firing, and the number of teams stays the same.
    layer->getTileMap()->setPositionY(mapY(layer) - 60.f);   // the event-only point scrolls past
    layer->checkFireMonsterTeam();
    EXPECT_EQ(layer->getMonsterTeams().size(), teams + 3);
    ASSERT_EQ(layer->getMonsterPoints().size(), 1u);
    EXPECT_EQ(layer->getMonsterPoints()[0].name, "later");
}

TEST_F(BattleLayerTest, WithoutAPlaneTeamsGoOnButNothingScrollsOrSpawns)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    layer->dropPlane();
    // The manager must forget the plane together with the layer, since other code asks it for the
    // main plane.
    EXPECT_EQ(CreatureManager::shareCreatureManager()->getMainRolePlane(), nullptr);
    mtCfg cfg;
    cfg.members = {kMonsterId};
    cfg.interval = 0.5f;
    cfg.speed = 100.f;
    cfg.kind = MK_MONSTER;
    MonsterTeam* team = MonsterTeam::create(&cfg);
    MonterPointInfo point = pointAt(0.f, 0);
    point.delayTime = 0.05f;
    point.actionId = -1;
    team->setMonsterTeamPointInfo(point);
    team->setParent(layer);
    team->setOriginPosition(engine::Vec2(240.f, 600.f));
    // The getter gives a read-only list. The cast puts the team in directly, because without a
    // plane no spawn point would fire to create one.
    const_cast<engine::RefVector<MonsterTeam>&>(layer->getMonsterTeams()).pushBack(team);
    const float scroll = -mapY(layer);
    // Well inside the screen, so with a plane it would fire. That it is still in the list
    // afterwards shows that spawning stopped, not that the point was out of reach.
    layer->points() = {pointAt(scroll + 100.f, 0, "inside")};
    const float y = mapY(layer);
    // Five steps are 0.085 s, past the team's delay of 0.05 s, so its single member is due within
    // the loop.
    for (int i = 0; i < 5; ++i) layer->logicSmoothUpdate(step());
    EXPECT_EQ(mapY(layer), y);
    EXPECT_EQ(layer->getMonsterPoints().size(), 1u);
    EXPECT_EQ(team->getLiveCount(), 1);   // the team kept its clock and released its member

    // showDirect without a plane does nothing: no guide, no pause.
    layer->showDirect(0.f);
    EXPECT_EQ(layer->getChildByTag(GameLayer::kTagGuide), nullptr);
    EXPECT_FALSE(CreatureManager::shareCreatureManager()->IsPause());
}

TEST_F(BattleLayerTest, APlaneThatCannotBeMadeLeavesABattleWithoutOne)
{
    // A save whose selected plane package the tables no longer hold: the
    // plane has no equipment row, so it cannot be made.
    EquipmentManager::getSingleton().selectMainPlane(987654);
    // Confirms the setup: -1 means that no plane equipment is found for the selected package.
    ASSERT_EQ(EquipmentManager::getSingleton().GetEquipmentByType(enum_equip_plane), -1);
    // Switches the steering guide on, so that the end of the test can show that its call finds no
    // plane and does nothing.
    engine::UserDefault::getInstance()->setBoolForKey("ISXINSHOUFIRST", true);

    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(logged("the player's plane cannot be made"));
    EXPECT_EQ(layer->getMainRolePlane(), nullptr);
    EXPECT_EQ(CreatureManager::shareCreatureManager()->getMainRolePlane(), nullptr);
    EXPECT_EQ(layer->getChildByTag(CreatureManager::kTagPlane), nullptr);   // nothing half-made was added

    // The battle runs, but nothing scrolls.
    const float y = mapY(layer);
    // enter() took the layer off the frame clock. It goes back on here because this test must show
    // that real frames run without a plane.
    layer->scheduleUpdate();
    runFrames(40);
    EXPECT_EQ(mapY(layer), y);

    // The first battle's steering guide, due 3 s in, has nothing to steer.
    runFrames(100);
    // The call is no longer pending, and it left neither a guide picture nor a pause behind. A
    // pause here would hold up the battle with nothing for the player to steer.
    EXPECT_FALSE(layer->isScheduled("GameLayer::showDirect"));
    EXPECT_EQ(layer->getChildByTag(GameLayer::kTagGuide), nullptr);
    EXPECT_FALSE(CreatureManager::shareCreatureManager()->IsPause());
}

TEST_F(BattleLayerTest, TeamsReleaseOnTheirClockAndABossTeamEndsTheStageOnce)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    mtCfg cfg;
    cfg.members = {kMonsterId, kMonsterId, kMonsterId};
    cfg.interval = 0.5f;
    cfg.speed = 200.f;
    // The boss kind is what ties the end of the team to the end of the stage; the check of
    // sceneSucceed below depends on it.
    cfg.kind = MK_BOSS;
    MonsterTeam* team = MonsterTeam::create(&cfg);
    MonterPointInfo point = pointAt(0.f, 0);
    point.delayTime = 2.f;
    point.actionId = 0;   // straight down at the team's speed
    team->setMonsterTeamPointInfo(point);
    team->setParent(layer);
    team->setOriginPosition(engine::Vec2(240.f, 900.f));

    std::vector<int> releasedAt;   // in eighths of a second (exact in binary)
    // The map's move comes before the team's update in each tick, so tick 16, in which the delay
    // ends, still carries the team down. That makes 16 moves of one point, from 900 to 884. The 32
    // ticks cover 4 s, one second more than the last release needs.
    for (int tick = 1; tick <= 32; ++tick) {
        const std::size_t before = team->getRemainingCount();
        team->moveSprite(engine::Vec2(0.f, -1.f));
        team->update(0.125f);
        if (team->getRemainingCount() < before) releasedAt.push_back(tick);
    }
    // The delay ends after 2 s: the first member at once, then every 0.5 s.
    EXPECT_EQ(releasedAt, (std::vector<int>{16, 20, 24}));
    EXPECT_EQ(team->getCurrentPosition(), engine::Vec2(240.f, 884.f));   // rode the map only while delayed
    EXPECT_EQ(team->getLiveCount(), 3);
    GameLayerHelp* help = layer->getGameLayerHelp();
    // Released members are listed by the layer's helper, so other code finds them there and not
    // through the team.
    ASSERT_EQ(help->getMonsters().size(), 3u);
    auto* member = help->getMonsters().at(0);
    EXPECT_NE(member->getActionByTag(MonsterTeam::kMoveActionTag), nullptr);

    // The team learns of deaths only through this call. It stays valid while a member lives or
    // waits to be released, and the change shows after its next update.
    team->notifyMonsterDied();
    team->notifyMonsterDied();
    team->update(0.1f);
    EXPECT_TRUE(team->IsValid());   // one still alive
    team->notifyMonsterDied();
    team->update(0.1f);
    EXPECT_FALSE(team->IsValid());
    // The last death of a boss team schedules the end of the stage rather than ending it on the
    // spot.
    EXPECT_TRUE(layer->isScheduled("GameLayer::sceneSucceed"));
    team->update(0.1f);   // an exhausted team does nothing more
}

TEST_F(BattleLayerTest, TeamsWithoutIntervalOrSpeedStillBehave)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    mtCfg cfg;
    cfg.members = {kMonsterId, kMonsterId};
    cfg.interval = 0.f;
    cfg.speed = 0.f;
    cfg.kind = MK_MONSTER;
    MonsterTeam* team = MonsterTeam::create(&cfg);
    MonterPointInfo point = pointAt(0.f, 0);
    // The same straight-down action as in the test before, but a team speed of 0 gives no flight
    // time to work out, so the members must come without a move action.
    point.actionId = 0;
    team->setMonsterTeamPointInfo(point);
    team->setParent(layer);
    team->setOriginPosition(engine::Vec2(240.f, 700.f));
    clearLog();
    team->update(step());
    EXPECT_EQ(team->getRemainingCount(), 0u);   // all at once
    EXPECT_EQ(team->getLiveCount(), 2);
    // The missing interval is reported once for the team, the missing speed once for each member.
    EXPECT_EQ(countLogged("all members released at once"), 1);
    EXPECT_EQ(countLogged("members get no straight flight"), 2);
    for (CollisionSprite* m : layer->getGameLayerHelp()->getMonsters()) {
        EXPECT_EQ(m->getActionByTag(MonsterTeam::kMoveActionTag), nullptr);
        EXPECT_TRUE(std::isfinite(m->getPositionY()));
    }
}

TEST_F(BattleLayerTest, OnlyAMemberThatCouldNotBeMadeIsWarnedOfNotTheBossWarning)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    // The kind and member of a one-member team, with the number of "createMonster failed" warnings
    // its release should log.
    struct Case {
        int kind;
        int memberId;
        int warnings;
    };
    const Case cases[] = {
        {MK_BOSS_WARNING, kMonsterId, 0},   // the warning is shown and makes no monster, by design
        {0, kMonsterId, 1},                 // a kind no one makes: a real failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mtCfg cfg;
        cfg.members = {c.memberId};
        cfg.interval = 0.5f;
        cfg.speed = 100.f;
        cfg.kind = c.kind;
        // Held by reference here, because the test never adds the team to the layer's list.
        engine::RefPtr<MonsterTeam> team(MonsterTeam::create(&cfg));
        ASSERT_NE(team.get(), nullptr);
        MonterPointInfo point = pointAt(0.f, 0);
        point.actionId = 0;
        team->setMonsterTeamPointInfo(point);
        team->setParent(layer);
        team->setOriginPosition(engine::Vec2(240.f, 700.f));
        const std::size_t children = layer->getChildrenCount();
        clearLog();
        team->update(0.5f);
        // The member is used up even when no monster came of it. Otherwise the team would have
        // something left to release and could never finish.
        EXPECT_EQ(team->getRemainingCount(), 0u);
        EXPECT_EQ(team->getLiveCount(), 0);
        EXPECT_EQ(countLogged("MonsterTeam::createMonster failed"), c.warnings);
        // The warning's picture went up on the layer; a failed monster added nothing.
        EXPECT_EQ(layer->getChildrenCount(), children + (c.kind == MK_BOSS_WARNING ? 1u : 0u));
        team->update(0.1f);
        EXPECT_FALSE(team->IsValid());   // nothing live, nothing left: the team is done
    }
}

TEST_F(BattleLayerTest, AFullScreenBombClearsFiftyEnemyBulletsAndHurtsEveryMonster)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    // 50 bullets 9 points apart from x 10 reach x 451, so the whole row fits across the screen.
    ASSERT_EQ(addEnemyBullets(layer, 50, 10.f), 50);
    __MonsterPara monster;
    monster.id = kMonsterId;
    GameMonster* a = creatures->createMonster(layer, engine::Vec2(100.f, 600.f), monster);
    GameMonster* b = creatures->createMonster(layer, engine::Vec2(300.f, 600.f), monster);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // A frame has to pass before the new bullets show up in the helper's list, which the bomb's
    // effect is measured by.
    runFrames(1);
    GameLayerHelp* help = layer->getGameLayerHelp();
    ASSERT_EQ(help->getMonsterBullets().size(), 50u);
    // Ends the monsters' birth phase by hand, before their hit points are read, so the 15 points
    // of damage are measured from their state after birth.
    a->BornEffectEnd();
    b->BornEffectEnd();
    const int hpA = a->getHp();
    CFullScreenBombEventArg bomb(15);
    // Posting runs the observers before it returns: the event can live on the stack, and the
    // results are checked at once without a further frame. Both monsters have the same id, so one
    // starting value serves for both.
    engine::NotificationCenter::getInstance()->postNotification(kEventFullScreenBomb, &bomb);
    EXPECT_EQ(help->getMonsterBullets().size(), 0u);
    EXPECT_EQ(a->getHp(), hpA - 15);
    EXPECT_EQ(b->getHp(), hpA - 15);
}

// The black hole is a bomb body around the plane; enemy bullets are entries
// of the battle's bullet index, not bodies: the ones inside it burst, the
// rest of the screen's fly on.
TEST_F(BattleLayerTest, TheBlackHoleClearsTheEnemyBulletsAroundThePlaneAndNoOthers)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    SuperPlane* plane = layer->getMainRolePlane();
    ASSERT_NE(plane, nullptr);
    plane->setInvincibleState(true);   // bullets on the plane itself must not burst on it
    plane->setPosition(240.f, 300.f);   // mid-screen: the whole ring is on the screen
    runFrames(1);
    // enter() left the layer off the frame clock, so it is stepped by hand. 0.025 s is longer than
    // one logic step, so at least one step runs.
    layer->update(0.025f);
    // Read after the step, so the ring below is centred on the place where the plane really is.
    const engine::Vec2 at = plane->getWorldPosition();
    ASSERT_GT(at.y, 200.f);
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    __BulletPara para;
    para.power = 10;
    para.bulletId = kBulletId;
    para.tag = CreatureManager::kTagMonsterBullet;
    para.mode = 1;
    // The references keep the bullets alive after they leave the layer, so that their parent can
    // still be asked for at the end.
    std::vector<engine::RefPtr<GameBullet>> inside, outside;
    for (int i = 0; i < 12; ++i) {
        // 0.5236 is about a twelfth of a full turn in radians, so the 12 bullets close the circle
        // at a distance of 60 points.
        const float a = static_cast<float>(i) * 0.5236f;   // a ring of 12 around the plane
        inside.emplace_back(creatures->createBullet(layer, at + engine::Vec2(std::cos(a), std::sin(a)) * 60.f, para));
        // A row across the top from x 20 to 460, about 460 points above the plane and so far
        // outside the ring.
        outside.emplace_back(creatures->createBullet(layer, engine::Vec2(20.f + 40.f * i, 760.f), para));
    }
    for (const auto& b : inside) ASSERT_TRUE(b);
    for (const auto& b : outside) ASSERT_TRUE(b);
    // The bullets must be in the index before the bomb goes off, since the black hole finds them
    // there. The checks below also rule out that something else had already removed them.
    runFrames(1);
    layer->update(0.025f);
    for (const auto& b : inside) {
        EXPECT_TRUE(b->isIndexed());
        EXPECT_TRUE(b->isActive()) << "nothing cleared them before the black hole";
    }

    // Puts exactly one black hole in stock. Firing uses it up, which the count of 0 confirms.
    CHero::getSingleton().SetInt(HeroProperty::Heidong, 1);
    plane->fireBomb(CBombEvent::BlackHole);
    EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::Heidong), 0);
    // The clearing is not immediate: the bomb body needs frames to meet the bullets, and these
    // need time to burst and be removed.
    for (int i = 0; i < 3; ++i) {
        runFrames(1);
        layer->update(0.025f);
    }
    for (const auto& b : inside) EXPECT_EQ(b->getParent(), nullptr) << "burst and removed";
    for (const auto& b : outside) {
        EXPECT_TRUE(b->isActive());
        EXPECT_NE(b->getParent(), nullptr);
    }
}

TEST_F(BattleLayerTest, ABossHealthOfZeroDeactivatesEveryEnemyAndItsFire)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    __MonsterPara monster;
    monster.id = kMonsterId;
    GameMonster* m = creatures->createMonster(layer, engine::Vec2(200.f, 600.f), monster);
    __BulletPara para;
    para.power = 10;
    para.bulletId = kBulletId;
    para.tag = CreatureManager::kTagMonsterBullet;
    para.mode = 1;
    GameBullet* bullet = creatures->createBullet(layer, engine::Vec2(200.f, 400.f), para);
    ASSERT_TRUE(m != nullptr && bullet != nullptr);
    runFrames(1);
    ASSERT_TRUE(m->isActive() && bullet->isActive());
    // The control case: a boss health above zero must leave the monsters and their fire alone, so
    // the later deactivation is due to the zero.
    CBossHpEventArg hurt(0.4f);
    engine::NotificationCenter::getInstance()->postNotification(kEventBossHp, &hurt);
    EXPECT_TRUE(m->isActive());
    EXPECT_TRUE(bullet->isActive());
    // Only the reported health decides. The test sends the event itself, and the enemy it switches
    // off is a plain one.
    CBossHpEventArg dead(0.f);
    engine::NotificationCenter::getInstance()->postNotification(kEventBossHp, &dead);
    EXPECT_FALSE(m->isActive());
    EXPECT_FALSE(bullet->isActive());
}

TEST_F(BattleLayerTest, AStageWithoutARecordIsRefusedAndThePreloadCountStaysBalanced)
{
    // A refused layer must give back its use of the preload manager. A count left too high would
    // stay so for the layers that come after it.
    const int users = shareGamePreloadManager()->getUserCount();
    clearLog();
    EXPECT_EQ(GameLayer::create(987), nullptr);
    EXPECT_EQ(shareGamePreloadManager()->getUserCount(), users);
    EXPECT_TRUE(logged("sceneId(987),not config"));
}

TEST_F(BattleLayerTest, AreasFireAtTheTopEdgeInMapOrderAndGuidesOnlyWhenAllowed)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    GameArea area;
    area.initGameArea(layer);
    // Area heights are whole numbers, so the scroll distance is cut to one as well. The offsets
    // below are large enough for the lost fraction not to matter.
    const int scroll = static_cast<int>(-mapY(layer));
    int guides = 0;
    struct Observer : engine::Ref {} observer;
    engine::NotificationCenter::getInstance()->addObserver(&observer, "event_novice_guide", [&](engine::Ref* e) {
        // Adds up ids instead of counting calls, so one sum checks both: 101 means one event with
        // the right id, while two events would give 202.
        if (auto* guide = dynamic_cast<NoviceGuideEvent*>(e)) guides += guide->getGuideId();
    });
    auto areaAt = [](int y, int kind, int value) {
        AreaInfo a;
        a.y = y;
        a.kind = kind;
        a.value = value;
        return a;
    };
    UserCustomData* user = shareUserCustomData();
    user->SetNoviceGuideFlag(false);
    // Listed from the lowest upwards, the order in which the map reaches them.
    area.setAreas({areaAt(scroll - 5, AREA_SLOW_DOWN, 1),   // already below: dropped, never fired
                   areaAt(scroll + 100, AREA_SLOW_DOWN, 4), // within the first screen: fires now
                   areaAt(scroll + 200, AREA_NOVICE_GUIDE, 101),
                   areaAt(scroll + 900, AREA_SLOW_DOWN, 1)});
    area.update(step());
    // A time of 4 shows which area fired; either of the other two slow-downs, with a time of 1,
    // would give the full negative speed.
    EXPECT_FLOAT_EQ(layer->getAcceleration(), -layer->getRollSpeed() / 4.f);
    EXPECT_EQ(guides, 0);   // the user's guide flag is off
    // The guide area is gone although its guide was not allowed: reaching an area uses it up
    // whether or not it has an effect.
    ASSERT_EQ(area.getAreas().size(), 1u);
    EXPECT_EQ(area.getAreas()[0].y, scroll + 900);

    user->SetNoviceGuideFlag(true);
    ASSERT_TRUE(user->CanTriggerGuideId(101));   // the first guide step of a new player
    area.setAreas({areaAt(scroll + 10, AREA_NOVICE_GUIDE, 101), areaAt(scroll + 20, AREA_SCENE_OVER, 0)});
    area.update(step());
    EXPECT_EQ(guides, 101);   // posted once, with its id
    EXPECT_TRUE(area.getAreas().empty());
    // The callback holds a reference to a local counter and the observer lives on the stack, so
    // the registration has to end before this function does.
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(BattleLayerTest, ATalkPausesEverythingUntilItsLabelIsTouched)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    GameArea area;
    area.initGameArea(layer);
    area.triggerTalk();
    engine::Node* menu = layer->getChildByTag(GameArea::kTalkMenuTag);
    ASSERT_NE(menu, nullptr);
    // A talk stops the whole director, not just the creatures, so restoreScene is the way back to
    // running frames.
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    // Passes the menu's only item, as a touch on the label would.
    area.restoreScene(menu->getChildren().front());
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    // The menu is not checked until frames have run again, which gives its removal time to take
    // effect.
    runFrames(2);
    EXPECT_EQ(layer->getChildByTag(GameArea::kTalkMenuTag), nullptr);
}

TEST_F(BattleLayerTest, TheSteeringGuideComesWithTheFirstBattleOnly)
{
    engine::UserDefault::getInstance()->setBoolForKey("ISXINSHOUFIRST", true);
    // Only created, not put into a scene: creating the layer is enough to read the flag, schedule
    // the guide and clear the flag.
    ProbeLayer* first = ProbeLayer::create(kStage);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isScheduled("GameLayer::showDirect"));
    // The fallback is true, so a result of false proves that the value was stored and is not just
    // missing.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("ISXINSHOUFIRST", true));
    ProbeLayer* second = ProbeLayer::create(kStage);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isScheduled("GameLayer::showDirect"));

    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    // Called directly instead of waiting for the schedule. With a plane present it puts up the
    // guide and pauses the creatures.
    layer->showDirect(0.f);
    EXPECT_NE(layer->getChildByTag(GameLayer::kTagGuide), nullptr);
    EXPECT_TRUE(CreatureManager::shareCreatureManager()->IsPause());
}

TEST_F(BattleLayerTest, AWalkOfTheChildrenInsideAnotherIsReportedAndGoesOn)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    // A child whose update starts another walk over the layer's children, which is the nesting
    // that the layer's guard has to notice.
    struct Nester : engine::Node {
        GameLayer* layer = nullptr;
        int updates = 0;
        void update(float) override
        {
            ++updates;
            layer->checkAllCreatureValid();   // a second walk while the layer walks its children
        }
    };
    auto* nester = new Nester();
    nester->init();
    nester->layer = layer;
    layer->addChild(nester);
    nester->release();
    // The log is cleared before each of the two checks, so the second cannot find the message of
    // the first.
    clearLog();
    layer->updateSpriteInScene(0.025f);
    // The nested walk must not stop the outer one or make it visit the child again.
    EXPECT_EQ(nester->updates, 1);
    EXPECT_TRUE(logged("loop child before, mLoopChild must be false"));
    clearLog();
    layer->checkAllCreatureValid();   // the guard was released after the outer walk
    EXPECT_FALSE(logged("loop child before, mLoopChild must be false"));
}

TEST_F(BattleDebugOverlayTest, SixLabelsShowThePlaneAndTheBattleAndTheChangingOnesFollowEachFrame)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    SuperPlane* plane = layer->getMainRolePlane();
    ASSERT_NE(plane, nullptr);
    // A frame of no length: the remainder is shorter than a step, so no logic runs, but the labels
    // are brought up to date.
    layer->update(0.f);
    std::map<std::string, engine::Label*> labels = debugLabels(layer);
    const char* const kRows[] = {"HP : ",         "LIFE-CNT : ",    "Attack : ",
                                 "ChildCount : ", "BulletCount : ", "CurrentStageID : "};
    ASSERT_EQ(labels.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kRows[i]);
        ASSERT_EQ(labels.count(kRows[i]), 1u);
        const engine::Label* label = labels[kRows[i]];
        EXPECT_EQ(label->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(label->getFontSize(), 20.f);
        EXPECT_FLOAT_EQ(label->getPositionX(), 480.f - 100.f);
        // The rows run down from the top in steps of 30, from y 780 for the first to y 630 for the
        // sixth.
        EXPECT_FLOAT_EQ(label->getPositionY(), kH - 20.f - 30.f * static_cast<float>(i));
    }
    CHero& hero = CHero::getSingleton();
    const int attack = hero.GetInt(HeroProperty::Attack);
    // Counts afresh at each call, over the plane's and the monsters' bullet batches. A batch that
    // does not exist counts as empty.
    auto bullets = [&] {
        std::size_t count = 0;
        for (int tag : {CreatureManager::kTagPlaneBulletBatch, CreatureManager::kTagMonsterBulletBatch}) {
            if (engine::Node* batch = layer->getChildByTag(tag)) count += batch->getChildrenCount();
        }
        return std::to_string(count);
    };
    // The attack text is passed in and not read from the hero, because its label must keep the
    // value from the start after the hero's own value has changed.
    auto expectRows = [&](const std::string& attackText) {
        EXPECT_EQ(labels["HP : "]->getString(), "HP : " + std::to_string(plane->getHp()));
        EXPECT_EQ(labels["LIFE-CNT : "]->getString(), "LIFE-CNT : " + std::to_string(hero.GetInt(HeroProperty::Life)));
        EXPECT_EQ(labels["Attack : "]->getString(), "Attack : " + attackText);
        EXPECT_EQ(labels["ChildCount : "]->getString(), "ChildCount : " + std::to_string(layer->getChildrenCount()));
        EXPECT_EQ(labels["BulletCount : "]->getString(), "BulletCount : " + bullets());
        EXPECT_EQ(labels["CurrentStageID : "]->getString(), "CurrentStageID : 11");
    };
    expectRows(std::to_string(attack));

    // Hit points, lives, children and bullets change: the next frame shows
    // them; the attack and the stage were written once, at the start.
    plane->setHp(plane->getHp() - 7);
    hero.SetInt(static_cast<unsigned>(HeroProperty::Life), hero.GetInt(HeroProperty::Life) + 2);
    hero.SetInt(static_cast<unsigned>(HeroProperty::Attack), attack + 5);
    // Makes sure that the attack really changed. Otherwise an unchanged label would prove nothing.
    ASSERT_EQ(hero.GetInt(HeroProperty::Attack), attack + 5);
    const std::string bulletsBefore = bullets();
    ASSERT_EQ(addEnemyBullets(layer, 3, 100.f), 3);
    // Likewise for the bullets: the new ones must show in the count before the label can be
    // expected to follow.
    ASSERT_NE(bullets(), bulletsBefore);
    layer->update(0.f);
    expectRows(std::to_string(attack));
}

TEST_F(BattleLayerTest, WithoutTheDebugFlagThereIsNoOverlay)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    layer->update(0.f);
    // The shipped display record has its debug data off, and this fixture uses it unchanged.
    EXPECT_TRUE(debugLabels(layer).empty());
}

TEST_F(BattleLayerTest, ADecorationLeavingTheScreenRefreshesThemOnceAfterTheStagesDelay)
{
    ProbeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    const glCfg* stage = layer->getSceneCfg();
    ASSERT_NE(stage, nullptr);
    const double lo = stage->refreshDelay.min;
    const double hi = stage->refreshDelay.max;
    ASSERT_GT(lo, 0.0);
    // The seconds each frame stands for; the waits below turn the stage's delays into numbers of
    // frames with it.
    const double frame = engine::Director::getInstance()->getAnimationInterval();
    auto* cloud = static_cast<engine::Sprite*>(layer->getChildByTag(GameLayer::kTagCloud));
    ASSERT_NE(cloud, nullptr);
    ASSERT_NE(layer->getChildByTag(GameLayer::kTagNebula), nullptr);
    ASSERT_FALSE(layer->isScheduled("GameLayer::initSceneCloud"));

    // The cloud reaches half a screen below the bottom: hidden, a refresh due.
    cloud->setPositionY(-kH / 2.f + 0.01f);
    layer->movingScene(step());
    EXPECT_FALSE(cloud->isVisible());
    EXPECT_TRUE(layer->isScheduled("GameLayer::initSceneCloud"));

    // Most of the shortest delay later the nebula sinks out too: it goes, and
    // its request only moves the one refresh.
    const int before = static_cast<int>(lo * 0.75 / frame);
    runFrames(before);
    EXPECT_FALSE(cloud->isVisible());
    engine::Node* nebula = layer->getChildByTag(GameLayer::kTagNebula);
    ASSERT_NE(nebula, nullptr);
    // The nebula has a lower limit, two thirds of the screen height below the bottom, about -533.
    // Unlike the cloud, which is only hidden, it is removed there.
    nebula->setPositionY(-2.f * kH / 3.f + 0.01f);
    layer->movingScene(step());
    EXPECT_EQ(layer->getChildByTag(GameLayer::kTagNebula), nullptr);
    EXPECT_TRUE(layer->isScheduled("GameLayer::initSceneCloud"));

    // The refresh comes within the stage's delay range of the last request,
    // shows the cloud at its start and brings a new nebula.
    int waited = 0;
    // The extra second past the longest delay ends the loop when no refresh comes, and the check
    // after it then fails.
    while (!cloud->isVisible() && waited * frame < hi + 1.0) {
        runFrames(1);
        ++waited;
    }
    ASSERT_TRUE(cloud->isVisible());
    // Counted from the nebula's request. Had the cloud's request kept its own time, the refresh
    // could have come after only a quarter of the shortest delay. One frame of tolerance covers
    // the rounding to whole frames.
    EXPECT_GE(waited * frame, lo - frame);
    EXPECT_LE(waited * frame, hi + frame);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), 1.5f * kH);
    EXPECT_NE(layer->getChildByTag(GameLayer::kTagNebula), nullptr);
    EXPECT_FALSE(layer->isScheduled("GameLayer::initSceneCloud"));

    // Only one: nothing resets the cloud afterwards.
    cloud->setPositionY(123.f);
    runFrames(static_cast<int>((hi + 1.0) / frame));
    EXPECT_FLOAT_EQ(cloud->getPositionY(), 123.f);
}
