/*
 * Builds a small battle around each unit test and takes it down again. SetUp points files and logs
 * at the test, loads the tables, starts the progression modules and puts a TestBattleLayer on a
 * running scene. The layer gives units a collision world and lists monsters in its GameLayerHelp,
 * while frame() moves time on in a fixed order. Much of the state lives in process-wide
 * singletons, so TearDown has to undo what SetUp did before the next test starts.
 */
#include "game/battle/units/UnitFixture.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/CombineEffect/CombineEffectResourceManager.h"
#include "Classes/CombineEffect/CombineEffectStateManager.h"
#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/GameMonster.h"
#include "Classes/CreatureForVW/GamePlaneManagerWrapper.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/CreatureForVW/SupperBulletEvent.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Support/LogManager.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace ztest {

using namespace Zephra;

// Returns null when init fails. On success the layer is autoreleased, so the caller must give it a
// parent, as SetUp does, before the pool drains.
TestBattleLayer* TestBattleLayer::create()
{
    auto* layer = new TestBattleLayer();
    if (layer->init(1)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TestBattleLayer::init(int stageId)
{
    if (!engine::Layer::init()) return false;
    m_stageId = stageId;
    // The battle's own world: its contact rules and its bullet index, so
    // bullets meet units here the way they do in a stage.
    createWorld();
    m_help = std::make_unique<GameLayerHelp>();
    CustomSpriteBatchNode* drops = CustomSpriteBatchNode::create("unit.png", CreatureManager::kBatchCapacity);
    if (drops == nullptr) return false;
    drops->setCollisionWorld(m_world.get());
    drops->setLayerHelp(m_help.get());
    // The qualified call goes past the addChild override below, so the batch is attached as a
    // plain child, without the unit handling.
    engine::Layer::addChild(drops, CreatureManager::kZDrop, CreatureManager::kTagDropBatch);
    for (int tag : {CreatureManager::kTagPlaneBulletBatch, CreatureManager::kTagMonsterBulletBatch}) {
        CustomSpriteBatchNode* bullets = CustomSpriteBatchNode::create("unit.png", CreatureManager::kBatchCapacity);
        if (bullets == nullptr) return false;
        bullets->setCollisionWorld(m_world.get());
        bullets->setLayerHelp(m_help.get());
        engine::Layer::addChild(bullets, tag == CreatureManager::kTagPlaneBulletBatch ? CreatureManager::kZPlaneBulletBatch
                                                                                     : CreatureManager::kZMonsterBulletBatch,
                                tag);
    }
    return true;
}

// Left empty so that an update of the layer moves nothing on its own; UnitFixture::frame() steps
// the units, the physics and the removal.
void TestBattleLayer::update(float /*dt*/) {}

void TestBattleLayer::addChild(engine::Node* child, int localZOrder, int tag)
{
    // What the battle layer does for the units it holds.
    auto* unit = dynamic_cast<CollisionSprite*>(child);
    // The world is set before the base class attaches the unit, and a unit that already has one
    // keeps it.
    if (unit != nullptr && unit->getCollisionWorld() == nullptr) unit->setCollisionWorld(m_world.get());
    GameLayer::addChild(child, localZOrder, tag);
    // The contains() check keeps a monster from being listed twice when it is already in the
    // help's list.
    if (unit != nullptr && tag == CreatureManager::kTagMonster && !m_help->getMonsters().contains(unit)) {
        m_help->addMosnter(unit);
    }
}

void TestBattleLayer::removeChild(engine::Node* child, bool cleanup)
{
    // Unlisting comes first because removing the child may release its last reference, and the
    // list would then hold a dangling pointer.
    if (auto* unit = dynamic_cast<CollisionSprite*>(child)) {
        if (m_help->getMonsters().contains(unit)) m_help->removeMonster(unit);
    }
    GameLayer::removeChild(child, cleanup);
}

// A failed ASSERT leaves this function at once. Gtest then skips the test body but still calls
// TearDown, where m_layer is null if the layer had not been created yet.
void UnitFixture::SetUp()
{
    LogManager::shareLogManager()->setExceptionLogging(false);
    engine::setConsoleLogEnabled(false);
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { m_log.push_back(line); });
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder unique, for example
    // "TankerTest.LosingTheLastGunHaltsTheTanker", so tests do not share written files. It is
    // emptied first in case an earlier run left something behind.
    m_scratch = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "units" /
                (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(m_scratch);
    std::filesystem::create_directories(m_scratch / "writable");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath((m_scratch / "writable").string());
    files->setResourceRoot(std::string(ZEPHRA_TEST_DATA) + "/game");
    files->setSearchPaths({"battle/units", "progress/tables", "config/tables"});
    engine::UserDefault::destroyInstance();
    // A fixed seed makes the random draws repeat from run to run.
    engine::srand48(7);

    CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    ASSERT_TRUE(config.init());
    while (!config.finished()) ASSERT_TRUE(config.loadNext());
    ASSERT_TRUE(TPLSingleton<CLocalStorage>::getSingleton().Activate());
    ASSERT_TRUE(TPLSingleton<Strengthen>::getSingleton().init());
    ASSERT_TRUE(TPLSingleton<EquipmentManager>::getSingleton().init());
    ASSERT_TRUE(TPLSingleton<CHero>::getSingleton().Init());
    ASSERT_TRUE(GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(
        std::string(ZEPHRA_TEST_DATA) + "/game/battle/units/units_shapes.plist"));

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    m_layer = TestBattleLayer::create();
    ASSERT_NE(m_layer, nullptr);
    // The scene owns the layer from here on; m_layer is only a borrowed pointer and is not valid
    // after the director's reset in TearDown.
    director->getRunningScene()->addChild(m_layer);
    CreatureManager::shareCreatureManager()->setCurrentGameLayer(m_layer);
    director->mainLoop(0.f);
}

// The order matters: planes and the current layer are let go while the scene still stands, then
// the director drops the scene and the pool drain frees autoreleased nodes. Only then are the
// shared managers purged, so no node of this test outlives the managers it may still use.
void UnitFixture::TearDown()
{
    GamePlaneManagerWrapper::getSingleton().destroyAllGamePlane();
    CreatureManager::shareCreatureManager()->releaseCurrentGameLayer(m_layer);
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::current().drain();
    CreatureManager::purgeCreatureManager();
    CreaturePoolManager::purgeCreaturePoolManager();
    CombineEffectStateManager::purgeCombineEffectStateManager();
    CombineEffectResourceManager::purgeCombineEffectResourceManager();
    GameEffectManager::purgeGameEffectManager();
    GB2ShapeCache::purgeGB2ShapeCache();
    purgeMusicManager();
    StageManager::getSingleton().reset();
    CLocalStorage& storage = TPLSingleton<CLocalStorage>::getSingleton();
    storage.Deactivate();
    TPLSingleton<CConfigureMgr>::getSingleton().uninit();
    engine::NotificationCenter::getInstance()->removeEverything();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    // The sink's lambda captures this fixture. Left in place, the next log line would write into a
    // destroyed m_log.
    engine::setLogSink(nullptr);
    engine::setConsoleLogEnabled(true);
    LogManager::purgeLogManager();
    // The error_code overload reports a failed delete instead of throwing, so a file still in use
    // does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
}

void UnitFixture::frame(float dt)
{
    engine::Director::getInstance()->mainLoop(dt);
    // Works on a copy because an update can add or remove children, which would upset a loop over
    // the live list. The removal pass below takes a new copy and so also sees units that joined in
    // this frame.
    for (engine::Node* child : m_layer->copyChildren()) child->update(dt);
    m_layer->stepPhysics(dt);
    for (engine::Node* child : m_layer->copyChildren()) {
        if (auto* batch = dynamic_cast<CustomSpriteBatchNode*>(child)) {
            batch->checkChildValid();
        } else if (auto* unit = dynamic_cast<CollisionSprite*>(child)) {
            // Removal waits until the physics step is over, so a unit hit in this frame is still
            // whole during the contacts and goes at the end of the same frame. An active unit
            // checks its own children instead, which is how a tanker loses a dead gun.
            if (!unit->isActive()) {
                unit->destroyWithExplode();
            } else {
                unit->checkChildValid();
            }
        }
    }
}

// At the default step 40 frames make one second; a count of zero or less plays nothing.
void UnitFixture::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i) frame(dt);
}

SuperPlane* UnitFixture::addPlane(const engine::Vec2& at)
{
    SuperPlane* plane = SuperPlane::create();
    if (plane == nullptr) return nullptr;
    plane->setPosition(at);
    m_layer->addChild(plane, SuperPlane::kZOrder, SuperPlane::kTag);
    // Adding the plane as a child does not set the layer's plane pointer here, so it is set
    // separately.
    m_layer->setPlane(plane);
    return plane;
}

// Returns null when no monster can be made from the id. The position is set before addChild, so
// the monster enters the layer already in place.
GameMonster* UnitFixture::addMonster(int monsterId, const engine::Vec2& at)
{
    GameMonster* monster = GameMonster::create(monsterId);
    if (monster == nullptr) return nullptr;
    monster->setPosition(at);
    m_layer->addChild(monster, GameMonster::kZOrder, GameMonster::kTag);
    monster->setVisible(true);
    return monster;
}

bool UnitFixture::logged(const std::string& text) const
{
    return countLogged(text) > 0;
}

// Counts matching lines, not matches: a line holding the text twice counts once. Only lines since
// the last clearLog() are searched.
int UnitFixture::countLogged(const std::string& text) const
{
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

UnitEvents::UnitEvents()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, kEventBossHp, [this](engine::Ref* e) {
        // The cast is to a reference, so an event of another type throws std::bad_cast instead of
        // being skipped.
        bossHp.push_back(dynamic_cast<CBossHpEventArg&>(*e).getHpRatio());
    });
    center->addObserver(this, kEventStopSupperBullet, [this](engine::Ref* e) {
        superBulletEnds.push_back(dynamic_cast<CSupperBulletEvent&>(*e).getKind());
    });
    center->addObserver(this, kEventHeroHurt, [this](engine::Ref*) { ++heroHurt; });
}

// The observers capture this object, so they must be gone before its members are.
UnitEvents::~UnitEvents()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

} // namespace ztest
