/*
 * Plays a timed slide show: the layout binds pictures and captions into two parallel arrays, and
 * loading it starts every fade at once, each with its own delay. A one-shot timer and the skip
 * button lead to the same screen.
 */
#include "Classes/Scene/Layer_MainScene/GameFlashLayer.h"

#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"

namespace Zephra {

namespace {
// Seconds before each pair starts to fade in. The last is complete at 7 + 1.5 = 8.5 s, inside
// kShowSeconds; a longer delay needs a longer show.
constexpr float kFadeDelays[GameFlashLayer::kPairs] = {1.f, 3.f, 5.f, 7.f};

// Opacity 0 keeps the sprite unseen during the delay even though it is already visible.
void fadeInAfter(engine::Sprite* sprite, float delay)
{
    if (sprite == nullptr) return;
    sprite->setVisible(true);
    sprite->setOpacity(0);
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(1.5f)));
}
} // namespace

GameFlashLayer::~GameFlashLayer()
{
    for (int i = 0; i < kPairs; ++i) {
        releaseMember(m_pictures[i]);
        releaseMember(m_texts[i]);
    }
}

engine::MenuCallback GameFlashLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onSkip", onSkip);
    return {};
}

// Layout names count from 1 and the arrays from 0, so "picture_1" fills m_pictures[0] and
// "wenzi_4" fills m_texts[3].
bool GameFlashLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    if (target != this) return false;
    for (int i = 0; i < kPairs; ++i) {
        const std::string number = std::to_string(i + 1);
        if (name == "picture_" + number) {
            return engine::bindMember<engine::Sprite>(node, m_pictures[i], name.c_str(), __FILE__, __func__,
                                                      __LINE__);
        }
        if (name == "wenzi_" + number) {
            return engine::bindMember<engine::Sprite>(node, m_texts[i], name.c_str(), __FILE__, __func__, __LINE__);
        }
    }
    return false;
}

void GameFlashLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    for (int i = 0; i < kPairs; ++i) {
        fadeInAfter(m_pictures[i], kFadeDelays[i]);
        fadeInAfter(m_texts[i], kFadeDelays[i]);
    }
    scheduleOnce([this](float dt) { switchLayer(dt); }, "GameFlashLayer::switchLayer", kShowSeconds);
}

void GameFlashLayer::onSkip(engine::Ref* /*sender*/)
{
    switchScreen(GL_CHOOSE_EQUIP);
}

void GameFlashLayer::switchLayer(float /*dt*/)
{
    switchScreen(GL_CHOOSE_EQUIP);
}

} // namespace Zephra
