// Stage 11 of the shipped game to its end, headless: the boss enters, fights
// in the phases of its AI row as its hit points fall, and its death wins the
// stage; the drops and bombs on the way pay the plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/CreatureForVW/MonsterAiHelp.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameScene.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class BossPhasesScenarioTest : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
    }
};

Boss* findBoss(GameLayer* layer)
{
    for (CollisionSprite* unit : layer->getGameLayerHelp()->getMonsters()) {
        if (auto* boss = dynamic_cast<Boss*>(unit)) return boss;
    }
    return nullptr;
}

TEST_F(BossPhasesScenarioTest, Stage11sBossFightsInItsPhasesAndItsDeathWinsTheStage)
{
    startGame();
    engine::srand48(5);
    // Not the first battle, and the guides are done: nothing waits for a tap.
    engine::UserDefault::getInstance()->setBoolForKey("ISXINSHOUFIRST", false);
    shareUserCustomData()->SetNoviceGuideFlag(false);
    GameLayer* layer = GameLayer::create(11);
    ASSERT_NE(layer, nullptr);
    GameScene* scene = GameScene::create();
    scene->addChild(layer);
    engine::Director::getInstance()->replaceScene(scene);
    runFrames(1);

    int won = 0;
    struct Observer : engine::Ref {} observer;
    engine::NotificationCenter::getInstance()->addObserver(&observer, kEventStageFinsh, [&](engine::Ref*) { ++won; });
    std::vector<int> phases;   // the boss's hit-point skills, in the order they ran
    bool bossSeen = false;
    const int gold = CHero::getSingleton().GetInt(HeroProperty::Gold);
    int frame = 0;
    for (; frame < 12000 && won == 0; ++frame) {
        SuperPlane* plane = layer->getMainRolePlane();
        if (plane != nullptr) plane->setInvincibleState(true);
        if (frame == 400 && plane != nullptr) {
            CBombEvent bomb(CBombEvent::Free);
            engine::NotificationCenter::getInstance()->postNotification(kEventFireBomb, &bomb);
        }
        if (Boss* boss = findBoss(layer)) {
            bossSeen = true;
            if (MonsterAiHelp* ai = boss->getAiHelp()) {
                const int skill = ai->getCurrentHpSkill();
                if (skill > 0 && (phases.empty() || phases.back() != skill)) phases.push_back(skill);
            }
        }
        runFrames(1);
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);

    EXPECT_TRUE(bossSeen) << "after " << frame << " frames";
    // BossAi 501: 100 % → 55011, 66 % → 55012, 33 % → 55013.
    EXPECT_EQ(phases, (std::vector<int>{55011, 55012, 55013}));
    EXPECT_EQ(won, 1);
    EXPECT_GE(layer->getGameLayerHelp()->getBombFired(), 1);
    EXPECT_GT(layer->getGameLayerHelp()->getGoldPicked(), 0);
    EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::Gold), gold + layer->getGameLayerHelp()->getGoldPicked());
}

} // namespace
