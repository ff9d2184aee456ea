#pragma once
// The desktop game's input script: the engine's input script (see
// docs/input-script.md) plus two commands that only the program carries out:
//
//   screenshot FILE   save the picture of the last frame run before the cursor
//                     (so "wait 200" then "screenshot a.png" saves frame 200)
//   quit              end the run once the frames before the cursor have run
//
// The lines keep their numbers in messages.
#include <string>
#include <vector>

#include "engine/platform/InputScript.h"

namespace zephra {

struct ScriptAction {
    enum class Kind { Screenshot, Quit };
    Kind kind = Kind::Quit;
    unsigned long frame = 0;   // carried out after this many frames have run
    std::string path;
};

class GameScript {
public:
    bool parse(const std::string& text, std::string* error);
    bool loadFile(const std::string& path, std::string* error);

    const engine::InputScript& getInput() const { return m_input; }
    const std::vector<ScriptAction>& getActions() const { return m_actions; }
    // Frames that play the whole script: the input's length, or up to the
    // last screenshot or quit when that is later.
    unsigned long getLength() const;
    bool hasQuit() const;
    // The frame count of the first quit (only when hasQuit()).
    unsigned long getQuitFrame() const;

private:
    engine::InputScript m_input;
    std::vector<ScriptAction> m_actions;
};

} // namespace zephra
