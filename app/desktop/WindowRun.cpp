#include "WindowRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FrameRecorder.h"
#include "StageOption.h"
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

// Saves the recorder's pictures from the window: the frame a picture is due
// after is copied as it is drawn.
void recordFrom(engine::SdlWindow& window, FrameRecorder& recorder, const Options& options, StageStarter* stage)
{
    recorder.setRenderer(window.getRenderer());
    const bool everyFrame = !options.screenshotPath.empty();   // the last one is kept when the window closes
    window.setBeforeFrame([&window, &recorder, everyFrame, stage](unsigned long index) {
        if (stage != nullptr) stage->beforeFrame();
        const bool due = recorder.isDue(index + 1) || (index == 0 && recorder.isDue(0));
        if (due || everyFrame) window.getRenderer()->requestCapture();
    });
    window.setAfterFrame([&recorder](unsigned long index) {
        if (index == 0) recorder.afterFrame(0);
        recorder.afterFrame(index + 1);
    });
}

} // namespace

unsigned long windowFrameLimit(const Options& options, const GameScript& script)
{
    unsigned long limit = options.framesSet ? options.frames : 0;
    if (script.hasQuit() && (limit == 0 || script.getQuitFrame() < limit)) {
        limit = std::max(1ul, script.getQuitFrame());
    }
    return limit;
}

int runWindow(const Options& options, const GameScript& script)
{
    engine::SdlWindow window;
    if (!hasDisplay() || !window.open("Zephra")) {
        std::fputs("zephra: no display to open a window on; run it headless instead: "
                   "zephra --headless --frames 200 --screenshot first.png\n",
                   stderr);
        return 1;
    }
    FrameRecorder recorder(options, script);
    if (!recorder.prepare()) return 1;
    window.setScript(script.getInput());
    // Scripted, replayed and recorded runs step a fixed frame interval, as
    // headless runs do, so they repeat (and a record replays) exactly.
    window.setFixedStep(!options.scriptPath.empty() || !options.replayPath.empty() || !options.recordPath.empty());
    StageStarter stage(static_cast<int>(options.stage));
    recordFrom(window, recorder, options, options.stageSet ? &stage : nullptr);

    std::string error;
    int status = 0;
    {
        GuardedGame game;
        try {
            status = window.run(game, windowFrameLimit(options, script));
            if (status == 0) recorder.atEnd();
            error = game.getError();
        } catch (const std::exception& e) {
            error = describeError(e);
        }
        if (error.empty()) return status != 0 || recorder.allSaved() ? status : 1;
        engine::Director::getInstance()->reset();
    }
    window.setScript({});
    window.setBeforeFrame(nullptr);
    window.setAfterFrame(nullptr);
    reportDataError(error);
    ErrorScreen screen(error);
    window.run(screen);
    return kDataErrorStatus;
}

} // namespace zephra
