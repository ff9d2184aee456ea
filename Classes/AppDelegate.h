#pragma once
// The game's application object: the engine calls its lifecycle hooks and
// it forwards them to the GameDriver.
#include "engine/platform/Application.h"

namespace Zephra {

class AppDelegate : public engine::Application {
public:
    static constexpr double kFrameInterval = 0.025;   // 40 frames per second

    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDestroyed() override;

private:
    bool m_destroyed = false;
};

} // namespace Zephra
