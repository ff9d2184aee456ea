/*
 * Builds a map of tankers, each with its guns, from rows of two kinds. LoadConfig fetches the file
 * and hands the bytes to Parse, which sets up the reader and passes it to LoadInternal for
 * grouping. Lookups then read the finished map.
 */
#include "Classes/Config/TankerLoader.h"

#include "Classes/Config/TableText.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

namespace {
const TableHints kHints{"Tanker.csv", 5, 4, 50, NoDataError::ItemIdentity, " File data is null!",
                        "TankerLoader::LoadConfig"};
}

void TankerReader::LoadInternal(Vexa::CsvReader& reader, TankerCfg& cfg)
{
    // The id is already set by readGroupedRows. When an id repeats, the later row's body monster
    // replaces the earlier one, while the guns collected so far stay.
    auto openTanker = [](TankerInfo& tanker, Vexa::CsvReader& r) { tanker.monsterId = optInt(r, 2); };
    readGroupedRows(reader, cfg, "TankerReader", openTanker, [](TankerInfo& tanker, Vexa::CsvReader& r) {
        GunInfo gun;
        gun.monsterId = optInt(r, 2);
        const std::string offset = optString(r, 3);
        gun.offset = parseIntPoint(offset, '+', true);
        const std::string written = offset.substr(0, offset.find('!'));
        // An empty cell is accepted silently as (0, 0), while "5+" leaves a single piece and is
        // logged as (5, 0).
        if (!written.empty() && splitSkipEmpty(written, '+').size() < 2) {
            // One number, or none before the "!": the missing ones read as 0.
            gameLog(LML_WARNING, "TankerReader: row %d has a gun offset without two numbers (%s); read as (%d, %d)",
                    r.GetCurrentRow(), offset.c_str(), static_cast<int>(gun.offset.x),
                    static_cast<int>(gun.offset.y));
        }
        tanker.guns.push_back(gun);
    });
}

// Works on bytes already in memory, so a table can be grouped without going through LoadFile.
void TankerReader::Parse(const unsigned char* data, long size, TankerCfg& cfg)
{
    Vexa::CsvReader reader(kHints.firstDataRow, kHints.columnCount, kHints.bytesPerRow);
    reader.Parse(data, size, kHints.fileName);
    LoadInternal(reader, cfg);
}

bool TankerLoader::LoadConfig()
{
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data = LoadFile(kHints.fileName, size);
    if (!data || size == 0) raiseNoData(kHints);
    TankerReader::Parse(data.get(), static_cast<long>(size), m_cfg);
    return true;
}

const TankerInfo* TankerLoader::getTankerInfo(int id) const
{
    // The result points into the map, so it is valid only while this loader and its entry exist.
    return findGroupOrRaise(m_cfg, id, "no find TankerInfo!", "TankerLoader::getTankerInfo");
}

} // namespace Zephra
