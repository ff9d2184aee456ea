#pragma once
// GamePlaneWrapper: one preview plane for the equipment and strengthen
// screens (see IGamePlaneWrapper.h). Holds a reference to its SuperPlane
// from create() until destroy() or its destruction. The plane's node tag is
// its plane id (the fire-power animation is chosen by it).
#include <string>

#include "Classes/CreatureForVW/IGamePlaneWrapper.h"

namespace Zephra {

class SuperPlane;

class GamePlaneWrapper : public IGamePlaneWrapper {
public:
    // Preview guns by plane id; playSuperPlane uses 1020 for planes not
    // listed, stopSuperPlane uses 0.
    static int previewGun(int planeId, int fallback);
    // The fire-power animation of firePlane for a plane id.
    static const char* firePowerPlist(int planeId);

    GamePlaneWrapper() = default;
    ~GamePlaneWrapper() override;
    GamePlaneWrapper(const GamePlaneWrapper&) = delete;
    GamePlaneWrapper& operator=(const GamePlaneWrapper&) = delete;

    // Builds the preview plane; false (and no plane) when it cannot be made.
    bool create(int planeId);

    void destroy() override;
    engine::Node* getPlaneNode() override;
    void loadEquip(int equipId, EquipType type) override;
    void unloadEquip(EquipType type) override;
    void playAnimation(const std::string& name) override;
    void unloadAllEquip() override;
    void update(float dt) override;
    void fireBomb() override;
    void loadMainGunBullet(int bulletId) override;
    void playSuperPlane() override;

    void playSkill(int skillId) override;
    void firePlane() override;
    void stopSuperPlane() override;

    SuperPlane* getPlane() const { return m_plane; }

private:
    SuperPlane* m_plane = nullptr;   // retained
};

} // namespace Zephra
