// The cost of the guns.
// - BM_WarmVolley: allocations of one volley (a fan of five) once the bullet
//   pool is warm, and of the bullets' way back into the pool. Target: 0.
// - BM_BulletFrame/N/D: one frame of N flying bullets (their update, the
//   body following, the physics step and the bullet index's pass, as in a
//   battle: the bullets are entries of the world's BulletIndex; they shuttle
//   along long flights, so every timed frame moves all N of them); the items rate is bullets per second,
//   and the per-bullet cost must stay flat from 250 to 4000 bullets. D = 0:
//   all on one screen (denser with N: with bullets as world bodies, more
//   overlapping bullets for the physics to pair and reject); D = 1: the field grows with N (constant
//   density), which isolates the cost of the bullets themselves.
// Run: build/release/tests/bench/WeaponsBench [resource folder]
// (default: the build's resources; any built resource folder will do). Allocation counts need a build without
// AddressSanitizer (the release preset); under it they read -1.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Classes/BulletEmitter/BulletEmitter.h"
#include "Classes/Collision/BulletIndex.h"
#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/ResourceCfg.h"
#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// The counting operator new below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#if defined(__SANITIZE_ADDRESS__)
#define ZEPHRA_COUNT_ALLOCATIONS 0
#else
#define ZEPHRA_COUNT_ALLOCATIONS 1
#endif

namespace {

std::atomic<long> g_allocations{0};

#if ZEPHRA_COUNT_ALLOCATIONS
long allocationsNow()
{
    return g_allocations.load(std::memory_order_relaxed);
}
#else
long allocationsNow()
{
    return 0;
}
#endif

std::string g_root = std::string(ZEPHRA_BUILD_DIR) + "/resources";

// Tables, the bullet sheet, shapes, a running scene and a world, once.
struct Battle {
    Battle()
    {
        engine::setConsoleLogEnabled(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(g_root);
        files->setSearchPaths({""});
        for (const std::string& path : Zephra::readResourceSearchPaths()) files->addSearchPath(path);
        Zephra::CConfigureMgr& config = Zephra::TPLSingleton<Zephra::CConfigureMgr>::getSingleton();
        config.setProgressListener([](const std::string&) {});
        ok = config.init();
        while (ok && !config.finished()) ok = config.loadNext();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("zidan.plist");
        Zephra::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile("shapes_shots.plist");
        world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
        world->SetContactFilter(&filter);
        world->SetContactListener(&listener);
        index = std::make_unique<Zephra::BulletIndex>(world.get());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(0.025f);
    }

    // A fresh field (the battle layer's stand-in) with a plane on it.
    void newField()
    {
        if (field != nullptr) field->removeFromParent();
        engine::AutoreleasePool::current().drain();
        Zephra::CreaturePoolManager::shareCreaturePoolManager()->removeAllBullet();
        field = engine::Node::create();
        scene->addChild(field);
        batch = Zephra::CustomSpriteBatchNode::create("zidan.png", Zephra::CreatureManager::kBatchCapacity);
        batch->setCollisionWorld(world.get());
        field->addChild(batch, Zephra::CreatureManager::kZPlaneBulletBatch, Zephra::CreatureManager::kTagPlaneBulletBatch);
        plane = engine::Node::create();
        plane->setPosition(240.f, 100.f);
        field->addChild(plane);
    }

    std::unique_ptr<Zephra::BulletEmitter> gun(int bulletId, float interval)
    {
        row.bulletId = bulletId;
        row.interval = interval;
        Zephra::BulletEmitterParam param;
        param.effectCfg = &row;
        param.attack = 100;
        param.owner = plane;
        param.parent = field;
        param.tag = Zephra::CreatureManager::kTagPlaneBullet;
        param.zOrder = -40;
        return std::unique_ptr<Zephra::BulletEmitter>(
            Zephra::CreatureManager::shareCreatureManager()->createBulletEmitter(param));
    }

    // Every bullet on the field back into the pool (what culling does).
    void recycleAll()
    {
        while (batch->getChildrenCount() > 0) batch->getChildren().back()->removeFromParent();
    }

    bool ok = false;
    Zephra::GameContactFilter filter;
    Zephra::GameContactListener listener;
    std::unique_ptr<b2World> world;
    std::unique_ptr<Zephra::BulletIndex> index;   // after the world: goes first
    engine::Scene* scene = nullptr;
    engine::Node* field = nullptr;
    engine::Node* plane = nullptr;
    Zephra::CustomSpriteBatchNode* batch = nullptr;
    Zephra::beCfg row;
};

Battle& battle()
{
    static Battle s_battle;
    return s_battle;
}

void BM_WarmVolley(benchmark::State& state)
{
    Battle& b = battle();
    if (!b.ok) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    b.newField();
    auto emitter = b.gun(1054, 0.f);   // a fan of five, every update
    if (!emitter) {
        state.SkipWithError("no emitter for bullet 1054");
        return;
    }
    for (int i = 0; i < 50; ++i) {   // warm: the pool, the batch, the world
        emitter->update(0.025f);
        b.recycleAll();
    }
    long volleyAllocations = 0;
    long recycleAllocations = 0;
    long volleys = 0;
    for (auto _ : state) {
        const long before = allocationsNow();
        emitter->update(0.025f);
        const long fired = allocationsNow();
        b.recycleAll();
        const long after = allocationsNow();
        volleyAllocations += fired - before;
        recycleAllocations += after - fired;
        ++volleys;
    }
    const double n = volleys > 0 ? static_cast<double>(volleys) : 1.0;
    state.counters["allocs/volley"] = ZEPHRA_COUNT_ALLOCATIONS ? static_cast<double>(volleyAllocations) / n : -1.0;
    state.counters["allocs/recycle"] = ZEPHRA_COUNT_ALLOCATIONS ? static_cast<double>(recycleAllocations) / n : -1.0;
}
BENCHMARK(BM_WarmVolley)->Unit(benchmark::kMicrosecond);

void BM_BulletFrame(benchmark::State& state)
{
    Battle& b = battle();
    if (!b.ok) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    b.newField();
    const auto count = static_cast<int>(state.range(0));
    const float stretch = state.range(1) == 1 ? std::sqrt(static_cast<float>(count) / 250.f) : 1.f;
    engine::Random48 random(7);
    Zephra::__BulletPara para;
    para.power = 100;
    para.bulletId = 1001;
    para.tag = Zephra::CreatureManager::kTagPlaneBullet;
    para.zOrder = -40;
    para.mode = 1;
    Zephra::CreatureManager* creatures = Zephra::CreatureManager::shareCreatureManager();
    // A bullet that arrives stands still and costs next to nothing, so the
    // bullets shuttle: out along a long flight and back, turned round
    // halfway, so every timed frame moves all of them however long the run.
    constexpr float kFlight = 100000.f;   // points; 4000 frames at 1000 points/s
    constexpr int kTurnFrames = 2000;     // halfway out (or back)
    struct Shuttle {
        Zephra::GameBullet* bullet;
        engine::Vec2 home;
    };
    std::vector<Shuttle> shuttles;
    shuttles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 at{static_cast<float>(random.nextDouble()) * 480.f * stretch,
                              static_cast<float>(random.nextDouble()) * 800.f * stretch};
        Zephra::GameBullet* bullet = creatures->createBullet(b.field, at, para);
        if (bullet == nullptr) continue;
        bullet->setTargetPos(at + engine::Vec2{0.f, kFlight});
        shuttles.push_back({bullet, at});
    }
    engine::Director::getInstance()->mainLoop(0.025f);   // on stage: bodies made
    int frame = 0;
    bool outward = true;
    auto step = [&] {
        if (++frame % kTurnFrames == 0) {
            outward = !outward;
            for (const Shuttle& s : shuttles)
                s.bullet->setTargetPos(outward ? s.home + engine::Vec2{0.f, kFlight} : s.home);
        }
        b.batch->update(0.025f);
        b.world->Step(0.025f, 8, 3);
        b.index->collide();
    };
    // A second of battle first, so every run measures bullets in the same
    // state (the physics lets idle bullets rest after half a second).
    for (int i = 0; i < 40; ++i) step();
    for (auto _ : state) step();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["bullets"] = static_cast<double>(b.batch->getChildrenCount());
    state.counters["indexed"] = static_cast<double>(b.index->size());
}
BENCHMARK(BM_BulletFrame)
    ->Args({250, 0})->Args({1000, 0})->Args({4000, 0})
    ->Args({250, 1})->Args({1000, 1})->Args({4000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

#if ZEPHRA_COUNT_ALLOCATIONS
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc > 1) g_root = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
