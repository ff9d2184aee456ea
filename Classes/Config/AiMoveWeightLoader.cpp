/*
 * Loads the rows of weights and finds them by id. LoadConfig passes the opened table to
 * LoadInternal, which applies LoadCfg to each row; lookups depend on that having run.
 */
#include "Classes/Config/AiMoveWeightLoader.h"
#include "Classes/Support/GameLog.h"

#include "engine/base/Log.h"

namespace Zephra {

SAiMoveWeightCfg AiMoveWeightReader::LoadCfg(Vexa::CsvReader& reader)
{
    SAiMoveWeightCfg cfg;
    cfg.id = reqInt(reader, 0);
    // Each pass fills one entry in both groups: i = 2 reads column 3 into first[2] and column 7
    // into second[2].
    for (int i = 0; i < 4; ++i) {
        // Weights must lie between -32768 and 32767 to keep their value through this cast.
        cfg.first[i] = static_cast<std::int16_t>(optInt(reader, 1 + i));
        cfg.second[i] = static_cast<std::int16_t>(optInt(reader, 5 + i));
    }
    return cfg;
}

void AiMoveWeightReader::LoadInternal(Vexa::CsvReader& reader, std::vector<SAiMoveWeightCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CAiMoveWeightloader::LoadConfig()
{
    static const TableHints hints{"AiMoveWeight.csv", 5, 9, 5, NoDataError::FileNotFound,
                                  "CAiMoveWeightloader::LoadConfig: File data is null!",
                                  "CAiMoveWeightloader::LoadConfig"};
    AiMoveWeightReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const SAiMoveWeightCfg* CAiMoveWeightloader::GetAiMoveWeightCfg(int id) const
{
    const SAiMoveWeightCfg* cfg = findFirstById(m_cfgs, id);
    // Handled here rather than by a raising lookup, so that the message reaches the log first.
    if (cfg == nullptr) {
        static const char* const kMessage = "CGameloader::getAiMoveWeightCfg: specified lvl doesn't exist!";
        gameLog(LML_INFO, "%s", kMessage);
        raiseMissingId(kMessage, "SAiMoveWeightCfg::GetAiMoveWeightCfg");
    }
    return cfg;
}

} // namespace Zephra
