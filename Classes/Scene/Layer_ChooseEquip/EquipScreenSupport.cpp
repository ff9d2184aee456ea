/*
 * Turns gun numbers into table ids and grants, formats and supplies the screens' time, and drives
 * their markers, hints and swipe test. The functions keep no state of their own: what lasts is
 * written to the Store, to the user defaults or to the nodes passed in. Missing nodes are skipped,
 * so a screen may call these before all its members are bound.
 */
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/Store.h"
#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "Classes/Support/GameLog.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

namespace Zephra {

namespace {
// 2026-01-01 09:00:00 UTC: the day headless runs show.
constexpr std::time_t kDrivenClockDay = 1767258000;
constexpr const char* kMarkerOn = "zhujiemian-jiemian8.png";
constexpr const char* kMarkerOff = "zhujiemian-jiemian7.png";

std::string twoDigits(int value)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%s%d", value < 10 ? "0" : "", value);
    return buf;
}
} // namespace

int gunIdOfNumber(int number)
{
    std::vector<eqCfg> guns;
    TPLSingleton<CConfigureMgr>::getSingleton().getEquipsByType(enum_equip_gun, guns);
    // Numbers count from 0, so with five guns 4 is the last valid one and 5 is refused.
    if (number < 0 || number >= static_cast<int>(guns.size())) {
        gameLog(LML_WARNING, "no main gun number %d among %d guns", number,
                      static_cast<int>(guns.size()));
        return -1;
    }
    return guns[static_cast<std::size_t>(number)].id;
}

bool grantGunOfNumber(int number)
{
    const int gunId = gunIdOfNumber(number);
    if (gunId < 0) return false;
    // The Store is given the table id, not the gun number.
    Store::getSingleton().buyGun(gunId);
    return true;
}

std::string clockText(const std::tm& local)
{
    const std::string h = twoDigits(local.tm_hour);
    const std::string m = twoDigits(local.tm_min);
    const std::string s = twoDigits(local.tm_sec);
    char buf[32];
    // The spacing is uneven: 9:05:07 comes out as "09 :05 : 07".
    std::snprintf(buf, sizeof buf, "%s :%s : %s", h.c_str(), m.c_str(), s.c_str());
    return buf;
}

std::time_t screenTime()
{
    if (engine::isManualClock()) {
        // Rounding down keeps whole seconds: 2.7 driven seconds show as 09:00:02 UTC.
        return kDrivenClockDay + static_cast<std::time_t>(std::floor(engine::monotonicSeconds()));
    }
    return engine::wallTime();
}

void blinkForever(engine::Node* node)
{
    if (node == nullptr) return;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
}

bool showGuideHintOnce(engine::Layer* screen, engine::Node* button, const char* key, const char* picture,
                       const char* text, const engine::Vec2& handOffset)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // The default of true makes an absent key count as not yet shown. A missing screen or button
    // returns before the key is written, so the hint can still appear later.
    if (screen == nullptr || button == nullptr || !defaults->getBoolForKey(key, true)) return false;
    // The first touch on the button goes through and takes the tip away.
    RectangleLayer::showTip(screen, button, picture, text, true, handOffset, kGuideHintTag);
    defaults->setBoolForKey(key, false);
    return true;
}

void showMarkers(engine::Sprite* const (&markers)[4], int shownIndex)
{
    for (int i = 0; i < 4; ++i) {
        // An index outside 0 … 3 leaves every marker dark.
        if (markers[i] != nullptr) markers[i]->setTexture(i == shownIndex ? kMarkerOn : kMarkerOff);
    }
}

void showLockHint(engine::Sprite* tips, bool locked)
{
    if (tips == nullptr) return;
    // Clearing the old actions keeps repeated calls from stacking blinks, but it also ends any
    // other action running on this node.
    tips->stopAllActions();
    tips->setVisible(locked);
    if (locked) blinkForever(tips);
}

int swipeOf(const engine::Vec2& start, const engine::Vec2& end)
{
    // A start at exactly 270 does not count. The zeroed points that takeSwipe leaves behind also
    // end here, so one swipe is not reported twice.
    if (start.y <= 270.f) return 0;
    // The limit is inclusive: from x 100 to x 150 is a swipe, to x 149 is not.
    if (end.x - start.x >= 50.f) return 1;
    if (start.x - end.x >= 50.f) return -1;
    return 0;
}

} // namespace Zephra
