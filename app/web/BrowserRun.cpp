#include "app/web/BrowserRun.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Classes/GameDriver.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Scene/GameSceneManager.h"
#include "app/desktop/BattleSession.h"
#include "app/desktop/StageOption.h"
#include "app/desktop/StartupGuard.h"
#include "engine/base/Clock.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace zephra {

namespace {

// The page's side of the run (web/zephra-page.js defines Module.zephraPage).
EM_JS(void, pageFrame, (double frame, double cpuMs, const char* screen),
      { Module.zephraPage.frame(frame, cpuMs, UTF8ToString(screen)); });
EM_JS(void, pageStopped, (), { Module.zephraPage.stopped(); });
EM_JS(void, pageStored, (int items), { Module.zephraPage.stored(items); });
EM_JS(void, pageError, (const char* text), { Module.zephraPage.error(UTF8ToString(text)); });
EM_JS(void, pageLeave, (), { Module.zephraPage.leave(); });
EM_JS(int, pageUnpaced, (), { return Module.zephraPage.unpaced ? 1 : 0; });
EM_JS(int, pageBoxWidth, (), { return Module.zephraPage.box().width; });
EM_JS(int, pageBoxHeight, (), { return Module.zephraPage.box().height; });

// Everything the frame callback needs, alive for the page's lifetime.
struct BrowserRun {
    BrowserRun(const Options& o, const GameScript& s)
        : options(o), script(s), stage(static_cast<int>(o.stage)), session(options, script)
    {
    }

    Options options;
    GameScript script;
    engine::SdlWindow window;
    GuardedGame game;
    std::unique_ptr<ErrorScreen> errorScreen;
    StageStarter stage;
    BattleSession session;
    bool stepping = true;
    bool fixedStep = false;
    unsigned long stopFrame = 0;   // 0: no stop
    // Frames keep to the game's frame interval, as in the desktop window: the
    // display calls back more often (60 times a second or more) and the game
    // counts frames, not only time.
    bool paced = true;
    double owedMs = 0.0;
    double lastCallbackMs = -1.0;
};

BrowserRun* g_run = nullptr;

// The canvas follows the page's letterboxed box (CSS pixels).
void fitCanvas()
{
    const int w = std::max(1, pageBoxWidth());
    const int h = std::max(1, pageBoxHeight());
    emscripten_set_element_css_size("#canvas", w, h);
    SDL_SetWindowSize(g_run->window.getSdlWindow(), w, h);
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*)
{
    if (g_run != nullptr) fitCanvas();
    return EM_FALSE;
}

void stopStepping()
{
    if (!g_run->stepping) return;
    g_run->stepping = false;
    pageStopped();
}

// A data error while playing: the error screen replaces the game, as in the
// desktop window.
void showError(const std::string& text)
{
    std::fprintf(stderr, "zephra: the game data cannot be used:\n%s\n", text.c_str());
    pageError(text.c_str());
    // As a headless run ends after a data error: the game's services go, then
    // the director's scenes; the error screen runs on the real clock.
    if (!g_run->errorScreen) g_run->game.applicationDestroyed();
    engine::Director::getInstance()->reset();
    engine::setManualClock(-1.0);
    g_run->errorScreen = std::make_unique<ErrorScreen>(text);
    g_run->window.setScript({});
    g_run->window.setBeforeFrame(nullptr);
    g_run->window.setFixedStep(false);
    if (!g_run->window.launch(*g_run->errorScreen)) stopStepping();
}

// What the page shows: "battle", the screen's class, or "" while none is up.
const char* screenName()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr && scene->getChildByTag(Zephra::CGameSceneManager::kHudTag) != nullptr) return "battle";
    const int layer = Zephra::CGameSceneManager::getSingleton().getCurrentLayer();
    return Zephra::CGameSceneManager::isValidLayer(layer) ? Zephra::CGameSceneManager::getRow(layer).className : "";
}

void frameCallback()
{
    BrowserRun& run = *g_run;
    // While stopped nothing is polled: input waits in the queue for the
    // next frame that runs, so a click at a stopped frame lands on the next.
    if (!run.stepping) return;
    if (run.paced) {
        const double now = emscripten_get_now();
        const double interval = engine::Director::getInstance()->getAnimationInterval() * 1000.0;
        run.owedMs += run.lastCallbackMs < 0.0 ? interval : now - run.lastCallbackMs;
        run.lastCallbackMs = now;
        // 1 ms of slack for the display's jitter; a long pause is not made up.
        if (run.owedMs < interval - 1.0) return;
        run.owedMs = std::min(run.owedMs - interval, interval);
    }
    engine::Application& app = run.errorScreen ? static_cast<engine::Application&>(*run.errorScreen)
                                               : static_cast<engine::Application&>(run.game);
    run.window.pollEvents(app);
    const double start = emscripten_get_now();
    bool ended = false;
    try {
        if (!run.errorScreen) {
            std::string error;
            if (!run.session.beforeStart(error)) {
                showError(error);
                return;
            }
        }
        run.window.stepFrame(app);
        // Between this frame and the next: the save's queued writes.
        Zephra::CLocalStorage::getSingleton().StoreQueued();
        if (!run.errorScreen) ended = run.session.afterFrame();
    } catch (const std::exception& e) {
        if (run.errorScreen) {
            reportToPage(describeError(e));   // the error screen itself failed: stop there
            stopStepping();
        } else {
            showError(describeError(e));
        }
        return;
    }
    pageFrame(static_cast<double>(run.window.getFrameCount()), emscripten_get_now() - start,
              run.errorScreen ? "error" : screenName());
    if (run.errorScreen) return;
    if (ended || (run.stopFrame > 0 && run.window.getFrameCount() >= run.stopFrame)) stopStepping();
}

} // namespace

// window.zephra.runTo(F): a stopped run steps on to frame F and stops there.
extern "C" EMSCRIPTEN_KEEPALIVE int zephra_run_to(double frame)
{
    if (g_run == nullptr || frame <= static_cast<double>(g_run->window.getFrameCount())) return 0;
    g_run->stopFrame = static_cast<unsigned long>(frame);
    g_run->stepping = true;
    g_run->lastCallbackMs = -1.0;
    return 1;
}

void reportToPage(const std::string& error)
{
    std::fprintf(stderr, "zephra: %s\n", error.c_str());
    pageError(error.c_str());
}

bool startBrowserRun(const Options& options, const GameScript& script)
{
    g_run = new BrowserRun(options, script);   // lives as long as the page
    BrowserRun& run = *g_run;
    if (!run.window.open("Zephra", std::max(1, pageBoxWidth()), std::max(1, pageBoxHeight()))) {
        reportToPage("this browser gives the page no WebGL context");
        return false;
    }
    fitCanvas();
    // The title screen's "leave the game" (back twice): the page goes back to
    // where the player came from.
    engine::PlatformBridge::getInstance()->setMoveToBackgroundHook([] { pageLeave(); });
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);

    // Seeded, scripted, stopped and bot-played runs repeat exactly, as headless.
    run.stopFrame = options.framesSet ? options.frames : 0;
    run.paced = pageUnpaced() == 0;
    run.fixedStep = options.seedSet || !options.scriptPath.empty() || options.framesSet || options.autoplay;
    run.window.setFixedStep(run.fixedStep);
    run.window.setScript(script.getInput());
    const bool stageSet = options.stageSet;
    run.window.setBeforeFrame([stageSet](unsigned long frame) {
        if (stageSet) g_run->stage.beforeFrame();
        g_run->session.beforeFrame(frame);
    });

    // No thread stores the save here: the frame callback does, and each stored
    // group goes back to IndexedDB.
    Zephra::CLocalStorage& storage = Zephra::CLocalStorage::getSingleton();
    storage.SetWorkerThread(false);
    storage.SetAfterStoreHook([](std::size_t items) { pageStored(static_cast<int>(items)); });
    // The settings file beside the save (guides seen, sound on or off) too.
    engine::UserDefault::setAfterWriteHook([] { pageStored(0); });
    // A pause on the page's only thread shows nothing: the loading screen
    // goes on without one.
    Zephra::GameDriver::getSingleton().setSleeper([](int) {});

    bool launched = false;
    try {
        launched = run.window.launch(run.game);
    } catch (const std::exception& e) {
        showError(describeError(e));
        launched = true;
    }
    if (!launched) showError(run.game.getError());
    // 0: the browser's animation callback paces the frames.
    emscripten_set_main_loop(frameCallback, 0, 0);
    return true;
}

} // namespace zephra
