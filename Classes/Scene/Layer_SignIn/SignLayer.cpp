/*
 * Shows how far the player has come in the sign-in cycle and lets today's reward be taken. The UI
 * loader binds the day cards and the message label through onAssignMember, and onNodeLoaded then
 * restyles the cards up to today. Both buttons end in switchToMain. The day is asked of CSign each
 * time it is needed, so this screen keeps no copy of it.
 */
#include "Classes/Scene/Layer_SignIn/SignLayer.h"

#include "Classes/Progress/Sign.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"

namespace Zephra {

namespace {
const char* const kDayMembers[SignLayer::kDays] = {"m_first", "m_second", "m_third", "m_fourth",
                                                   "m_fifth", "m_sixth",  "m_seventh"};
const char* const kDayMessages[SignLayer::kDays] = {
    "恭喜获得生命X2,超级武器X2", "恭喜获得生命X2",   "恭喜获得防护罩X3", "恭喜获得金币X8888",
    "恭喜获得生命X4",            "恭喜获得超级武器X6", "恭喜获得金币X5000，生命X5，防护罩X5",
};
} // namespace

SignLayer::~SignLayer()
{
    for (engine::Sprite*& day : m_days) releaseMember(day);
    releaseMember(m_sprite);
}

const char* SignLayer::messageOfDay(int day)
{
    // Days count from 1 and the array from 0, so day 4 reads entry 3. A day outside 1 to kDays
    // gives an empty text instead of a read past the array.
    return day >= 1 && day <= kDays ? kDayMessages[day - 1] : "";
}

int SignLayer::todayInCycle()
{
    const int day = CSign::getSingleton().getSignedDays();
    // Clamped, not wrapped: 0 gives day 1 and 9 gives day 7, so callers can index m_days with day
    // - 1.
    return day < 1 ? 1 : (day > kDays ? kDays : day);
}

engine::MenuCallback SignLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onSign", onSign);
    ENGINE_UI_BIND_SELECTOR(target, name, "onLingqu", onLingqu);
    return {};
}

bool SignLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    if (target != this) return false;
    for (int i = 0; i < kDays; ++i) {
        if (name == kDayMembers[i]) {
            return engine::bindMember<engine::Sprite>(node, m_days[i], kDayMembers[i], __FILE__, __func__, __LINE__);
        }
    }
    // Despite its name, this member is a Label: it carries the reward message.
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_sprite", engine::Label, m_sprite);
    return false;
}

void SignLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    const int today = todayInCycle();
    for (int day = 1; day <= today; ++day) {
        engine::Sprite* picture = m_days[day - 1];
        if (picture == nullptr) continue;
        picture->setVisible(true);
        if (day == today) {
            // Pulses around the card's own size.
            const float base = picture->getScale();
            picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(1.f, base * 1.1f), engine::ScaleTo::create(1.f, base))));
        } else {
            picture->setTexture(kTakenPicture);
            // The tick says it: the reward's caption would lie over it.
            if (engine::Node* caption = picture->getChildByTag(kRewardCaptionTag)) caption->setVisible(false);
        }
    }
}

void SignLayer::onSign(engine::Ref* /*sender*/)
{
    switchToMain();
}

void SignLayer::onLingqu(engine::Ref* /*sender*/)
{
    // Read before Sign(), so the message belongs to the day shown as today whatever that call does
    // to the count.
    const int today = todayInCycle();
    CSign::getSingleton().Sign();
    if (m_sprite != nullptr) {
        m_sprite->setString(messageOfDay(today));
        m_sprite->setVisible(true);
    }
    switchToMain();
}

void SignLayer::switchToMain()
{
    switchScreen(GL_LOGO);
}

} // namespace Zephra
