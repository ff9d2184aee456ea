#pragma once
// Command-line options of the desktop game. Kept apart from main() so that
// new options are one table entry in Options.cpp.
#include <string>

namespace zephra {

struct Options {
    bool help = false;
    bool headless = false;
    bool framesSet = false;
    unsigned long frames = 0;
    std::string scriptPath;
    bool seedSet = false;
    long seed = 0;
    std::string dataDir;
    std::string resourcesDir;
    std::string screenshotPath;          // --screenshot: the last frame as PNG
    unsigned long screenshotEvery = 0;   // --screenshot-every K DIR: every K-th frame
    std::string screenshotDir;
    bool stageSet = false;               // --stage: straight into that stage's battle
    long stage = 0;
    bool noDraw = false;                 // --no-draw: headless, nothing drawn
    bool autoplay = false;               // --autoplay: the bot plays the battles
    std::string recordPath;              // --record FILE: the run's input and start
    std::string replayPath;              // --replay FILE: play a record again
    std::string loadout;                 // --loadout PLANE,WING,LEVEL before the battle
    bool frameTimesSet = false;          // --frame-times FROM: print the median frame time
    unsigned long frameTimesFrom = 0;    // of the frames from FROM to the end of the run
    std::string saveDigest;              // of the data folder's save at start (set by main)
};

// Parses argv[1..]. On a bad or unknown option returns false and sets error
// to one line naming it.
// Combinations that cannot work (--no-draw with a picture) are refused too.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
std::string helpText();

} // namespace zephra
