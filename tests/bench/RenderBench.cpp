// Sprite drawing speed: the same scene of N sprites (two pictures of one sheet,
// rotated, tinted, with opacity, in a batch node) drawn through the engine and
// through a hand-written minimal GLES2 loop (one vertex buffer, one draw call)
// into the same headless framebuffer. Each frame ends with glFinish so GPU work
// (llvmpipe here) is counted. A third run measures the engine's own CPU work per
// frame (scene walk, vertex building, submission) with a renderer that only
// copies what it is given. After the runs a table prints both frame times and
// their ratio for N = 500, 2000 and 5000.
//
// The two sprite pictures sit on one sheet texture (a batch node draws one
// texture). Run from a Release build; on a busy machine LP_NUM_THREADS=2 keeps
// llvmpipe's rasteriser threads from competing with other work, which makes the
// figures repeatable.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GlState.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "CollectingReporter.h"
#include "HandDrawnLoop.h"

using namespace engine;

namespace {

constexpr int kSheet = 64; // 64 x 32: two 32 x 32 pictures side by side

HeadlessRenderer& gl()
{
    static std::unique_ptr<HeadlessRenderer> r = HeadlessRenderer::create(480, 800);
    if (!r) {
        std::fprintf(stderr, "no headless GL context\n");
        std::exit(1);
    }
    return *r;
}

Texture2D* sheet()
{
    static Texture2D* t = [] {
        std::vector<uint8_t> px(kSheet * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < kSheet; ++x) {
                uint8_t* p = &px[static_cast<std::size_t>((y * kSheet + x) * 4)];
                const float dx = static_cast<float>(x % 32) - 15.5f, dy = static_cast<float>(y) - 15.5f;
                p[0] = x < 32 ? 255 : 80;
                p[1] = x < 32 ? 120 : 200;
                p[2] = 255;
                p[3] = dx * dx + dy * dy < 256.f ? 255 : 0;
            }
        auto* tex = new Texture2D();
        tex->initWithPixels(std::move(px), kSheet, 32);
        return tex;
    }();
    return t;
}

struct SpriteState {
    float x, y, angle, spin;
    Color4B color;
};

std::vector<SpriteState> makeStates(int n)
{
    std::vector<SpriteState> s;
    uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (int i = 0; i < n; ++i) {
        s.push_back({rnd() * 480.f, rnd() * 800.f, rnd() * 360.f, 30.f + rnd() * 90.f,
                     Color4B(static_cast<uint8_t>(155 + rnd() * 100), static_cast<uint8_t>(155 + rnd() * 100),
                             static_cast<uint8_t>(155 + rnd() * 100), static_cast<uint8_t>(128 + rnd() * 127))});
    }
    return s;
}

// The engine's scene: a batch node of N sprites, half of each picture.
struct EngineScene {
    explicit EngineScene(int n) : states(makeStates(n))
    {
        root = Node::create();
        root->retain();
        SpriteFrame* a = SpriteFrame::create(sheet(), {0, 0, 32, 32});
        SpriteFrame* b = SpriteFrame::create(sheet(), {32, 0, 32, 32});
        batch = SpriteBatchNode::createWithTexture(sheet(), 29);
        root->addChild(batch);
        for (int i = 0; i < n; ++i) {
            Sprite* s = Sprite::createWithSpriteFrame(i % 2 ? a : b);
            s->setPosition(states[static_cast<std::size_t>(i)].x, states[static_cast<std::size_t>(i)].y);
            s->setColor({states[static_cast<std::size_t>(i)].color.r, states[static_cast<std::size_t>(i)].color.g,
                         states[static_cast<std::size_t>(i)].color.b});
            s->setOpacity(states[static_cast<std::size_t>(i)].color.a);
            batch->addChild(s);
            sprites.push_back(s);
        }
        AutoreleasePool::current().drain();
    }
    ~EngineScene() { root->release(); }
    void frame(Renderer& r, float dt)
    {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            states[i].angle += states[i].spin * dt;
            sprites[i]->setRotation(states[i].angle);
        }
        r.beginFrame();
        root->visit(r, AffineTransform::identity(), false);
        r.endFrame();
    }
    std::vector<SpriteState> states;
    std::vector<Sprite*> sprites;
    Node* root = nullptr;
    SpriteBatchNode* batch = nullptr;
};

// The hand-written loop (HandDrawnLoop.h): the same sprites' quads built by
// hand, one draw call.
struct HandLoop {
    explicit HandLoop(int n) : states(makeStates(n))
    {
        loop.setIndices(bench::HandDrawnLoop::quadIndices(static_cast<std::size_t>(n)));
        verts.resize(static_cast<std::size_t>(n) * 4);
    }
    void frame(HeadlessRenderer& r, float dt)
    {
        for (std::size_t i = 0; i < states.size(); ++i) {
            SpriteState& s = states[i];
            s.angle += s.spin * dt;
            const float rad = -s.angle * 0.01745329252f;
            const float c = std::cos(rad) * 16.f, sn = std::sin(rad) * 16.f;
            const float u0 = i % 2 ? 0.f : 0.5f;
            Vertex* v = &verts[i * 4];
            v[0] = {s.x - c + sn, s.y - sn - c, u0, 1.f, s.color};
            v[1] = {s.x + c + sn, s.y + sn - c, u0 + 0.5f, 1.f, s.color};
            v[2] = {s.x - c - sn, s.y - sn + c, u0, 0.f, s.color};
            v[3] = {s.x + c - sn, s.y + sn + c, u0 + 0.5f, 0.f, s.color};
        }
        loop.frame(r, sheet()->glNameFor(gl::liveGeneration()), verts);
    }
    std::vector<SpriteState> states;
    std::vector<Vertex> verts;
    bench::HandDrawnLoop loop;
};

// Takes the quads as a real submission would (a copy) and draws nothing.
class CopyingRenderer : public NullRenderer {
public:
    void drawQuads(const Texture2D* t, const BlendFunc& b, const Quad* q, std::size_t n) override
    {
        NullRenderer::drawQuads(t, b, q, n);
        buffer.insert(buffer.end(), q, q + n);
    }
    void beginFrame() override
    {
        NullRenderer::beginFrame();
        buffer.clear();
    }
    std::vector<Quad> buffer;
};

std::map<std::pair<std::string, int>, double> g_msPerFrame;

void record(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * state.range(0)); }

void BM_EngineFrame(benchmark::State& state)
{
    HeadlessRenderer& r = gl();
    EngineScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.frame(r, 1.f / 60.f);
        glFinish();
    }
    record(state);
}

void BM_HandWrittenFrame(benchmark::State& state)
{
    HeadlessRenderer& r = gl();
    HandLoop loop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        loop.frame(r, 1.f / 60.f);
        glFinish();
    }
    record(state);
}

void BM_EngineCpuOnly(benchmark::State& state)
{
    CopyingRenderer r;
    EngineScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.frame(r, 1.f / 60.f);
        benchmark::DoNotOptimize(r.buffer.data());
    }
    record(state);
}

BENCHMARK(BM_EngineFrame)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenFrame)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCpuOnly)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Real time per iteration of every run, for the closing table.
    bench::CollectingReporter reporter([](const bench::CollectingReporter::Run& run) {
        const int n = static_cast<int>(std::stol(run.run_name.args));
        g_msPerFrame[{run.run_name.function_name, n}] =
            run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %14s %14s %8s %16s\n", "N", "engine ms", "hand ms", "ratio", "engine CPU ms");
    for (int n : {500, 2000, 5000}) {
        const auto e = g_msPerFrame.find({"BM_EngineFrame", n});
        const auto h = g_msPerFrame.find({"BM_HandWrittenFrame", n});
        const auto c = g_msPerFrame.find({"BM_EngineCpuOnly", n});
        if (e == g_msPerFrame.end() || h == g_msPerFrame.end()) continue;
        std::printf("%8d %14.3f %14.3f %8.2f %16.3f\n", n, e->second, h->second, e->second / h->second,
                    c == g_msPerFrame.end() ? 0.0 : c->second);
    }
    benchmark::Shutdown();
    return 0;
}
