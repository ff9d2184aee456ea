#pragma once
// "event_fire_bomb" asks the player's plane to fire a bomb; its payload says
// which. The HUD posts kinds 3 and 2 only while the matching stock is above
// 0; kind 6 is free. Built on the poster's stack.
//
// "HeroHurt" (no payload) is posted by the plane on every hit it takes.
#include "engine/base/Ref.h"

namespace Zephra {

constexpr const char* kEventFireBomb = "event_fire_bomb";
constexpr const char* kEventHeroHurt = "HeroHurt";

class CBombEvent : public engine::Ref {
public:
    enum Kind : int {
        BlackHole = 2,   // costs one hero Heidong
        Ordinary = 3,    // costs one hero Bomb
        Free = 6,        // costs nothing
    };
    explicit CBombEvent(int kind) : m_kind(kind) {}
    int getKind() const { return m_kind; }

private:
    int m_kind;
};

} // namespace Zephra
