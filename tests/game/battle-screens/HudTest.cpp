/*
 * Tests the battle HUD from both sides: hero values and notifications go in and show up as labels,
 * bars and dialogs, while taps and keys come out as fire events, pauses and plane movement. Each
 * test starts a real stage through the fixture and keeps a pointer to its HUD. Time is advanced by
 * running frames, so the waits are counted in frames of 0.025 s. Tests that listen for events use
 * a local observer and remove it before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/Layer_MainScene/MainScenePauseLayer.h"
#include "Classes/Scene/Layer_PassStage/PassStageFailureLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "game/battle-screens/BattleScreensFixture.h"

using namespace Zephra;

namespace {

class HudTest : public ztest::BattleScreensFixture {
protected:
    void SetUp() override
    {
        BattleScreensFixture::SetUp();
        startShippedGame();
        if (IsSkipped() || HasFatalFailure()) return;
        m_hud = startBattle();
        // Ends the setup as a failure when no HUD appeared, so test bodies can use m_hud without
        // checking it.
        ASSERT_NE(m_hud, nullptr);
    }
    static void post(const char* name, engine::Ref* payload = nullptr)
    {
        // Delivery happens inside this call, which is why tests can pass stack payloads and check
        // the HUD right after posting.
        engine::NotificationCenter::getInstance()->postNotification(name, payload);
    }
    MainSceneLayer* m_hud = nullptr;
};

} // namespace

TEST_F(HudTest, BarsAndStocksFollowTheBattle)
{
    CHero& hero = CHero::getSingleton();
    hero.SetInt(HeroProperty::Bomb, 0);
    EXPECT_FALSE(m_hud->getBombLabel()->isVisible());
    // No frame runs in this test, so the label has to change within the AddInt() call itself.
    hero.AddInt(HeroProperty::Bomb, 2);   // a bomb picked up in battle
    EXPECT_TRUE(m_hud->getBombLabel()->isVisible());
    EXPECT_EQ(m_hud->getBombLabel()->getString(), "2");
    hero.SetInt(HeroProperty::Heidong, 3);
    EXPECT_EQ(m_hud->getHeidongLabel()->getString(), "3");

    hero.SetInt(HeroProperty::Gold, 1234);
    EXPECT_EQ(m_hud->getMoneyLabel()->getString(), "1234");

    // The total is set before the current value, giving 100 / 400 = 25 %.
    hero.SetInt(HeroProperty::MaxHp, 400);
    hero.SetInt(HeroProperty::Hp, 100);
    EXPECT_FLOAT_EQ(m_hud->getHpBar()->getPercentage(), 25.f);
    // A plane without a hit-point total shows a full bar, not an empty or broken one.
    hero.SetInt(HeroProperty::MaxHp, 0);
    hero.SetInt(HeroProperty::Hp, 0);
    EXPECT_FLOAT_EQ(m_hud->getHpBar()->getPercentage(), 100.f);

    EXPECT_FALSE(m_hud->getBossBar()->isVisible());
    EXPECT_FALSE(m_hud->getBossFrame()->isVisible());
    // The payload is a fraction and the bar a percentage: 0.25 becomes 25. The first such event
    // also reveals the bar and its frame.
    CBossHpEventArg quarter(0.25f);
    post(kEventBossHp, &quarter);
    EXPECT_TRUE(m_hud->getBossBar()->isVisible());
    EXPECT_TRUE(m_hud->getBossFrame()->isVisible());
    EXPECT_FLOAT_EQ(m_hud->getBossBar()->getPercentage(), 25.f);
    // Zero hit points hide the bar and frame again instead of leaving an empty bar.
    CBossHpEventArg dead(0.f);
    post(kEventBossHp, &dead);
    EXPECT_FALSE(m_hud->getBossBar()->isVisible());
    EXPECT_FALSE(m_hud->getBossFrame()->isVisible());

    // It listens to exactly its own events: hits come through the hit points.
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(m_hud, kEventHeroHurt));
}

TEST_F(HudTest, ItemButtonsFireOnlyWithStock)
{
    std::vector<int> fired;
    struct Listener : engine::Ref {} listener;
    // The lambda holds a reference to fired, so the observer has to be removed before the test
    // returns.
    engine::NotificationCenter::getInstance()->addObserver(&listener, kEventFireBomb, [&](engine::Ref* e) {
        fired.push_back(static_cast<CBombEvent*>(e)->getKind());
    });
    CHero& hero = CHero::getSingleton();
    hero.SetInt(HeroProperty::Bomb, 0);
    hero.SetInt(HeroProperty::Heidong, 1);
    // With no bombs in stock this tap must add nothing, so the single entry expected below comes
    // from the second button.
    tapNode(m_hud->getBombItem());
    tapNode(m_hud->getHeidongItem());
    engine::NotificationCenter::getInstance()->removeAllObservers(&listener);
    EXPECT_EQ(fired, std::vector<int>{CBombEvent::BlackHole});
}

TEST_F(HudTest, PauseFreezesTheBattleAndTheCountdownResumesIt)
{
    m_hud->onPause(nullptr);
    m_hud->onPause(nullptr);   // pressed again while paused: still paused once
    EXPECT_TRUE(battlePaused());
    ASSERT_NE(m_hud->getPauseLayer(), nullptr);
    EXPECT_TRUE(m_hud->getPauseLayer()->isVisible());
    // The menu goes off together with the pause and comes back only when the countdown is over.
    EXPECT_FALSE(m_hud->getMenuTouch()->isTouchEnabled());

    // Continue hides the dialog at once, but the battle stays frozen while the digits count down.
    m_hud->getPauseLayer()->onContinue(nullptr);
    EXPECT_FALSE(m_hud->getPauseLayer()->isVisible());
    // At 0.025 s a frame, 12 frames are 0.3 s. The later waits add up to 52, 132 and 142 frames,
    // which places the end of the countdown between 3.3 s and 3.55 s.
    runFrames(12);   // 0.3 s
    EXPECT_TRUE(m_hud->getCountdownDigit(3)->isVisible());
    runFrames(40);   // 1.3 s
    EXPECT_TRUE(m_hud->getCountdownDigit(2)->isVisible());
    runFrames(80);   // 3.3 s: still frozen, menu still off
    EXPECT_TRUE(battlePaused());
    EXPECT_FALSE(m_hud->getMenuTouch()->isTouchEnabled());
    runFrames(10);   // 3.55 s
    EXPECT_FALSE(battlePaused());
    EXPECT_TRUE(m_hud->getMenuTouch()->isTouchEnabled());
    EXPECT_FALSE(m_hud->getBackLayer()->isVisible());
}

TEST_F(HudTest, ADeathRevivesWhileALifeIsLeftElseTheStageIsLost)
{
    int revives = 0;
    struct Listener : engine::Ref {} listener;
    engine::NotificationCenter::getInstance()->addObserver(&listener, kEventHeroRevive,
                                                           [&](engine::Ref*) { ++revives; });
    CHero& hero = CHero::getSingleton();
    hero.SetInt(HeroProperty::Life, 1);
    hero.SetInt(HeroProperty::Hp, 0);
    // The revive and the refill are both complete when the post returns; no frame is needed.
    post(kEventMainPlaneDie);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(hero.GetInt(HeroProperty::Hp), hero.GetInt(HeroProperty::MaxHp));   // refilled
    EXPECT_EQ(m_hud->getFailureLayer(), nullptr);

    // Set explicitly, so the second death finds no life left whatever the first one did to the
    // count.
    hero.SetInt(HeroProperty::Life, 0);
    clearLog();
    post(kEventMainPlaneDie);
    engine::NotificationCenter::getInstance()->removeAllObservers(&listener);
    // Still one: the observer was active during the second death too, so a wrong revive would have
    // been counted.
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(m_hud->getMenuTouch()->isTouchEnabled());
    // The dialog is still absent after 30 frames (0.75 s) and must be there after 40 (1 s).
    runFrames(30);   // the burst
    EXPECT_EQ(m_hud->getFailureLayer(), nullptr);
    runFrames(10);
    ASSERT_NE(m_hud->getFailureLayer(), nullptr);
    EXPECT_TRUE(m_hud->getFailureLayer()->isVisible());
    EXPECT_FALSE(m_hud->getMenuTouch()->isTouchEnabled());
    EXPECT_FALSE(battlePaused());

    // Retry starts the same stage again.
    CGameSceneManager::getSingleton().reset();
    m_hud->getFailureLayer()->onChallenge(nullptr);
    // The scene manager was reset just before, so the pending stage 11 points to this retry and
    // not to the battle's own start.
    EXPECT_FALSE(m_hud->getFailureLayer()->isVisible());
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 11);
}

TEST_F(HudTest, DesktopKeysPressTheHudsButtonsOnlyWhileTheBattleRuns)
{
    std::vector<int> fired;
    struct Listener : engine::Ref {} listener;
    engine::NotificationCenter::getInstance()->addObserver(&listener, kEventFireBomb, [&](engine::Ref* e) {
        fired.push_back(static_cast<CBombEvent*>(e)->getKind());
    });
    CHero& hero = CHero::getSingleton();
    // Two of each, so a press that does nothing later cannot be blamed on a stock emptied by one
    // earlier shot.
    hero.SetInt(HeroProperty::Bomb, 2);
    hero.SetInt(HeroProperty::Heidong, 2);
    runScript("key space down\nkey space up\nkey x down\nkey x up\nwait 1\n");
    // Space fires the ordinary bomb and x the black hole, in the order pressed.
    EXPECT_EQ(fired, (std::vector<int>{CBombEvent::Ordinary, CBombEvent::BlackHole}));

    // Space is pressed after the pause has taken hold, with a frame between them.
    runScript("key p down\nkey p up\nwait 1\nkey space down\nkey space up\nwait 1\n");
    EXPECT_TRUE(battlePaused());
    EXPECT_TRUE(m_hud->getPauseLayer()->isVisible());
    EXPECT_EQ(fired.size(), 2u);   // nothing fires while paused

    // 150 frames are 3.75 s, enough for the resume countdown of at most 3.55 s.
    runScript("key enter down\nkey enter up\nwait 150\n");
    EXPECT_FALSE(m_hud->getPauseLayer()->isVisible());
    EXPECT_FALSE(battlePaused());
    // The shot comes on the key going down, without a release, and shows that keys work again
    // after the resume.
    runScript("key pad_a down\nwait 1\n");
    engine::NotificationCenter::getInstance()->removeAllObservers(&listener);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(HudTest, HeldKeysMoveThePlaneInsideTheControlArea)
{
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    engine::Node* plane = creatures->getMainRolePlane();
    if (plane == nullptr) GTEST_SKIP() << "the battle has no plane";
    // Waiting 200 frames (5 s) matters because a plane still moving by itself would spoil the
    // distance measured below.
    runScript("wait 200\n");   // the plane has flown in
    const engine::Vec2 start = plane->getPosition();
    const float frame = static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
    runScript("key right down\nwait 20\nkey right up\nwait 1\n");
    // The key is held for 20 frames, so the expected path is speed × 20 × frame time. The
    // half-unit tolerance absorbs rounding.
    EXPECT_NEAR(plane->getPositionX() - start.x, MainSceneLayerControls::kSpeed * 20.f * frame, 0.5f);
    EXPECT_FLOAT_EQ(plane->getPositionY(), start.y);

    // Held long against an edge, it stops at the edge of the control area.
    runScript("key a down\nkey pad_down down\nwait 200\nkey a up\nkey pad_down up\nwait 1\n");
    // The plane was pushed left and down at once, so it must rest exactly in the corner of the
    // smallest x and y.
    const engine::Rect& area = creatures->getControlRect();
    EXPECT_FLOAT_EQ(plane->getPositionX(), area.getMinX());
    EXPECT_FLOAT_EQ(plane->getPositionY(), area.getMinY());

    // Paused, nothing moves.
    m_hud->onPause(nullptr);
    // Taken after the pause, so an exact comparison is fair: even a tiny step would fail it.
    const engine::Vec2 paused = plane->getPosition();
    runScript("key up down\nwait 20\nkey up up\n");
    EXPECT_EQ(plane->getPosition(), paused);
}
