// The plane, wing-man, strengthen, wheel and store screens drawn headless
// from the shipped resources and saved in the build folder
// (screens/shipped-equip-*.png); the previews are checked to be alive (the
// plane fires: the window changes from frame to frame) and held inside their
// window (nothing changes just outside it).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipLayerClass.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "game/startup/GameFixture.h"
#include "scenario/ScreenShooter.h"

using namespace Zephra;

namespace {

struct Box {
    int x, y, w, h;   // picture pixels, top-left origin
};
// The top of the preview window (138, 218, 210 × 312 in design points), above
// every plane, where only bullets move; and a strip left of the window.
constexpr Box kWindow{142, 800 - 526, 202, 90};
constexpr Box kLeftOfWindow{100, 800 - 500, 30, 250};

// How many pixels of the box differ between two pictures; −1 when unreadable.
int changedPixels(const std::string& a, const std::string& b, const Box& box)
{
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    int changed = -1;
    if (first != nullptr && second != nullptr) {
        SDL_Surface* p = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* q = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
        changed = 0;
        for (int y = box.y; y < box.y + box.h; ++y) {
            const auto* rp = static_cast<const unsigned char*>(p->pixels) + y * p->pitch;
            const auto* rq = static_cast<const unsigned char*>(q->pixels) + y * q->pitch;
            for (int x = box.x; x < box.x + box.w; ++x) {
                int diff = 0;
                for (int c = 0; c < 3; ++c) diff += std::abs(rp[x * 4 + c] - rq[x * 4 + c]);
                changed += diff > 30;
            }
        }
        SDL_FreeSurface(p);
        SDL_FreeSurface(q);
    }
    if (first != nullptr) SDL_FreeSurface(first);
    if (second != nullptr) SDL_FreeSurface(second);
    return changed;
}

class EquipScreenPictures : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (!m_shots.attach()) GTEST_SKIP() << "no headless GL context";
        const std::string shipped = std::string(ZEPHRA_BUILD_DIR) + "/resources";
        if (!std::filesystem::exists(shipped + "/res/Resource.cfg")) GTEST_SKIP() << "resources not built";
        engine::FileUtils::getInstance()->setResourceRoot(shipped);
        engine::UserDefault* defaults = engine::UserDefault::getInstance();
        for (const char* key : {"chuji", "planeLevelUpOne", "planeLevelUpTwo", "backAfterLevelUp"}) {
            defaults->setBoolForKey(key, false);
        }
        startGame();
        m_ready = true;
    }
    void TearDown() override
    {
        m_shots.detach();
        GameFixture::TearDown();
    }
    std::string save(const std::string& name)
    {
        return m_shots.save("shipped-equip-" + name);
    }
    // Two pictures a few frames apart: the preview moves inside its window only.
    void expectLivePreview(const std::string& name)
    {
        SCOPED_TRACE(name);
        const std::string a = save(name);
        runFrames(3);
        const std::string b = save(name + "-later");
        EXPECT_GT(changedPixels(a, b, kWindow), 100) << "the preview fires";
        EXPECT_EQ(changedPixels(a, b, kLeftOfWindow), 0) << "nothing leaves the window";
    }
    void show(EGameLayer id, int frames)
    {
        CGameSceneManager::getSingleton().changeToGameLayer(id, false);
        runFrames(static_cast<unsigned long>(frames));
        ASSERT_EQ(CGameSceneManager::getSingleton().getCurrentLayer(), id);
    }

    ztest::ScreenShooter m_shots;
    bool m_ready = false;
};

} // namespace

TEST_F(EquipScreenPictures, TheFourPlanesFireInTheirWindow)
{
    if (!m_ready) return;
    show(GL_CHOOSE_EQUIP, 120);
    expectLivePreview("plane-4");
    const float markers[3] = {207.f, 231.f, 255.f};   // positions 7, 6, 5
    for (int i = 0; i < 3; ++i) {
        tap(markers[i], 234.f);
        runFrames(120);
        expectLivePreview("plane-" + std::to_string(7 - i));
    }
}

TEST_F(EquipScreenPictures, TheWingMenDialogAndTheNotice)
{
    if (!m_ready) return;
    show(GL_CHOOSE_EQUIP, 30);
    tap(436.f, 560.f);
    runFrames(120);
    expectLivePreview("wingman");
    CHero::getSingleton().SetInt(HeroProperty::Gold, 0);
    tap(240.f, 152.f);   // buy with no gold
    runFrames(5);
    save("no-gold");
}

TEST_F(EquipScreenPictures, StrengthenWheelAndStore)
{
    if (!m_ready) return;
    show(GL_STRENGTHEN, 30);
    tap(270.f, 80.f);   // one level up
    runFrames(120);
    expectLivePreview("strengthen");
    show(GL_WHEEL, 10);
    tap(134.f, 118.f);
    runFrames(100);
    save("wheel");
    show(GL_STORE, 60);
    save("store");
}
