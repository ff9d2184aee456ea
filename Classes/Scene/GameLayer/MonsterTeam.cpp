/*
 * Turns a team row and a map point into a timed stream of monsters. After the point's delay,
 * update feeds a time accumulator and calls releaseMember, which takes the next id from m_toSpawn,
 * makes the monster in m_parent, starts its movement and counts it in m_live. Deaths lower that
 * count, and once list and count are both empty the team turns invalid and makes its closing calls
 * on the battle layer. Point info, origin and parent must be set before the first update.
 */
#include "Classes/Scene/GameLayer/MonsterTeam.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/CreatureForVW/GameMonster.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/MoveActions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace Zephra {

namespace {
constexpr int kBossKilledMusic = 7;
constexpr float kFlightBelowScreen = 500.f;
} // namespace

MonsterTeam* MonsterTeam::create(int teamId)
{
    auto* team = new MonsterTeam();
    // The table lookup inside init can throw, so the new team is deleted before the exception
    // travels on.
    try {
        if (!team->init(teamId)) {
            delete team;
            return nullptr;
        }
    } catch (...) {
        delete team;
        throw;
    }
    team->autorelease();
    return team;
}

MonsterTeam* MonsterTeam::create(const mtCfg* cfg)
{
    auto* team = new MonsterTeam();
    if (!team->init(cfg)) {
        delete team;
        return nullptr;
    }
    team->autorelease();
    return team;
}

bool MonsterTeam::init(int teamId)
{
    return init(TPLSingleton<CConfigureMgr>::getSingleton().getMonsterTeamCfg(teamId));
}

bool MonsterTeam::init(const mtCfg* cfg)
{
    m_cfg = cfg;
    if (m_cfg == nullptr) return false;
    // A copy, because releaseMember erases ids as it goes and the table row must stay whole.
    m_toSpawn = m_cfg->members;
    // Starting with a full interval makes the first member due as soon as the delay is over.
    m_spawnAccumulator = m_cfg->interval;
    return true;
}

void MonsterTeam::setMonsterTeamPointInfo(const MonterPointInfo& point)
{
    m_point = point;
    m_delay = point.delayTime;
}

void MonsterTeam::moveSprite(const engine::Vec2& offset)
{
    if (IsDelayState()) m_origin += offset;
}

void MonsterTeam::notifyMonsterDied()
{
    if (m_live > 0) --m_live;
}

void MonsterTeam::update(float step)
{
    if (!m_valid) return;
    const bool wasDelayed = m_delay > 0.f;
    m_delay -= step;
    if (m_delay > 0.f) return;
    // On the step the delay ends only the time past its end counts toward the
    // next member, so members follow the first one a whole interval apart.
    const float elapsed = wasDelayed ? -m_delay : step;

    const float interval = m_cfg->interval;
    if (interval <= 0.f) {
        if (!m_toSpawn.empty() && !m_warnedInterval) {
            gameLog(LML_WARNING, "MonsterTeam %d: interval %g, all members released at once", m_cfg->id,
                    static_cast<double>(interval));
            m_warnedInterval = true;
        }
        while (!m_toSpawn.empty()) releaseMember();
    } else {
        // With interval 1, delay 0.5 and step 0.3, the second update passes the delay by 0.1: the
        // sum is 1.1, one member goes, 0.1 stays, and the next is due 0.9 later. A long step can
        // release several.
        m_spawnAccumulator += elapsed;
        while (m_spawnAccumulator >= interval) {
            releaseMember();
            m_spawnAccumulator -= interval;
        }
    }

    // Reached with nothing left only once, since m_valid then blocks further updates.
    if (!m_toSpawn.empty() || m_live > 0) return;

    m_valid = false;
    auto* layer = dynamic_cast<GameLayer*>(m_parent);
    if (layer != nullptr && m_point.restoreTime > 0.f) {
        // Roll speed 60 and restore time 2 give an acceleration of 30; a restore time of 0 must
        // not get here, as it is the divisor.
        layer->setAcceleration(layer->getRollSpeed() / m_point.restoreTime);
    }
    if (m_cfg->kind == MK_BOSS) {
        if (layer != nullptr) layer->triggerBossDied();
        if (MusicManager* music = shareMusicManager()) music->playMusic(kBossKilledMusic);
    }
}

void MonsterTeam::releaseMember()
{
    if (m_toSpawn.empty()) return;
    const int id = m_toSpawn.front();
    // Taken off before creation, so a member that cannot be made is not retried and the team can
    // still run out.
    m_toSpawn.erase(m_toSpawn.begin());

    __MonsterPara para;
    para.id = id;
    para.team = this;
    para.kind = m_cfg->kind;
    GameMonster* member = CreatureManager::shareCreatureManager()->createMonster(m_parent, m_origin, para);
    if (member == nullptr) {
        // A boss-warning member is the warning itself: shown, nothing made.
        if (m_cfg->kind != MK_BOSS_WARNING) gameLog(LML_WARNING, "MonsterTeam::createMonster failed");
        return;
    }
    const engine::Vec2 from = member->getPosition();
    if (m_point.actionId > 0) {
        if (engine::ActionInterval* script = TPLSingleton<CConfigureMgr>::getSingleton().GetTask(m_point.actionId, from)) {
            script->setTag(kMoveActionTag);
            member->runAction(script);
        }
    } else if (m_point.actionId == 0) {
        const float h = engine::Director::getInstance()->getWinSize().height;
        if (m_cfg->speed > 0.f) {
            // On a screen 960 high at speed 200 the flight covers 1460 in 7.3 s. The extra 500
            // brings a member that starts up to 500 above the top edge down to the bottom edge or
            // past it.
            const float distance = h + kFlightBelowScreen;
            auto* move = engine::MoveTo::create(distance / m_cfg->speed, {from.x, from.y - distance});
            move->setTag(kMoveActionTag);
            member->runAction(move);
        } else {
            gameLog(LML_WARNING, "MonsterTeam %d: speed %g, members get no straight flight", m_cfg->id,
                    static_cast<double>(m_cfg->speed));
        }
    }
    ++m_live;
}

} // namespace Zephra
