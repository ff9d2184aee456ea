/*
 * Holds a single, lazily made manager that tracks a position in the boss challenge table, starts
 * the stage of that row and adds up the rewards of the rows before it.
 */
#include "Classes/Progress/ChallengeTaskManager.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

namespace {
// Returns the pointer by reference, so creating and purging change the same static.
ChallengeTaskManager*& instanceSlot()
{
    static ChallengeTaskManager* instance = nullptr;
    return instance;
}
} // namespace

ChallengeTaskManager* shareChallengeTaskManager()
{
    ChallengeTaskManager*& slot = instanceSlot();
    if (slot == nullptr) slot = new ChallengeTaskManager();
    return slot;
}

// Pointers handed out earlier dangle after this; the next share call makes a fresh manager.
void purgeChallengeTaskManager()
{
    delete instanceSlot();
    instanceSlot() = nullptr;
}

void ChallengeTaskManager::switchChallengeStage()
{
    const BossChallengeUnit* row = TPLSingleton<CConfigureMgr>::getSingleton().GetChallengeCfg(challengeIndex);
    // An index without a row starts nothing.
    if (row == nullptr) return;
    CGameSceneManager::getSingleton().runGameLayer(row->stageId);
}

void ChallengeTaskManager::resetChallengeStat()
{
    m_stat = ChallengeStat{};
}

int ChallengeTaskManager::getCollectedGold() const
{
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    int gold = 0;
    // The current row is left out: at index 3, rewards of 100, 200 and 300 in rows 0 to 2 give
    // 600.
    for (int i = 0; i < challengeIndex; ++i) {
        if (const BossChallengeUnit* row = config.GetChallengeCfg(i)) gold += row->reward;
    }
    return gold;
}

} // namespace Zephra
