#pragma once
// Screen tests: the progress modules up over the fixture tables, a scene
// running, and the app shell's answers under the test's control.
#include <string>

#include "Classes/Scene/GameSceneManager.h"
#include "engine/platform/PlatformBridge.h"
#include "game/startup/GameFixture.h"

namespace ztest {

class ScreenFixture : public GameFixture {
protected:
    void SetUp() override;

    // The desktop shell's table of static methods.
    static engine::DesktopBridgeBackend& shell();
    // "isOpenMusic" answers `answer`.
    static void shellAnswers(bool answer);
    // Shows the screen and lets the switch take effect.
    static engine::Node* show(Zephra::EGameLayer id);
    template <typename T>
    static T* showAs(Zephra::EGameLayer id)
    {
        return dynamic_cast<T*>(show(id));
    }
    static int currentScreen() { return Zephra::CGameSceneManager::getSingleton().getCurrentLayer(); }

    int m_moveToBackground = 0;
};

} // namespace ztest
