/*
 * Sends a condition and a value to the event's observers: post(15, 20) has Achievement test its
 * condition 15 rows against 20.
 */
#include "Classes/Progress/AchievementEvent.h"

#include "engine/scene/NotificationCenter.h"

namespace Zephra {

void CAchievementEvent::post(int condition, int value)
{
    CAchievementEvent event(condition, value);
    engine::NotificationCenter::getInstance()->postNotification(kEventAchiFinsh, &event);
}

} // namespace Zephra
