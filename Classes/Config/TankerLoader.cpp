#include "Classes/Config/TankerLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

namespace {
const TableHints kHints{"Tanker.csv", 5, 4, 50, NoDataError::ItemIdentity, " File data is null!",
                        "TankerLoader::LoadConfig"};
}

void TankerReader::LoadInternal(Vexa::CsvReader& reader, TankerCfg& cfg)
{
    auto openTanker = [](TankerInfo& tanker, Vexa::CsvReader& r) { tanker.monsterId = optInt(r, 2); };
    readGroupedRows(reader, cfg, "TankerReader", openTanker, [](TankerInfo& tanker, Vexa::CsvReader& r) {
        GunInfo gun;
        gun.monsterId = optInt(r, 2);
        gun.offset = parseIntPoint(optString(r, 3), '+', true);
        tanker.guns.push_back(gun);
    });
}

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
    return findGroupOrRaise(m_cfg, id, "no find TankerInfo!", "TankerLoader::getTankerInfo");
}

} // namespace Zephra
