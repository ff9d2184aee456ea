/*
 * Runs a prize wheel, either for one spin or for a series. targetTurn picks the sector before the
 * wheel moves and stores it in m_sector; the spin then ends on that sector, and addDaoju pays what
 * m_sector says. m_spinning blocks both spin buttons from the start until the single spin has paid
 * or the series has finished. The gold label follows both the prizes and the gold events of CHero.
 */
#include "Classes/Scene/Layer_ZhuanPan/ZhuanPanLayerClass.h"

#include <cmath>
#include <string>

#include "Classes/Progress/Hero.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {
constexpr int kSpinActionTag = 88;
} // namespace

int ZhuanPanLayerClass::sectorOfAngle(int degrees)
{
    // In C++ the remainder keeps the sign of the dividend, so 360 is added and the remainder taken
    // again: -30 becomes 330 and falls in sector 8.
    const int m = ((degrees % 360) + 360) % 360;
    if (m < 45) return 1;
    if (m < 90) return 2;
    // This band is 90 degrees wide, twice the others, and all of it counts as sector 3; 4 is not
    // returned.
    if (m < 180) return 3;
    if (m < 225) return 5;
    if (m < 270) return 6;
    if (m < 315) return 7;
    return 8;
}

float ZhuanPanLayerClass::stopAngleOf(int sector)
{
    // The middle of a 45-degree sector: 22.5 for sector 1, 112.5 for sector 3, 337.5 for sector 8.
    return 22.5f + 45.f * static_cast<float>(sector - 1);
}

ZhuanPanLayerClass::Prize ZhuanPanLayerClass::prizeOf(int sector)
{
    switch (sector) {
    case 2: return {HeroProperty::Gold, 1000};
    case 3: return {HeroProperty::Heidong, 10};
    case 6: return {HeroProperty::Gold, 5000};
    case 7: return {HeroProperty::Bomb, 1};
    case 8: return {HeroProperty::Gold, 10000};
    // Sectors without a prize get the marker kNoProperty, which addDaoju tests before it touches
    // the hero.
    default: return {kNoProperty, 0};
    }
}

ZhuanPanLayerClass::~ZhuanPanLayerClass()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    releaseMember(m_wheel);
    releaseMember(m_money);
}

bool ZhuanPanLayerClass::init()
{
    if (!engine::Layer::init()) return false;
    engine::NotificationCenter::getInstance()->addObserver(this, kEventPropertyChange, [this](engine::Ref* event) {
        const auto* change = dynamic_cast<CPropertyChangeEvent*>(event);
        if (change != nullptr && change->propertyId == HeroProperty::Gold) refreshGold();
    });
    return true;
}

engine::MenuCallback ZhuanPanLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "useone1", onOne);
    ENGINE_UI_BIND_SELECTOR(target, name, "usefour1", onFive);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool ZhuanPanLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "mzhuanpan", engine::Sprite, m_wheel);
    ENGINE_UI_BIND_MEMBER(target, name, node, "money", engine::Label, m_money);
    return bindTouchMenu(target, name, node);
}

void ZhuanPanLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    refreshGold();
}

// Needs a bound wheel; the callers check that. It also changes state: it sets m_sector and resets
// the wheel's rotation to less than a full turn.
float ZhuanPanLayerClass::targetTurn()
{
    const float r = m_wheel->getRotation();
    const long k = engine::lrand48() % 20;
    const int standing = static_cast<int>(r) % 360;
    // From a standstill at 0, k = 4 gives 60 * 67.5 = 4050, which is 11 full turns and 90 degrees,
    // so sector 3. The stop becomes 3960 + 112.5 = 4072.5, the middle of that sector instead of
    // its edge.
    const auto a = static_cast<float>((static_cast<double>(k) + 56.0) * 67.5 + standing);
    const int t = static_cast<int>(a);
    const int m = t % 360;
    m_sector = sectorOfAngle(m);
    const float stop = static_cast<float>(t - m) + stopAngleOf(m_sector);
    // From where the wheel stands rather than from 0: the same stop, no jump.
    m_wheel->setRotation(static_cast<float>(standing) + (r - std::trunc(r)));
    // Measured from the rotation just set, because RotateBy takes a relative angle. A wheel left
    // at 4072.5 was set back to 112.5 first, so its value does not grow from spin to spin.
    return stop - m_wheel->getRotation();
}

void ZhuanPanLayerClass::onOne(engine::Ref* /*sender*/)
{
    if (m_wheel == nullptr || m_spinning) return;
    engine::srand48(static_cast<long>(screenTime()));
    const float turn = targetTurn();
    m_spinning = true;
    // The duration follows the angle, so each single spin turns at the same speed. The prize is
    // paid before the buttons are released.
    auto* spin = engine::Sequence::create(engine::RotateBy::create(turn / kDegreesPerSecond, turn),
                                          engine::CallFunc::create([this] {
                                              addDaoju(this);
                                              m_spinning = false;
                                          }));
    spin->setTag(kSpinActionTag);
    m_wheel->runAction(spin);
}

void ZhuanPanLayerClass::onFive(engine::Ref* /*sender*/)
{
    if (m_wheel == nullptr || m_spinning) return;
    m_spinsDone = 0;
    m_spinning = true;
    // The argument has no effect, as movement ignores it.
    movement(3.f);
}

void ZhuanPanLayerClass::movement(float /*dt*/)
{
    if (m_wheel == nullptr) return;
    m_wheel->stopAllActions();
    // The series ends here, after the last spin's prize and pause, and this is where the buttons
    // are released again.
    if (m_spinsDone >= kSeriesSpins) {
        m_spinning = false;
        return;
    }
    ++m_spinsDone;
    const float turn = targetTurn();
    // One round is turn, prize, pause, then movement again for the next round. The prize must come
    // before that last call, since the next targetTurn overwrites m_sector.
    auto* spin = engine::Sequence::create(
        engine::RotateBy::create(kSeriesSpinSeconds, turn), engine::CallFunc::create([this] { addDaoju(this); }),
        engine::DelayTime::create(kSeriesPauseSeconds), engine::CallFunc::create([this] { movement(0.f); }));
    spin->setTag(kSpinActionTag);
    m_wheel->runAction(spin);
}

void ZhuanPanLayerClass::addDaoju(engine::Ref* /*sender*/)
{
    const Prize prize = prizeOf(m_sector);
    if (prize.property != kNoProperty) CHero::getSingleton().AddInt(prize.property, prize.amount);
    if (prize.property == HeroProperty::Gold) refreshGold();
    gameLog(LML_INFO, "ZhuanPan sector %d", m_sector);
}

void ZhuanPanLayerClass::onBack(engine::Ref* /*sender*/)
{
    switchScreen(GL_CHOOSE_EQUIP);
}

void ZhuanPanLayerClass::refreshGold()
{
    if (m_money != nullptr) m_money->setString(std::to_string(CHero::getSingleton().GetInt(HeroProperty::Gold)));
}

} // namespace Zephra
