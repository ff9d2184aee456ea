/*
 * Loads the stage table and derives from it the list of distinct groups. LoadConfig first fills
 * m_cfgs through LoadInternal and LoadglCfg, then scans those rows to build m_groups, so the scan
 * has to come second. Time cells go through ParserTime, whose exception ends the load.
 */
#include "Classes/Config/GameLoader.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Config/Exception.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

GameLvTime GameLvReader::ParserTime(const std::string& text)
{
    int first = 0;
    int second = 0;
    char separator = 0;
    // The blank in the format skips spaces before the separator, so "3:45" and "3 : 45" both give
    // first 3 and second 45. A plain "345" fills only the first number, the count is 1 and the
    // exception is raised. The separator is read but not checked against a particular character.
    if (std::sscanf(text.c_str(), "%d %c%d", &first, &separator, &second) != 3) {
        ZEPHRA_EXCEPT(ItemIdentityException, "parse time failed!", "GameLvReader::ParserTime");
    }
    GameLvTime time;
    time.second = second;
    time.first = first;
    return time;
}

glCfg GameLvReader::LoadglCfg(Vexa::CsvReader& reader)
{
    glCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.name = reqString(reader, 1);
    cfg.col2 = reqInt(reader, 2);
    cfg.col3 = reqInt(reader, 3);
    cfg.mapFile = reqString(reader, 4);
    cfg.rollSpeed = reqInt(reader, 5);
    cfg.col6 = reqInt(reader, 6);
    cfg.col7 = reqInt(reader, 7);
    cfg.col8 = reader.SplitTo(8, '+');
    cfg.time1 = ParserTime(reqString(reader, 9));
    cfg.time2 = ParserTime(reqString(reader, 10));
    cfg.col11 = reqInt(reader, 11);
    cfg.col12 = reqInt(reader, 12);
    cfg.col13 = reqInt(reader, 13);
    cfg.col14 = reqInt(reader, 14);
    cfg.col15 = reader.SplitTo(15, '+');
    cfg.scoreThreshold = reqInt(reader, 16);
    cfg.col17 = reqInt(reader, 17);
    cfg.col18 = reqInt(reader, 18);
    cfg.cloudPicture = reqString(reader, 19);
    cfg.cloudSpeed = parseIntRange(reqString(reader, 20));
    cfg.refreshDelay = parseIntRange(reqString(reader, 21));
    cfg.opacity = parseRealRange(reqString(reader, 22));
    // The last three columns may be blank; group and music then take 1, matching the defaults in
    // glCfg.
    cfg.col23 = optInt(reader, 23, 0);
    cfg.group = optInt(reader, 24, 1);
    cfg.musicId = optInt(reader, 25, 1);
    return cfg;
}

void GameLvReader::LoadInternal(Vexa::CsvReader& reader, std::vector<glCfg>& out)
{
    readEveryRow(reader, out, LoadglCfg);
}

bool CGameloader::LoadConfig()
{
    static const TableHints hints{"GameLv.csv", 5, 26, 256, NoDataError::ItemIdentity, ": File data is null!",
                                  "CGameloader::LoadConfig"};
    GameLvReader::LoadInternal(*openTable(hints), m_cfgs);
    for (const glCfg& cfg : m_cfgs) {
        // A linear search keeps first-seen order, which a sorted set would lose: groups 2, 1, 2, 3
        // give the list 2, 1, 3.
        if (std::find(m_groups.begin(), m_groups.end(), cfg.group) == m_groups.end()) m_groups.push_back(cfg.group);
    }
    return true;
}

const glCfg* CGameloader::getGameLvCfg(int id) const
{
    const glCfg* cfg = findFirstById(m_cfgs, id);
    // An unknown stage is not an exception here, so callers have to test the result for null.
    if (cfg == nullptr) gameLog(LML_INFO, "CGameloader::getGameLvCfg: specified lvl doesn't exist");
    return cfg;
}

} // namespace Zephra
