/*
 * Runs the animation, the skills and the attachments of one unit. The objects themselves live
 * elsewhere: actions on the owner, effect states in the state manager, sprites among the owner's
 * children; what is kept here are the records needed to find and end them. playSkill enters a
 * state in a map by skill id, update advances it, and stopSkill takes it out once it can close.
 * Attachments go through a second map by type, and an animation change on the owner is passed on
 * to its EquipSprite children.
 */
#include "Classes/CreatureForVW/DynamicSpriteHelp.h"

#include <vector>

#include "Classes/CombineEffect/CombineEffectStateManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/CreatureForVW/EquipSprite.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Action.h"

namespace Zephra {

DynamicSpriteHelp::DynamicSpriteHelp(DynamicSprite* owner) : m_owner(owner)
{
}

DynamicSpriteHelp::~DynamicSpriteHelp()
{
    // The running states were given the owner when they started, so they are stopped and destroyed
    // before the helper goes. Attachments stay with the owner's child list.
    stopAllSkill();
}

void DynamicSpriteHelp::forEachEquipChild(const std::function<void(EquipSprite*)>& fn)
{
    // Walks a copy of the child list, so a callback that adds or removes children does not disturb
    // the loop.
    engine::RefVector<engine::Node> children = m_owner->copyChildren();
    for (engine::Node* child : children) {
        if (auto* equip = dynamic_cast<EquipSprite*>(child)) fn(equip);
    }
}

void DynamicSpriteHelp::playAnimation(const AnimaionPara& para)
{
    // When nothing runs, the current name is empty; the second test keeps an empty request from
    // passing as already playing.
    if (para.name == m_currentAnimation && !m_currentAnimation.empty()) return;
    const AnimationInfo* info = m_owner->getAnimationInfo(para.name);
    if (info == nullptr || info->plist.empty()) {
        gameLog(LML_WARNING, "DynamicSprite::playAnimation%s, Animation plist is empty", para.name.c_str());
        return;
    }
    // Stops the old animation only after the lookup succeeded, so an unknown name leaves it
    // running. It has to come before runAction, because both actions carry the same tag.
    stopAnimation(m_currentAnimation);
    engine::ActionInterval* action = CreatureManager::shareCreatureManager()->createActionByPlist(info->plist, para);
    if (action != nullptr) {
        action->setTag(kAnimationActionTag);
        m_owner->runAction(action);
    }
    // The name is recorded and the equipment follows whether or not an action could be made for
    // the owner.
    m_currentAnimation = para.name;
    if (!info->bodyShape.empty()) m_owner->recreateB2Body(info->bodyShape);
    forEachEquipChild([&](EquipSprite* equip) { equip->playAnimation(para); });
}

void DynamicSpriteHelp::stopAnimation(const std::string& name)
{
    // Only the current name stops anything: a late stop for an animation already replaced must not
    // end its successor.
    if (name.empty() || name != m_currentAnimation) return;
    m_owner->stopActionByTag(kAnimationActionTag);
    m_currentAnimation.clear();
    forEachEquipChild([&](EquipSprite* equip) { equip->stopAnimation(name); });
}

void DynamicSpriteHelp::playSkill(int skillId)
{
    if (skillId == 30001) gameLog(LML_DEBUG, "1212");
    if (skillId <= 0) return;
    // A previous run is replaced; one that cannot close yet is stopped first,
    // so no state keeps running without the unit knowing it.
    stopSkill(skillId);
    CombineEffectStateManager* states = CombineEffectStateManager::shareCombineEffectStateManager();
    CombineEffectState* state = states->createState(skillId);
    if (state == nullptr) return;
    state->reset();
    // The parent is read at this moment, and the parameter is in place before start(), so the run
    // begins with its owner known.
    state->setCombineEffectParameter(CombineEffectParameter{m_owner, m_owner->getParent()});
    state->start();
    // Recorded only after start() returns; until then isSkillPlaying() is false for this id.
    m_skills[skillId] = state;
}

bool DynamicSpriteHelp::isSkillPlaying(int skillId) const
{
    CombineEffectState* state = getSkillState(skillId);
    return state != nullptr && state->isPlaying();
}

void DynamicSpriteHelp::stopSkill(int skillId)
{
    auto it = m_skills.find(skillId);
    if (it == m_skills.end()) return;
    CombineEffectState* state = it->second;
    // The entry leaves the map before stop() runs, so a nested stopSkill for the same id finds
    // nothing and the state is not destroyed twice.
    m_skills.erase(it);
    state->stop();
    CombineEffectStateManager::shareCombineEffectStateManager()->destroyState(state);
}

// stopSkill erases the entry it is given, which ends the loop. Taking the first key afresh each
// time stays valid even if stopping one skill stops others.
void DynamicSpriteHelp::stopAllSkill()
{
    while (!m_skills.empty()) stopSkill(m_skills.begin()->first);
}

CombineEffectState* DynamicSpriteHelp::getSkillState(int skillId) const
{
    auto it = m_skills.find(skillId);
    return it == m_skills.end() ? nullptr : it->second;
}

void DynamicSpriteHelp::loadEquip(int equipId, EquipType type)
{
    // The old attachment goes first, so if the new one cannot be made the type is left without an
    // entry.
    if (m_equips.count(type) != 0) unloadEquip(type);
    EquipInfo info;
    if (type == enum_equip_extra) {
        // Stats only: the row, no picture.
        try {
            info.cfg = TPLSingleton<CConfigureMgr>::getSingleton().getEquipCfg(equipId);
        } catch (const std::exception&) {
            info.cfg = nullptr;
        }
        if (info.cfg != nullptr) m_equips[type] = info;
        return;
    }
    EquipSprite* sprite = EquipSprite::create(equipId);
    if (sprite == nullptr) return;
    // Types from plane to gun use their own value as z-order and tag; other types share 5.
    const int slot = type >= enum_equip_plane && type <= enum_equip_gun ? static_cast<int>(type) : 5;
    sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_owner->addChild(sprite, slot, slot);
    info.sprite = sprite;
    try {
        info.cfg = TPLSingleton<CConfigureMgr>::getSingleton().getEquipCfg(equipId);
    } catch (const std::exception&) {
        // The sprite is already a child here, so the entry is kept with a null row; users of cfg
        // must test it.
        info.cfg = nullptr;
    }
    m_equips[type] = info;
}

void DynamicSpriteHelp::unloadEquip(EquipType type)
{
    auto it = m_equips.find(type);
    if (it == m_equips.end()) {
        gameLog(LML_INFO, "DynamicSprite::unloadEquip,can not find the equip");
        return;
    }
    EquipSprite* sprite = it->second.sprite;
    // The sprite pointer is copied out first, because erasing destroys the entry that holds it.
    m_equips.erase(it);
    if (sprite != nullptr && type != enum_equip_extra) sprite->removeFromParentAndCleanup(true);
}

void DynamicSpriteHelp::unloadAllEquip()
{
    std::map<int, EquipInfo> equips;
    // The member map is emptied before the sprites are removed, so a call made meanwhile finds no
    // parts and the loop runs on a map nobody else can change.
    equips.swap(m_equips);
    for (auto& [type, info] : equips) {
        if (info.sprite != nullptr) info.sprite->removeFromParentAndCleanup(true);
    }
}

// The pointer leads into the map and holds only until that type is unloaded or replaced.
const EquipInfo* DynamicSpriteHelp::getEquipPart(EquipType type) const
{
    auto it = m_equips.find(type);
    return it == m_equips.end() ? nullptr : &it->second;
}

void DynamicSpriteHelp::hurtEffect(float time, const engine::Color3B& colour)
{
    GameEffectManager* effects = GameEffectManager::shareGameEffectManager();
    effects->hurtEffect(m_owner, time, colour);
    for (auto& [type, info] : m_equips) {
        if (info.sprite != nullptr) effects->hurtEffect(info.sprite, 0.5f);
    }
}

void DynamicSpriteHelp::update(float dt)
{
    // Tracks may start or stop skills of this unit: walk the ids, not the map.
    m_skillWalk.clear();
    for (const auto& entry : m_skills) m_skillWalk.push_back(entry.first);
    for (int skillId : m_skillWalk) {
        CombineEffectState* state = getSkillState(skillId);
        // A skill stopped by an earlier one in this walk is skipped. A new id started during the
        // walk is not in the list and gets its first update next frame.
        if (state == nullptr) continue;
        // Closing is tested before updating, so a state that becomes ready to close in its update
        // is removed one frame later.
        if (state->canClose()) {
            stopSkill(skillId);
        } else {
            state->update(dt);
        }
    }
}

} // namespace Zephra
