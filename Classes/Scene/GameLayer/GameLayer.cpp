#include "Classes/Scene/GameLayer/GameLayer.h"

#include <box2d/box2d.h>

#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/Collision/PhysicsDebugDraw.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Scene/GameLayer/GameArea.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "engine/formats/TmxMapNode.h"

namespace Zephra {

GameLayer* GameLayer::create(int stageId)
{
    auto* layer = new GameLayer();
    if (layer->init(stageId)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

GameLayer::GameLayer() = default;
GameLayer::~GameLayer() = default;

bool GameLayer::init(int stageId)
{
    if (!engine::Layer::init()) return false;
    m_stageId = stageId;
    m_world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
    m_contactListener = std::make_unique<GameContactListener>();
    m_contactFilter = std::make_unique<GameContactFilter>();
    m_world->SetContactListener(m_contactListener.get());
    m_world->SetContactFilter(m_contactFilter.get());
    m_help = std::make_unique<GameLayerHelp>();
    return true;
}

float GameLayer::getRollSpeed() const
{
    return m_sceneCfg ? static_cast<float>(m_sceneCfg->rollSpeed) : 0.f;
}

void GameLayer::stopRollScene()
{
    m_sceneCanRoll = false;
    m_rollSpeed = 0.f;
}

void GameLayer::startRollScene()
{
    m_sceneCanRoll = true;
}

void GameLayer::setAcceleration(float acceleration)
{
    m_acceleration = acceleration;
    startRollScene();
}

void GameLayer::triggerMonsterTeamInMap(const std::string& /*name*/) {}
void GameLayer::triggerBossDied() {}
void GameLayer::listerEvent() {}
void GameLayer::UnlisterEvent() {}
void GameLayer::initBackground() {}
void GameLayer::bossDied(engine::Ref* /*event*/) {}
void GameLayer::mainRoleIsDied() { m_plane = nullptr; }
void GameLayer::fullScreenExplode(engine::Ref* /*event*/) {}
void GameLayer::displayRevive(engine::Ref* /*event*/) {}
void GameLayer::logicSmoothUpdate(float /*step*/) {}
void GameLayer::movingScene(float /*step*/) {}
void GameLayer::updateMonsterTeams(float /*step*/) {}
void GameLayer::checkFireMonsterTeam() {}
void GameLayer::checkFireSceneEffect() {}
void GameLayer::checkAllCreatureValid() {}
void GameLayer::updateSpriteInScene(float /*dt*/) {}
void GameLayer::handleUnvalidSprite() {}
void GameLayer::initSceneCloud() {}
void GameLayer::initStatePlane() {}
void GameLayer::showDirect(float /*dt*/) {}
void GameLayer::sceneSucceed(float /*dt*/) {}
bool GameLayer::loadStageMap(const glCfg* /*cfg*/) { return false; }
void GameLayer::createMonsterTeamInMap(const MonterPointInfo& /*point*/) {}
void GameLayer::createSceneEffectInMap(const SceneEffectInfo& /*point*/) {}
void GameLayer::requestDecorationRefresh() {}

bool GameLayer::beginChildWalk(const char* /*function*/, int /*line*/)
{
    if (m_iterating) return false;
    m_iterating = true;
    return true;
}

void GameLayer::addChild(engine::Node* child, int localZOrder, int tag)
{
    engine::Layer::addChild(child, localZOrder, tag);
}

void GameLayer::removeChild(engine::Node* child, bool cleanup)
{
    engine::Layer::removeChild(child, cleanup);
}

void GameLayer::update(float /*dt*/) {}

void GameLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
}

void GameLayer::onExitTransitionDidStart()
{
    engine::Layer::onExitTransitionDidStart();
}

void GameLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, bool parentDirty)
{
    engine::Layer::visit(renderer, parentToWorld, parentDirty);
}

bool GameLayer::onTouchBegan(engine::Touch* /*touch*/) { return true; }
void GameLayer::onTouchMoved(engine::Touch* /*touch*/) {}
void GameLayer::onTouchEnded(engine::Touch* /*touch*/) {}

} // namespace Zephra
