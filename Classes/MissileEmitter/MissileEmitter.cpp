/*
 * Turns frame time into volleys: update() adds to a timer, shoot() compares it with the interval,
 * and the subclass's fire() makes the missiles through launch(). init() must have returned true
 * before the first update, since shoot() reads the volley without checking it.
 */
#include "Classes/MissileEmitter/MissileEmitter.h"

#include "Classes/CreatureForVW/GameMissile.h"
#include "Classes/MissileEmitter/MissileEmitters.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "engine/scene/Node.h"

namespace Zephra {

namespace {
template <typename T>
MissileEmitter* make()
{
    return new T();
}

struct Kind {
    int type;
    MissileEmitter* (*create)();
};

// createForType() finds only the types listed here, so a new pattern needs its own row.
constexpr Kind kKinds[] = {
    {MET_NORMAL, &make<NormalMissileEmitter>},
    {MET_FAN, &make<FanMissileEmitter>},
    {MET_STRIP, &make<StripMissileEmitter>},
};
} // namespace

MissileEmitter* MissileEmitter::createForType(int emitterType)
{
    for (const Kind& kind : kKinds) {
        if (kind.type == emitterType) return kind.create();
    }
    return nullptr;
}

bool MissileEmitter::init(const MissileEmitterParam& param)
{
    if (param.info == nullptr) return false;
    // Copies the pointers, not the volley, so the volley's data must outlive the emitter.
    m_param = param;
    // The timer starts full, so even a first update with dt 0 fires.
    m_shotTime = param.info->interval;
    return true;
}

void MissileEmitter::update(float dt)
{
    m_shotTime += dt;
    shoot();
}

void MissileEmitter::shoot()
{
    if (m_shotTime >= m_param.info->interval) {
        fire();
        // Subtracting keeps the surplus: with an interval of 0.5, firing at 0.6 leaves 0.1, and
        // the next volley is due 0.4 later.
        m_shotTime -= m_param.info->interval;
    }
}

GameMissile* MissileEmitter::launch(const vbCfg& row, const Vector2& point)
{
    if (m_param.parent == nullptr) return nullptr;
    GameMissile* missile = CreatureManager::shareCreatureManager()->createGameMissile(m_param.parent, point, &row);
    if (missile != nullptr) missile->setAttack(m_param.attack);
    return missile;
}

Vector2 MissileEmitter::ownerPosition() const
{
    return m_param.owner != nullptr ? Vector2(m_param.owner->getPosition()) : Vector2();
}

float MissileEmitter::ownerRotation() const
{
    return m_param.owner != nullptr ? m_param.owner->getRotation() : 0.f;
}

} // namespace Zephra
