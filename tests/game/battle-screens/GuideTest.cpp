/*
 * Drives the beginner's guide in a real battle by posting its notification and then looking up the
 * guide layer in the running scene. One test follows a step from pause to dismissal, the other
 * checks where the prompt box is placed.
 */
#include <gtest/gtest.h>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/Exception.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/GameArea.h"
#include "Classes/Scene/GameLayer/GuideLayer.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/battle-screens/BattleScreensFixture.h"

using namespace Zephra;

namespace {

class GuideTest : public ztest::BattleScreensFixture {
protected:
    void SetUp() override
    {
        BattleScreensFixture::SetUp();
        startShippedGame();
        // A skip or fatal failure in startShippedGame() leaves only that function, so it has to be
        // checked before a battle is started.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(startBattle(), nullptr);
    }
    static GuideLayer* shownGuide()
    {
        return dynamic_cast<GuideLayer*>(runningScene()->getChildByTag(WaitSceneManager::kGuideTag));
    }
    void postGuide(int id)
    {
        // The event lives on the stack, so receivers must be done with it when postNotification()
        // returns.
        NoviceGuideEvent event(id);
        engine::NotificationCenter::getInstance()->postNotification("event_novice_guide", &event);
        runFrames(1);
    }
};

} // namespace

TEST_F(GuideTest, AStepPausesTheBattleUntilATouchInsideItsHighlight)
{
    ASSERT_TRUE(shareUserCustomData()->CanTriggerGuideId(101));
    postGuide(101);
    GuideLayer* guide = shownGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(battlePaused());
    const engine::Rect bright = guide->getBrightRect();
    EXPECT_EQ(bright, engine::Rect(5.f, 748.f, 210.f, 44.f));

    // The highlight spans x 5 to 215 and y 748 to 792, so this point misses it on both axes.
    tap(240.f, 400.f);   // the dimmed rest: nothing
    EXPECT_EQ(shownGuide(), guide);
    EXPECT_TRUE(battlePaused());

    tap(bright.getMidX(), bright.getMidY());
    EXPECT_EQ(shownGuide(), nullptr);
    EXPECT_FALSE(battlePaused());
    // Done for good: the area will not bring it back.
    EXPECT_FALSE(shareUserCustomData()->CanTriggerGuideId(101));
    // Finishing 101 must not use up its neighbour.
    EXPECT_TRUE(shareUserCustomData()->CanTriggerGuideId(102));
}

TEST_F(GuideTest, ThePromptBoxSitsUnderAHighlightAtTheTop)
{
    postGuide(101);   // at the top of the screen: the box goes below
    GuideLayer* top = shownGuide();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->getPromptBox(), nullptr);
    const engine::Rect box = top->getPromptBox()->getBoundingBox();
    // With y growing upwards, the box's top edge meets the highlight's lower edge.
    EXPECT_FLOAT_EQ(box.getMaxY(), top->getBrightRect().getMinY());
}
