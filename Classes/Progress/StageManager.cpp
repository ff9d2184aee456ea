/*
 * Decides whether a stage may start and books the result when one is finished. The unlocked stage
 * is kept by the hero, while the best scores are kept here and mirrored in storage. LoadData has
 * to run before the first finished stage, because a new score is compared with the values in
 * memory and may overwrite the stored one.
 */
#include "Classes/Progress/StageManager.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {
std::string scoreKey(int stageId)
{
    return "keyStage" + std::to_string(stageId);
}
} // namespace

bool StageManager::init()
{
    LoadData();
    return true;
}

void StageManager::LoadData()
{
    CLocalStorage& storage = CLocalStorage::getSingleton();
    // Stage ids index the array directly, so element 0 stays unused.
    for (int id = 1; id <= kMaxStage; ++id) m_best[id] = storage.GetItem<int>(kStorageId, scoreKey(id));
}

int StageManager::GetUnLockedStage() const
{
    return CHero::getSingleton().GetInt(HeroProperty::UnlockedStage);
}

void StageManager::RequestBeginGame(int stageId)
{
    gameLog(LML_INFO, "StageManager::RequestBeginGamestart");
    // The unlocked stage itself may be started; only ids above it are refused.
    if (stageId > GetUnLockedStage()) {
        CPromptSys::getSingleton().prompt(EPT_Plain, static_cast<unsigned short>(kLockedPrompt));
    } else {
        CGameSceneManager::getSingleton().runGameLayer(stageId);
    }
    gameLog(LML_INFO, "StageManager::RequestBeginGamestart");
}

void StageManager::RequestFinshGame(int stageId)
{
    CHero& hero = CHero::getSingleton();
    const int frontier = hero.GetInt(HeroProperty::UnlockedStage);
    // Replaying an earlier stage unlocks nothing: with 12 unlocked, finishing 12 gives 13, while
    // finishing 11 leaves 12.
    if (stageId == frontier) {
        hero.SetInt(HeroProperty::UnlockedStage, frontier + 1);
        stagePrompt(frontier + 1);
    }
    // The local frontier still has the value read before the advance, so finishing stage 12 for
    // the first time reports 12.
    CAchievementEvent::post(kStageAchievementCondition, frontier);

    double score = 0.0;
    if (m_scoreQuery && m_scoreQuery(score)) {
        if (!validStage(stageId)) {
            gameLog(LML_WARNING, "StageManager: no best score for stage %d", stageId);
        } else if (static_cast<double>(m_best[stageId]) < score) {
            // The stored best is the score plus a tenth, cut to a whole number: 1005 becomes 1105,
            // and a later score has to exceed 1105 to replace it.
            m_best[stageId] = static_cast<int>(score * 1.1);
            SaveScore(stageId);
        }
    }
    // Posted last, so observers find the unlocked stage and the best score already updated.
    engine::NotificationCenter::getInstance()->postNotification(kEventStageFinsh);
}

void StageManager::SaveScore(int stageId)
{
    if (!validStage(stageId)) {
        gameLog(LML_WARNING, "StageManager::SaveScore: stage %d is out of range", stageId);
        return;
    }
    CLocalStorage::getSingleton().SetItem(kStorageId, scoreKey(stageId), std::to_string(m_best[stageId]));
}

void StageManager::stagePrompt(int newFrontier)
{
    // Finishing stage 30 passes 31 and shows the closing message. The unlocked stage is then
    // beyond the last id, so replaying stage 30 does not show it again.
    if (newFrontier <= kMaxStage) return;
    const std::string text =
        TPLSingleton<CConfigureMgr>::getSingleton().GetPromptMessage(CPromptSys::kGameModule, kCampaignDonePrompt);
    CPromptSys::getSingleton().prompt(EPT_Plain, text.c_str());
}

int StageManager::getBestScore(int stageId) const
{
    return validStage(stageId) ? m_best[stageId] : 0;
}

void StageManager::reset()
{
    continuousMode = false;
    runStageId = kFirstStage;
    gameMode = kModeNone;
    m_currentStageId = -1;
    // Clears the memory only; the stored scores come back with the next LoadData.
    for (int& best : m_best) best = 0;
    m_scoreQuery = nullptr;
}

} // namespace Zephra
