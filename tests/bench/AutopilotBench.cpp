// What the autopilot's look at a battle costs per frame: N enemy bullets
// (16 x 16, each moving) and 20 monsters spread over the screen, most of them
// within its watch range, the plane low in the middle. One iteration is one
// frame: every unit moves, then look() — threats with their speeds, the
// target, the drops, 65 courses each scored against every threat near it.
// The moves are part of the loop (they are what makes speeds); their own cost
// is BM_MovesOnly. Run from a Release build.
#include <benchmark/benchmark.h>

#include <vector>

#include "Classes/Autoplay/Autopilot.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace Zephra;

namespace {

constexpr float kDt = 0.025f;

class Dot : public CollisionSprite {
public:
    Dot(int type, const engine::Vec2& v) : CollisionSprite(type), m_v(v) {}
    static Dot* create(int type, const engine::Vec2& at, const engine::Vec2& v, float size)
    {
        auto* d = new Dot(type, v);
        d->init();
        d->setContentSize(engine::Size(size, size));
        d->setPosition(at);
        d->autorelease();
        return d;
    }
    void step()
    {
        engine::Vec2 p = getPosition() + m_v * kDt;
        if (p.y < -20.f) p.y += 840.f;   // the count stays N
        setPosition(p);
    }
    bool collision(CollisionSprite*) override { return false; }
    int getPower() override { return 1; }
    void destroyWithExplode() override {}

private:
    engine::Vec2 m_v;
};

struct Field {
    GameLayerHelp help;
    std::vector<Dot*> dots;
};

void fill(Field& f, engine::Node* holder, int bullets)
{
    for (int i = 0; i < bullets; ++i) {
        const engine::Vec2 at(10.f + static_cast<float>((i * 37) % 460), static_cast<float>((i * 53) % 800));
        Dot* d = Dot::create(CST_BULLET, at, {static_cast<float>((i % 7) - 3) * 20.f, -240.f}, 16.f);
        holder->addChild(d);
        f.help.addMonsterBullet(d);
        f.dots.push_back(d);
    }
    for (int i = 0; i < 20; ++i) {
        Dot* d = Dot::create(CST_MONSTER, {40.f + 44.f * (i % 10), 520.f + 90.f * (i / 10)}, {0.f, 0.f}, 60.f);
        holder->addChild(d);
        f.help.addMosnter(d);
        f.dots.push_back(d);
    }
}

engine::Node* stage()
{
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kDt);
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    return holder;
}

void BM_AutopilotLook(benchmark::State& state)
{
    Field field;
    fill(field, stage(), static_cast<int>(state.range(0)));
    engine::AutoreleasePool::current().drain();
    Autopilot pilot;
    Autopilot::Sight sight;
    sight.plane = engine::Vec2(240.f, 150.f);
    sight.control = engine::Rect(0.f, 82.f, 480.f, 718.f);
    sight.help = &field.help;
    unsigned long frame = 1;
    for (auto _ : state) {
        for (Dot* d : field.dots) d->step();
        const Autopilot::Plan plan = pilot.look(sight, frame++);
        benchmark::DoNotOptimize(plan);
    }
    field.help.removeAllMonsterBullet();
    field.help.removeAllMonster();
    engine::Director::getInstance()->reset();
}

void BM_MovesOnly(benchmark::State& state)
{
    Field field;
    fill(field, stage(), static_cast<int>(state.range(0)));
    engine::AutoreleasePool::current().drain();
    for (auto _ : state) {
        for (Dot* d : field.dots) d->step();
        benchmark::ClobberMemory();
    }
    field.help.removeAllMonsterBullet();
    field.help.removeAllMonster();
    engine::Director::getInstance()->reset();
}

} // namespace

BENCHMARK(BM_AutopilotLook)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovesOnly)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
