// One battle frame without drawing: the battle layer's own frame loop
// (culling, every unit's update with its body following the sprite, fixed
// logic steps, the physics step with 1 velocity and 1 position iteration,
// the removal pass) over 50 monsters and N flying bullets with the shipped
// collision shapes and the battle's filter and listener, against a bare Box2D
// world holding the same bodies, teleported the same way and stepped the same
// way. After the runs a table prints both costs per frame and their ratio for
// N = 250, 1000 and 4000.
//
// Units are small stand-ins with the battle's unit types and filters (enemy
// monsters 2/2/2, player bullets 3/1/1), so the two sides meet as in a battle;
// they never die, which keeps N fixed. The bare world keeps the same bodies
// awake as the battle does (monsters always, bullets only while they move).
// Run from a Release build.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace Zephra;

namespace {

constexpr int kMonsters = 50;
constexpr float kDt = 0.025f;
constexpr const char* kMonsterShape = "enemy_wasp";
constexpr const char* kBulletShape = "shot_small";

b2Filter filterOf(uint16 category, uint16 mask, int16 group)
{
    b2Filter f;
    f.categoryBits = category;
    f.maskBits = mask;
    f.groupIndex = group;
    return f;
}

// A unit that moves by itself each frame and never dies.
class Mover : public CollisionSprite {
public:
    Mover(int type, const b2Filter& filter, const engine::Vec2& velocity)
        : CollisionSprite(type), m_filter(filter), m_v(velocity) {}
    static Mover* create(int type, const std::string& shape, const b2Filter& filter, const engine::Vec2& at,
                         const engine::Vec2& v)
    {
        auto* m = new Mover(type, filter, v);
        m->init();
        m->setShapeName(shape);
        m->setPosition(at);
        m->autorelease();
        return m;
    }
    void update(float dt) override
    {
        engine::Vec2 p = getPosition() + m_v * dt;
        if (p.y > 820.f) p.y -= 840.f;   // wrap: the bullet count stays N
        if (p.x < 0.f || p.x > 480.f) m_v.x = -m_v.x;
        setPosition(p);
        CollisionSprite::update(dt);
    }
    bool collision(CollisionSprite*) override { return false; }
    int getPower() override { return 1; }
    void destroyWithExplode() override {}
    void getCollisionFilter(b2Filter& filter) override { filter = m_filter; }

private:
    b2Filter m_filter;
    engine::Vec2 m_v;
};

// The battle layer with its world, lists and batches but no stage map: the
// frame loop is the real one.
class BenchLayer : public GameLayer {
public:
    using GameLayer::init;
    bool init(int /*stageId*/) override
    {
        if (!engine::Layer::init()) return false;
        m_world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
        m_contactListener = std::make_unique<GameContactListener>();
        m_contactFilter = std::make_unique<GameContactFilter>();
        m_world->SetContactListener(m_contactListener.get());
        m_world->SetContactFilter(m_contactFilter.get());
        m_help = std::make_unique<GameLayerHelp>();
        auto* texture = new engine::Texture2D();
        texture->initWithPixels(std::vector<uint8_t>(16, 255), 2, 2);
        auto* batch = new CustomSpriteBatchNode();
        batch->init(texture, CreatureManager::kBatchCapacity);
        texture->release();
        addChild(batch, CreatureManager::kZPlaneBulletBatch, CreatureManager::kTagPlaneBulletBatch);
        batch->release();
        m_bullets = batch;
        return true;
    }
    CustomSpriteBatchNode* bullets() const { return m_bullets; }

private:
    CustomSpriteBatchNode* m_bullets = nullptr;
};

struct Layout {
    std::vector<engine::Vec2> monsterAt, bulletAt, bulletV;
};

Layout layoutFor(int n)
{
    Layout l;
    for (int i = 0; i < kMonsters; ++i) l.monsterAt.emplace_back(30.f + 42.f * (i % 10), 420.f + 70.f * (i / 10));
    for (int i = 0; i < n; ++i) {
        l.bulletAt.emplace_back(10.f + static_cast<float>((i * 37) % 460), static_cast<float>((i * 53) % 800));
        l.bulletV.emplace_back(static_cast<float>((i % 7) - 3) * 20.f, 600.f);
    }
    return l;
}

bool loadShapes()
{
    static bool ok = [] {
        engine::setConsoleLogEnabled(false);
        GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
        const std::string dir = std::string(ZEPHRA_SOURCE_DIR) + "/Resources/shapes/";
        cache->addShapesWithFile(dir + "shapes_units.plist");
        cache->addShapesWithFile(dir + "shapes_shots.plist");
        engine::setConsoleLogEnabled(true);
        return cache->hasShape(kMonsterShape) && cache->hasShape(kBulletShape);
    }();
    return ok;
}

std::map<int, double> g_battleNs, g_bareNs;

void BM_BattleFrame(benchmark::State& state)
{
    if (!loadShapes()) {
        state.SkipWithError("shapes missing");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    const Layout l = layoutFor(n);
    engine::Director::getInstance()->reset();
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new BenchLayer();
    layer->init(0);
    scene->addChild(layer);
    layer->release();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(kDt);   // the scene enters
    const b2Filter monster = filterOf(2, 2, 2), bullet = filterOf(3, 1, 1);
    for (const engine::Vec2& at : l.monsterAt) {
        layer->addChild(Mover::create(CST_MONSTER, kMonsterShape, monster, at, {0.f, 0.f}), CreatureManager::kZMonster,
                        CreatureManager::kTagMonster);
    }
    for (int i = 0; i < n; ++i) {
        layer->bullets()->addChild(Mover::create(CST_BULLET, kBulletShape, bullet, l.bulletAt[i], l.bulletV[i]), 0,
                                   CreatureManager::kTagPlaneBullet);
    }
    engine::Director::getInstance()->mainLoop(kDt);   // the units enter: bodies are made
    layer->unscheduleUpdate();                         // the benchmark steps the layer itself
    engine::AutoreleasePool::current().drain();
    for (auto _ : state) layer->update(kDt);
    state.counters["bodies"] = static_cast<double>(layer->getWorld()->GetBodyCount());
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
}

void BM_BarePhysics(benchmark::State& state)
{
    if (!loadShapes()) {
        state.SkipWithError("shapes missing");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    Layout l = layoutFor(n);
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    const float ratio = cache->getPtmRatio();
    b2World world(b2Vec2(0.f, 0.f));
    GameContactFilter filter;
    world.SetContactFilter(&filter);
    std::vector<b2Body*> bodies;
    auto make = [&](const char* shape, const b2Filter& f, const engine::Vec2& at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x / ratio, at.y / ratio);
        b2Body* body = world.CreateBody(&def);
        cache->addFixturesToBody(body, shape, &f);
        bodies.push_back(body);
    };
    for (const engine::Vec2& at : l.monsterAt) make(kMonsterShape, filterOf(2, 2, 2), at);
    for (int i = 0; i < n; ++i) make(kBulletShape, filterOf(3, 1, 1), l.bulletAt[i]);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            engine::Vec2& p = l.bulletAt[i];
            p += l.bulletV[i] * kDt;
            if (p.y > 820.f) p.y -= 840.f;
            if (p.x < 0.f || p.x > 480.f) l.bulletV[i].x = -l.bulletV[i].x;
            b2Body* body = bodies[static_cast<std::size_t>(kMonsters + i)];
            body->SetTransform(b2Vec2(p.x / ratio, p.y / ratio), 0.f);
        }
        // Units stay awake as in the battle; bullets may sleep.
        for (int m = 0; m < kMonsters; ++m) bodies[static_cast<std::size_t>(m)]->SetAwake(true);
        world.Step(kDt, 1, 1);
    }
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}

BENCHMARK(BM_BattleFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePhysics)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Collects the CPU time per frame of each run for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const int n = std::stoi(name.substr(name.find('/') + 1));
            const double us = run.GetAdjustedCPUTime();   // in the run's unit (microseconds)
            (name.rfind("BM_BattleFrame", 0) == 0 ? g_battleNs : g_bareNs)[n] = us;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %16s %16s %8s\n", "bullets", "battle us/frame", "bare us/frame", "ratio");
    for (const auto& [n, battle] : g_battleNs) {
        const double bare = g_bareNs.count(n) ? g_bareNs[n] : 0.0;
        std::printf("%8d %16.1f %16.1f %8.2f\n", n, battle, bare, bare > 0.0 ? battle / bare : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
