/*
 * Starts the GameDriver at launch, passes background and foreground changes on to it, and shuts it
 * down once. The log is opened first so that a failed start can be reported; the frame interval
 * and stats display are set only after the driver has initialised.
 */
#include "Classes/AppDelegate.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/GameDriver.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace Zephra {

AppDelegate::~AppDelegate()
{
    applicationDestroyed();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    GameDriver::getSingleton().openLog();
    gameLog(LML_INFO, "AppDelegate::applicationDidFinishLaunching begin");
    // The director already stretches its 480 x 800 design area over the whole
    // frame (exact fit), which is the resolution policy the game wants.
    engine::Director* director = engine::Director::getInstance();
    // On false, nativeInit records the failed launch and nativeRender then runs no frames.
    if (!GameDriver::getSingleton().init()) {
        gameLog(LML_ERROR, "GameDriver initialization failed: %s",
                      GameDriver::getSingleton().getStartupError().c_str());
        return false;
    }
    director->setAnimationInterval(kFrameInterval);
    CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    director->setDisplayStats(config.getDisplay().DebugData);
    gameLog(LML_INFO, "AppDelegate::applicationDidFinishLaunching finish");
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    GameDriver::getSingleton().enterBackground();
}

void AppDelegate::applicationWillEnterForeground()
{
    GameDriver::getSingleton().enterForeground();
}

void AppDelegate::applicationDestroyed()
{
    // The destructor also comes here, so an explicit call followed by deletion still runs uninit
    // one time.
    if (m_destroyed) return;
    m_destroyed = true;
    GameDriver::getSingleton().uninit();
}

} // namespace Zephra
