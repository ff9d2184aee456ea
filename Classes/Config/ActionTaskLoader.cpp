/*
 * Loads the tasks of the action scripts and finds them by id, once LoadConfig has run. Step ids
 * are not checked against the step table here, so a wrong one shows up only when the task is
 * built.
 */
#include "Classes/Config/ActionTaskLoader.h"

#include "Classes/Config/TableText.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

bool CActionTaskloader::LoadConfig()
{
    static const TableHints hints{"ActionTask.csv", 5, 5, 5, NoDataError::ItemIdentity, ": File data is null!",
                                  "CActionTaskloader::LoadConfig"};
    readEveryRow(*openTable(hints), m_tasks, [](Vexa::CsvReader& r) {
        SActionTaskCfg task;
        task.id = reqInt(r, 0);
        task.name = reqString(r, 1);
        task.stepIds = splitInts(optString(r, 2), '+');
        // A negative count is stored as read; CActionConfigMgr::GetTask raises when it meets one.
        task.repeatTimes = reqInt(r, 3);
        task.backAndForth = reqInt(r, 4);
        return task;
    });
    return true;
}

const SActionTaskCfg* CActionTaskloader::getActionTaskCfg(int id) const
{
    const SActionTaskCfg* task = findFirstById(m_tasks, id);
    // The plain lookup answers null, which leaves room to log the message before raising it.
    if (task == nullptr) {
        static const char* const kMessage = "CGameloader::getActionTaskCfg: specified lvl doesn't exist!";
        gameLog(LML_INFO, "%s", kMessage);
        raiseMissingId(kMessage, "SActionTaskCfg::getActionTaskCfg");
    }
    return task;
}

} // namespace Zephra
