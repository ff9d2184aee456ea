#pragma once
// "GameLv.csv": one row per stage (map, scroll speed, decorations, music,
// score threshold).
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"
#include "Classes/Config/TableText.h"

namespace Zephra {

// A time cell "m:s" (any one non-blank character between the numbers); the
// second number is stored first.
struct GameLvTime {
    int second = 0; // the number after the separator
    int first = 0;  // the number before it
};

struct glCfg {
    int id = 0;                 // 0 stage id (key); id mod 3 picks the background
    std::string name;           // 1
    int col2 = 0;               // 2
    int col3 = 0;               // 3
    std::string mapFile;        // 4 tile map of the stage
    int rollSpeed = 0;          // 5 scroll speed in points/s
    int col6 = 0;               // 6
    int col7 = 0;               // 7
    std::vector<int> col8;      // 8 "+" list
    GameLvTime time1;           // 9
    GameLvTime time2;           // 10
    int col11 = 0;              // 11
    int col12 = 0;              // 12
    int col13 = 0;              // 13
    int col14 = 0;              // 14
    std::vector<int> col15;     // 15 "+" list
    int scoreThreshold = 0;     // 16
    int col17 = 0;              // 17
    int col18 = 0;              // 18
    std::string cloudPicture;   // 19 empty: no decorations
    IntRange cloudSpeed;        // 20 points/s
    IntRange refreshDelay;      // 21 seconds
    IntRange opacity;           // 22 whole numbers; opacity is 255 × a value between them
    int col23 = 0;              // 23
    int group = 1;              // 24
    int musicId = 1;            // 25 battle music
};

struct GameLvReader {
    static glCfg LoadglCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<glCfg>& out);
    // Raises ItemIdentityException "parse time failed!" when the text is not
    // an integer, one non-blank character and another integer.
    static GameLvTime ParserTime(const std::string& text);
};

class CGameloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // First row with the stage id; logs and returns null when none.
    const glCfg* getGameLvCfg(int id) const;
    const std::vector<glCfg>& getGameLvCfgs() const { return m_cfgs; }
    // Distinct values of column 24 in first-seen order.
    int getGroupCount() const { return static_cast<int>(m_groups.size()); }
    const std::vector<int>& getGroups() const { return m_groups; }

private:
    std::vector<glCfg> m_cfgs;
    std::vector<int> m_groups;
};

} // namespace Zephra
