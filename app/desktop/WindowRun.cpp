#include "WindowRun.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "StartupGuard.h"
#include "engine/platform/SdlWindow.h"
#include "engine/scene/Director.h"

namespace zephra {

namespace {

bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

} // namespace

int runWindow(const Options& options)
{
    engine::SdlWindow window;
    if (!hasDisplay() || !window.open("Zephra")) {
        std::fputs("zephra: no display to open a window on; run it headless instead: "
                   "zephra --headless --frames 200 --screenshot first.png\n",
                   stderr);
        return 1;
    }
    std::string error;
    int status = 0;
    {
        GuardedGame game;
        try {
            status = window.run(game, options.framesSet ? options.frames : 0);
            error = game.getError();
        } catch (const std::exception& e) {
            error = describeError(e);
        }
        if (error.empty()) return status;
        engine::Director::getInstance()->reset();
    }
    reportDataError(error);
    ErrorScreen screen(error);
    window.run(screen);
    return kDataErrorStatus;
}

} // namespace zephra
