#pragma once
// Payload of "event_stop_supper_bullet": the kind of the super bullet that
// just ended on the player's plane. Built on the poster's stack.
#include "engine/base/Ref.h"

namespace Zephra {

constexpr const char* kEventStopSupperBullet = "event_stop_supper_bullet";

class CSupperBulletEvent : public engine::Ref {
public:
    explicit CSupperBulletEvent(int kind) : m_kind(kind) {}
    int getKind() const { return m_kind; }

private:
    int m_kind;
};

} // namespace Zephra
