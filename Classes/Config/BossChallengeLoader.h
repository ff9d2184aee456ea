#pragma once
// "BossChallenge.csv": the steps of a boss-challenge series in order. Every
// column is an int with default 0.
//
// The series needs at least one step: a table without rows is a data error
// at load. A row whose progress number is not its position + 1 is logged (the
// series length is read from the last row, so a gap or a swap shows there).
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct BossChallengeUnit {
    int progress = 0;  // progress number of the step
    int stageId = 0;   // stage of the battle
    int monsterId = 0; // the step's boss
    int reward = 0;    // gold reward of the step
};

struct BossChallengeReader {
    static BossChallengeUnit LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<BossChallengeUnit>& out);
};

class BossChallengeLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_units.size(); }

    // 0-based position; null past the end.
    const BossChallengeUnit* GetChallengeCfg(int position) const;
    // Column 0 of the last row; 0 for an empty table.
    int getChallengeBossMaxProgress() const;
    const std::vector<BossChallengeUnit>& GetChallengeCfgs() const { return m_units; }

private:
    std::vector<BossChallengeUnit> m_units;
};

} // namespace Zephra
