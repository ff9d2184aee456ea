#include "WindowRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "BattleSession.h"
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

// A --loadout (or a record's) that cannot be given to the player.
struct LoadoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Around each frame, as a headless run does: the loadout before the stage
// starts, the stage, the battle lines; and the recorder's pictures: the
// frame a picture is due after is copied as it is drawn.
void playFrames(engine::SdlWindow& window, FrameRecorder& recorder, const Options& options, StageStarter* stage,
                BattleSession& session)
{
    recorder.setRenderer(window.getRenderer());
    const bool everyFrame = !options.screenshotPath.empty();   // the last one is kept when the window closes
    window.setBeforeFrame([&window, &recorder, &session, everyFrame, stage](unsigned long index) {
        std::string error;
        if (!session.beforeStart(error)) throw LoadoutError(error);
        if (stage != nullptr) stage->beforeFrame();
        session.beforeFrame(index);
        const bool due = recorder.isDue(index + 1) || (index == 0 && recorder.isDue(0));
        if (due || everyFrame) window.getRenderer()->requestCapture();
    });
    window.setAfterFrame([&recorder, &session](unsigned long index) {
        if (index == 0) recorder.afterFrame(0);
        recorder.afterFrame(index + 1);
        session.afterFrame();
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
    if (!options.recordPath.empty() && options.scriptPath.empty() && options.replayPath.empty()) {
        // The window's own mouse and keys are not recorded: such a record would not replay.
        std::fputs("zephra: --record in a window records a --script's input only; give one, or run --headless\n",
                   stderr);
        return 2;
    }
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
    BattleSession session(options, script);
    playFrames(window, recorder, options, options.stageSet ? &stage : nullptr, session);

    std::string error;
    int status = 0;
    {
        GuardedGame game;
        try {
            status = window.run(game, windowFrameLimit(options, script));
            if (status == 0) recorder.atEnd();
            error = game.getError();
        } catch (const LoadoutError& e) {
            error = e.what();
        } catch (const std::exception& e) {
            error = describeError(e);
        }
        if (error.empty()) {
            if (status == 0 && !session.finish(window.getFrameCount())) status = 1;
            return status != 0 || recorder.allSaved() ? status : 1;
        }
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
