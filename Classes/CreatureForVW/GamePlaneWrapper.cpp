/*
 * Holds one SuperPlane and drives it for a preview. Calls made without a plane do nothing. The
 * node tag set in create() carries the plane id, from which firePlane picks its animation and
 * playSuperPlane and stopSuperPlane pick their gun, so the tag must not be changed elsewhere. The
 * two super-plane calls switch between the preview gun and its super version by stopping one skill
 * and starting the other.
 */
#include "Classes/CreatureForVW/GamePlaneWrapper.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/DynamicSpriteHelp.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

int GamePlaneWrapper::previewGun(int planeId, int fallback)
{
    switch (planeId) {
    case 6: return 1014;
    case 10: return 1021;
    case 14: return 1028;
    case 18: return 1011;
    case 31: return 1020;
    case 32: return 1015;
    case 33: return 1016;
    case 34: return 1017;
    default: return fallback;
    }
}

const char* GamePlaneWrapper::firePowerPlist(int planeId)
{
    switch (planeId) {
    case 6:
    case 14: return "firstplane.plist";
    case 10: return "twoplane.plist";
    case 18: return "foreplane.plist";
    default: return "changeplane.plist";
    }
}

GamePlaneWrapper::~GamePlaneWrapper()
{
    destroy();
}

bool GamePlaneWrapper::create(int planeId)
{
    // Drops the reference to an earlier plane first, so calling create() again does not leak it.
    // If the new plane then fails, the wrapper is left empty.
    destroy();
    SuperPlane* plane = SuperPlane::create(planeId);
    if (plane == nullptr) return false;
    plane->setTag(planeId);
    // This reference is balanced by the release in destroy().
    plane->retain();
    m_plane = plane;
    return true;
}

void GamePlaneWrapper::destroy()
{
    if (m_plane == nullptr) return;
    SuperPlane* plane = m_plane;
    // Cleared before the release, so the wrapper is already empty while the plane is torn down,
    // and a second destroy() returns early.
    m_plane = nullptr;
    plane->release();
}

engine::Node* GamePlaneWrapper::getPlaneNode()
{
    return m_plane;
}

void GamePlaneWrapper::loadEquip(int equipId, EquipType type)
{
    if (m_plane) m_plane->loadEquip(equipId, type);
}

void GamePlaneWrapper::unloadEquip(EquipType type)
{
    if (m_plane) m_plane->unloadEquip(type);
}

void GamePlaneWrapper::unloadAllEquip()
{
    if (m_plane) m_plane->unloadAllEquip();
}

void GamePlaneWrapper::playAnimation(const std::string& name)
{
    if (!m_plane) return;
    AnimaionPara para;
    para.name = name;
    m_plane->playAnimation(para);
}

void GamePlaneWrapper::update(float dt)
{
    if (m_plane) m_plane->update(dt);
}

void GamePlaneWrapper::loadMainGunBullet(int bulletId)
{
    if (m_plane) m_plane->loadMainGunBullet(bulletId);
}

void GamePlaneWrapper::playSkill(int skillId)
{
    if (m_plane) m_plane->playSkill(skillId);
}

void GamePlaneWrapper::fireBomb()
{
    if (!m_plane) return;
    const DynamicSpriteHelp* help = m_plane->peekDynamicSpriteHelp();
    // The skill comes from the row of the fitted shell, so the helper, the part and its row must
    // each exist before it can be read.
    const EquipInfo* shell = help != nullptr ? help->getEquipPart(enum_equip_shell) : nullptr;
    if (shell == nullptr || shell->cfg == nullptr) {
        gameLog(LML_WARNING, "SuperPlane::fireBomb, not find enum_equip_shell");
        return;
    }
    m_plane->playSkill(shell->cfg->skillId);
}

void GamePlaneWrapper::firePlane()
{
    if (!m_plane) return;
    AnimaionPara para;
    para.speed = 4.f;
    engine::ActionInterval* anim =
        CreatureManager::shareCreatureManager()->createActionByPlist(firePowerPlist(m_plane->getTag()), para);
    // Checked before the old effect is removed, so a failed animation leaves the previous one on
    // the plane.
    if (anim == nullptr) return;
    // Removing by tag first keeps repeated calls from stacking effects.
    m_plane->removeChildByTag(SuperPlane::kFirePowerTag);
    engine::Sprite* power = engine::Sprite::create();
    const engine::Size size = m_plane->getContentSize();
    // The centre of the plane's content size, raised by 20: a plane of 100 by 80 puts the effect
    // at (50, 60).
    power->setPosition(size.width / 2.f, size.height / 2.f + 20.f);
    power->runAction(anim);
    m_plane->addChild(power, -1, SuperPlane::kFirePowerTag);
}

void GamePlaneWrapper::playSuperPlane()
{
    if (!m_plane) return;
    const Display& d = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay();
    m_plane->stopSkill(d.RightSlide);
    // With the offset of 20000, plane 6 stops 1014 and starts 21014; an unlisted plane stops 1020
    // and starts 21020.
    const int gun = previewGun(m_plane->getTag(), 1020);
    m_plane->stopSkill(gun);
    m_plane->playSkill(gun + SuperPlane::kSuperGunOffset);
    gameLog(LML_DEBUG, "playSuperPlane()id=%d", EquipmentManager::getSingleton().getMainGunSkill());
}

void GamePlaneWrapper::stopSuperPlane()
{
    if (!m_plane) return;
    const Display& d = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay();
    m_plane->stopSkill(d.RightSlide);
    m_plane->stopSkill(d.LeftSlide);
    const int gun = previewGun(m_plane->getTag(), 0);
    // For plane 10 this stops 21021, and the next line starts 1021 again.
    m_plane->stopSkill(gun + SuperPlane::kSuperGunOffset);
    m_plane->playSkill(gun);
    // Takes away the effect that firePlane may have left running.
    m_plane->removeChildByTag(SuperPlane::kFirePowerTag);
    m_plane->removeChildByTag(SuperPlane::kSuperBulletTag);
}

} // namespace Zephra
