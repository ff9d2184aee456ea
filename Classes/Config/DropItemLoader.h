#pragma once
// "DropItem.csv": what each dropped item looks like, how it moves and what it
// gives. Id, frames and body shape are required. Lookups of missing ids raise
// std::logic_error, which is not logged.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct dtCfg {
    int id = 0;                      // 0 key
    std::vector<std::string> frames; // 2 sprite frames; the first is the picture
    std::string frameText;           // 2 as written
    std::string bodyShape;           // 3
    int speed = 0;                   // 4 points/s
    int type = 1;                    // 5 1 gold, 2 bomb, 3 repair, 4 super bullet, 5 free bomb, 6 gun change
    int value = 0;                   // 6 gold, bombs or percent of maximum hp
    int moveType = 1;                // 7 1 rides the scene, 2 wanders, 3 falls
    int magnet = 1;                  // 8 1: never pulled to the plane
};

struct DropItemReader {
    static dtCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<dtCfg>& out);
};

class CDropItemLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises std::logic_error for a missing id.
    const dtCfg* getDropItemCfg(int id) const;

private:
    std::vector<dtCfg> m_cfgs;
};

} // namespace Zephra
