// The boss challenge played headless from the shipped resources, with
// pictures of its screens in the build folder (screens/challenge-*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Classes/CombineEffect/FullScreenBombEventArg.h"
#include "Classes/Config/BossChallengeLoader.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/GameChallengeLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/startup/GameFixture.h"
#include "scenario/PictureCheck.h"
#include "scenario/ScreenShooter.h"

using namespace Zephra;

namespace {

class BossChallengeScenario : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        const std::string shipped = std::string(ZEPHRA_BUILD_DIR) + "/resources";
        if (!std::filesystem::exists(shipped + "/res/Resource.cfg")) GTEST_SKIP() << "resources not built";
        engine::FileUtils::getInstance()->setResourceRoot(shipped);
        m_shots.attach();
    }
    void TearDown() override
    {
        m_shots.detach();
        GameFixture::TearDown();
    }
    // Saves the frame when there is a renderer.
    void save(const std::string& name)
    {
        if (m_shots.ready()) m_shots.save(name);
    }
    // The challenge battle of the running scene, if one runs.
    static GameChallengeLayer* battle()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<GameChallengeLayer*>(child)) return layer;
        }
        return nullptr;
    }
    static Boss* bossOf(GameLayer* layer)
    {
        if (layer == nullptr || layer->getGameLayerHelp() == nullptr) return nullptr;
        for (CollisionSprite* unit : layer->getGameLayerHelp()->getMonsters()) {
            if (auto* boss = dynamic_cast<Boss*>(unit)) return boss;
        }
        return nullptr;
    }
    static void fullScreenBomb(int damage)
    {
        CFullScreenBombEventArg bomb(damage);
        engine::NotificationCenter::getInstance()->postNotification(kEventFullScreenBomb, &bomb);
    }
    static int screen() { return CGameSceneManager::getSingleton().getCurrentLayer(); }
    static int gold() { return CHero::getSingleton().GetInt(HeroProperty::Gold); }

    ztest::ScreenShooter m_shots;
};

} // namespace

TEST_F(BossChallengeScenario, TheStartScreenWithItsLiveBoss)
{
    startGame();
    CGameSceneManager::getSingleton().changeToGameLayer(GL_BOSS_CHALLENGE, false);
    runFrames(200);   // the boss has moved and fired
    ASSERT_EQ(screen(), GL_BOSS_CHALLENGE);
    save("challenge-start");
}

TEST_F(BossChallengeScenario, TheContinueScreenBetweenTwoFights)
{
    startGame();
    shareChallengeTaskManager()->challengeIndex = 2;
    CGameSceneManager::getSingleton().changeToGameLayer(GL_BOSS_CHALLENGE_CONTINUE, false);
    runFrames(60);
    ASSERT_EQ(screen(), GL_BOSS_CHALLENGE_CONTINUE);
    save("challenge-continue");
}

TEST_F(BossChallengeScenario, TheEndlessModeNoticeClosesFromItsButton)
{
    startGame();
    CGameSceneManager::getSingleton().changeToGameLayer(GL_INFINITY_MODE_OFF, false);
    runFrames(20);
    ASSERT_EQ(screen(), GL_INFINITY_MODE_OFF);
    engine::Node* notice = shownScreen(GL_INFINITY_MODE_OFF);
    ASSERT_NE(notice, nullptr);
    notice->setVisible(true);
    save("challenge-endless-notice");
    runScript("tap 240 340\nwait 2\n");
    EXPECT_FALSE(notice->isVisible());
}

// Title -> boss challenge -> start -> the first boss fight -> the continue
// screen -> stop and collect -> the gold is stored.
TEST_F(BossChallengeScenario, TheFirstBossBeatenThenStopAndCollect)
{
    startGame();
    ASSERT_EQ(screen(), GL_SIGN_REWARD);
    runScript("wait 10\ntap 240 148\nwait 20\n");   // not today: to the title
    ASSERT_EQ(screen(), GL_LOGO);
    runScript("tap 240 170\nwait 20\n");               // the boss challenge
    ASSERT_EQ(screen(), GL_BOSS_CHALLENGE);
    EXPECT_EQ(StageManager::getSingleton().gameMode, StageManager::kModeChallenge);
    const int before = gold();
    save("challenge-start-scenario");

    runScript("tap 300 132\nwait 20\n");               // start: the first challenge is free
    GameChallengeLayer* fight = battle();
    ASSERT_NE(fight, nullptr) << "no challenge battle";
    EXPECT_EQ(gold(), before);

    // The first battle ever opens with the steering guide: a tap on the
    // plane closes it.
    runFrames(3 * 40 + 10);
    ASSERT_NE(fight->getChildByTag(GameLayer::kTagGuide), nullptr);
    ASSERT_NE(fight->getMainRolePlane(), nullptr);
    const engine::Vec2 plane = fight->getMainRolePlane()->getPosition();
    runScript("tap " + std::to_string(plane.x) + " " + std::to_string(plane.y) + "\nwait 5\n");
    EXPECT_EQ(fight->getChildByTag(GameLayer::kTagGuide), nullptr);

    // The boss of the arena arrives after its birth effect.
    Boss* boss = nullptr;
    for (int frame = 0; frame < 40 * 20 && boss == nullptr; ++frame) {
        runFrames(1);
        boss = bossOf(fight);
    }
    ASSERT_NE(boss, nullptr) << "no boss within 20 s";
    const UnitHandle<Boss> held(boss);
    runFrames(240);   // past its warning
    save("challenge-fight");
    boss = held.get();
    ASSERT_NE(boss, nullptr) << "the boss left before the bombs";

    // Shortened: one full-screen bomb of the boss's hit points, twice before
    // the removal pass: the boss dies once and counts once.
    fullScreenBomb(boss->getHp());
    fullScreenBomb(boss->getHp() + 1);
    EXPECT_EQ(shareChallengeTaskManager()->challengeIndex, 1);
    runFrames(2);
    EXPECT_EQ(shareChallengeTaskManager()->challengeIndex, 1);
    EXPECT_EQ(shareChallengeTaskManager()->getChallengeStat().values[ChallengeStat::kBossesKilled], 1);

    runFrames(5 * 40 + 10);                              // five seconds on: the continue screen
    ASSERT_EQ(screen(), GL_BOSS_CHALLENGE_CONTINUE);
    runFrames(60);
    save("challenge-continue-scenario");

    // What the first step of the shipped series is worth.
    const int reward = TPLSingleton<CConfigureMgr>::getSingleton().GetChallengeCfg(0)->reward;
    ASSERT_GT(reward, 0);
    const int afterFight = gold();
    runScript("tap 330 58\nwait 60\n");                // stop and collect
    EXPECT_EQ(screen(), GL_LOGO);
    EXPECT_EQ(shareChallengeTaskManager()->challengeIndex, 0);
    EXPECT_EQ(gold(), afterFight + reward);

    restartGame();
    EXPECT_EQ(gold(), afterFight + reward);
}
