#pragma once
// Replay: everything a run needs to be played again exactly, as a small text
// file (docs/replays.md):
//
//   zephra-replay 1
//   version 0.1
//   seed 7                 (or "seed none": the generator's own start)
//   stage 11               (or "stage none": the run started at the title)
//   script demo.txt        (optional; the script the run was given, for the reader)
//   loadout 3,6,3          (optional; the --loadout the run applied)
//   save 0123456789abcdef  (digest of the data folder's save at the start)
//   frames 4100            (frames the run lasted)
//   input
//   ...                    (the input-script format: frame N, down/move/up X Y,
//                           back, key NAME down|up, background, foreground)
//
// Header lines may come in any order before "input"; "#" comments and blank
// lines are ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/InputScript.h"

namespace Zephra {

struct ReplayRecord {
    std::string version;
    bool seedSet = false;
    long seed = 0;
    int stage = 0;   // 0: none
    std::string script;
    std::string loadout;
    std::string save;
    unsigned long frames = 0;
    std::vector<engine::ScriptEvent> events;   // in frame order
};

std::string writeReplay(const ReplayRecord& record);
// False with a one-line reason ("line 3: ...") on a text that is not a replay.
bool parseReplay(const std::string& text, ReplayRecord& out, std::string* error);
bool loadReplay(const std::string& path, ReplayRecord& out, std::string* error);
bool saveReplay(const std::string& path, const ReplayRecord& record);

// Digest (16 hex digits) of the save in a data folder: the bytes of the
// progress database, the one-time flags and the settings, a missing file
// counting as missing. An empty folder has a digest of its own.
std::string saveDigest(const std::string& dataDir);

// The input events in the input-script format, with "frame N" lines.
std::string scriptText(const std::vector<engine::ScriptEvent>& events);

} // namespace Zephra
