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
};

// Parses argv[1..]. On a bad or unknown option returns false and sets error
// to one line naming it.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
std::string helpText();

} // namespace zephra
