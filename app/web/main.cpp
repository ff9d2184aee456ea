// The browser game. The page (web/index.html, web/zephra-page.js) turns its
// address's query into the desktop's command line (?seed=7&stage=11 is
// --seed 7 --stage 11), mounts the IndexedDB-backed data folder and reads it
// in before main() runs; main() checks the options as the desktop does and
// starts the frame loop (BrowserRun.h).
#include <emscripten.h>

#include <ctime>
#include <string>

#include "Classes/GameDriver.h"
#include "app/desktop/GameScript.h"
#include "app/desktop/Options.h"
#include "app/desktop/StageOption.h"
#include "app/web/BrowserRun.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

// What only a desktop run can do; empty when the options suit a page.
std::string desktopOnly(int argc, char** argv, const zephra::Options& o)
{
    // --autoplay implies a headless desktop run; the page plays it drawn.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless" || arg == "--frame-times") return arg + " is a desktop run; the page always draws";
    }
    if (o.noDraw) return "--no-draw is a desktop run; the page always draws";
    if (!o.screenshotPath.empty() || o.screenshotEvery > 0) return "the page saves no pictures (take them from the canvas)";
    if (!o.dataDir.empty() || !o.resourcesDir.empty()) return "the page's data and resource folders are fixed";
    if (!o.recordPath.empty() || !o.replayPath.empty()) return "--record and --replay are desktop runs";
    return {};
}

} // namespace

// The page's back gesture (and window.zephra.back()): the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void zephra_back()
{
    engine::Director::getInstance()->queueBackKey();
}

int main(int argc, char** argv)
{
    zephra::Options options;
    std::string error;
    if (!zephra::parseOptions(argc, argv, options, error)) {
        zephra::reportToPage(error);
        return 2;
    }
    error = desktopOnly(argc, argv, options);
    if (error.empty() && options.help) error = "the page takes the desktop's options as its query: ?seed=7&stage=11";
    if (!error.empty()) {
        zephra::reportToPage(error);
        return 2;
    }
    zephra::GameScript script;
    if (!options.scriptPath.empty() && !script.loadFile(options.scriptPath, &error)) {
        zephra::reportToPage(error);
        return 2;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(zephra::kBrowserDataDir);
    files->setResourceRoot(zephra::kBrowserResourceDir);
    // As in the desktop window: a chosen seed, else a new game every time
    // (a scripted or bot-played run without a seed uses seed 0, as headless).
    if (options.seedSet) {
        engine::srand48(options.seed);
    } else if (options.scriptPath.empty() && !options.autoplay && !options.framesSet) {
        engine::srand48(static_cast<long>(std::time(nullptr)));
    }
    if (options.stageSet && !zephra::stageHasRecord(static_cast<int>(options.stage), error)) {
        zephra::reportToPage("stage " + std::to_string(options.stage) + ": " + error);
        return 2;
    }
    return zephra::startBrowserRun(options, script) ? 0 : 1;
}
