/*
 * Sets a battle up from a world-boss record through the base layer's stage loader, and ends it
 * quietly when the player dies.
 */
#include "Classes/Scene/GameLayer/GameWorldBossLayer.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

GameWorldBossLayer* GameWorldBossLayer::create(int worldBossId)
{
    auto* layer = new GameWorldBossLayer();
    if (layer->init(worldBossId)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void GameWorldBossLayer::initBackground()
{
    // The base's stage id serves here as the world-boss id.
    m_sceneCfg = TPLSingleton<CConfigureMgr>::getSingleton().getwbglCfg(m_stageId);
    if (m_sceneCfg == nullptr) {
        gameLog(LML_WARNING, "sceneId(%d),not config", m_stageId);
        return;
    }
    loadStageMap(m_sceneCfg);
}

void GameWorldBossLayer::mainRoleIsDied()
{
    // The pointer does not own the plane, so it must not outlive it.
    m_plane = nullptr;
}

} // namespace Zephra
