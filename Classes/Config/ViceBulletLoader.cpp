/*
 * Groups missile volleys by id: a volley row supplies the shared firing settings, and the missile
 * rows after it fill that volley's list in file order.
 */
#include "Classes/Config/ViceBulletLoader.h"


namespace Zephra {

void ViceBulletReader::LoadInternal(Vexa::CsvReader& reader, ViceBulletCfg& cfg)
{
    // A repeated id runs this again and overwrites all four settings, with defaults where cells
    // are blank; missiles already added stay.
    auto openVolley = [](ViceBulletInfo& volley, Vexa::CsvReader& r) {
        volley.interval = optFloat(r, 2);
        volley.emitterType = optInt(r, 3, 1);
        volley.spread = optFloat(r, 4);
        volley.extra = optFloat(r, 5);
    };
    // Missile rows use columns 6 to 12 and volley rows 2 to 5, so neither kind reads the other's
    // cells.
    readGroupedRows(reader, cfg, "ViceBulletReader", openVolley, [](ViceBulletInfo& volley, Vexa::CsvReader& r) {
        vbCfg missile;
        missile.model = optString(r, 6);
        missile.skillId = optInt(r, 7);
        missile.bodyShape = optString(r, 8);
        missile.damagePercent = optInt(r, 9);
        missile.burstEnds = optBool(r, 10);
        missile.speed = optInt(r, 11);
        missile.bombLike = optBool(r, 12);
        volley.missiles.push_back(missile);
    });
}

bool ViceBulletLoader::LoadConfig()
{
    static const TableHints hints{"ViceBullet.csv", 5, 13, 50, NoDataError::ItemIdentity, " File data is null!",
                                  "ViceBulletLoader::LoadConfig"};
    ViceBulletReader::LoadInternal(*openTable(hints), m_cfg);
    return true;
}

const ViceBulletInfo* ViceBulletLoader::getViceBulletInfo(int id) const
{
    return findGroupOrRaise(m_cfg, id, "no find ViceBulletCfg!", "ViceBulletLoader::getViceBulletInfo");
}

} // namespace Zephra
