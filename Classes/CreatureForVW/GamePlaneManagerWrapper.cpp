/*
 * Owns the preview planes and passes calls on to one of them. The pointers handed out are
 * borrowed: they die with destroyGamePlane, destroyAllGamePlane or the manager. m_current must
 * point into m_wrappers or be null, so code that changes the list updates both.
 */
#include "Classes/CreatureForVW/GamePlaneManagerWrapper.h"

#include <algorithm>

#include "Classes/Support/GameLog.h"

namespace Zephra {

GamePlaneManagerWrapper::~GamePlaneManagerWrapper()
{
    destroyAllGamePlane();
}

IGamePlaneWrapper* GamePlaneManagerWrapper::createGamePlane(int planeId)
{
    auto wrapper = std::make_unique<GamePlaneWrapper>();
    // The wrapper joins the list only once its plane exists, so a failure leaves the list and the
    // current wrapper as they were.
    if (!wrapper->create(planeId)) {
        gameLog(LML_WARNING, "GamePlaneManagerWrapper::createGamePlane, can not create plane %d", planeId);
        return nullptr;
    }
    // Taken before the move, which empties the local pointer.
    m_current = wrapper.get();
    m_wrappers.push_back(std::move(wrapper));
    return m_current;
}

bool GamePlaneManagerWrapper::destroyGamePlane(IGamePlaneWrapper* wrapper)
{
    auto it = std::find_if(m_wrappers.begin(), m_wrappers.end(),
                           [wrapper](const std::unique_ptr<GamePlaneWrapper>& w) { return w.get() == wrapper; });
    // Matching is by address, so null or a foreign pointer changes nothing.
    if (it == m_wrappers.end()) return false;
    m_wrappers.erase(it);   // deletes it
    // With A, B and C created in that order, destroying C makes B current, while destroying A
    // leaves C current.
    if (m_current == wrapper) m_current = m_wrappers.empty() ? nullptr : m_wrappers.back().get();
    return true;
}

void GamePlaneManagerWrapper::destroyAllGamePlane()
{
    m_current = nullptr;
    m_wrappers.clear();
}

void GamePlaneManagerWrapper::playSuperPlane(IGamePlaneWrapper* /*wrapper*/)
{
    if (m_current == nullptr) {
        gameLog(LML_WARNING, "GamePlaneManagerWrapper::playSuperPlane, no current plane");
        return;
    }
    m_current->playSuperPlane();
}

void GamePlaneManagerWrapper::playSkill(int skillId)
{
    if (m_current == nullptr) {
        gameLog(LML_WARNING, "GamePlaneManagerWrapper::playSkill(%d), no current plane", skillId);
        return;
    }
    m_current->playSkill(skillId);
}

void GamePlaneManagerWrapper::stopSuperPlane()
{
    if (m_current == nullptr) {
        gameLog(LML_WARNING, "GamePlaneManagerWrapper::stopSuperPlane, no current plane");
        return;
    }
    m_current->stopSuperPlane();
}

void GamePlaneManagerWrapper::firePlane()
{
    if (m_current == nullptr) {
        gameLog(LML_WARNING, "GamePlaneManagerWrapper::firePlane, no current plane");
        return;
    }
    m_current->firePlane();
}

} // namespace Zephra
