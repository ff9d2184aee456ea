#pragma once
// MissileEmitter: the launcher of the player's missiles (ViceBullet.csv
// volleys). Not a node: the plane creates it through the creature manager,
// updates it every frame and deletes it when the super bullet ends or it
// leaves the stage. One volley every `interval` seconds, at most one per
// frame, the first on the first update; no pauses.
//
// Missiles are made by the creature manager's createGameMissile into the
// parent (z-order -34, tag 5018) and then moved by the pattern:
//   1 NormalMissileEmitter  every missile of the volley at the plane; its own
//                           skill moves it
//   2 FanMissileEmitter     pairs from both wing tips, each at a monster
//   3 StripMissileEmitter   dropped behind the plane, then swooping up the
//                           screen along random curves
// Owner and parent are not held: the plane deletes its emitter before it
// leaves, and the parent outlives it.
#include <vector>

#include "Classes/BulletEmitter/Vector2.h"
#include "Classes/Config/ViceBulletLoader.h"

namespace engine {
class Node;
}

namespace Zephra {

class GameMissile;

enum MissileEmitterType : int { MET_NORMAL = 1, MET_FAN = 2, MET_STRIP = 3 };

struct MissileEmitterParam {
    const ViceBulletInfo* info = nullptr;  // the volley, required
    engine::Node* parent = nullptr;        // receives the missiles
    engine::Node* owner = nullptr;         // where they start
    int attack = 0;
};

class MissileEmitter {
public:
    // A new emitter of the volley's emitter type (not init-ed; the caller
    // owns it), or null for another type.
    static MissileEmitter* createForType(int emitterType);

    MissileEmitter() = default;
    virtual ~MissileEmitter() = default;
    MissileEmitter(const MissileEmitter&) = delete;
    MissileEmitter& operator=(const MissileEmitter&) = delete;

    // False without a volley.
    virtual bool init(const MissileEmitterParam& param);
    virtual void update(float dt);
    virtual void shoot();
    virtual void fire() = 0;
    const MissileEmitterParam& getParam() const { return m_param; }

protected:
    // A missile of the row at `point` in the parent, with the attack; null
    // when the creature manager made none.
    GameMissile* launch(const vbCfg& row, const Vector2& point);
    Vector2 ownerPosition() const;
    float ownerRotation() const;

    MissileEmitterParam m_param;
    float m_shotTime = 0.f;
};

} // namespace Zephra
