#pragma once
// Strengthen: the six upgrade positions of the selected plane, each at a
// level 0 … 5, bought with gold (the screen takes the gold). Levels are
// stored per plane in tbStrengthen under "keyStrength" + (b × 6 + p − 1),
// b = main plane package − 1 (0 when the main plane is not positive).
//
// Position 1 raises attack, 2 the super-bullet time, 3 bomb damage, 4 the
// gold attraction range, 5 hit points; 6 nothing in play. The value of a
// position is its level's percentage / 100 (0 at level 0).
//
// Positions outside 1 … 6 are refused everywhere: −1 from
// getStrengthenLevel, 0 from getStrengthenValue, false from canStrengthen,
// no change from handleStrengthen.
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

constexpr const char* kEventStrengthenLevel = "event_strengthen_level";

class Strengthen : public TPLSingleton<Strengthen> {
public:
    static constexpr unsigned char kStorageId = 5;
    static constexpr int kPositions = 6;
    static constexpr int kMaxLevel = 5;

    bool init();
    // Re-reads the six levels of the current main plane.
    void loadData();
    void saveData(int index);

    // Re-reads storage first.
    int getStrengthenLevel(int position);
    float getStrengthenValue(int position) const;
    bool canStrengthen(int position, bool& noGold);
    void handleStrengthen(int position);
    bool IsallMaxLevel() const;
    int getStrengthenSelected() const;
    int GetCondition(int x) const { return x + 6; }
    void postAchiEvent(int x);

private:
    static bool isPosition(int position) { return position >= 1 && position <= kPositions; }
    static int block();

    unsigned char m_levels[kPositions] = {};
};

} // namespace Zephra
