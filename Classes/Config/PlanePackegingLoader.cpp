/*
 * Loads the selectable planes and finds them by place in the list. LoadConfig fills the vector
 * through LoadInternal and LoadCfg; a plane's index is its position there, so the order of the
 * rows matters as well as their ids.
 */
#include "Classes/Config/PlanePackegingLoader.h"

namespace Zephra {

planePackegingCfg PlanePackegingReader::LoadCfg(Vexa::CsvReader& reader)
{
    planePackegingCfg cfg;
    cfg.id = optInt(reader, 0);
    cfg.planeEquipId = optInt(reader, 1);
    cfg.wingEquipId = optInt(reader, 2);
    cfg.attachEquipId = optInt(reader, 3);
    cfg.gunEquipId = optInt(reader, 4);
    cfg.extraEquipId = optInt(reader, 5);
    cfg.text1 = optString(reader, 6);
    cfg.text2 = optString(reader, 7);
    cfg.text3 = optString(reader, 8);
    cfg.ownedAtStart = optInt(reader, 9);
    cfg.price = optInt(reader, 10);
    // Five entries are added for each row, whatever the cells hold, so entry i comes from column
    // 11 + i and a missing cell does not shift later guns.
    for (int column = 11; column <= 15; ++column) cfg.mainGunBullets.push_back(optInt(reader, column));
    return cfg;
}

void PlanePackegingReader::LoadInternal(Vexa::CsvReader& reader, std::vector<planePackegingCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CPlanePackegingloader::LoadConfig()
{
    static const TableHints hints{"PlanePackeging.csv", 4, 16, 10, NoDataError::FileNotFound,
                                  "CCsvLoaderBase::LoadConfig: File data is null!", "CPlanePackegingloader::LoadConfig"};
    PlanePackegingReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

int CPlanePackegingloader::getPlaneIndexInList(int id) const
{
    // The first row with the id wins. The result can be passed to getPlaneCfgByIndex, which
    // answers null for the -1 of an absent id.
    for (std::size_t i = 0; i < m_cfgs.size(); ++i) {
        if (m_cfgs[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

const planePackegingCfg* CPlanePackegingloader::getPlaneCfgByIndex(int index) const
{
    return recordAt(m_cfgs, index);
}

} // namespace Zephra
