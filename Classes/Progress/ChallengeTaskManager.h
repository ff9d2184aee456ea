#pragma once
// ChallengeTaskManager: how far the player has come in the current
// boss-challenge series and the series' statistics. Nothing of it is
// stored: it lives while the game runs.
//
// challengeIndex is the number of steps cleared, and the 0-based row of the
// next step in the boss-challenge table. The challenge battle raises it after
// each won step; screens set it to 0 when a series ends or restarts.
namespace Zephra {

struct ChallengeStat {
    static constexpr int kCount = 7;
    static constexpr int kBossesKilled = 0;   // bosses beaten in this series
    int values[kCount] = {};
};

class ChallengeTaskManager {
public:
    void init() {}
    void uninit() {}

    // Runs the battle of the row at challengeIndex; nothing past the table's end.
    void switchChallengeStage();
    ChallengeStat& getChallengeStat() { return m_stat; }
    // Statistics back to 0; the index is left alone.
    void resetChallengeStat();
    // Gold of the steps cleared so far (column 3 of rows 0 … challengeIndex − 1).
    int getCollectedGold() const;

    int challengeIndex = 0;

private:
    ChallengeStat m_stat;
};

ChallengeTaskManager* shareChallengeTaskManager();
void purgeChallengeTaskManager();

} // namespace Zephra
