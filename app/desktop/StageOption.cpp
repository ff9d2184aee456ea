/*
 * Checks a requested stage against the stage table, then starts its battle once the game is
 * running. The check borrows the shared search paths and console log switch; the starter is polled
 * before each frame and acts once.
 */
#include "StageOption.h"

#include <exception>
#include <vector>

#include "Classes/Config/GameLoader.h"
#include "Classes/Config/ResourceCfg.h"
#include "Classes/GameDriver.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace zephra {

bool stageHasRecord(int stageId, std::string& error)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> before = files->getSearchPaths();
    for (const std::string& path : Zephra::readResourceSearchPaths()) files->addSearchPath(path);
    bool found = false;
    try {
        Zephra::CGameloader stages;
        // The table's own lookup logs a miss; the caller reports it in one line.
        engine::setConsoleLogEnabled(false);
        if (!stages.LoadConfig()) {
            error = "GameLv.csv cannot be read";
        } else if (stages.getGameLvCfg(stageId) == nullptr) {
            error = "no stage " + std::to_string(stageId) + " in GameLv.csv";
        } else {
            found = true;
        }
    } catch (const std::exception& e) {
        error = std::string("GameLv.csv: ") + e.what();
    }
    // Also reached after a caught exception, so a failed load does not leave the log silent or the
    // extra search paths in place.
    engine::setConsoleLogEnabled(true);
    files->setSearchPaths(before);
    return found;
}

void StageStarter::beforeFrame()
{
    if (m_done || !Zephra::GameDriver::getSingleton().isRunningGame()) return;
    m_done = true;
    Zephra::StageManager& stages = Zephra::StageManager::getSingleton();
    // The mode and stage id are set first, so they are in place when runGameLayer runs.
    stages.gameMode = Zephra::StageManager::kModeStage;
    stages.runStageId = m_stageId;
    Zephra::CGameSceneManager::getSingleton().runGameLayer(m_stageId);
}

} // namespace zephra
