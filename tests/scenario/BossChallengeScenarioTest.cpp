// The boss challenge played headless from the shipped resources, with
// pictures of its screens in the build folder (screens/challenge-*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "game/startup/GameFixture.h"
#include "scenario/PictureCheck.h"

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
        m_renderer = engine::HeadlessRenderer::create();
        if (m_renderer) engine::Director::getInstance()->setRenderer(m_renderer.get());
        m_folder = std::filesystem::path(ZEPHRA_BUILD_DIR) / "screens";
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        engine::Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
        GameFixture::TearDown();
    }
    // Saves the frame when there is a renderer.
    void save(const std::string& name)
    {
        if (!m_renderer) return;
        const std::string path = (m_folder / (name + ".png")).string();
        EXPECT_TRUE(m_renderer->saveScreenshot(path)) << path;
    }
    static int screen() { return CGameSceneManager::getSingleton().getCurrentLayer(); }
    static int gold() { return CHero::getSingleton().GetInt(HeroProperty::Gold); }

    std::unique_ptr<engine::HeadlessRenderer> m_renderer;
    std::filesystem::path m_folder;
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
