#pragma once
// Payload of "event_achi_finsh": an achievement condition number and the
// value to compare with the thresholds of that condition. Built on the
// poster's stack for the duration of the post; observers never keep it.
#include "engine/base/Ref.h"

namespace Zephra {

constexpr const char* kEventAchiFinsh = "event_achi_finsh";

class CAchievementEvent : public engine::Ref {
public:
    CAchievementEvent(int conditionNumber, int eventValue) : condition(conditionNumber), value(eventValue) {}
    int condition;
    int value;

    // Builds the payload and posts it.
    static void post(int condition, int value);
};

} // namespace Zephra
