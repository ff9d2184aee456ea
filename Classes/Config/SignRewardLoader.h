#pragma once
// "SignInRewardCfg.csv": the rewards of the sign-in calendar, one row per
// cycle day in order (row 1 is day 1).
#include <string>
#include <utility>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct SignRewardUnit {
    unsigned char day = 0;  // informative; rows are found by position
    std::string rewardText; // "type+value+type+value…"
    // (type, value) pairs of the reward text; a trailing piece without a
    // partner is ignored.
    std::vector<std::pair<int, int>> rewards;
};

struct SignRewardReader {
    static SignRewardUnit LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<SignRewardUnit>& out);
};

class CSignRewardLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_units.size(); }

    // The row of the day, counted from 1; null for day 0 or past the last row.
    const SignRewardUnit* GetSignRewardCfg(unsigned char day) const;
    const std::vector<SignRewardUnit>& GetSignRewardCfgs() const { return m_units; }

private:
    std::vector<SignRewardUnit> m_units;
};

} // namespace Zephra
