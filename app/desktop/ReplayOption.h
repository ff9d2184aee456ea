#pragma once
// --replay FILE: the record's seed, stage, frame count and input become the
// run's; a record made with another version of the game, or from another
// save than the data folder holds now, is refused (one line, status 2).
#include <string>

#include "GameScript.h"
#include "Options.h"

namespace zephra {

// False with the one-line reason when the record cannot be played here.
bool applyReplay(Options& options, GameScript& script, std::string& error);

} // namespace zephra
