/*
 * Fills the achievement list: LoadConfig opens the table and hands it to LoadInternal, which has
 * LoadCfg turn each row into a record.
 */
#include "Classes/Config/AchievementLoader.h"

namespace Zephra {

AchievementCfg AchievementReader::LoadCfg(Vexa::CsvReader& reader)
{
    AchievementCfg cfg;
    // Cells are addressed by position, so moving a column in the table means changing its index
    // here as well.
    cfg.id = reqInt(reader, 0);
    cfg.title = reqString(reader, 1);
    cfg.condition = reqInt(reader, 2);
    cfg.threshold = reqInt(reader, 3);
    cfg.reward = reqInt(reader, 4);
    cfg.description = reqString(reader, 5);
    cfg.extra = reqString(reader, 6);
    return cfg;
}

void AchievementReader::LoadInternal(Vexa::CsvReader& reader, std::vector<AchievementCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CAchievementLoader::LoadConfig()
{
    static const TableHints hints{"Achievement.csv", 5, 7, 51, NoDataError::ItemIdentity, ": File data is null!",
                                  "CAchievementLoader::LoadConfig", true};
    AchievementReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

} // namespace Zephra
