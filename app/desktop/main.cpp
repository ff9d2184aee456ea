// The desktop game: a window by default, or with --headless a fixed number of
// frames and exit (see HeadlessRun.h). Here: the command line, the script, the
// seed and the folders, then the run.
#include <cstdio>
#include <ctime>
#include <string>

#include "GameScript.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "ReplayOption.h"
#include "StageOption.h"
#include "WindowRun.h"
#include "Classes/Autoplay/Replay.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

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
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.dataDir.empty()) {
        engine::FileUtils::createDirectories(options.dataDir);
        files->setWritablePath(options.dataDir);
    }
    if (!options.recordPath.empty() || !options.replayPath.empty()) {
        options.saveDigest = Zephra::saveDigest(files->getWritablePath());
    }
    if (!options.replayPath.empty() && !zephra::applyReplay(options, script, error)) {
        std::fprintf(stderr, "zephra: --replay %s\n", error.c_str());
        return 2;
    }
    // Headless, scripted, recorded and replayed runs repeat exactly (seed 0
    // unless given); a game played in a window draws new cards, drops and
    // waves every time.
    if (options.seedSet) {
        engine::srand48(options.seed);
    } else if (!options.headless && options.scriptPath.empty() && options.recordPath.empty() &&
               options.replayPath.empty()) {
        engine::srand48(static_cast<long>(std::time(nullptr)));
    }
    files->setResourceRoot(options.resourcesDir.empty() ? std::string(ZEPHRA_DEFAULT_RESOURCES) : options.resourcesDir);
    if (options.stageSet && !zephra::stageHasRecord(static_cast<int>(options.stage), error)) {
        std::fprintf(stderr, "zephra: --stage %ld: %s\n", options.stage, error.c_str());
        return 2;
    }

    return options.headless ? zephra::runHeadless(options, script) : zephra::runWindow(options, script);
}
