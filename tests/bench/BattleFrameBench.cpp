// One battle frame without drawing: the battle layer's own frame loop
// (culling, every unit's update with its body following the sprite, fixed
// logic steps, the physics step with 1 velocity and 1 position iteration and
// the bullet index's contacts, the removal pass) over 50 monsters and N
// flying bullets with the shipped collision shapes and the battle's filter
// and listener, against bare Box2D doing the same collision work in the same
// run: a b2World holding the monsters' bodies, kept awake and stepped the
// same way, and a b2DynamicTree holding the bullets' boxes, each moved every
// frame as the battle's BulletIndex moves them (its tree scale, the last move
// as the prediction), which each monster fixture then queries, testing the
// bullet's tight box and then the shapes with b2TestOverlap. After the runs a table prints
// both costs per frame, their ratio and the cost per bullet for N = 250, 1000
// and 4000: each side's median over its repetitions (5 unless
// --benchmark_repetitions says otherwise), the repetitions interleaved at
// random (unless --benchmark_enable_random_interleaving=false), and the ratio
// of the two medians.
//
// Units are small stand-ins with the battle's unit types and filters (enemy
// monsters 2/2/2, player bullets 3/1/1), so the two sides meet as in a battle;
// they never die, which keeps N fixed (the run fails if one is culled). The
// bullets fill the battle's valid
// rectangle (the screen and 40 points around it, where every live bullet of a
// stage is), so at 4000 they are as dense as a stage can make them.
// Run from a Release build.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Collision/BulletIndex.h"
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

#include "CollectingReporter.h"

using namespace Zephra;

namespace {

constexpr int kMonsters = 50;
constexpr float kDt = 0.025f;
constexpr const char* kMonsterShape = "enemy_wasp";
constexpr const char* kBulletShape = "shot_small";
// Just inside the battle's valid rectangle on a 480 x 800 screen (the screen
// and 40 points around it): bullets leaving that are culled.
constexpr float kLeft = -36.f, kRight = 516.f, kBottom = -36.f, kTop = 836.f;

// The stand-ins' flight: up, bouncing off the sides, wrapping at the top.
void fly(engine::Vec2& p, engine::Vec2& v, float dt)
{
    p += v * dt;
    if (p.y > kTop) p.y -= kTop - kBottom;   // the bullet count stays N
    if (p.x < kLeft || p.x > kRight) v.x = -v.x;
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
        engine::Vec2 p = getPosition();
        fly(p, m_v, dt);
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
        createWorld();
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
        l.bulletAt.emplace_back(kLeft + 1.f + static_cast<float>((i * 37) % 550),
                                kBottom + 1.f + static_cast<float>((i * 53) % 870));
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

bool haveShapes(benchmark::State& state)
{
    if (loadShapes()) return true;
    state.SkipWithError("shapes missing");
    return false;
}

// CPU microseconds per frame of every repetition, by N.
std::map<int, std::vector<double>> g_battleUs, g_bareUs, g_worldUs;

double medianOf(const std::map<int, std::vector<double>>& table, int n)
{
    const auto known = table.find(n);
    if (known == table.end() || known->second.empty()) return 0.0;
    std::vector<double> v = known->second;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 == 1 ? v[mid] : (v[mid - 1] + v[mid]) / 2.0;
}

void BM_BattleFrame(benchmark::State& state)
{
    if (!haveShapes(state)) return;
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
    const b2Filter monster = GameContactFilter::filterOf(2, 2, 2), bullet = GameContactFilter::filterOf(3, 1, 1);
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
    state.counters["bullets"] = static_cast<double>(layer->getBulletIndex()->size());
    if (layer->getBulletIndex()->size() != n) state.SkipWithError("bullets were lost: the count must stay N");
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
}

// Bare Box2D: the world with the monsters, the bullets in a dynamic tree of
// their own, queried by every world fixture and tested with b2TestOverlap.
struct BareQuery {
    const b2DynamicTree* tree;
    const std::vector<const b2Shape*>* bulletShapes;
    const std::vector<b2Transform>* bulletXf;
    const std::vector<b2AABB>* bulletBox;
    const b2Filter* bulletFilter;
    const b2Fixture* fixture;
    int32 child;
    b2AABB box;
    long touching = 0;
    bool QueryCallback(int32 proxy)
    {
        const auto i = static_cast<std::size_t>(reinterpret_cast<intptr_t>(tree->GetUserData(proxy)));
        if (!b2TestOverlap(box, (*bulletBox)[i]) ||
            !GameContactFilter::shouldCollide(fixture->GetFilterData(), *bulletFilter)) {
            return true;
        }
        for (const b2Shape* shape : *bulletShapes) {
            if (b2TestOverlap(fixture->GetShape(), child, shape, 0, fixture->GetBody()->GetTransform(), (*bulletXf)[i])) {
                ++touching;
            }
        }
        return true;
    }
};

b2AABB scaled(const b2AABB& box)
{
    b2AABB tree;
    tree.lowerBound = BulletIndex::kTreeScale * box.lowerBound;
    tree.upperBound = BulletIndex::kTreeScale * box.upperBound;
    return tree;
}

b2AABB boundsOf(const std::vector<const b2Shape*>& shapes, const b2Transform& xf)
{
    b2AABB bounds;
    shapes.front()->ComputeAABB(&bounds, xf, 0);
    for (std::size_t s = 1; s < shapes.size(); ++s) {
        b2AABB box;
        shapes[s]->ComputeAABB(&box, xf, 0);
        bounds.Combine(box);
    }
    return bounds;
}

// The bare side's world: the monsters' bodies, the battle's filter.
struct BareWorld {
    explicit BareWorld(int n) : l(layoutFor(n)), ratio(GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio())
    {
        world.SetContactFilter(&filter);
        const b2Filter f = GameContactFilter::filterOf(2, 2, 2);
        for (const engine::Vec2& at : l.monsterAt) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(at.x / ratio, at.y / ratio);
            b2Body* body = world.CreateBody(&def);
            GB2ShapeCache::sharedGB2ShapeCache()->addFixturesToBody(body, kMonsterShape, &f);
            monsters.push_back(body);
        }
    }
    // Units stay awake as in the battle, and the world steps as there.
    void step()
    {
        for (b2Body* body : monsters) body->SetAwake(true);
        world.Step(kDt, 1, 1);
    }
    Layout l;
    float ratio;
    b2World world{b2Vec2(0.f, 0.f)};
    GameContactFilter filter;
    std::vector<b2Body*> monsters;
};

void BM_BarePhysics(benchmark::State& state)
{
    if (!haveShapes(state)) return;
    const int n = static_cast<int>(state.range(0));
    BareWorld bare(n);
    Layout& l = bare.l;
    const float ratio = bare.ratio;
    const std::vector<const b2Shape*> shapes = GB2ShapeCache::sharedGB2ShapeCache()->shapesOf(kBulletShape);
    const b2Filter bulletFilter = GameContactFilter::filterOf(3, 1, 1);
    b2DynamicTree tree;
    std::vector<b2Transform> xf(static_cast<std::size_t>(n));
    std::vector<b2AABB> box(static_cast<std::size_t>(n));
    std::vector<int32> proxies;
    for (int i = 0; i < n; ++i) {
        xf[i].Set(b2Vec2(l.bulletAt[i].x / ratio, l.bulletAt[i].y / ratio), 0.f);
        box[i] = boundsOf(shapes, xf[i]);
        proxies.push_back(tree.CreateProxy(scaled(box[i]), reinterpret_cast<void*>(static_cast<intptr_t>(i))));
    }
    long touching = 0, frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            engine::Vec2& p = l.bulletAt[i];
            fly(p, l.bulletV[i], kDt);
            const b2Vec2 at(p.x / ratio, p.y / ratio);
            const b2Vec2 moved = at - xf[i].p;
            xf[i].Set(at, 0.f);
            box[i] = boundsOf(shapes, xf[i]);
            tree.MoveProxy(proxies[i], scaled(box[i]), BulletIndex::kTreeScale * moved);
        }
        bare.step();
        for (b2Body* body = bare.world.GetBodyList(); body != nullptr; body = body->GetNext()) {
            for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                BareQuery query{&tree, &shapes, &xf, &box, &bulletFilter, f, 0, {}};
                f->GetShape()->ComputeAABB(&query.box, body->GetTransform(), 0);
                tree.Query(&query, scaled(query.box));
                touching += query.touching;
            }
        }
        ++frames;
    }
    state.counters["touching"] = frames > 0 ? static_cast<double>(touching) / static_cast<double>(frames) : 0.0;
}

// For the record: every bullet a body of the world, teleported with
// SetTransform, as the battle had it before the bullet index. The world's
// broad phase then pairs every bullet with the bullets around it.
void BM_BulletsInWorld(benchmark::State& state)
{
    if (!haveShapes(state)) return;
    const int n = static_cast<int>(state.range(0));
    BareWorld bare(n);
    Layout& l = bare.l;
    const float ratio = bare.ratio;
    std::vector<b2Body*> bullets;
    const b2Filter f = GameContactFilter::filterOf(3, 1, 1);
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(l.bulletAt[i].x / ratio, l.bulletAt[i].y / ratio);
        b2Body* body = bare.world.CreateBody(&def);
        GB2ShapeCache::sharedGB2ShapeCache()->addFixturesToBody(body, kBulletShape, &f);
        bullets.push_back(body);
    }
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            engine::Vec2& p = l.bulletAt[i];
            fly(p, l.bulletV[i], kDt);
            bullets[static_cast<std::size_t>(i)]->SetTransform(b2Vec2(p.x / ratio, p.y / ratio), 0.f);
        }
        bare.step();
    }
    state.counters["contacts"] = static_cast<double>(bare.world.GetContactCount());
}

BENCHMARK(BM_BattleFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePhysics)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletsInWorld)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Unless told otherwise: 5 repetitions, interleaved at random, so the
    // battle and the bare side are measured side by side in time and a
    // disturbance of the machine lands on both rather than on one.
    std::vector<char*> args(argv, argv + argc);
    auto given = [&](const std::string& flag) {
        return std::any_of(args.begin() + 1, args.end(),
                           [&](const char* a) { return std::string(a).rfind(flag, 0) == 0; });
    };
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleaving.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    bench::CollectingReporter reporter([](const bench::CollectingReporter::Run& run) {
        const int n = static_cast<int>(std::stol(run.run_name.args));
        const double us = run.GetAdjustedCPUTime();   // in the run's unit (microseconds)
        const std::string& name = run.run_name.function_name;
        auto& table = name == "BM_BattleFrame" ? g_battleUs : name == "BM_BarePhysics" ? g_bareUs : g_worldUs;
        table[n].push_back(us);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each side's median over its repetitions; the ratio is of the medians.
    std::printf("\n(median of each side's repetitions, CPU time)\n");
    std::printf("%8s %16s %14s %8s %16s %22s\n", "bullets", "battle us/frame", "bare us/frame", "ratio",
                "battle us/bullet", "bullets-in-world us/frame");
    for (const auto& entry : g_battleUs) {
        const int n = entry.first;
        const double battle = medianOf(g_battleUs, n);
        const double bare = medianOf(g_bareUs, n);
        const double world = medianOf(g_worldUs, n);
        std::printf("%8d %16.1f %14.1f %8.2f %16.3f %22.1f\n", n, battle, bare, bare > 0.0 ? battle / bare : 0.0,
                    battle / n, world);
    }
    benchmark::Shutdown();
    return 0;
}
