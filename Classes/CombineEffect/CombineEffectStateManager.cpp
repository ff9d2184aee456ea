/*
 * Creates skill states, hands them out as raw pointers and deletes them. Everything rests on one
 * list: createState adds to it, and destroyState and destroyAllState take states out before
 * deleting them. Nothing here starts, updates or stops a state; that stays with the caller.
 */
#include "Classes/CombineEffect/CombineEffectStateManager.h"

#include <algorithm>

#include "Classes/CombineEffect/CombineEffectResourceManager.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

namespace {
CombineEffectStateManager* s_instance = nullptr;
}

CombineEffectStateManager* CombineEffectStateManager::shareCombineEffectStateManager()
{
    if (s_instance == nullptr) s_instance = new CombineEffectStateManager();
    return s_instance;
}

void CombineEffectStateManager::purgeCombineEffectStateManager()
{
    delete s_instance;
    s_instance = nullptr;
}

CombineEffectStateManager::~CombineEffectStateManager()
{
    destroyAllState();
}

CombineEffectState* CombineEffectStateManager::createState(int skillId)
{
    CombineEffectResourcePtr resource =
        CombineEffectResourceManager::shareCombineEffectResourceManager()->createResource(skillId);
    if (!resource) {
        gameLog(LML_WARNING, "CombineEffectStateManager::createState: can not create state:%d", skillId);
        return nullptr;
    }
    auto* state = new CombineEffectState(std::move(resource));
    m_states.push_back(state);
    return state;
}

bool CombineEffectStateManager::destroyState(CombineEffectState* state)
{
    auto it = std::find(m_states.begin(), m_states.end(), state);
    // Only addresses are compared, so a null or unlisted pointer is refused without being read.
    if (it == m_states.end()) return false;
    // Taken out before the delete, so a call back into the manager during destruction no longer
    // finds this state.
    m_states.erase(it);
    delete state;
    return true;
}

void CombineEffectStateManager::destroyAllState()
{
    // A state's stop may end another skill; take the list first.
    std::vector<CombineEffectState*> states;
    states.swap(m_states);
    // m_states is already empty here, so a destroyState call made while these are deleted returns
    // false instead of deleting one twice.
    for (CombineEffectState* state : states) delete state;
}

} // namespace Zephra
