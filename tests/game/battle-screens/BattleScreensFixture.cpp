/*
 * Starts the game on the built resources, brings up a stage battle with its HUD and gives tests
 * helpers to find, tap and query what is on screen. A test calls startShippedGame() first and
 * startBattle() after it, since the battle needs the running game. The helpers look up the current
 * scene and managers on each call instead of caching them, so they follow scene changes.
 */
#include "game/battle-screens/BattleScreensFixture.h"

#include <filesystem>

#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/Layer_PassStage/OpenCardLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"

namespace ztest {

using namespace Zephra;

void BattleScreensFixture::SetUp()
{
    GameFixture::SetUp();
    OpenCardLayer::setRandomSource(nullptr);
}

void BattleScreensFixture::TearDown()
{
    // The source is static and a test may install a lambda that captures its own locals, so it
    // must not outlast the test.
    OpenCardLayer::setRandomSource(nullptr);
    GameFixture::TearDown();
}

std::string BattleScreensFixture::shippedResources()
{
    return std::string(ZEPHRA_BUILD_DIR) + "/resources";
}

void BattleScreensFixture::startShippedGame()
{
    // GTEST_SKIP returns from this function alone, so callers have to check IsSkipped() before
    // going on.
    if (!std::filesystem::exists(shippedResources() + "/res/Resource.cfg")) GTEST_SKIP() << "resources not built";
    engine::FileUtils::getInstance()->setResourceRoot(shippedResources());
    // The first-visit tips stay out of the way unless a test asks for them.
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // Written on each start, so values saved by an earlier run do not matter.
    for (const char* key : {"yindaochuji1", "ISXINSHOUHUDUN", "ISXINSHOUZHADAN", "ISXINSHOUFIRST", "chuji"}) {
        defaults->setBoolForKey(key, false);
    }
    startGame();
}

MainSceneLayer* BattleScreensFixture::startBattle(int stage)
{
    // Must be in place before runGameLayer() below asks for a battle.
    CGameSceneManager::setBattleLayerFactory(
        [](int stageId, bool /*challenge*/) -> engine::Layer* { return GameLayer::create(stageId); });
    StageManager::getSingleton().gameMode = StageManager::kModeStage;
    CGameSceneManager::getSingleton().runGameLayer(stage);
    // Waits at most ten frames for the HUD and stops as soon as it appears.
    for (int i = 0; i < 10 && hud() == nullptr; ++i) runFrames(1);
    runFrames(2);
    // The battle is the creature manager's current one from its entry on.
    if (engine::Scene* scene = runningScene()) {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* battle = dynamic_cast<GameLayer*>(child)) {
                CreatureManager* creatures = CreatureManager::shareCreatureManager();
                if (creatures->getCurrentGameLayer() != battle) creatures->setCurrentGameLayer(battle);
                // A negative id means no stage is set; an id already there is kept.
                if (StageManager::getSingleton().getCurrentStageId() < 0) {
                    StageManager::getSingleton().setCurrentStageId(stage);
                }
            }
        }
    }
    return hud();
}

MainSceneLayer* BattleScreensFixture::hud()
{
    engine::Scene* scene = runningScene();
    // A missing child or one of another type both end as nullptr.
    return scene != nullptr ? dynamic_cast<MainSceneLayer*>(scene->getChildByTag(CGameSceneManager::kHudTag))
                            : nullptr;
}

void BattleScreensFixture::showScreen(EGameLayer id, unsigned long frames)
{
    CGameSceneManager::getSingleton().changeToGameLayer(id, false);
    runFrames(frames);
}

bool BattleScreensFixture::battlePaused()
{
    return CreatureManager::shareCreatureManager()->IsPause();
}

engine::Vec2 BattleScreensFixture::centreOf(const engine::Node* node)
{
    // The bounding box is in the parent's coordinates, so the parent converts it; a node without a
    // parent is used as it stands.
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 local(box.getMidX(), box.getMidY());
    return node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(local) : local;
}

void BattleScreensFixture::tapNode(const engine::Node* node)
{
    const engine::Vec2 at = centreOf(node);
    tap(at.x, at.y);
}

} // namespace ztest
