/*
 * Reads the bullet table into a list of btCfg records and finds them by id. The scaling and the
 * splitting of frame names happen in LoadCfg, so later users work with finished values.
 */
#include "Classes/Config/BulletLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

btCfg BulletReader::LoadCfg(Vexa::CsvReader& reader)
{
    btCfg cfg;
    cfg.id = optInt(reader, 0);
    cfg.frameText = optString(reader, 2);
    // Split from the text stored just above, so column 2 has to be read first.
    cfg.frames = splitSkipEmpty(cfg.frameText, '+');
    // A table value of 1 gives 0.7. A missing column gives 0, not the picture's natural size.
    cfg.scaleX = optFloat(reader, 3) * 0.7f;
    cfg.scaleY = optFloat(reader, 4) * 0.7f;
    cfg.bodyShape = optString(reader, 5);
    cfg.damagePercent = optInt(reader, 6);
    cfg.spin = optInt(reader, 7);
    cfg.speed = optInt(reader, 8);
    cfg.emitterType = optInt(reader, 9);
    cfg.placement = optInt(reader, 10);
    cfg.count = optInt(reader, 11);
    cfg.spread = optInt(reader, 12);
    return cfg;
}

void BulletReader::LoadInternal(Vexa::CsvReader& reader, std::vector<btCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CBulletloader::LoadConfig()
{
    static const TableHints hints{"Bullet.csv", 5, 13, 1, NoDataError::FileNotFound,
                                  "CBulletloader::LoadConfig: File data is null!", "CBulletloader::LoadConfig"};
    BulletReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const btCfg* CBulletloader::getBulletCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "specified lvl doesn't exist!", "CBulletloader::getBulletCfg");
}

} // namespace Zephra
