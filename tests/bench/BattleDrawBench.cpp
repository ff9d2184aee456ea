// Drawing the busiest frame of stage 30: the real battle (the game's own
// scene: scrolling map, monsters, both sides' bullets, effects, drops and the
// HUD) flown by the autopilot from an empty data folder, seed 1030, with the
// best loadout (4,7,5: the one that lives to the boss), as
// `zephra --headless --autoplay --stage 30 --seed 1030 --loadout 4,7,5` plays
// it.
//
// Which frames: before anything else the program forks; the child flies the
// whole stage drawing into a counting renderer and reports two frames: the
// one that submitted the most geometry (quads, plus triangles as half quads;
// with this loadout a full-screen bomb's blast over the battle) and the one
// with the most live units (monsters, both sides' bullets, drops; the boss's
// barrage). The parent flies to each in turn (headless runs are exact; it
// checks that its counts there are the child's) and times, over and over:
//   BM_EngineThenHand  in turn, so all see the same load of a shared machine,
//                      each ended with glFinish so llvmpipe's work counts:
//                      1. the scene's draw only (beginFrame, the scene walk,
//                         endFrame) through the GL renderer into the headless
//                         framebuffer;
//                      2. the hand-written loop (HandDrawnLoop.h: own program,
//                         one vertex buffer, one blend, one draw call) drawing
//                         the very quads the engine submitted that frame (same
//                         number, places, sizes and colours) with their own
//                         texels, from one atlas of every picture the frame
//                         drew from (Atlas below): the reference;
//                      3. the same loop with only the frame's most used
//                         picture for every quad (a small glow at the boss):
//                         the full-screen map layers then sample a texture
//                         that stays in cache, which no drawing of this frame
//                         can, so this ratio also counts texture traffic.
//                      The median of each;
//   BM_BattleDrawCpu   the engine's own CPU share: the scene walk into a
//                      renderer that only copies what it is given.
// A table then prints each frame's load, the frame times and the ratios.
//
//   BattleDrawBench [--pictures DIR] [--loads FILE]
//     --pictures  DIR/frame-N.png: each measured frame as drawn, and
//                 DIR/frame-N-hand.png as the hand loop draws it from the atlas
//     --loads     every frame's load of the scan as CSV
//
// Run from a Release build. llvmpipe starts one rasteriser thread per core;
// on a shared machine LP_NUM_THREADS=2 keeps the figures repeatable.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/Autoplay/Autopilot.h"
#include "Classes/Autoplay/Loadout.h"
#include "Classes/GameDriver.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/BattleReport.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameSceneManager.h"
#include "CollectingReporter.h"
#include "HandDrawnLoop.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/GlState.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kStage = 30;
constexpr long kSeed = 1030;
constexpr const char* kLoadout = "4,7,5";
constexpr unsigned long kFrameLimit = 12000;   // the stage ends well before

// What one frame put on the screen.
struct FrameLoad {
    unsigned long frame = 0;
    unsigned quads = 0;
    unsigned triangles = 0;
    unsigned drawCalls = 0;
    int monsters = 0;
    int bullets = 0;
    int drops = 0;
    double weight() const { return quads + triangles / 2.0; }
};

// Counts like the null renderer and keeps the geometry as one list of
// vertices and indices (quads as two triangles), and which texture carried
// the most of it.
class CapturingRenderer : public engine::NullRenderer {
public:
    void beginFrame() override
    {
        NullRenderer::beginFrame();
        vertices.clear();
        textureOf.clear();
        indices.clear();
        perTexture.clear();
    }
    void drawQuads(const engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad* q,
                   std::size_t n) override
    {
        NullRenderer::drawQuads(t, b, q, n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(), {q[i].bl, q[i].br, q[i].tl, q[i].tr});
            textureOf.insert(textureOf.end(), 4, t);
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        perTexture[t] += n * 2;
    }
    void drawTriangles(const engine::Texture2D* t, const engine::BlendFunc& b, const engine::Vertex* v,
                       std::size_t nv, const uint16_t* idx, std::size_t ni) override
    {
        NullRenderer::drawTriangles(t, b, v, nv, idx, ni);
        if (nv == 0 || ni == 0) return;
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), v, v + nv);
        textureOf.insert(textureOf.end(), nv, t);
        for (std::size_t i = 0; i < ni; ++i) indices.push_back(base + idx[i]);
        perTexture[t] += ni / 3;
    }
    const engine::Texture2D* busiestTexture() const
    {
        const engine::Texture2D* best = nullptr;
        std::size_t most = 0;
        for (const auto& [t, n] : perTexture) {
            if (t != nullptr && n > most) {
                best = t;
                most = n;
            }
        }
        return best;
    }
    std::vector<engine::Vertex> vertices;
    std::vector<const engine::Texture2D*> textureOf;   // of each vertex
    std::vector<uint32_t> indices;
    std::map<const engine::Texture2D*, std::size_t> perTexture;
};

// Every picture a frame drew from, packed side by side in rows into one
// texture, and the frame's vertices pointed at their picture's place in it:
// what a hand-written one-draw-call loop needs to draw a frame of many
// pictures with the same texels. Pictures without pixels in memory (none,
// or drawn by the renderer itself) become one white texel.
class Atlas {
public:
    ~Atlas()
    {
        if (m_texture != nullptr) m_texture->release();
    }
    void pack(const CapturingRenderer& frame)
    {
        std::vector<const engine::Texture2D*> pictures;
        for (const auto& [t, n] : frame.perTexture) {
            if (t != nullptr && !t->getPixels().empty()) pictures.push_back(t);
        }
        std::sort(pictures.begin(), pictures.end(), [](const engine::Texture2D* a, const engine::Texture2D* b) {
            return a->getPixelsHigh() > b->getPixelsHigh();
        });
        int width = 2048;
        for (const engine::Texture2D* t : pictures) width = std::max(width, t->getPixelsWide());
        // Rows of pictures, tallest first; the white texel at the start.
        int x = 1, y = 0, rowHeight = 1;
        m_places[nullptr] = {0, 0, 1, 1};
        for (const engine::Texture2D* t : pictures) {
            if (x + t->getPixelsWide() > width) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            m_places[t] = {x, y, t->getPixelsWide(), t->getPixelsHigh()};
            x += t->getPixelsWide();
            rowHeight = std::max(rowHeight, t->getPixelsHigh());
        }
        const int height = y + rowHeight;
        std::vector<uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        std::fill(px.begin(), px.begin() + 4, uint8_t{255});
        for (const engine::Texture2D* t : pictures) {
            const Place& at = m_places[t];
            const std::size_t row = static_cast<std::size_t>(at.w) * 4;
            for (int r = 0; r < at.h; ++r) {
                std::copy_n(t->getPixels().data() + row * static_cast<std::size_t>(r), row,
                            px.data() + (static_cast<std::size_t>(at.y + r) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(at.x)) * 4);
            }
        }
        m_texture = new engine::Texture2D();
        m_texture->initWithPixels(std::move(px), width, height);
        vertices = frame.vertices;
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const auto found = m_places.find(frame.textureOf[i]);
            const Place& at = found == m_places.end() ? m_places[nullptr] : found->second;
            vertices[i].u = (static_cast<float>(at.x) + vertices[i].u * static_cast<float>(at.w)) / w;
            vertices[i].v = (static_cast<float>(at.y) + vertices[i].v * static_cast<float>(at.h)) / h;
        }
    }
    unsigned glName() const { return m_texture->glNameFor(engine::gl::liveGeneration()); }
    int width() const { return m_texture->getPixelsWide(); }
    int height() const { return m_texture->getPixelsHigh(); }
    std::vector<engine::Vertex> vertices;

private:
    struct Place {
        int x, y, w, h;
    };
    std::map<const engine::Texture2D*, Place> m_places;
    engine::Texture2D* m_texture = nullptr;
};

// The battle as the desktop program's headless run plays it.
class Battle {
public:
    explicit Battle(const std::string& dataDir)
    {
        engine::setConsoleLogEnabled(false);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(dataDir);
        files->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
        engine::srand48(kSeed);
        m_runner = std::make_unique<engine::HeadlessRunner>(m_app);
    }

    ~Battle()
    {
        if (m_launched) m_runner->shutdown();
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    bool launch(std::string& error)
    {
        m_launched = m_runner->launch();
        if (!m_launched) error = "the game does not start";
        return m_launched;
    }

    // One frame: the loadout and the stage once the game runs, the bot's
    // touches, the frame. False once the battle has ended.
    bool step(std::string& error)
    {
        Zephra::GameDriver& driver = Zephra::GameDriver::getSingleton();
        if (!m_started && driver.isRunningGame()) {
            m_started = true;
            Zephra::Loadout loadout;
            if (!Zephra::parseLoadout(kLoadout, loadout, &error) || !Zephra::applyLoadout(loadout, &error)) {
                return false;
            }
            Zephra::StageManager& stages = Zephra::StageManager::getSingleton();
            stages.gameMode = Zephra::StageManager::kModeStage;
            stages.runStageId = kStage;
            Zephra::CGameSceneManager::getSingleton().runGameLayer(kStage);
        }
        engine::Director* director = engine::Director::getInstance();
        for (const engine::ScriptEvent& e : m_pilot.decide(m_runner->getFrame())) {
            using Kind = engine::ScriptEvent::Kind;
            const auto phase = e.kind == Kind::TouchDown   ? engine::Director::TouchPhase::Began
                               : e.kind == Kind::TouchMove ? engine::Director::TouchPhase::Moved
                                                           : engine::Director::TouchPhase::Ended;
            director->queueTouch(phase, 0, director->convertDesignToFrame(e.position));
        }
        m_runner->step();
        if (m_tracker.afterFrame()) {
            m_result = Zephra::formatBattleLine(m_tracker.getLast());
            return false;
        }
        return true;
    }

    unsigned long frame() const { return m_runner->getFrame(); }
    const std::string& result() const { return m_result; }

    // The load of the frame just drawn into `r`.
    static FrameLoad load(unsigned long frame, const engine::Renderer& r)
    {
        FrameLoad l;
        l.frame = frame;
        l.quads = r.getLastFrameStats().quads;
        l.triangles = r.getLastFrameStats().triangles;
        l.drawCalls = r.getLastFrameStats().drawCalls;
        if (Zephra::GameLayerHelp* help = Zephra::CreatureManager::shareCreatureManager()->getCurrentLayerHelp()) {
            l.monsters = static_cast<int>(help->getMonsters().size());
            l.bullets = static_cast<int>(help->getMainRoleBullets().size() + help->getMonsterBullets().size());
            l.drops = static_cast<int>(help->getDropItems().size());
        }
        return l;
    }

private:
    Zephra::AppDelegate m_app;
    std::unique_ptr<engine::HeadlessRunner> m_runner;
    Zephra::Autopilot m_pilot;
    Zephra::BattleTracker m_tracker;
    bool m_launched = false;
    bool m_started = false;
    std::string m_result;
};

std::string scratch(const char* name) { return std::string(ZEPHRA_BUILD_DIR) + "/bench-scratch/" + name; }

// The two frames measured: the one that submits the most geometry, and the
// one with the most live units (monsters, bullets and drops).
struct Busiest {
    FrameLoad geometry;
    FrameLoad units;
};

int unitCount(const FrameLoad& l) { return l.monsters + l.bullets + l.drops; }

// In a child process: the whole stage, counted; the busiest frames come back
// through the pipe.
[[noreturn]] void scanStage(int fd, const std::string& table)
{
    std::FILE* out = table.empty() ? nullptr : std::fopen(table.c_str(), "w");
    if (out != nullptr) std::fputs("frame,quads,triangles,draw_calls,monsters,bullets,drops\n", out);
    Busiest busiest;
    engine::NullRenderer counter;
    engine::Director::getInstance()->setRenderer(&counter);
    {
        Battle battle(scratch("battle-draw-scan"));
        std::string error;
        if (!battle.launch(error)) _exit(1);
        while (battle.frame() < kFrameLimit && battle.step(error)) {
            const FrameLoad l = Battle::load(battle.frame(), counter);
            if (l.weight() > busiest.geometry.weight()) busiest.geometry = l;
            if (unitCount(l) > unitCount(busiest.units) ||
                (unitCount(l) == unitCount(busiest.units) && l.weight() > busiest.units.weight())) {
                busiest.units = l;
            }
            if (out != nullptr) {
                std::fprintf(out, "%lu,%u,%u,%u,%d,%d,%d\n", l.frame, l.quads, l.triangles, l.drawCalls, l.monsters,
                             l.bullets, l.drops);
            }
        }
        if (!error.empty()) {
            std::fprintf(stderr, "scan: %s\n", error.c_str());
            _exit(1);
        }
        std::printf("whole stage: %s\n", battle.result().empty() ? "(no result)" : battle.result().c_str());
        std::fflush(stdout);
    }
    if (out != nullptr) std::fclose(out);
    if (write(fd, &busiest, sizeof busiest) != static_cast<ssize_t>(sizeof busiest)) _exit(1);
    _exit(0);
}

bool findBusiestFrames(Busiest& out, const std::string& table)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        scanStage(fds[1], table);
    }
    close(fds[1]);
    const bool got = read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The battle flown frame by frame into a counting renderer, and the GL
// renderer the measured frames are drawn with.
struct Setup {
    std::unique_ptr<engine::HeadlessRenderer> gl;
    engine::NullRenderer counter;
    std::unique_ptr<Battle> battle;
};

// The frame being measured: its load and its geometry for the hand loop.
struct Measured {
    FrameLoad load;
    std::vector<engine::Vertex> vertices;
    std::vector<uint16_t> indices;
    Atlas atlas;
    unsigned texture = 0;   // the frame's most used picture
    // Median frames, once measured: the engine, the hand loop from the atlas
    // and the hand loop from the one most used picture.
    double engineMs = -1, atlasMs = -1, oneTextureMs = -1;
};

Setup* g_setup = nullptr;
Measured* g_measured = nullptr;
// Real time per iteration (ms) of every run, by benchmark name.
std::map<std::string, double> g_msPerFrame;


void drawScene(engine::Renderer& r)
{
    r.beginFrame();
    engine::Director::getInstance()->getRunningScene()->visit(r, engine::AffineTransform::identity(), false);
    r.endFrame();
}

// Flies on to `target` and takes what that frame submits.
bool reach(Setup& s, const FrameLoad& target, Measured& m, std::string& error)
{
    engine::Director::getInstance()->setRenderer(&s.counter);
    while (s.battle->frame() < target.frame) {
        if (!s.battle->step(error)) {
            if (error.empty()) error = "the battle ended before frame " + std::to_string(target.frame);
            return false;
        }
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    m.load = Battle::load(s.battle->frame(), s.counter);
    if (m.load.quads != target.quads || m.load.triangles != target.triangles || m.load.bullets != target.bullets) {
        error = "frame " + std::to_string(target.frame) + " differs from the scan's (not an exact run)";
        return false;
    }
    CapturingRenderer captured;
    drawScene(captured);
    if (captured.vertices.size() > 65536) {
        error = "the frame has more vertices than one 16-bit draw call takes";
        return false;
    }
    m.vertices = captured.vertices;
    m.indices.assign(captured.indices.begin(), captured.indices.end());
    const engine::Texture2D* texture = captured.busiestTexture();
    m.texture = texture != nullptr ? texture->glNameFor(engine::gl::liveGeneration()) : 0;
    m.atlas.pack(captured);
    return true;
}

double median(std::vector<double> v)
{
    if (v.empty()) return -1.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The frame drawn by the engine, then by the hand loop from the atlas, then
// by the hand loop from one picture, in turn, so all see the same load of a
// shared machine; the medians of each are the figures.
void BM_EngineThenHand(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    bench::HandDrawnLoop loop;
    loop.setIndices(g_measured->indices);
    const unsigned atlas = g_measured->atlas.glName();
    std::vector<double> engineMs, atlasMs, oneMs;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        drawScene(*g_setup->gl);
        glFinish();
        const Clock::time_point t1 = Clock::now();
        loop.frame(*g_setup->gl, atlas, g_measured->atlas.vertices);
        glFinish();
        const Clock::time_point t2 = Clock::now();
        loop.frame(*g_setup->gl, g_measured->texture, g_measured->vertices);
        glFinish();
        const Clock::time_point t3 = Clock::now();
        engineMs.push_back(ms(t0, t1));
        atlasMs.push_back(ms(t1, t2));
        oneMs.push_back(ms(t2, t3));
    }
    Measured& m = *g_measured;
    m.engineMs = median(engineMs);
    m.atlasMs = median(atlasMs);
    m.oneTextureMs = median(oneMs);
    state.counters["engine_ms"] = m.engineMs;
    state.counters["atlas_ms"] = m.atlasMs;
    state.counters["ratio"] = m.engineMs / m.atlasMs;
    state.counters["one_tex_ms"] = m.oneTextureMs;
    state.counters["draws"] = g_setup->gl->getLastFrameStats().drawCalls;
}

void BM_BattleDrawCpu(benchmark::State& state)
{
    CapturingRenderer r;
    for (auto _ : state) {
        drawScene(r);
        benchmark::DoNotOptimize(r.vertices.data());
    }
}

struct Row {
    std::string what;
    FrameLoad load;
    double engineMs = -1, atlasMs = -1, oneTextureMs = -1, cpuMs = -1;
};

// Registers and runs the three timings of the frame just reached.
Row measure(const std::string& what, bench::CollectingReporter& reporter)
{
    const std::string tag = "/frame:" + std::to_string(g_measured->load.frame);
    const std::string pair = "BM_EngineThenHand" + tag, cpu = "BM_BattleDrawCpu" + tag;
    // The GL runs' time is llvmpipe's threads', not this one's CPU time.
    benchmark::RegisterBenchmark(pair.c_str(), BM_EngineThenHand)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(4.0);
    benchmark::RegisterBenchmark(cpu.c_str(), BM_BattleDrawCpu)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    Row row{what, g_measured->load};
    row.engineMs = g_measured->engineMs;
    row.atlasMs = g_measured->atlasMs;
    row.oneTextureMs = g_measured->oneTextureMs;
    const auto it = g_msPerFrame.find(cpu);
    if (it != g_msPerFrame.end()) row.cpuMs = it->second;
    return row;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::string pictures, table;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) {
            pictures = argv[++i];
        } else if (std::strcmp(argv[i], "--loads") == 0 && i + 1 < argc) {
            table = argv[++i];
        } else {
            std::fprintf(stderr, "usage: BattleDrawBench [benchmark options] [--pictures DIR] [--loads FILE]\n");
            return 2;
        }
    }
    Busiest busiest;
    if (!findBusiestFrames(busiest, table)) {
        std::fprintf(stderr, "the stage could not be scanned\n");
        return 1;
    }
    std::vector<std::pair<std::string, FrameLoad>> picks = {{"most geometry", busiest.geometry},
                                                            {"most units", busiest.units}};
    if (picks[1].second.frame < picks[0].second.frame) std::swap(picks[0], picks[1]);
    if (picks[0].second.frame == picks[1].second.frame) picks.pop_back();

    Setup setup;
    std::string error;
    setup.gl = engine::HeadlessRenderer::create(480, 800);
    if (!setup.gl) {
        std::fprintf(stderr, "no headless GL context\n");
        return 1;
    }
    setup.battle = std::make_unique<Battle>(scratch("battle-draw"));
    if (!setup.battle->launch(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    g_setup = &setup;
    bench::CollectingReporter reporter(
        [](const bench::CollectingReporter::Run& run) { g_msPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime(); });
    std::vector<Row> rows;
    for (const auto& [what, target] : picks) {
        Measured measured;
        if (!reach(setup, target, measured, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        g_measured = &measured;
        const FrameLoad& l = measured.load;
        std::printf("frame %lu (%s): %u quads + %u triangles in %u draw calls; %d monsters, %d bullets, %d drops\n",
                    l.frame, what.c_str(), l.quads, l.triangles, l.drawCalls, l.monsters, l.bullets, l.drops);
        std::fflush(stdout);
        if (!pictures.empty()) {
            std::filesystem::create_directories(pictures);
            drawScene(*setup.gl);
            const std::string name = pictures + "/frame-" + std::to_string(l.frame);
            if (!setup.gl->saveScreenshot(name + ".png")) return 1;
            bench::HandDrawnLoop loop;
            loop.setIndices(measured.indices);
            loop.frame(*setup.gl, measured.atlas.glName(), measured.atlas.vertices);
            if (!setup.gl->saveScreenshot(name + "-hand.png")) return 1;
        }
        rows.push_back(measure(what, reporter));
        g_measured = nullptr;
    }

    std::printf("\nstage %d, seed %ld, loadout %s; ratio = engine / hand loop from the atlas\n"
                "%-14s %6s %6s %6s %10s %9s %6s %11s %6s %8s\n",
                kStage, kSeed, kLoadout, "frame", "", "quads", "draws", "engine ms", "atlas ms", "ratio",
                "1-pic ms", "ratio", "CPU ms");
    for (const Row& r : rows) {
        if (r.engineMs < 0 || r.atlasMs < 0) continue;   // filtered out
        std::printf("%-14s %6lu %6.0f %6u %10.3f %9.3f %6.2f %11.3f %6.2f %8.3f\n", r.what.c_str(), r.load.frame,
                    r.load.weight(), r.load.drawCalls, r.engineMs, r.atlasMs, r.engineMs / r.atlasMs, r.oneTextureMs,
                    r.engineMs / r.oneTextureMs, r.cpuMs);
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    setup.battle.reset();
    benchmark::Shutdown();
    return 0;
}
