// The desktop game. For now every run is headless: the director runs an empty
// scene for the requested frames (with scripted input) and the program exits.
#include <cstdio>
#include <string>

#include "Options.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/InputScript.h"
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
    engine::HeadlessRunner runner(app);
    runner.setScript(script);
    if (!runner.launch()) {
        std::fputs("zephra: the game did not start\n", stderr);
        runner.shutdown();
        return 1;
    }
    runner.run(frames);
    runner.shutdown();
    return 0;
}
