// Every button of the plane, wing-man, strengthen, wheel and boss-challenge
// screens answers a finger at the place the screen shows it (not only a direct call of its
// handler): a button hidden under another node or placed off its menu would
// go unnoticed by the handler tests.
#include <gtest/gtest.h>

#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameChallengeLayer.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipLayerClass.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipWingLayerClass.h"
#include "Classes/Scene/Layer_ZhuanPan/ZhuanPanLayerClass.h"
#include "game/equip/EquipFixture.h"

using namespace Zephra;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class EquipButtonsTest : public ztest::EquipFixture {};

} // namespace

TEST_F(EquipButtonsTest, EachScreenButtonLeadsWhereItSays)
{
    if (!m_shipped) return;
    // Each row is independent: the loop opens its starting screen anew, so a failing row does not
    // spoil the next. The coordinates are where the button is seen, and the target is the layer
    // that must be current afterwards.
    const struct {
        const char* what;
        EGameLayer from;
        float x, y;
        EGameLayer to;
    } ways[] = {
        {"plane screen: the wheel", GL_CHOOSE_EQUIP, 44.f, 560.f, GL_WHEEL},
        {"plane screen: strengthen", GL_CHOOSE_EQUIP, 124.f, 116.f, GL_STRENGTHEN},
        {"plane screen: back", GL_CHOOSE_EQUIP, 54.f, 46.f, GL_LOGO},
        {"wheel: back", GL_WHEEL, 54.f, 44.f, GL_CHOOSE_EQUIP},
        {"strengthen: back", GL_STRENGTHEN, 54.f, 54.f, GL_CHOOSE_EQUIP},
        {"challenge start: strengthen", GL_BOSS_CHALLENGE, 380.f, 54.f, GL_STRENGTHEN},
        {"challenge start: back", GL_BOSS_CHALLENGE, 54.f, 54.f, GL_LOGO},
        {"challenge continue: strengthen", GL_BOSS_CHALLENGE_CONTINUE, 150.f, 58.f, GL_STRENGTHEN},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_NE(open(way.from), nullptr);
        // Four frames instead of the usual two leave time for the change of screen.
        press(way.x, way.y, 4);
        EXPECT_EQ(current(), way.to);
    }
}

TEST_F(EquipButtonsTest, TheWingMenArrowsStepTheDialogsCarousel)
{
    if (!m_shipped) return;
    auto* planes = openAs<ChooseEquipLayerClass>(GL_CHOOSE_EQUIP);
    ASSERT_NE(planes, nullptr);
    press(436.f, 560.f);
    auto* wings = dynamic_cast<ChooseEquipWingLayerClass*>(planes->getWingDialog());
    ASSERT_NE(wings, nullptr);
    // The dialog must start at the top end of its range, or the wrap expected from the first arrow
    // would be an ordinary step.
    ASSERT_EQ(wings->getPosition(), 3);
    // Left arrow: one up, wrapping 3 -> 0; right arrow: one down, 0 -> 3.
    press(76.f, 374.f, 40);
    EXPECT_EQ(wings->getPosition(), 0);
    // The 40 frames let the carousel finish, since a position may change only once the old picture
    // has left.
    press(410.f, 374.f, 40);
    EXPECT_EQ(wings->getPosition(), 3);
    press(410.f, 374.f, 40);
    // The second press on the right arrow is an ordinary step, 3 to 2, which tells it from the
    // wrap before.
    EXPECT_EQ(wings->getPosition(), 2);
    EXPECT_EQ(planes->getPlanePosition(), 4) << "the plane screen under the dialog stays";
}

TEST_F(EquipButtonsTest, TheWheelsButtonsSpin)
{
    if (!m_shipped) return;
    auto* wheel = openAs<ZhuanPanLayerClass>(GL_WHEEL);
    ASSERT_NE(wheel, nullptr);
    // A single frame keeps the check inside the spin, before the wheel can come to rest.
    press(134.f, 118.f, 1);
    EXPECT_TRUE(wheel->isSpinning());
    // The counter grows when a spin ends, not when it starts, so it reads 0 during the first spin
    // and 1 during the second.
    EXPECT_EQ(wheel->getSpinsDone(), 0);
    // 200 frames are enough for the wheel to stop. That is asserted next because the second button
    // can only be judged from a wheel at rest.
    runFrames(40 * 5);
    ASSERT_FALSE(wheel->isSpinning());
    press(352.f, 118.f, 1);
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_EQ(wheel->getSpinsDone(), 1);
}

TEST_F(EquipButtonsTest, TheContinueButtonStartsTheNextChallengeFight)
{
    if (!m_shipped) return;
    StageManager::getSingleton().gameMode = StageManager::kModeChallenge;
    // The challenge state is set before the screen opens, so it is already in place when the
    // screen is built and when the button is pressed.
    shareChallengeTaskManager()->challengeIndex = 1;
    ASSERT_NE(open(GL_BOSS_CHALLENGE_CONTINUE), nullptr);
    // Taken after the screen has opened, so the later comparison covers just the press and the
    // start of the fight.
    const int before = gold();
    press(240.f, 140.f);
    GameLayer* fight = nullptr;
    // Polls frame by frame because the fight starts some time after the press; if it never does,
    // fight stays null.
    for (int frame = 0; frame < 200 && fight == nullptr; ++frame) {
        runFrames(1);
        fight = CreatureManager::shareCreatureManager()->getCurrentGameLayer();
    }
    // The cast gives null both for a fight that never started and for an ordinary battle layer, so
    // one check covers the two failures.
    EXPECT_NE(dynamic_cast<GameChallengeLayer*>(fight), nullptr) << "a challenge fight starts";
    EXPECT_EQ(gold(), before) << "fighting on costs nothing";
    // Starting the fight must not move the index, which still names the same challenge as before
    // the press.
    EXPECT_EQ(shareChallengeTaskManager()->challengeIndex, 1);
}
