/*
 * Drives the stage selection screen in a started game and checks which stages it offers, what a
 * press starts and when its tips appear. Each test first writes the state the screen depends on,
 * the hero's unlocked stage or a stored tip flag, then shows the screen and finds the map inside
 * it. Presses are judged by the pending stage in CGameSceneManager, where -1 means that nothing
 * was started. That manager, StageManager and the hero are singletons, so a test resets the
 * pending stage before it checks a second press.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/Layer_ChooseStage/ChooseStageLayerClass.h"
#include "Classes/Scene/Layer_ChooseStage/StageLayerClass.h"
#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/battle-screens/BattleScreensFixture.h"

using namespace Zephra;

namespace {

class StageSelectionTest : public ztest::BattleScreensFixture {
protected:
    void SetUp() override
    {
        BattleScreensFixture::SetUp();
        startShippedGame();
    }
    ChooseStageLayerClass* showStages()
    {
        showScreen(GL_CHOOSE_STAGE);
        return dynamic_cast<ChooseStageLayerClass*>(shownScreen(GL_CHOOSE_STAGE));
    }
    // Searches the screen's tree depth first and returns null if it holds no map. The screen
    // itself must not be null.
    static StageLayerClass* mapOf(ChooseStageLayerClass* screen)
    {
        StageLayerClass* found = nullptr;
        // The lambda calls itself, so it needs a named std::function captured by reference. Once a
        // map is found, no further child is descended into.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (auto* map = dynamic_cast<StageLayerClass*>(child)) found = map;
                if (found == nullptr) walk(child);
            }
        };
        walk(screen);
        return found;
    }
};

} // namespace

TEST_F(StageSelectionTest, ShowsTheUnlockedStagesAndCoversTheRest)
{
    // Button tag t stands for stage 11 + t, so unlocked stage 15 shows tags 0 to 4. Stages 31 and
    // 40 would give 20 and 29, but both stop at the last button, 19.
    const struct {
        int unlocked;
        int lastVisibleTag;
    } cases[] = {{11, 0}, {15, 4}, {31, 19}, {40, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        CHero::getSingleton().SetInt(HeroProperty::UnlockedStage, c.unlocked);
        ChooseStageLayerClass* screen = showStages();
        ASSERT_NE(screen, nullptr);
        StageLayerClass* map = mapOf(screen);
        ASSERT_NE(map, nullptr);
        for (int t = 0; t < StageLayerClass::kButtonCount; ++t) {
            EXPECT_EQ(map->getMenuBase()->getChildByTag(t)->isVisible(), t <= c.lastVisibleTag) << "button " << t;
            // The cover of button t has tag t + 20 and shows exactly when the button is hidden.
            // Tag 0 is skipped because its stage is unlocked in every case.
            if (t > 0) {
                EXPECT_EQ(map->getChildByTag(t + 20)->isVisible(), t > c.lastVisibleTag) << "cover " << t + 20;
            }
        }
    }
}

TEST_F(StageSelectionTest, AStageButtonStartsItsStageAndALockedOneIsRefused)
{
    CHero::getSingleton().SetInt(HeroProperty::UnlockedStage, 13);
    ChooseStageLayerClass* screen = showStages();
    ASSERT_NE(screen, nullptr);
    StageLayerClass* map = mapOf(screen);
    StageManager& stages = StageManager::getSingleton();
    // Both values start out different from what the press must leave behind, so the checks below
    // can't pass on leftovers.
    stages.runStageId = 17;
    stages.continuousMode = true;
    clearLog();
    // Tag 2 is stage 13, the highest one unlocked here. The log line shows 12, one less than the
    // pending stage.
    map->onStage(map->getMenuBase()->getChildByTag(2));
    EXPECT_TRUE(logged("iStage====12"));
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 13);
    EXPECT_FALSE(stages.continuousMode);
    EXPECT_EQ(stages.runStageId, 11);

    // Without this reset the pending 13 would remain and hide whether the locked press was
    // refused.
    CGameSceneManager::getSingleton().reset();
    map->onStage(map->getMenuBase()->getChildByTag(5));   // stage 16: locked
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), -1);

    // The 11 expected here is the runStageId left by the first press, not the 17 set at the start.
    map->onLevel(nullptr);   // the continuous run starts where runStageId says
    EXPECT_TRUE(stages.continuousMode);
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 11);
}

TEST_F(StageSelectionTest, TheTipsShowOnceAndOnlyTheHighlightedButtonAnswers)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setBoolForKey(StageLayerClass::kFirstStageTipKey, true);
    ChooseStageLayerClass* screen = showStages();
    StageLayerClass* map = mapOf(screen);
    ASSERT_NE(map, nullptr);
    // The tip is added last, so it is the map's last child.
    auto* tip = dynamic_cast<RectangleLayer*>(map->getChildren().back());
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->getChildByTag(RectangleLayer::kFingerTag), nullptr);
    // The default is true, so this passes only if showing the tip really stored false.
    EXPECT_FALSE(defaults->getBoolForKey(StageLayerClass::kFirstStageTipKey, true));

    tap(240.f, 600.f);   // the dimmed map: swallowed
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), -1);
    tapNode(map->getFirstStage());
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 11);

    // The return tip comes once, after the HUD asked for it.
    CGameSceneManager::getSingleton().reset();
    defaults->setBoolForKey(ChooseStageLayerClass::kCanReturnTipKey, true);
    screen = showStages();
    // This tip is the last child of the screen, while the first-stage tip hangs on the map. That
    // is why the final checks look at both parents.
    ASSERT_NE(dynamic_cast<RectangleLayer*>(screen->getChildren().back()), nullptr);
    EXPECT_FALSE(defaults->getBoolForKey(ChooseStageLayerClass::kCanReturnTipKey, false));
    EXPECT_TRUE(defaults->getBoolForKey(ChooseStageLayerClass::kReturnTipShownKey, false));
    screen = showStages();
    EXPECT_EQ(dynamic_cast<RectangleLayer*>(screen->getChildren().back()), nullptr);
    EXPECT_EQ(dynamic_cast<RectangleLayer*>(mapOf(screen)->getChildren().back()), nullptr);
}
