/*
 * Drives a monster's skills from two tables, one keyed by elapsed seconds and one by remaining hit
 * points. Init copies both tables from the configuration, so update can erase entries as they fire
 * without touching the shared row. The last skill started from each table is remembered, because
 * the next trigger and the destructor need its id to stop it.
 */
#include "Classes/CreatureForVW/MonsterAiHelp.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Config/Exception.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

MonsterAiHelp::MonsterAiHelp(DynamicSprite* owner) : m_owner(owner) {}

MonsterAiHelp::~MonsterAiHelp()
{
    DynamicSprite* owner = m_owner.get();
    if (owner == nullptr) return;
    if (m_currentHpSkill > 0) owner->stopSkill(m_currentHpSkill);
    if (m_currentTimeSkill > 0) owner->stopSkill(m_currentTimeSkill);
}

bool MonsterAiHelp::init(int aiId)
{
    const BossAiInfo* info = nullptr;
    // A lookup that throws and one that returns null end in the same logged failure.
    try {
        info = TPLSingleton<CConfigureMgr>::getSingleton().getBossAiInfo(aiId);
    } catch (const Exception&) {
        info = nullptr;
    }
    if (info == nullptr) {
        gameLog(LML_WARNING, "MonsterAiHelp::init, can not find the resource %d", aiId);
        return false;
    }
    m_hpTriggers = info->hpTriggers;
    m_timeTriggers = info->timeTriggers;
    return true;
}

void MonsterAiHelp::update(float dt)
{
    DynamicSprite* owner = m_owner.get();
    if (owner == nullptr) return;
    m_elapsed += dt;

    if (!m_timeTriggers.empty()) {
        auto first = m_timeTriggers.begin();
        if (m_elapsed >= first->first) {
            const int skill = first->second;
            m_timeTriggers.erase(first);
            // An entry of 0 or less is used up, but the skill already running goes on.
            if (skill > 0) {
                if (m_currentTimeSkill > 0) owner->stopSkill(m_currentTimeSkill);
                m_currentTimeSkill = skill;
                owner->playSkill(skill);
            }
        }
    }

    const int percent = owner->getHpPercent();
    for (auto it = m_hpTriggers.begin(); it != m_hpTriggers.end(); ++it) {
        // Keys ascend, so with thresholds 30, 60 and 80 at 50 percent, 30 is passed over and 60
        // fires; 80 fires on the next update.
        if (it->first < percent) continue;
        const int skill = it->second;
        m_hpTriggers.erase(it);
        if (skill > 0) {
            if (m_currentHpSkill > 0) owner->stopSkill(m_currentHpSkill);
            m_currentHpSkill = skill;
            owner->playSkill(skill);
        }
        // The erase has invalidated the iterator, so the loop must end here.
        break;
    }
}

} // namespace Zephra
