#pragma once
// The windowed game. Without a display it says how to run headless instead
// (exit status 1). A script plays in the window as it does headless (its
// input on top of the mouse and keys, its "quit" closing the window), and the
// pictures asked for are the window's own; a picture due before the first
// frame is that of the first frame. As headless, the --loadout (a replay's
// too) is given before the --stage battle and every battle prints its result
// line, so a replay watched in the window is the recorded battle. --record
// needs a --script (or --replay) here: the window's own mouse and keys are not
// recorded, so it is refused otherwise (exit status 2).
#include "GameScript.h"
#include "Options.h"

namespace zephra {

// Frames a window runs before it closes by itself: --frames, else the
// script's quit (at least one frame); 0: until the window is closed.
unsigned long windowFrameLimit(const Options& options, const GameScript& script);

// Returns the process exit status (kDataErrorStatus on a data error, after
// the error was shown until the window was closed).
int runWindow(const Options& options, const GameScript& script);

} // namespace zephra
