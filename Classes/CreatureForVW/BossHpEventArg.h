#pragma once
// Payload of "event_boss_hp": the marked monster's remaining hit points as a
// fraction (0 = dead, 1 = full). Posted by monsters whose spawn point shows
// hit points; the battle layer deactivates everything at 0 and the HUD draws
// its boss bar. Built on the poster's stack; observers never keep it.
#include "engine/base/Ref.h"

namespace Zephra {

constexpr const char* kEventBossHp = "event_boss_hp";

class CBossHpEventArg : public engine::Ref {
public:
    explicit CBossHpEventArg(float ratio) : m_ratio(ratio) {}
    float getHpRatio() const { return m_ratio; }

private:
    float m_ratio;
};

} // namespace Zephra
