#pragma once
// "WorldBoss.csv": world-boss battles, read as stage records.
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/GameLoader.h"
#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct wbCfg {
    int id = 0;            // 0 world-boss id (key)
    int col1 = 0;          // 1
    int col2 = 0;          // 2
    std::string mapFile;   // 3
    std::vector<int> col4; // 4 "+" list
    int col5 = 0;          // 5
    int musicId = 1;       // 6
};

struct WBReader {
    static wbCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<wbCfg>& out);
};

class CWBloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // A stage record built from the world-boss row: every field 0 or empty
    // except the stage id (the world-boss id), the map file and the music id.
    // Each id has its own record, kept by the loader. An id without a row
    // logs and returns null.
    const glCfg* getwbglCfg(int id) const;
    const std::vector<wbCfg>& getWbCfgs() const { return m_cfgs; }

private:
    std::vector<wbCfg> m_cfgs;
    mutable std::map<int, glCfg> m_stageRecords;
};

} // namespace Zephra
