/*
 * Sets up and clears the surroundings in which weapon and skill tests run, and drives time through
 * them. The suite step loads sheets, shapes and tables ahead of the tests; each test then gets a
 * reset director, a running scene and a log whose lines land in m_lines, where logged() and
 * errorLines() search them. A test that needs collisions calls makeWorld() itself; without it
 * frames() advances only the scene. TestUnit records hits and guns instead of acting on them.
 * TearDown takes things apart in dependency order: scene, bullets, index, world, then the
 * managers.
 */
#include "game/battle/weapons/WeaponsFixture.h"

#include <algorithm>

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/CombineEffect/CombineEffectResourceManager.h"
#include "Classes/CombineEffect/CombineEffectStateManager.h"
#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/ResourceCfg.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/LogManager.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

using namespace Zephra;

namespace ztest {

TestUnit* TestUnit::create(int type, const std::string& shape)
{
    auto* unit = new TestUnit(type);
    unit->init();
    unit->setShapeName(shape);
    unit->setContentSize({40.f, 40.f});
    unit->autorelease();
    unit->scheduleUpdate();   // the battle layer's part: units update every frame
    return unit;
}

// Only a monster records the other's power; other types still answer true, and a null partner
// answers false.
bool TestUnit::collision(CollisionSprite* other)
{
    if (other == nullptr) return false;
    if (getCollisionSpriteType() == CST_MONSTER) hurts.push_back(other->getPower());
    return true;
}

void TestUnit::getCollisionFilter(b2Filter& filter)
{
    if (getCollisionSpriteType() != CST_MONSTER) return;
    filter.categoryBits = 2;
    filter.maskBits = 2;
    filter.groupIndex = 2;
}

void TestUnit::startFire(int key, const beCfg* row)
{
    guns.emplace_back(key, row);
    fireLog.push_back("start " + std::to_string(row->id));
}

// An unknown key is ignored and logs nothing. Otherwise the first gun with the key goes and a bare
// "stop" is logged, so the log shows when a gun stopped but not which row it was.
void TestUnit::stopFire(int key)
{
    auto it = std::find_if(guns.begin(), guns.end(), [&](const auto& gun) { return gun.first == key; });
    if (it == guns.end()) return;
    guns.erase(it);
    fireLog.emplace_back("stop");
}

void WeaponsFixture::SetUpTestSuite()
{
    engine::setConsoleLogEnabled(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
    files->setSearchPaths({""});
    for (const std::string& path : readResourceSearchPaths()) files->addSearchPath(path);
    // What the loading screen preloads for a battle: the bullet, bomb and
    // explosion sheets and the collision shapes.
    for (const char* sheet : {"zidan.plist", "bomb_shield.plist", "explode_small.plist", "explode_medium.plist",
                              "explode_large.plist", "Drop_wupin.plist"}) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile("shapes_shots.plist");
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile("shapes_units.plist");
    CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    // The tables live in a singleton, so a later suite in the same program finds them loaded and
    // stops here.
    if (config.finished() && !config.getLoaders().empty()) return;
    config.setProgressListener([](const std::string&) {});
    // A failed init or load step leaves the function through ASSERT_TRUE, so the loop cannot spin
    // on a table that will not load.
    ASSERT_TRUE(config.init());
    while (!config.finished()) ASSERT_TRUE(config.loadNext());
}

void WeaponsFixture::SetUp()
{
    engine::Director::getInstance()->reset();
    engine::NotificationCenter::getInstance()->removeEverything();
    Log* log = LogManager::shareLogManager()->createLog("weapons-test", true, false, true);
    log->addListener(this);
    routeEngineLogToDefaultLog(true);
    m_scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(m_scene);
    frames(1);
}

void WeaponsFixture::TearDown()
{
    // Units stop their skills and drop their bodies as they leave: the
    // stage goes first, the world after it.
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::current().drain();
    CreaturePoolManager::shareCreaturePoolManager()->removeAllBullet();
    // The index was built on the world's pointer, so it goes before the world.
    m_bulletIndex.reset();
    m_world.reset();
    CombineEffectStateManager::purgeCombineEffectStateManager();
    CombineEffectResourceManager::purgeCombineEffectResourceManager();
    CreaturePoolManager::shareCreaturePoolManager()->removeAllBullet();
    GameEffectManager::purgeGameEffectManager();
    engine::AutoreleasePool::current().drain();
    routeEngineLogToDefaultLog(false);
    LogManager::shareLogManager()->destroyLog("weapons-test");
}

void WeaponsFixture::messageLogged(const std::string& message, LogMessageLevel level, bool, const std::string&)
{
    m_lines.emplace_back(level, message);
}

b2World* WeaponsFixture::makeWorld()
{
    m_world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
    m_filter = std::make_unique<GameContactFilter>();
    m_listener = std::make_unique<GameContactListener>();
    // Box2D keeps these as raw pointers, so the fixture owns filter and listener, and TearDown
    // destroys the world while both still exist.
    m_world->SetContactFilter(m_filter.get());
    m_world->SetContactListener(m_listener.get());
    m_bulletIndex = std::make_unique<BulletIndex>(m_world.get());
    return m_world.get();
}

void WeaponsFixture::frames(int count, float dt)
{
    // Units update first, then contacts are worked out for the same frame. frames(20) at the
    // default 0.025 s is 0.5 s of game time.
    for (int i = 0; i < count; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
        stepPhysics(dt);
    }
}

void WeaponsFixture::stepPhysics(float dt)
{
    // 8 and 3 are Box2D's velocity and position iterations per step.
    if (m_world) m_world->Step(dt, 8, 3);
    if (m_bulletIndex) m_bulletIndex->collide();
}

bool WeaponsFixture::logged(const std::string& text) const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const auto& line) { return line.second.find(text) != std::string::npos; });
}

std::vector<std::string> WeaponsFixture::errorLines() const
{
    std::vector<std::string> out;
    for (const auto& line : m_lines) {
        // The comparison relies on LogMessageLevel values rising with severity.
        if (line.first >= LML_WARNING) out.push_back(line.second);
    }
    return out;
}

} // namespace ztest
