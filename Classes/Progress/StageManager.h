#pragma once
// StageManager: which stages may be started, the unlocked-stage frontier
// (hero property UnlockedStage) and the best score of every stage, plus the
// small play state the menus, the battle and the result screens share.
//
// Best scores live in storage id 3 under "keyStage" + stage id (1 … 30).
// Ids outside 1 … 30 are refused by the score operations (logged), never
// used as an index.
//
// The battle's score comes from the creature manager of the battle, which
// installs setBattleScoreQuery; without it (or when it answers false) a won
// stage leaves the best scores alone.
#include <functional>

#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

constexpr const char* kEventStageFinsh = "event_stage_finsh";

class StageManager : public TPLSingleton<StageManager> {
public:
    static constexpr unsigned char kStorageId = 3;
    static constexpr int kFirstStage = 11;
    static constexpr int kMaxStage = 30;
    static constexpr int kLockedPrompt = 513;
    static constexpr int kCampaignDonePrompt = 519;
    static constexpr int kStageAchievementCondition = 5;
    static constexpr int kModeStage = 0;
    static constexpr int kModeChallenge = 1;
    static constexpr int kModeNone = 3;

    // Answers true and the running battle's score total when a battle is current.
    using ScoreQuery = std::function<bool(double& score)>;

    bool init();
    void LoadData();
    int GetUnLockedStage() const;
    void RequestBeginGame(int stageId);
    void RequestFinshGame(int stageId);
    void SaveScore(int stageId);
    void stagePrompt(int newFrontier);

    void setCurrentStageId(int id) { m_currentStageId = id; }
    int getCurrentStageId() const { return m_currentStageId; }
    // 0 for an id outside 1 … 30.
    int getBestScore(int stageId) const;
    void setBattleScoreQuery(ScoreQuery query) { m_scoreQuery = std::move(query); }
    // Back to the values of a fresh process (tests).
    void reset();

    bool continuousMode = false;
    int runStageId = kFirstStage;
    int gameMode = kModeNone;

private:
    static bool validStage(int stageId) { return stageId >= 1 && stageId <= kMaxStage; }

    int m_best[kMaxStage + 1] = {};
    int m_currentStageId = -1;
    ScoreQuery m_scoreQuery;
};

} // namespace Zephra
