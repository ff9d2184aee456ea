/*
 * Starts the game on the build's resources and gives the equipment tests their way of opening
 * screens, sending touches and reading gold or pictures. Touches go through the game's script and
 * tap input followed by a number of frames, so a test sees the state only after the screen has had
 * time to react. SetUp must succeed before the other helpers are used.
 */
#include "game/equip/EquipFixture.h"

#include <filesystem>

#include "Classes/Progress/Hero.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipLayerClass.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace ztest {

using namespace Zephra;

void EquipFixture::SetUp()
{
    GameFixture::SetUp();
    const std::string shipped = std::string(ZEPHRA_BUILD_DIR) + "/resources";
    // GTEST_SKIP returns from SetUp at once, so m_shipped stays false and the game is not started.
    if (!std::filesystem::exists(shipped + "/res/Resource.cfg")) GTEST_SKIP() << "resources not built";
    m_shipped = true;
    // Has to come before startGame, which would otherwise look for its tables and pictures under
    // another root.
    engine::FileUtils::getInstance()->setResourceRoot(shipped);
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    for (const char* key : {"chuji", "planeLevelUpOne", "planeLevelUpTwo", "backAfterLevelUp"}) {
        // False means the hint has been seen. A hint left due would animate buttons and disturb
        // tests that count running actions.
        defaults->setBoolForKey(key, false);
    }
    startGame();
}

void EquipFixture::TearDown()
{
    // The time source is static and would carry a fixed clock over into the next test.
    ChooseEquipLayerClass::setTimeSource(nullptr);
    GameFixture::TearDown();
}

engine::Node* EquipFixture::open(EGameLayer id, int frames)
{
    CGameSceneManager::getSingleton().changeToGameLayer(id, false);
    runFrames(static_cast<unsigned long>(frames));
    return shownScreen(id);
}

void EquipFixture::swipe(float fromX, float fromY, float toX, float toY, int settle)
{
    const auto at = [](float x, float y) { return std::to_string(x) + " " + std::to_string(y); };
    // The finger passes through the midpoint, so a swipe from x 150 to 260 reports 205 on the way,
    // with a frame between the events so that they are handled apart.
    runScript("down " + at(fromX, fromY) + "\nwait 1\nmove " + at((fromX + toX) / 2, (fromY + toY) / 2) +
              "\nwait 1\nup " + at(toX, toY) + "\nwait " + std::to_string(settle) + "\n");
}

void EquipFixture::press(float x, float y, int settle)
{
    tap(x, y);
    runFrames(static_cast<unsigned long>(settle));
}

int EquipFixture::gold()
{
    return CHero::getSingleton().GetInt(HeroProperty::Gold);
}

void EquipFixture::setGold(int value)
{
    CHero::getSingleton().SetInt(HeroProperty::Gold, value);
}

bool EquipFixture::shows(const engine::Sprite* sprite, const std::string& picture)
{
    // Compares textures by address, which relies on the cache handing out one texture per picture
    // name. A null sprite or one without a texture counts as not showing the picture.
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture() == engine::TextureCache::getInstance().addImage(picture);
}

} // namespace ztest
