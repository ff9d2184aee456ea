// A battle on the shipped stages, played headless without the HUD: the
// battle layer alone in its scene, as the scene manager builds it.
#include <gtest/gtest.h>

#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "Classes/Scene/GameScene.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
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
    GameLayer* startBattle(int stageId)
    {
        startGame();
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
