// A battle on the shipped stages, played headless without the HUD: the
// battle layer alone in its scene, as the scene manager builds it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdint>

#include "Classes/CreatureForVW/SuperPlane.h"
#include "engine/base/Random.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "Classes/Scene/GameScene.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/UserCustomData.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class BattleFieldScenarioTest : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
    }

    // Starts the game, then the stage's battle layer in a scene of its own.
    GameLayer* startBattle(int stageId, long seed = 1)
    {
        startGame();
        // What start-up drew depends on the saved state; the battle starts from the seed.
        engine::srand48(seed);
        // Not the first battle ever: no steering guide pausing the fight.
        engine::UserDefault::getInstance()->setBoolForKey("ISXINSHOUFIRST", false);
        GameLayer* layer = GameLayer::create(stageId);
        if (layer == nullptr) return nullptr;
        GameScene* scene = GameScene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(1);
        return layer;
    }
};

// Positions, hit points and the score of everything in the battle.
std::uint64_t battleHash(engine::Node* node, std::uint64_t h = 1469598103934665603ull)
{
    auto mix = [&h](long long v) {
        h ^= static_cast<std::uint64_t>(v);
        h *= 1099511628211ull;
    };
    mix(static_cast<long long>(std::lround(node->getPositionX() * 100.f)));
    mix(static_cast<long long>(std::lround(node->getPositionY() * 100.f)));
    mix(static_cast<long long>(std::lround(node->getRotation() * 100.f)));
    if (auto* unit = dynamic_cast<DynamicSprite*>(node)) mix(unit->getHp());
    for (engine::Node* child : node->getChildren()) h = battleHash(child, h);
    return h;
}

} // namespace

TEST_F(BattleFieldScenarioTest, Stage11ScrollsSpawnsAndFights)
{
    GameLayer* layer = startBattle(11);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(CreatureManager::shareCreatureManager()->getCurrentGameLayer(), layer);
    ASSERT_NE(layer->getMainRolePlane(), nullptr);
    const float startY = layer->getTileMap()->getPositionY();
    const std::size_t points = layer->getMonsterPoints().size();
    runFrames(400);
    EXPECT_LT(layer->getTileMap()->getPositionY(), startY);
    EXPECT_LT(layer->getMonsterPoints().size(), points);
    GameLayerHelp* help = layer->getGameLayerHelp();
    // The plane's gun fires and the first waves die to it.
    EXPECT_GT(help->getMainRoleBullets().size(), 0u);
    EXPECT_GT(help->getKillCount(), 0);
    EXPECT_GT(help->getScore(), 0);
    EXPECT_FALSE(logged("Assert failed"));
}

TEST_F(BattleFieldScenarioTest, ABattleRepeatsExactlyWithTheSameSeedAndFinger)
{
    const std::string finger = "wait 40\ndrag 240 150 120 220 40\nwait 60\ndrag 120 220 380 180 80\nwait 200\n";
    std::uint64_t hashes[2] = {};
    int scores[2] = {};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            // A new player again: the same data folder state as the first run.
            resetGameState();
            std::filesystem::remove_all(writablePath());
            std::filesystem::create_directories(writablePath());
        }
        GameLayer* layer = startBattle(11, 2024);
        ASSERT_NE(layer, nullptr);
        runScript(finger);
        runFrames(600);
        hashes[run] = battleHash(layer);
        scores[run] = layer->getGameLayerHelp()->getScore();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(scores[0], scores[1]);
    EXPECT_GT(scores[0], 0);
}

TEST_F(BattleFieldScenarioTest, EveryShippedStageScrollsToItsStopLineWithoutAnError)
{
    startGame();
    // No guides: their pauses wait for a finger.
    engine::UserDefault::getInstance()->setBoolForKey("ISXINSHOUFIRST", false);
    shareUserCustomData()->SetNoviceGuideFlag(false);
    for (int stage = 11; stage <= 30; ++stage) {
        SCOPED_TRACE(stage);
        clearLog();
        GameLayer* layer = GameLayer::create(stage);
        ASSERT_NE(layer, nullptr);
        GameScene* scene = GameScene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(2);
        const float top = layer->getTileMap()->getPositionY();
        const float end = 800.f - layer->getMapHeight();
        // An untouchable plane flies until the map stops: a slow-down line
        // (the boss) or the map's end.
        int frames = 0;
        for (; frames < 9000; ++frames) {
            if (SuperPlane* plane = layer->getMainRolePlane()) plane->setInvincibleState(true);
            if (!layer->isSceneCanRoll() || layer->getTileMap()->getPositionY() <= end) break;
            runFrames(1);
        }
        EXPECT_LT(frames, 9000) << "stage " << stage << " never stopped";
        EXPECT_LT(layer->getTileMap()->getPositionY(), top - 1000.f);
        EXPECT_FALSE(logged("can not find")) << "stage " << stage;
        EXPECT_FALSE(logged("is not exited"));
        EXPECT_FALSE(logged("Assert failed"));
        EXPECT_FALSE(logged("is neither an image file nor a sprite frame"));
        EXPECT_FALSE(logged("faild"));
    }
}

TEST_F(BattleFieldScenarioTest, AnUntouchablePlaneFliesStage12ToItsBossAndWins)
{
    GameLayer* layer = startBattle(12, 3);
    ASSERT_NE(layer, nullptr);
    int won = 0;
    struct Observer : engine::Ref {} observer;
    engine::NotificationCenter::getInstance()->addObserver(&observer, kEventStageFinsh, [&](engine::Ref*) { ++won; });
    int frames = 0;
    for (; frames < 12000 && won == 0; ++frames) {
        if (SuperPlane* plane = layer->getMainRolePlane()) plane->setInvincibleState(true);
        runFrames(1);
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
    EXPECT_EQ(won, 1) << "after " << frames << " frames";
    EXPECT_FALSE(layer->isSceneCanRoll());   // the stage is over
    EXPECT_GT(layer->getGameLayerHelp()->getKillCount(), 10);
    // The battle's score reached the stage's best through the score query.
    const int score = layer->getGameLayerHelp()->getScore();
    EXPECT_GT(score, 0);
    EXPECT_EQ(StageManager::getSingleton().getBestScore(12), static_cast<int>(score * 1.1));
}

TEST_F(BattleFieldScenarioTest, APlaneShotDownIsReportedAndALifeBringsANewOne)
{
    GameLayer* layer = startBattle(12, 5);
    ASSERT_NE(layer, nullptr);
    int deaths = 0;
    struct Observer : engine::Ref {} observer;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(&observer, "event_main_plane_die", [&](engine::Ref*) { ++deaths; });
    for (int f = 0; f < 6000 && layer->getMainRolePlane() != nullptr; ++f) runFrames(1);
    EXPECT_EQ(layer->getMainRolePlane(), nullptr);
    EXPECT_EQ(deaths, 1);
    const float y = layer->getTileMap()->getPositionY();
    runFrames(40);
    EXPECT_EQ(layer->getTileMap()->getPositionY(), y);   // no plane, no scrolling

    CHero& hero = CHero::getSingleton();
    hero.SetInt(HeroProperty::Life, 1);
    layer->displayRevive(nullptr);
    EXPECT_NE(layer->getMainRolePlane(), nullptr);
    EXPECT_EQ(hero.GetInt(HeroProperty::Life), 0);
    runFrames(40);
    EXPECT_LT(layer->getTileMap()->getPositionY(), y);   // scrolling again
    clearLog();
    layer->displayRevive(nullptr);
    EXPECT_TRUE(logged("no have life"));
    centre->removeAllObservers(&observer);
}
