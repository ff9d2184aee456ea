// Every front-end screen drawn headless and saved as a picture in the build
// folder (screens/<name>.png), each checked for the content it must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "Classes/Progress/Achievement.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "game/startup/GameFixture.h"
#include "scenario/PictureCheck.h"
#include "scenario/ScreenShooter.h"

using namespace Zephra;

namespace {

// Draws game screens through a headless renderer, saves them as PNG files and reads pixels back to
// judge them. The fixture puts the renderer on the director for the length of a test, and the
// tests then step frames, save a picture and sample it. Screens from the test resources are
// compared with known colours, while the shipped ones only have to show enough different colours.
// Tests ask the shooter whether it is ready before saving, because saving uses the renderer
// without a null check.
class ScreenPictures : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The result is dropped here, so without a GL context SetUp still succeeds and the test
        // body has to skip itself.
        m_shots.attach();
    }
    void TearDown() override
    {
        // The director holds a plain pointer to the renderer, so it is cleared here before the
        // base fixture takes the game down.
        m_shots.detach();
        GameFixture::TearDown();
    }
    std::string save(const std::string& name) { return m_shots.save(name); }
    // Each channel may be off by 10 either way: an expected 0x40 (64) passes from 54 to 74. The
    // ASSERT leaves only this helper, so the calling test goes on after an unreadable picture.
    static void expectColour(const std::string& png, int x, int y, int r, int g, int b)
    {
        int rgb[3] = {};
        ASSERT_TRUE(ztest::pixelAt(png, x, y, rgb)) << png;
        EXPECT_NEAR(rgb[0], r, 10) << png << " at " << x << "," << y;
        EXPECT_NEAR(rgb[1], g, 10) << png << " at " << x << "," << y;
        EXPECT_NEAR(rgb[2], b, 10) << png << " at " << x << "," << y;
    }

    ztest::ScreenShooter m_shots;
};

} // namespace

TEST_F(ScreenPictures, TheLoadingScreen)
{
    if (!m_shots.ready()) GTEST_SKIP() << "no headless GL context";
    ASSERT_TRUE(launchGame());
    runFrames(5);
    const std::string png = save("loading");
    expectColour(png, 20, 20, 0x1a, 0x2a, 0x4a);     // the background
    expectColour(png, 240, 720, 0x22, 0x22, 0x22);   // the progress bar
}

TEST_F(ScreenPictures, EveryFrontEndScreen)
{
    if (!m_shots.ready()) GTEST_SKIP() << "no headless GL context";
    ztest::startModulesForScreens();
    // Set before the loop, so that the achievements screen is built with one entry done and one
    // claimed.
    Achievement::getSingleton().setState(3, Achievement::kDone);
    Achievement::getSingleton().setState(5, Achievement::kClaimed);
    struct Shot {
        EGameLayer id;
        const char* name;
        int frames;   // how long the screen has been up
        int x, y;     // a point of known colour
        int r, g, b;
    };
    // Frame counts matter for screens that change with time: the story moves on by itself after
    // about 245 frames, so 200 still catches it.
    const Shot shots[] = {
        {GL_SIGN_REWARD, "sign-in", 10, 20, 780, 0x40, 0x20, 0x30},
        {GL_LOGO, "title", 200, 20, 400, 0x10, 0x20, 0x40},
        {GL_GAME_STORY, "story", 200, 20, 780, 0x10, 0x20, 0x30},
        {GL_GAME_FLASH, "picture-intro", 380, 125, 180, 0x33, 0x55, 0x77},
        {GL_BASE_LOGO, "logo-splash", 100, 120, 300, 0xcc, 0x33, 0x33},
        {GL_SYSTEM_SETTING, "settings", 10, 20, 780, 0x20, 0x30, 0x40},
        {GL_ABOUT, "about", 10, 60, 200, 0x30, 0x40, 0x50},
        {GL_HELP, "help", 10, 60, 200, 0x30, 0x50, 0x40},
        {GL_ACHIEVEMENT, "achievements", 10, 20, 780, 0x30, 0x20, 0x40},
    };
    for (const Shot& shot : shots) {
        // Names the screen in failures raised inside expectColour, which would otherwise look
        // alike for all rows.
        SCOPED_TRACE(shot.name);
        CGameSceneManager::getSingleton().changeToGameLayer(shot.id, false);
        frameDirect(shot.frames);
        // A failed switch leaves the previous screen up, so this stops a wrong picture from being
        // saved under this name.
        ASSERT_EQ(CGameSceneManager::getSingleton().getCurrentLayer(), shot.id);
        const std::string png = save(shot.name);
        expectColour(png, shot.x, shot.y, shot.r, shot.g, shot.b);
    }
}

// The same screens from the shipped resources, when the build has made them.
TEST_F(ScreenPictures, EveryShippedFrontEndScreen)
{
    if (!m_shots.ready()) GTEST_SKIP() << "no headless GL context";
    const std::string shipped = std::string(ZEPHRA_BUILD_DIR) + "/resources";
    if (!std::filesystem::exists(shipped + "/res/Resource.cfg")) GTEST_SKIP() << "resources not built";
    // Must come before startGame, so that the game starts on the shipped files.
    engine::FileUtils::getInstance()->setResourceRoot(shipped);
    startGame();
    const std::pair<EGameLayer, const char*> screens[] = {
        {GL_SIGN_REWARD, "sign-in"}, {GL_LOGO, "title"},      {GL_GAME_STORY, "story"},
        {GL_GAME_FLASH, "picture-intro"}, {GL_BASE_LOGO, "logo-splash"}, {GL_SYSTEM_SETTING, "settings"},
        {GL_ABOUT, "about"},         {GL_HELP, "help"},       {GL_ACHIEVEMENT, "achievements"},
    };
    for (const auto& [id, name] : screens) {
        SCOPED_TRACE(name);
        CGameSceneManager::getSingleton().changeToGameLayer(id, false);
        runFrames(id == GL_GAME_FLASH ? 380 : 60);
        ASSERT_EQ(CGameSceneManager::getSingleton().getCurrentLayer(), id);
        // The prefix keeps these pictures from overwriting those of the test above, which uses the
        // same names.
        const std::string png = save(std::string("shipped-") + name);
        // Something was drawn: many colours over a coarse grid.
        std::set<int> colours;
        // Rows 10 to 770 and columns 10 to 450 give 20 × 12 = 240 samples, all inside the 480 ×
        // 800 picture.
        for (int y = 10; y < 800; y += 40) {
            for (int x = 10; x < 480; x += 40) {
                int rgb[3] = {};
                ASSERT_TRUE(ztest::pixelAt(png, x, y, rgb));
                // Packs the channels into one int, so 0x10, 0x20, 0x40 becomes 0x102040 and equal
                // colours collapse in the set.
                colours.insert(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
            }
        }
        // A blank screen would give one colour; at least nine are needed to pass.
        EXPECT_GT(colours.size(), 8u);
    }
}
