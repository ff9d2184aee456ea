/*
 * Brings up the progress modules, answers the app shell's calls from the desktop table and counts
 * requests to move to the background, so that a test can switch to a screen and look at it within
 * one call.
 */
#include "game/screens/ScreenFixture.h"

#include "engine/scene/Scene.h"

namespace ztest {

void ScreenFixture::SetUp()
{
    GameFixture::SetUp();
    startModulesForScreens();
    shell().registerMethod("com/Korvane/Game/testGame", "moveToBackground", "()V", [this] {
        ++m_moveToBackground;
        return engine::BridgeResult::ofVoid();
    });
}

engine::DesktopBridgeBackend& ScreenFixture::shell()
{
    // The cast to a reference throws std::bad_cast when a test has installed another kind of
    // backend.
    return dynamic_cast<engine::DesktopBridgeBackend&>(*engine::PlatformBridge::getInstance()->getBackend());
}

void ScreenFixture::shellAnswers(bool answer)
{
    shell().registerMethod("com/Korvane/Game/testGame", "isOpenMusic", "()Z",
                           [answer] { return engine::BridgeResult::ofBool(answer); });
}

engine::Node* ScreenFixture::show(Zephra::EGameLayer id)
{
    Zephra::CGameSceneManager::getSingleton().changeToGameLayer(id, false);
    frameDirect();
    return shownScreen(id);
}

} // namespace ztest
