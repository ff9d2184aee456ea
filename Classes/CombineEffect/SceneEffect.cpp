/*
 * Sets up one piece of animated map scenery entirely within init: row, fades, speed, then
 * animation. Only a failed base init or a missing row makes creation fail. A bad speed or missing
 * frames are logged and tolerated, so the caller still gets a sprite.
 */
#include "Classes/CombineEffect/SceneEffect.h"

#include <set>

#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"

namespace Zephra {

SceneEffect* SceneEffect::create(int sceneEffectId)
{
    return engine::createAutoreleased<SceneEffect>(sceneEffectId);
}

bool SceneEffect::init(int sceneEffectId)
{
    if (!StaticSprite::init()) return false;
    m_cfg = findRow([&] { return trackConfig().getSceneEffectCfg(sceneEffectId); });
    if (m_cfg == nullptr) {
        gameLog(LML_WARNING, "SceneEffect::initSceneEffect, get effectinfo failed");
        return false;
    }
    setFadeTime(m_cfg->fadeOut);
    if (m_cfg->fadeIn > 0.f) {
        setOpacity(0);
        runAction(engine::FadeIn::create(m_cfg->fadeIn));
    }
    AnimaionPara para;
    para.repeatCount = m_cfg->repeat;
    para.cyclePause = m_cfg->cyclePause;
    para.speed = m_cfg->speed;
    if (para.speed <= 0.f) {
        // Shared by all scene effects and therefore keyed by row id. It is separate from s_empty
        // below, so one row can warn once about its speed and once about its frames.
        static std::set<int> s_warned;
        if (s_warned.insert(m_cfg->id).second) {
            gameLog(LML_WARNING, "SceneEffect: scene effect %d has speed %g, played at 1.0", m_cfg->id,
                    static_cast<double>(m_cfg->speed));
        }
        // Changes only the local parameter, so a row speed of -0.5 plays at 1 while the row itself
        // keeps -0.5.
        para.speed = 1.f;
    }
    engine::ActionInterval* animation = CreatureManager::shareCreatureManager()->createActionByPlist(m_cfg->plist, para);
    if (animation == nullptr) {
        static std::set<int> s_empty;
        if (s_empty.insert(m_cfg->id).second) {
            gameLog(LML_WARNING, "SceneEffect: scene effect %d has no frames in %s", m_cfg->id, m_cfg->plist.c_str());
        }
        return true;   // shown as nothing rather than failing the map
    }
    engine::Action* run = animation;
    // A count of 2 plays two cycles and then calls fadeOut. With 0 or less the animation runs
    // alone and nothing here ends it.
    if (m_cfg->repeat >= 1) {
        run = engine::Sequence::create(animation, engine::CallFunc::create([this] { fadeOut(this); }));
    }
    run->setTag(kAnimationTag);
    runAction(run);
    return true;
}

} // namespace Zephra
