#pragma once
// "ActionTask.csv": tasks of the action scripts, each a list of steps,
// repeated and optionally played there and back. Every cell but the step list
// must be filled.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct SActionTaskCfg {
    int id = 0;               // 0 key
    std::string name;         // 1
    std::vector<int> stepIds; // 2 "+" list, empty pieces skipped
    int repeatTimes = 0;      // 3 0 for ever, 1 once, n > 1 n times; negative is invalid
    int backAndForth = 0;     // 4 1: after the steps, play them backwards
};

class CActionTaskloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_tasks.size(); }

    // Logs and raises ItemIdentityException for a missing id.
    const SActionTaskCfg* getActionTaskCfg(int id) const;

private:
    std::vector<SActionTaskCfg> m_tasks;
};

} // namespace Zephra
