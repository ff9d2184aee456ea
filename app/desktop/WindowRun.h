#pragma once
// The windowed game. Without a display it says how to run headless instead
// (exit status 1).
#include "Options.h"

namespace zephra {

// Returns the process exit status (kDataErrorStatus on a data error, after
// the error was shown until the window was closed).
int runWindow(const Options& options);

} // namespace zephra
