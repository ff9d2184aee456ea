#pragma once
// CombineEffectStateManager: owns every running skill state.
//
// A unit runs a skill as: createState(id) (null and logged when the skill
// cannot be built), reset(), setCombineEffectParameter({unit, its parent}),
// start(); every frame update(dt) until canClose(); then stop() and
// destroyState(). Stopping early is stop() and destroyState().
//
// Process-wide: shareCombineEffectStateManager() creates on first use,
// purgeCombineEffectStateManager() deletes it with every state left — only
// once every unit that runs skills has left the stage (units stop their
// states as they leave). Main thread only.
#include <vector>

#include "Classes/CombineEffect/CombineEffectState.h"

namespace Zephra {

class CombineEffectStateManager {
public:
    static CombineEffectStateManager* shareCombineEffectStateManager();
    static void purgeCombineEffectStateManager();
    ~CombineEffectStateManager();
    CombineEffectStateManager(const CombineEffectStateManager&) = delete;
    CombineEffectStateManager& operator=(const CombineEffectStateManager&) = delete;

    CombineEffectState* createState(int skillId);
    // Deletes the state when this manager owns it; false (nothing deleted)
    // otherwise.
    bool destroyState(CombineEffectState* state);
    void destroyAllState();
    std::size_t getStateCount() const { return m_states.size(); }

private:
    CombineEffectStateManager() = default;
    std::vector<CombineEffectState*> m_states;   // owned
};

} // namespace Zephra
