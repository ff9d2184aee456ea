#include "Classes/Config/ViceBulletLoader.h"

#include "engine/base/Log.h"

namespace Zephra {

void ViceBulletReader::LoadInternal(Vexa::CsvReader& reader, ViceBulletCfg& cfg)
{
    ViceBulletInfo* current = nullptr;
    visitEveryRow(reader, [&](Vexa::CsvReader& r) {
        const int kind = optInt(r, 0);
        if (kind == 1) {
            const int id = optInt(r, 1);
            current = &cfg[id];
            current->id = id;
            current->interval = optFloat(r, 2);
            current->emitterType = optInt(r, 3, 1);
            current->spread = optFloat(r, 4);
            current->extra = optFloat(r, 5);
        } else if (kind == 2) {
            if (current == nullptr) {
                engine::log("ViceBulletReader: missile row %d has no volley row above it", r.GetCurrentRow());
                return;
            }
            vbCfg missile;
            missile.model = optString(r, 6);
            missile.skillId = optInt(r, 7);
            missile.bodyShape = optString(r, 8);
            missile.damagePercent = optInt(r, 9);
            missile.burstEnds = optBool(r, 10);
            missile.speed = optInt(r, 11);
            missile.bombLike = optBool(r, 12);
            current->missiles.push_back(missile);
        }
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
