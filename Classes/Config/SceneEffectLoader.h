#pragma once
// "SceneEffect.csv": the animated decorations that stage maps place.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct seCfg {
    int id = 0;              // 0 key
    std::string name;        // 1
    std::string plist;       // 2 frame file of the animation
    float col3 = 0.f;        // 3 kept
    int repeat = 0;          // 4 below 1: for ever
    float cyclePause = 0.f;  // 5 seconds after each cycle
    float speed = 0.f;       // 6 frame delay = (1/24 s) / speed
    float fadeIn = 0.f;      // 7 seconds
    float fadeOut = 0.f;     // 8 seconds
};

struct SceneEffectReader {
    static seCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<seCfg>& out);
};

class CSceneEffectloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find SceneEffectCfg!" for a missing id.
    const seCfg* getSceneEffectCfg(int id) const;

private:
    std::vector<seCfg> m_cfgs;
};

} // namespace Zephra
