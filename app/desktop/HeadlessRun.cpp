/*
 * Plays a run without a window: sets up a renderer if frames are to be drawn, launches the game,
 * steps it and turns the outcome into a return code. playGame() fixes the order within a frame:
 * loadout, stage, bot touches, timed step, pictures, end check. Errors travel back as text, with
 * an empty string meaning success, and that text decides how the game is taken down.
 */
#include "HeadlessRun.h"

#include <cstdio>
#include <memory>
#include <string>

#include "BattleSession.h"
#include "FrameRecorder.h"
#include "FrameTimes.h"
#include "StageOption.h"
#include "StartupGuard.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"

namespace zephra {

namespace {

constexpr unsigned long kDefaultFrames = 60;

// The renderer pictures are drawn with; nullptr (reported) when none can be made.
std::unique_ptr<engine::HeadlessRenderer> makeRenderer(FrameRecorder& recorder)
{
    std::unique_ptr<engine::HeadlessRenderer> renderer = engine::HeadlessRenderer::create();
    if (!renderer) {
        std::fputs("zephra: no headless GL context for screenshots\n", stderr);
        return nullptr;
    }
    // A series folder that cannot be created ends the run here, before the game is launched.
    if (!recorder.prepare()) return nullptr;
    recorder.setRenderer(renderer.get());
    return renderer;
}

// Launches the game and plays the frames; a data error comes back as text.
std::string playGame(engine::HeadlessRunner& runner, GuardedGame& game, FrameRecorder& recorder,
                     unsigned long frames, StageStarter* stage, BattleSession& session, FrameTimes& times,
                     unsigned long& framesRun)
{
    try {
        if (!runner.launch()) return game.getError();
        recorder.afterFrame(0);
        for (unsigned long f = 1; f <= frames; ++f) {
            std::string loadoutError;
            if (!session.beforeStart(loadoutError)) return loadoutError;
            if (stage != nullptr) stage->beforeFrame();
            session.beforeFrame(runner.getFrame());
            times.time(f, [&runner] { runner.step(); });
            // Set before the end check can leave the loop, so the last frame played is counted in
            // the record.
            framesRun = f;
            recorder.afterFrame(f);
            if (session.afterFrame()) break;
        }
        // Also reached after the break, so a run that ends early still saves its final picture;
        // the error returns skip it.
        recorder.atEnd();
    } catch (const std::exception& e) {
        return describeError(e);
    }
    return {};
}

} // namespace

unsigned long headlessFrameCount(const Options& options, const GameScript& script)
{
    unsigned long frames = kDefaultFrames;
    if (options.framesSet) {
        frames = options.frames;
    } else if (!options.scriptPath.empty()) {
        frames = script.getLength();
    }
    // A quit can only shorten the run: 100 frames with a quit at 60 give 60, with a quit at 200
    // they stay 100.
    if (script.hasQuit() && script.getQuitFrame() < frames) frames = script.getQuitFrame();
    return frames;
}

int runHeadless(const Options& options, const GameScript& script)
{
    FrameRecorder recorder(options, script);
    std::unique_ptr<engine::HeadlessRenderer> renderer;
    // Frame times are taken of drawn frames unless --no-draw says otherwise.
    const bool draws = recorder.wantsPixels() || (options.frameTimesSet && !options.noDraw);
    FrameTimes times(options.frameTimesSet, options.frameTimesFrom, draws);
    if (draws) {
        renderer = makeRenderer(recorder);
        if (!renderer) return 1;
        engine::Director::getInstance()->setRenderer(renderer.get());
    }

    std::string error;
    bool recordFailed = false;
    {
        // The block destroys the session, runner and game, in that order, while the renderer still
        // exists and is set on the director.
        GuardedGame game;
        engine::HeadlessRunner runner(game);
        runner.setScript(script.getInput());
        StageStarter stage(static_cast<int>(options.stage));
        BattleSession session(options, script);
        unsigned long frames = headlessFrameCount(options, script);
        // Normally session.afterFrame() ends such a run; this limit bounds one whose battle goes
        // on.
        if (options.autoplay && !options.framesSet) frames = BattleSession::kAutoplayLimit;
        unsigned long framesRun = 0;
        error = playGame(runner, game, recorder, frames, options.stageSet ? &stage : nullptr, session, times,
                         framesRun);
        // The record is written only for a run without a data error.
        if (error.empty() && !session.finish(framesRun)) recordFailed = true;
        if (error.empty()) {
            runner.shutdown();
        } else {
            game.applicationDestroyed();
            engine::Director::getInstance()->reset();
        }
    }
    // The director was given a raw pointer, so it is cleared before the local renderer is
    // destroyed on return.
    engine::Director::getInstance()->setRenderer(nullptr);
    if (!error.empty()) return reportDataError(error);
    times.report(stdout);
    return recorder.allSaved() && !recordFailed ? 0 : 1;
}

} // namespace zephra
