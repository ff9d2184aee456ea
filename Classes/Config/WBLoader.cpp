/*
 * Loads the world-boss rows and presents a single row as a stage record on request, so code that
 * works with glCfg can use it.
 */
#include "Classes/Config/WBLoader.h"
#include "Classes/Support/GameLog.h"

#include "engine/base/Log.h"

namespace Zephra {

wbCfg WBReader::LoadCfg(Vexa::CsvReader& reader)
{
    wbCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.col1 = reqInt(reader, 1);
    cfg.col2 = reqInt(reader, 2);
    cfg.mapFile = reqString(reader, 3);
    cfg.col4 = reader.SplitTo(4, '+');
    cfg.col5 = reqInt(reader, 5);
    cfg.musicId = optInt(reader, 6, 1);
    return cfg;
}

void WBReader::LoadInternal(Vexa::CsvReader& reader, std::vector<wbCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CWBloader::LoadConfig()
{
    static const TableHints hints{"WorldBoss.csv", 5, 7, 24, NoDataError::ItemIdentity, ": File data is null!",
                                  "CWBloader::LoadConfig"};
    WBReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const glCfg* CWBloader::getwbglCfg(int id) const
{
    const wbCfg* row = findFirstById(m_cfgs, id);
    if (row == nullptr) {
        gameLog(LML_INFO, "CWBloader::getwbglCfg: specified world boss (%d) doesn't exist", id);
        return nullptr;
    }
    // Creates the entry on first use, hence the mutable map. Map entries do not move, so pointers
    // handed out for other ids stay valid as more are added.
    glCfg& stage = m_stageRecords[id];
    // Resetting first means a repeated call rebuilds the same record from the row, and any earlier
    // pointer for this id sees the fresh values.
    stage = glCfg();
    // Everything the world-boss row does not name is 0 or empty.
    stage.group = 0;
    stage.id = row->id;
    stage.mapFile = row->mapFile;
    stage.musicId = row->musicId;
    return &stage;
}

} // namespace Zephra
