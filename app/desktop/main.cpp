// The desktop game: a window by default; with --headless the director runs the
// requested frames (with scripted input) and the program exits, saving frames as
// PNG pictures when asked.
//
// A data error at start-up (a table, prompt file or action script the game
// cannot use) is never a crash: its description goes to the log; a windowed
// game then shows it until the window is closed, a headless run prints it to
// standard error and exits with status 2.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/Config/CsvReader.h"
#include "Classes/GameDriver.h"
#include "GameScript.h"
#include "Options.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr unsigned long kDefaultFrames = 60;
constexpr int kDataErrorStatus = 2;

// The full description of a data error, as the game logs it.
std::string describe(const std::exception& e)
{
    if (const auto* csv = dynamic_cast<const Vexa::CsvReaderException*>(&e)) return csv->getLogLine();
    return e.what();
}

// The game's application object, with start-up failures kept as text.
class GuardedGame : public Zephra::AppDelegate {
public:
    bool applicationDidFinishLaunching() override
    {
        try {
            if (Zephra::AppDelegate::applicationDidFinishLaunching()) return true;
            m_error = Zephra::GameDriver::getSingleton().getStartupError();
            if (m_error.empty()) m_error = "the game did not start";
        } catch (const std::exception& e) {
            m_error = describe(e);
        }
        return false;
    }
    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
};

// Shows a start-up error in the window until it is closed.
class ErrorScreen : public engine::Application {
public:
    explicit ErrorScreen(std::string text) : m_text(std::move(text)) {}
    bool applicationDidFinishLaunching() override
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{40, 0, 0, 255}));
        engine::Label* label = engine::Label::create("The game cannot start:\n\n" + m_text, "Arial", 18.f);
        label->setDimensions({440.f, 720.f});
        label->setPosition(240.f, 400.f);
        scene->addChild(label);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

private:
    std::string m_text;
};

int reportDataError(const std::string& text)
{
    std::fprintf(stderr, "zephra: the game data cannot be used:\n%s\n", text.c_str());
    return kDataErrorStatus;
}

bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

int runWindow(const zephra::Options& options)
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
            error = describe(e);
        }
        if (error.empty()) return status;
        engine::Director::getInstance()->reset();
    }
    std::fprintf(stderr, "zephra: the game data cannot be used:\n%s\n", error.c_str());
    ErrorScreen screen(error);
    window.run(screen);
    return kDataErrorStatus;
}

int runHeadless(const zephra::Options& options, const zephra::GameScript& script)
{
    unsigned long frames = kDefaultFrames;
    if (options.framesSet) {
        frames = options.frames;
    } else if (!options.scriptPath.empty()) {
        frames = script.getLength();
    }
    if (script.hasQuit() && script.getQuitFrame() < frames) frames = script.getQuitFrame();

    bool scriptShots = false;
    for (const zephra::ScriptAction& a : script.getActions()) {
        scriptShots = scriptShots || a.kind == zephra::ScriptAction::Kind::Screenshot;
    }
    // Pixels only when a picture is wanted; otherwise nothing is drawn.
    const bool wantPixels = !options.screenshotPath.empty() || options.screenshotEvery > 0 || scriptShots;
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

    int status = 0;
    std::string error;
    {
        GuardedGame game;
        engine::HeadlessRunner runner(game);
        runner.setScript(script.getInput());
        auto shoot = [&](const std::string& path) {
            if (!renderer->saveScreenshot(path)) {
                std::fprintf(stderr, "zephra: cannot save %s\n", path.c_str());
                status = 1;
            }
        };
        auto scriptActionsAt = [&](unsigned long frame) {
            for (const zephra::ScriptAction& a : script.getActions()) {
                if (a.kind == zephra::ScriptAction::Kind::Screenshot && a.frame == frame) shoot(a.path);
            }
        };
        try {
            if (!runner.launch()) {
                error = game.getError();
            } else {
                scriptActionsAt(0);
                for (unsigned long f = 1; f <= frames; ++f) {
                    runner.step();
                    if (options.screenshotEvery > 0 && f % options.screenshotEvery == 0) {
                        char name[32];
                        std::snprintf(name, sizeof name, "frame-%06lu.png", f);
                        shoot(engine::FileUtils::joinPath(options.screenshotDir, name));
                    }
                    scriptActionsAt(f);
                }
                if (!options.screenshotPath.empty()) shoot(options.screenshotPath);
            }
        } catch (const std::exception& e) {
            error = describe(e);
        }
        if (error.empty()) {
            runner.shutdown();
        } else {
            game.applicationDestroyed();
            engine::Director::getInstance()->reset();
        }
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    if (!error.empty()) return reportDataError(error);
    return status;
}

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

    zephra::GameScript script;
    if (!options.scriptPath.empty() && !script.loadFile(options.scriptPath, &error)) {
        std::fprintf(stderr, "zephra: %s\n", error.c_str());
        return 2;
    }
    if (options.seedSet) engine::srand48(options.seed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.dataDir.empty()) {
        engine::FileUtils::createDirectories(options.dataDir);
        files->setWritablePath(options.dataDir);
    }
    files->setResourceRoot(options.resourcesDir.empty() ? std::string(ZEPHRA_DEFAULT_RESOURCES) : options.resourcesDir);

    return options.headless ? runHeadless(options, script) : runWindow(options);
}
