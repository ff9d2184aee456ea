#pragma once
// Payload of "event_full_screen_bomb": the damage a full-screen bomb deals to
// every monster. Posted by the bomb track; the battle layer removes every
// enemy bullet and hurts every monster by it. Built on the poster's stack;
// observers never keep it.
#include "engine/base/Ref.h"

namespace Zephra {

constexpr const char* kEventFullScreenBomb = "event_full_screen_bomb";

class CFullScreenBombEventArg : public engine::Ref {
public:
    explicit CFullScreenBombEventArg(int damage) : m_damage(damage) {}
    int getDamage() const { return m_damage; }

private:
    int m_damage;
};

} // namespace Zephra
