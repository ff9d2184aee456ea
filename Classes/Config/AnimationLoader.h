#pragma once
// "Animation.csv": rows of the skills' animation tracks. Every column but the
// name must be filled.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct AniCfg {
    int id = 0;              // 0 key
    std::string name;        // 1 animation name in the unit's skeleton
    int repeat = 0;          // 2 0 or less: for ever
    float speed = 0.f;       // 3 1.0 = 12 frames per second
    float cyclePause = 0.f;  // 4 seconds after each cycle
    float endPause = 0.f;    // 5 seconds after the repeats
    int nextId = 0;          // 6 played when the track ends; 0 or less: none
};

struct AnimationReader {
    static AniCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<AniCfg>& out);
};

class CAnimationLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find AnimationCfg!" for a missing id.
    const AniCfg* getAnimationCfg(int id) const;

private:
    std::vector<AniCfg> m_cfgs;
};

} // namespace Zephra
