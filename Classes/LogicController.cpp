/*
 * Walks a static table of start functions, telling the driver each description just before that
 * module starts. The first false result ends the walk, and init() hands it back as its own. No
 * record is kept of the modules that did start, so a repeated call begins again at the first row.
 */
#include "Classes/LogicController.h"

#include "Classes/GameDriver.h"
#include "Classes/Progress/Achievement.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/Sign.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {

struct ModuleStep {
    const char* description;
    bool (*start)();
    const char* failure;
};

// Row order is start order. Because a retry runs the earlier rows again, each module's init must
// bear being called more than once.
const ModuleStep kModules[] = {
    {"strengthen module", [] { return Strengthen::getSingleton().init(); }, "Strengthen init fail!"},
    {"achievement module", [] { return Achievement::getSingleton().init(); }, "Achievement init fail!"},
    {"equipment module", [] { return EquipmentManager::getSingleton().init(); }, "EquipmentManager init fail!"},
    {"stage module", [] { return StageManager::getSingleton().init(); }, "StageManager init fail!"},
    {"sign module", [] { return CSign::getSingleton().Init(); }, "Sign init fail!"},
    {"hero module", [] { return CHero::getSingleton().Init(); }, "CHero init fail!"},
};

} // namespace

bool CLogicController::init()
{
    GameDriver& driver = GameDriver::getSingleton();
    // If the fourth row fails, four descriptions have been announced and the last two modules are
    // untouched.
    for (const ModuleStep& step : kModules) {
        driver.addDescription(step.description);
        if (!step.start()) {
            gameLog(LML_ERROR, "%s", step.failure);
            return false;
        }
    }
    return true;
}

} // namespace Zephra
