#pragma once
// GamePlaneManagerWrapper: the process-wide owner of the preview planes (see
// IGamePlaneWrapper.h). The current wrapper is the one created last; when it
// is destroyed the last remaining one becomes current, or none. Forwarders
// log and do nothing without a current wrapper.
#include <memory>
#include <vector>

#include "Classes/CreatureForVW/GamePlaneWrapper.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

class GamePlaneManagerWrapper : public IGamePlaneManagerWrapper, public TPLSingleton<GamePlaneManagerWrapper> {
public:
    GamePlaneManagerWrapper() = default;
    ~GamePlaneManagerWrapper() override;

    IGamePlaneWrapper* createGamePlane(int planeId) override;
    bool destroyGamePlane(IGamePlaneWrapper* wrapper) override;
    void destroyAllGamePlane() override;
    void playSuperPlane(IGamePlaneWrapper* wrapper) override;

    void playSkill(int skillId);
    void stopSuperPlane();
    void firePlane();

    GamePlaneWrapper* getCurrent() const { return m_current; }
    std::size_t getCount() const { return m_wrappers.size(); }

private:
    std::vector<std::unique_ptr<GamePlaneWrapper>> m_wrappers;
    GamePlaneWrapper* m_current = nullptr;   // one of m_wrappers, or null
};

} // namespace Zephra
