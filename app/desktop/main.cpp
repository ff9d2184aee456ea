// The desktop game: a window by default; with --headless the director runs the
// requested frames (with scripted input) and the program exits, saving frames as
// PNG pictures when asked.
#include <cstdio>
#include <memory>
#include <string>

#include "Options.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr unsigned long kDefaultFrames = 60;

class EmptyApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    zephra::Options options;
    std::string error;
    if (!zephra::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "zephra: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(zephra::helpText().c_str(), stdout);
        return 0;
    }

    engine::InputScript script;
    if (!options.scriptPath.empty() && !script.loadFile(options.scriptPath, &error)) {
        std::fprintf(stderr, "zephra: %s\n", error.c_str());
        return 2;
    }
    if (options.seedSet) engine::srand48(options.seed);
    if (!options.dataDir.empty()) engine::FileUtils::getInstance()->setWritablePath(options.dataDir);
    if (!options.resourcesDir.empty()) engine::FileUtils::getInstance()->setResourceRoot(options.resourcesDir);

    const unsigned long frames =
        options.framesSet ? options.frames : (options.scriptPath.empty() ? kDefaultFrames : script.getLength());

    EmptyApplication app;
    if (!options.headless) {
        engine::SdlWindow window;
        if (!window.open("Zephra")) {
            std::fputs("zephra: cannot open a window (use --headless without a display)\n", stderr);
            return 1;
        }
        return window.run(app, options.framesSet ? options.frames : 0);
    }

    // Pixels only when a picture is wanted; otherwise nothing is drawn.
    const bool wantPixels = !options.screenshotPath.empty() || options.screenshotEvery > 0;
    std::unique_ptr<engine::HeadlessRenderer> renderer;
    if (wantPixels) {
        renderer = engine::HeadlessRenderer::create();
        if (!renderer) {
            std::fputs("zephra: no headless GL context for screenshots\n", stderr);
            return 1;
        }
        if (options.screenshotEvery > 0 && !engine::FileUtils::createDirectories(options.screenshotDir)) {
            std::fprintf(stderr, "zephra: cannot create %s\n", options.screenshotDir.c_str());
            return 1;
        }
        engine::Director::getInstance()->setRenderer(renderer.get());
    }
    engine::HeadlessRunner runner(app);
    runner.setScript(script);
    if (!runner.launch()) {
        std::fputs("zephra: the game did not start\n", stderr);
        runner.shutdown();
        return 1;
    }
    int status = 0;
    for (unsigned long f = 1; f <= frames; ++f) {
        runner.step();
        if (options.screenshotEvery > 0 && f % options.screenshotEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06lu.png", f);
            if (!renderer->saveScreenshot(engine::FileUtils::joinPath(options.screenshotDir, name))) status = 1;
        }
    }
    if (!options.screenshotPath.empty() && !renderer->saveScreenshot(options.screenshotPath)) status = 1;
    runner.shutdown();
    engine::Director::getInstance()->setRenderer(nullptr);
    return status;
}
