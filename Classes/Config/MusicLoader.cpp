/*
 * Loads the music table into a vector and finds its rows by music id. LoadConfig must run first;
 * it passes the open reader through LoadInternal to LoadCfg, which builds one record per row.
 */
#include "Classes/Config/MusicLoader.h"

namespace Zephra {

MusicCfg MusicReader::LoadCfg(Vexa::CsvReader& reader)
{
    MusicCfg cfg;
    cfg.id = optInt(reader, 0);
    // Column 1 is not read, so the file name comes from column 2.
    cfg.file = optString(reader, 2);
    cfg.playOnce = optBool(reader, 3);
    cfg.kind = optInt(reader, 4);
    return cfg;
}

void MusicReader::LoadInternal(Vexa::CsvReader& reader, std::vector<MusicCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool MusicLoader::LoadConfig()
{
    static const TableHints hints{"Music.csv", 5, 5, 50, NoDataError::FileNotFound,
                                  "MusicLoader::LoadConfig: File data is null!", "MusicLoader::LoadConfig"};
    MusicReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const MusicCfg* MusicLoader::getMusicCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find MusicCfg!", "MusicLoader::getMusicCfg");
}

} // namespace Zephra
