#pragma once
// The preview-plane interfaces the equipment and strengthen screens program
// against: a live SuperPlane outside any battle (no hero hit points, no
// attachments, no start invincibility), driven by the screen.
//
// IGamePlaneWrapper: one preview plane. getPlaneNode() is the node to add
// to a screen; the wrapper keeps its own reference, so the plane outlives
// its removal from the screen until the wrapper is destroyed.
//
// IGamePlaneManagerWrapper: owns every wrapper it created. The current
// wrapper is the one created last; destroying it makes the last remaining
// one current (or none). Every forwarder does nothing (and logs) without a
// current wrapper.
#include <string>

#include "Classes/Config/EquipLoader.h"

namespace engine {
class Node;
}

namespace Zephra {

class IGamePlaneWrapper {
public:
    virtual ~IGamePlaneWrapper() = default;
    // Releases the plane (the wrapper stays, empty).
    virtual void destroy() = 0;
    virtual engine::Node* getPlaneNode() = 0;
    virtual void loadEquip(int equipId, EquipType type) = 0;
    virtual void unloadEquip(EquipType type) = 0;
    // Plays the plane's named animation at speed 1.0, for ever.
    virtual void playAnimation(const std::string& name) = 0;
    virtual void unloadAllEquip() = 0;
    // Steps the plane (skills, emitters) by dt; screens call it every frame.
    virtual void update(float dt) = 0;
    // Plays the skill of the shell attachment (type 5); logs without one.
    virtual void fireBomb() = 0;
    virtual void loadMainGunBullet(int bulletId) = 0;
    // The super-gun preview: the plane's preview gun + 20000.
    virtual void playSuperPlane() = 0;
    // Back from the super-gun preview to the preview gun.
    virtual void stopSuperPlane() = 0;
    virtual void playSkill(int skillId) = 0;
    // The fire-power animation on the plane (tag 101).
    virtual void firePlane() = 0;
};

class IGamePlaneManagerWrapper {
public:
    virtual ~IGamePlaneManagerWrapper() = default;
    // A new wrapper for the plane id, made current; null when the plane
    // cannot be made.
    virtual IGamePlaneWrapper* createGamePlane(int planeId) = 0;
    // Deletes a wrapper of this manager; false when it is not one.
    virtual bool destroyGamePlane(IGamePlaneWrapper* wrapper) = 0;
    virtual void destroyAllGamePlane() = 0;
    // The super-gun preview on the current wrapper (the argument is not used,
    // as the screens have always passed the current one).
    virtual void playSuperPlane(IGamePlaneWrapper* wrapper) = 0;
};

} // namespace Zephra
