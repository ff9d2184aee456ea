#pragma once
// "ActionStep.csv": steps of the action scripts, each a list of actions run
// one after another or all together. Every cell but the action list must be
// filled.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct SActionStepCfg {
    int id = 0;                 // 0 key
    std::string name;           // 1
    std::vector<int> actionIds; // 2 "+" list, empty pieces skipped
    int mode = 0;               // 3 1 one after another, 2 all at once
};

class CActionSteploader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_steps.size(); }

    // Raises ItemIdentityException for a missing id.
    const SActionStepCfg* getActionStepCfg(int id) const;

private:
    std::vector<SActionStepCfg> m_steps;
};

} // namespace Zephra
