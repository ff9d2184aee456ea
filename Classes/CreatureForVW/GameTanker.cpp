/*
 * Builds a monster from a tanker row, mounts its guns once it is initialized, and turns it by its
 * own driving alone. moveSprite stores the scroll step that updateMonsterDir later subtracts, so
 * the two must agree on m_lastScroll and the last position.
 */
#include "Classes/CreatureForVW/GameTanker.h"

#include "Classes/BulletEmitter/Math.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

GameTanker* GameTanker::create(int tankerId)
{
    return engine::createAutoreleased<GameTanker>(tankerId);
}

GameTanker::~GameTanker() = default;

bool GameTanker::init(int tankerId)
{
    return initTanker(tankerId);
}

bool GameTanker::initTanker(int tankerId)
{
    m_info = TPLSingleton<CConfigureMgr>::getSingleton().getTankerInfo(tankerId);
    if (m_info == nullptr) return false;
    return GameMonster::init(m_info->monsterId);
}

void GameTanker::initialized()
{
    GameMonster::initialized();
    if (m_info == nullptr) return;
    const engine::Size size = getContentSize();
    for (const GunInfo& gunInfo : m_info->guns) {
        GameMonster* gun = nullptr;
        // An exception counts as a failed gun, so the remaining guns are still mounted.
        try {
            gun = GameMonster::create(gunInfo.monsterId);
        } catch (const std::exception&) {
            gun = nullptr;
        }
        if (gun == nullptr) {
            gameLog(LML_WARNING, "GameTanker::initialized, can not create gun %d of tanker %d", gunInfo.monsterId,
                    m_info->id);
            continue;
        }
        // Set before addChild, so the gun has its team when it joins the tanker.
        gun->setMonsterTeam(getMonsterTeam());
        gun->setPosition(gunInfo.offset + engine::Vec2{size.width / 2.f, size.height / 2.f});
        m_guns.pushBack(gun);
        addChild(gun, kGunZOrder, kGunTag);
        gun->setVisible(true);
    }
    // Makes the first direction check see no movement.
    setLastPosition(getPosition() - m_lastScroll);
}

void GameTanker::moveSprite(const engine::Vec2& offset)
{
    m_lastScroll = offset;
    setPosition(getPosition() + offset);
    // From (100, 200), a scroll of (0, -2) stores (100, 200); driving (3, 0) afterwards reaches
    // (103, 198), and updateMonsterDir gets (3, 0).
    setLastPosition(getPosition() - offset);
}

void GameTanker::updateMonsterDir()
{
    if (getMonsterTeam() == nullptr) return;
    const engine::Vec2 p = getPosition() - m_lastScroll;
    const engine::Vec2 moved = p - getLastPosition();
    // Without movement there is no direction, so the old heading stays.
    if (moved.length() > 0.f) setRotation(Math::ccpToAngle(moved));
}

void GameTanker::notifyMonsterDestroy(GameMonster* gun)
{
    // An unknown or already removed gun must not trigger the halt.
    if (!m_guns.eraseObject(gun)) return;
    if (m_guns.empty()) stopAllActions();
}

} // namespace Zephra
