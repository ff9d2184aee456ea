#pragma once
// "Music.csv": every piece of music and sound effect, by music id.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct MusicCfg {
    int id = 0;            // key
    std::string file;      // without extension
    bool playOnce = false; // false: the track or effect loops
    int kind = 0;          // 1 scene music, 2 interface music, 3 effect
};

struct MusicReader {
    static MusicCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<MusicCfg>& out);
};

class MusicLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // First row with the id; raises ItemIdentityException "no find MusicCfg!".
    const MusicCfg* getMusicCfg(int id) const;
    const std::vector<MusicCfg>& getMusicConfig() const { return m_cfgs; }

private:
    std::vector<MusicCfg> m_cfgs;
};

} // namespace Zephra
