#include "Classes/CreatureForVW/MonsterBornEffect.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/Ripple.h"
#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"

namespace Zephra {

namespace {

enum BornType : int {
    BT_Scale = 1,
    BT_Fade = 2,
    BT_Ripple = 3,
    BT_Wipe = 4,
};

} // namespace

MonsterBornEffect::MonsterBornEffect(DynamicSprite* owner) : m_owner(owner) {}

MonsterBornEffect::~MonsterBornEffect() = default;

bool MonsterBornEffect::init(int bornEffectId)
{
    DynamicSprite* owner = m_owner.get();
    if (owner == nullptr) return false;
    m_cfg = TPLSingleton<CConfigureMgr>::getSingleton().getBornEffectCfg(bornEffectId);
    if (m_cfg == nullptr) return false;
    const int type = m_cfg->type;
    // Types outside 1 to 4 are refused before any action starts, so the monster is left as it was.
    if (type < BT_Scale || type > BT_Wipe) return false;

    if (m_cfg->actionTaskId > 0) {
        if (engine::ActionInterval* task =
                TPLSingleton<CConfigureMgr>::getSingleton().GetTask(m_cfg->actionTaskId, owner->getPosition())) {
            task->setTag(kTaskTag);
            owner->runAction(task);
        }
    }

    // The end callback keeps this effect alive until it runs; by then the
    // monster may be gone, which the handle answers.
    engine::RefPtr<MonsterBornEffect> self(this);
    // The callback holds a counted reference, and the action holds the callback. The effect
    // therefore lives at least as long as the action that will call it.
    auto end = engine::CallFuncN::create([self](engine::Node* node) { self->BornEffectEnd(node); });
    const float d = m_cfg->duration;
    const float p = m_cfg->param;
    engine::Action* action = nullptr;
    engine::Node* target = owner;
    switch (type) {
    case BT_Scale:
        // The start value is set at once, so the monster is not drawn at full size before the
        // action's first step.
        owner->setScale(p);
        action = engine::Sequence::create(engine::ScaleTo::create(d, 1.f), end);
        break;
    case BT_Fade:
        owner->setOpacity(0);
        action = engine::Sequence::create(engine::FadeIn::create(d), end);
        break;
    case BT_Ripple:
        // The ripple runs on the parent, so the node passed to BornEffectEnd is the parent and not
        // the monster.
        target = owner->getParent();
        if (target == nullptr) return false;
        action = engine::Sequence::create(
            engine::Ripple3D::create(d, engine::Size{32.f, 24.f}, owner->getPosition(), 240.f, 4, 160.f), end);
        break;
    case BT_Wipe: {
        target = owner->getParent();
        if (target == nullptr) return false;
        // The timer needs a picture of its own: the sprite frame is preferred, and the whole
        // texture serves when there is none.
        engine::Sprite* picture = owner->getSpriteFrame() != nullptr
                                      ? engine::Sprite::createWithSpriteFrame(owner->getSpriteFrame())
                                      : engine::Sprite::createWithTexture(owner->getTexture());
        if (picture == nullptr) return false;
        engine::ProgressTimer* wipe = engine::ProgressTimer::create(picture);
        const engine::Vec2 at = owner->getPosition();
        // Scaled size, because the timer travels by the width or height seen on screen.
        const float w = owner->getContentSize().width * owner->getScaleX();
        const float h = owner->getContentSize().height * owner->getScaleY();
        engine::Vec2 endPoint{at.x - w, at.y};
        engine::Vec2 midpoint{0.f, 0.f};
        engine::Vec2 rate{1.f, 0.f};
        // The midpoint is the edge the bar fills from, and the rate picks the axis that grows. For
        // a monster at x = 100 that is 40 wide, 2 fills from the right and ends at x = 140, while
        // the default fills from the left and ends at x = 60.
        switch (static_cast<int>(p)) {
        case 2: midpoint = {1.f, 0.f}; endPoint = {at.x + w, at.y}; break;
        case 3: midpoint = {0.f, 1.f}; rate = {0.f, 1.f}; endPoint = {at.x, at.y + h}; break;
        case 4: rate = {0.f, 1.f}; endPoint = {at.x, at.y - h}; break;
        default: break;
        }
        wipe->setMidpoint(midpoint);
        wipe->setBarChangeRate(rate);
        wipe->setPercentage(0.f);
        wipe->setPosition(at);
        wipe->setScaleX(owner->getScaleX());
        wipe->setScaleY(owner->getScaleY());
        wipe->setRotation(owner->getRotation());
        target->addChild(wipe, owner->getLocalZOrder(), kWipeTag);
        m_wipe = wipe;
        owner->setVisible(false);
        target = wipe;
        // Filling and moving share the duration, so the full picture appears just as the end point
        // is reached.
        action = engine::Sequence::create(
            engine::Spawn::create(engine::ProgressFromTo::create(d, 0.f, 100.f), engine::MoveTo::create(d, endPoint)),
            end);
        break;
    }
    default:
        return false;
    }
    action->setTag(kEffectTag);
    target->runAction(action);
    owner->setInvincibleState(true);
    m_running = true;
    return true;
}

void MonsterBornEffect::BornEffectEnd(engine::Node* node)
{
    // A second end call, or one without a started effect, changes nothing.
    if (!m_running) return;
    m_running = false;
    DynamicSprite* owner = m_owner.get();
    if (owner != nullptr) {
        owner->BornEffectEnd();
        owner->stopActionByTag(kTaskTag);
    }
    switch (m_cfg->type) {
    case BT_Wipe:
        if (owner != nullptr && m_wipe) {
            // The monster takes over where the timer stopped, which is the end point and not its
            // spawn position.
            owner->setPosition(m_wipe->getPosition());
            owner->setVisible(true);
        }
        // Done even when the monster is gone, since the timer hangs on the parent and would stay
        // there.
        removeWipe();
        break;
    case BT_Scale:
    case BT_Fade:
        ENGINE_ASSERT(node == owner || owner == nullptr, "MonsterBornEffect::BornEffectEnd error");
        break;
    default:
        break;   // the ripple clears its grid itself when it ends
    }
}

bool MonsterBornEffect::hidesOwner() const
{
    return m_running && m_cfg != nullptr && m_cfg->type == BT_Wipe;
}

void MonsterBornEffect::removeWipe()
{
    if (!m_wipe) return;
    m_wipe->removeFromParentAndCleanup(true);
    m_wipe.reset();
}

} // namespace Zephra
