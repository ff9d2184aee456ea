#pragma once
// Achievement: marks the rows of the achievement table done when their
// condition is met — from hero property changes ("event_property_change")
// and from explicit achievement events ("event_achi_finsh") — and shows a
// banner for each newly done one. States per id 1 … 26 (index id − 1),
// stored in tbAchievement under "keyAchievement" + index:
//   0 not done, 2 done and reward not claimed, 1 claimed.
// Rows with an id outside 1 … 26 have no state: they are skipped and
// logged once per init().
//
// init() may run again (a start-up step repeated): it reloads and keeps
// one subscription and one banner timer.
#include <set>

#include "Classes/Support/TPLSingleton.h"
#include "engine/base/Ref.h"

namespace Zephra {

struct AchievementCfg;

class Achievement : public TPLSingleton<Achievement>, public engine::Ref {
public:
    static constexpr unsigned char kStorageId = 7;
    static constexpr int kCount = 26;
    static constexpr int kBannerTag = 5022;
    static constexpr unsigned char kNotDone = 0;
    static constexpr unsigned char kClaimed = 1;
    static constexpr unsigned char kDone = 2;

    Achievement() = default;
    ~Achievement() override;

    bool init();
    void unInit();
    void subscribeEvent();
    void unSubscribeEvent();
    void loadData();
    void saveData(int index);

    int IsFinsh(int id) const;
    // The achievement screen's claim: state 1 (stored) for an id 1 … 26.
    void setState(int id, unsigned char state);
    static int getAchiCondition(int propertyId);
    void rewardAchi(int gold);
    void showAchi(const AchievementCfg* row);
    void fadeAchi(float dt);

    void onPropertyChange(engine::Ref* event);
    void onAchiEvent(engine::Ref* event);

private:
    bool hasState(const AchievementCfg& row);
    // Marks a row done (banner, save) when it was not done; true then.
    bool complete(const AchievementCfg& row);

    unsigned char m_states[kCount] = {};
    std::set<int> m_reportedIds;
};

} // namespace Zephra
