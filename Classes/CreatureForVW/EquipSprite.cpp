/*
 * Builds the picture of one attachment from its configuration row and changes its frame animation
 * on request. init chooses between an image and an animation by the model name; playAnimation
 * later looks the requested name up in the row's skeleton. Both run their action under one tag, so
 * stopping by tag ends whichever is running.
 */
#include "Classes/CreatureForVW/EquipSprite.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/StringUtil.h"
#include "engine/actions/Action.h"

namespace Zephra {

EquipSprite* EquipSprite::create(int equipId)
{
    return engine::createAutoreleased<EquipSprite>(equipId);
}

bool EquipSprite::init(int equipId)
{
    m_cfg = TPLSingleton<CConfigureMgr>::getSingleton().getEquipCfg(equipId);
    if (m_cfg == nullptr) {
        gameLog(LML_WARNING, "EquipSprite::init faild,can not find %d resource", equipId);
        return false;
    }
    const std::string& model = m_cfg->model;
    if (model.empty()) return false;
    if (!StringUtil::endsWith(model, "plist")) return engine::Sprite::init(model);

    if (!engine::Sprite::init()) return false;
    AnimaionPara para;
    // An action that cannot be made is no failure: the sprite is still created, but without an
    // animation.
    if (engine::ActionInterval* anim = CreatureManager::shareCreatureManager()->createActionByPlist(model, para)) {
        anim->setTag(kAnimationTag);
        runAction(anim);
    }
    return true;
}

void EquipSprite::playAnimation(const AnimaionPara& para)
{
    const int skeletonId = m_cfg != nullptr ? m_cfg->skeletonId : 0;
    const AnimationInfo* info = nullptr;
    if (skeletonId > 0) {
        const SkeletonInfo* skeleton = TPLSingleton<CConfigureMgr>::getSingleton().getSkeletonCfg(skeletonId);
        auto it = skeleton->animations.find(para.name);
        // An entry with an empty plist counts as not found.
        if (it != skeleton->animations.end() && !it->second.plist.empty()) info = &it->second;
    }
    if (info == nullptr) {
        gameLog(LML_DEBUG, "EquipSprite::playAnimation%d, Animation plist is empty", skeletonId);
        return;
    }
    // The old animation stops only once a new entry is found, so an attachment without the named
    // animation keeps running its present one.
    stopActionByTag(kAnimationTag);
    if (engine::ActionInterval* anim =
            CreatureManager::shareCreatureManager()->createActionByPlist(info->plist, para)) {
        anim->setTag(kAnimationTag);
        runAction(anim);
    }
}

// The name is ignored: whatever runs under the tag stops, including the animation started by init.
void EquipSprite::stopAnimation(const std::string& /*name*/)
{
    stopActionByTag(kAnimationTag);
}

} // namespace Zephra
