#pragma once
// "Achievement.csv": every achievement in the order the screen lists them.
// Every column is required.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct AchievementCfg {
    int id = 0;              // 1 … 26
    std::string title;
    int condition = 0;       // condition number
    int threshold = 0;       // done when an event carries at least this value
    int reward = 0;          // gold paid when claimed
    std::string description;
    std::string extra;       // kept
};

struct AchievementReader {
    static AchievementCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<AchievementCfg>& out);
};

class CAchievementLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }
    const std::vector<AchievementCfg>& GetAchievementCfgs() const { return m_cfgs; }

private:
    std::vector<AchievementCfg> m_cfgs;
};

} // namespace Zephra
