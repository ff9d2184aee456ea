#pragma once
// "PlanePackeging.csv": the selectable planes and wing-men; the row index is
// the plane's place in the selection list. Missing numbers read as 0 and
// missing texts as empty.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct planePackegingCfg {
    int id = 0;              // 0 package id (key)
    int planeEquipId = 0;    // 1 equipment of type 1, the plane body
    int wingEquipId = 0;     // 2 type 2, the attachment shown with it
    int attachEquipId = 0;   // 3 type 3
    int gunEquipId = 0;      // 4 type 4, the default main gun
    int extraEquipId = 0;    // 5 type 6
    std::string text1;       // 6 equipment screen texts
    std::string text2;       // 7
    std::string text3;       // 8
    int ownedAtStart = 0;    // 9 non-zero: owned from the first start
    int price = 0;           // 10 gold
    std::vector<int> mainGunBullets; // 11 … 15 main gun skill of the i-th gun
};

struct PlanePackegingReader {
    static planePackegingCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<planePackegingCfg>& out);
};

class CPlanePackegingloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    const planePackegingCfg* getPlaneCfg(int id) const { return findFirstById(m_cfgs, id); }
    int getPlaneIndexInList(int id) const;                // −1 when absent
    const planePackegingCfg* getPlaneCfgByIndex(int index) const; // null out of range
    int getPlaneCnt() const { return static_cast<int>(m_cfgs.size()); }

private:
    std::vector<planePackegingCfg> m_cfgs;
};

} // namespace Zephra
