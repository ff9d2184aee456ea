/*
 * Loads the steps of the action scripts and finds them by id. LoadConfig must run before
 * getActionStepCfg.
 */
#include "Classes/Config/ActionStepLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

bool CActionSteploader::LoadConfig()
{
    static const TableHints hints{"ActionStep.csv", 5, 4, 5, NoDataError::ItemIdentity, ": File data is null!",
                                  "CActionSteploader::LoadConfig"};
    readEveryRow(*openTable(hints), m_steps, [](Vexa::CsvReader& r) {
        SActionStepCfg step;
        step.id = reqInt(r, 0);
        step.name = reqString(r, 1);
        // An empty cell is accepted here, and "3++5" gives 3 and 5.
        step.actionIds = splitInts(optString(r, 2), '+');
        // Stored unchecked; CActionConfigMgr::GetStep refuses anything but 1 and 2 when it builds
        // the step.
        step.mode = reqInt(r, 3);
        return step;
    });
    return true;
}

const SActionStepCfg* CActionSteploader::getActionStepCfg(int id) const
{
    return findFirstOrRaise(m_steps, id, "CGameloader::getActionStepCfg: specified lvl doesn't exist!",
                            "SActionStepCfg::getActionStepCfg");
}

} // namespace Zephra
