#pragma once
// The headless game: the director runs the requested frames (with scripted
// input) on the manual clock and the program exits, saving frames as PNG
// pictures when asked. Nothing is drawn unless a picture is wanted.
#include "GameScript.h"
#include "Options.h"

namespace zephra {

// Frames a headless run plays: --frames, else the script's length, else 60;
// never past the script's quit.
unsigned long headlessFrameCount(const Options& options, const GameScript& script);

// Returns the process exit status (kDataErrorStatus on a data error).
int runHeadless(const Options& options, const GameScript& script);

} // namespace zephra
