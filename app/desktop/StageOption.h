#pragma once
// --stage ID: the game starts as usual, and as soon as start-up has finished
// it goes straight into the battle of that stage, in stage mode, with the
// player's saved equipment, as the stage selection would.
#include <string>

namespace zephra {

// Whether "GameLv.csv" (found through res/Resource.cfg under the resource
// root) has a row for the stage; false with a one-line reason otherwise.
bool stageHasRecord(int stageId, std::string& error);

// Called before every frame: once the game has started, asks for the battle
// (only once).
class StageStarter {
public:
    explicit StageStarter(int stageId) : m_stageId(stageId) {}
    void beforeFrame();
    bool started() const { return m_done; }

private:
    int m_stageId;
    bool m_done = false;
};

} // namespace zephra
