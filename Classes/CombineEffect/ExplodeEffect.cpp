/*
 * Builds a complete explosion sprite from its row, so the caller only has to position and attach
 * it. init checks the row and its file name first, then sets the look, and last starts the
 * animation and the optional fade-in as separate actions. A finite animation is chained to the
 * fade-out that ends the sprite.
 */
#include "Classes/CombineEffect/ExplodeEffect.h"

#include "Classes/BulletEmitter/Math.h"
#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"

namespace Zephra {

namespace {
bool endsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    // The length test comes first because the subtraction is unsigned and would wrap for a shorter
    // text. "a.plist" has 7 characters and "plist" 5, so the comparison starts at position 2.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

ExplodeEffect* ExplodeEffect::create(int explodeId)
{
    return engine::createAutoreleased<ExplodeEffect>(explodeId);
}

bool ExplodeEffect::init(int explodeId)
{
    if (!UnitSprite::init()) return false;
    m_cfg = findRow([&] { return trackConfig().getExplodeEffectCfg(explodeId); });
    if (m_cfg == nullptr) {
        gameLog(LML_WARNING, "GameEffectManager::explodeEffect: can not find the explodeEffect(%d)", explodeId);
        return false;
    }
    if (!endsWith(m_cfg->plist, "plist")) {
        gameLog(LML_WARNING, "GameEffectManager::explodeEffect: ResourceName is not .plist");
        return false;
    }
    setFadeTime(m_cfg->fadeOut);
    setBlendFunc(engine::BlendFunc::additive());
    setScale(m_cfg->scale);
    setRotation(Math::RangeRandom(0.f, 360.f));

    AnimaionPara para;
    para.repeatCount = m_cfg->repeat;
    // Speed is fixed here; only the repeat count is taken from the row.
    para.speed = 1.f;
    engine::ActionInterval* animation = CreatureManager::shareCreatureManager()->createActionByPlist(m_cfg->plist, para);
    if (animation == nullptr) {
        gameLog(LML_WARNING, "GameEffectManager::explodeEffect: explodeEffect(%d) has no frames", explodeId);
        return false;
    }
    engine::Action* run = animation;
    // A count of 3 plays three times and then calls fadeOut; with 0 or less no step follows the
    // animation.
    if (m_cfg->repeat >= 1) {
        run = engine::Sequence::create(animation, engine::CallFunc::create([this] { fadeOut(this); }));
    }
    run->setTag(kAnimationTag);
    runAction(run);
    if (m_cfg->fadeIn > 0.f) {
        // Made transparent before the action starts, so the sprite does not show at full opacity
        // first.
        setOpacity(0);
        runAction(engine::FadeIn::create(m_cfg->fadeIn));
    }
    return true;
}

} // namespace Zephra
