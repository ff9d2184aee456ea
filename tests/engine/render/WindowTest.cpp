// The desktop window under a real X server: an Xvfb of our own when no display
// is set.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

// POSIX leaves this declaration to the program; startXvfb passes it on so that the server inherits
// the environment.
extern char** environ;

using namespace engine;

namespace {

// Records touches and back keys in order of arrival, so that one comparison covers both their
// number and their sequence.
class InputLayer : public LayerColor {
public:
    ENGINE_CREATE_FUNC(InputLayer)
    bool init() override
    {
        if (!LayerColor::init(Color4B(255, 0, 0, 255))) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* t) override
    {
        events.push_back("began");
        began = t->getLocation();
        return true;
    }
    void onTouchMoved(Touch* t) override
    {
        events.push_back("moved");
        moved = t->getLocation();
    }
    void onTouchEnded(Touch*) override { events.push_back("ended"); }
    void onKeyBackClicked() override { events.push_back("back"); }
    std::vector<std::string> events;
    Vec2 began, moved;
};

// Shows one InputLayer and counts the lifecycle hooks. The layer pointer is borrowed from the
// scene tree, so it may be used only while that scene lives.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Scene* scene = Scene::create();
        layer = InputLayer::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    void applicationDestroyed() override { ++destroyed; }
    InputLayer* layer = nullptr;
    int background = 0, foreground = 0, destroyed = 0;
};

// SDL copies the event into its queue, so a local can be passed and reused afterwards.
void push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event mouse(Uint32 type, int x, int y)
{
    // SDL_Event is a union: it is zeroed first, and then only the member that matches the type is
    // filled.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) startXvfb();
        // startXvfb reports success only by setting DISPLAY, so the second look decides whether
        // the test can run.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server and no Xvfb";
        Director::getInstance()->reset();
    }
    void TearDown() override
    {
        Director::getInstance()->reset();
        AutoreleasePool::current().drain();
        // A zero pid means that the display came from outside and stays untouched. Otherwise the
        // server is stopped and reaped, and DISPLAY is cleared so that the next test does not look
        // for a dead server.
        if (m_xvfb > 0) {
            kill(m_xvfb, SIGTERM);
            waitpid(m_xvfb, nullptr, 0);
            unsetenv("DISPLAY");
        }
    }
    void startXvfb()
    {
        // The server picks a free display itself and writes its number to this pipe once it
        // accepts connections, so the read below also waits for it to be ready.
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        // These pointers refer to the strings in args, which must stay unchanged until the spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_xvfb, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
            // The pid is unspecified after a failed spawn; zero tells TearDown that there is
            // nothing to stop.
            m_xvfb = 0;
            return;
        }
        // Our write end has to be closed before the read. If the server died early, the pipe would
        // otherwise never reach its end and the read would hang.
        close(fds[1]);
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        // The last byte is a newline and is dropped: "99\n" gives n = 3 and DISPLAY ":99". If
        // nothing arrives, DISPLAY stays unset and the test is skipped.
        if (n > 0) setenv("DISPLAY", (":" + std::string(buf, static_cast<std::size_t>(n) - 1)).c_str(), 1);
    }
    pid_t m_xvfb = 0;
};

// Runs in a child process (a death-test fork): the X and GL drivers keep
// process-lifetime allocations that the leak checker would report at exit, and
// _exit skips it. Failures are printed and turn into a non-zero exit code.
int failures = 0;
// A failed check does not stop the scenario, so one run prints every failure it meets. The
// do-while makes the macro a single statement.
#define CHILD_CHECK(cond)                                                            \
    do {                                                                             \
        if (!(cond)) {                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                              \
        }                                                                            \
    } while (0)

// Never returns: each path leaves through _Exit, with 2 when the window does not open and 1 when a
// check failed.
void windowScenario()
{
    SdlWindow window;
    if (!window.open("test", 240, 400)) { // half the design size
        std::fprintf(stderr, "the window does not open\n");
        std::_Exit(2);
    }
    TestApp app;
    CHILD_CHECK(app.applicationDidFinishLaunching());
    Director::getInstance()->setRenderer(window.getRenderer());

    // Going from window to design units doubles both axes and flips y: (120, 100) becomes (240,
    // (400 - 100) * 2 = 600), and (60, 300) becomes (120, 200).
    push(mouse(SDL_MOUSEBUTTONDOWN, 120, 100)); // window pixels, y down
    push(mouse(SDL_MOUSEMOTION, 60, 300));
    push(mouse(SDL_MOUSEBUTTONUP, 60, 300));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    // Backspace counts as a back key just like Escape, hence the two "back" entries expected at
    // the end.
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    CHILD_CHECK(window.pollEvents(app));
    // The capture is requested before the frame is drawn, as the back buffer can no longer be
    // relied on after a swap.
    window.getRenderer()->requestCapture();
    Director::getInstance()->mainLoop(1.f / 60.f);

    const std::vector<std::string> expected = {"began", "moved", "ended", "back", "back"};
    CHILD_CHECK(app.layer->events == expected);
    // through the inverse of the stretch
    CHILD_CHECK(std::fabs(app.layer->began.x - 240.f) <= 1.f);
    CHILD_CHECK(std::fabs(app.layer->began.y - 600.f) <= 1.f);
    CHILD_CHECK(std::fabs(app.layer->moved.x - 120.f) <= 1.f);
    CHILD_CHECK(std::fabs(app.layer->moved.y - 200.f) <= 1.f);

    int w = 0, h = 0;
    const std::vector<uint8_t> px = window.getRenderer()->readPixels(w, h);
    CHILD_CHECK(w == 240 && h == 400);
    if (w == 240 && h == 400) {
        // Row 200, column 120 is the middle of the 240 x 400 picture. The size test around it
        // keeps the index inside the buffer.
        const std::size_t mid = (200u * 240u + 120u) * 4u;
        CHILD_CHECK(px[mid] == 255 && px[mid + 1] == 0); // the red layer fills the window
    }

    // Focus: each change reaches the application once.
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window.handleEvent(win, app);
    window.handleEvent(win, app);
    CHILD_CHECK(app.background == 1);
    win.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window.handleEvent(win, app);
    CHILD_CHECK(app.foreground == 1);

    // The app shell's "moveToBackground" minimises the open window.
    CHILD_CHECK(PlatformBridge::getInstance()->callStaticVoidMethod("com/Korvane/Game/testGame", "moveToBackground",
                                                                    "()V"));
    // The bridge call names no window, so the count shows that it reached the open one.
    CHILD_CHECK(window.getMinimiseCount() == 1);

    // Closing ends the run loop through the destroyed hook.
    win.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close event is queued before run starts, so the loop finds it waiting.
    push(win);
    CHILD_CHECK(window.run(app, 1000) == 0);
    CHILD_CHECK(app.destroyed == 1);
    CHILD_CHECK(Director::getInstance()->getRunningScene() == nullptr);
    // _Exit does not flush the standard streams, so this is done by hand.
    std::fflush(stderr);
    std::_Exit(failures == 0 ? 0 : 1);
}

TEST_F(WindowTest, OpensDrawsAndTurnsMouseAndKeysIntoTouchesAndBack)
{
    // In this style the child starts the test binary again and runs the fixture too. It inherits
    // DISPLAY and so uses the parent's server without owning it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(windowScenario(), ::testing::ExitedWithCode(0), "");
}

// A layer that notes the time each frame hands it.
class StepLayer : public Layer {
public:
    ENGINE_CREATE_FUNC(StepLayer)
    bool init() override
    {
        if (!Layer::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float dt) override
    {
        steps.push_back(dt);
        // Once false, the flag stays false, so a single frame on the real clock is enough to fail
        // the check.
        manual = manual && isManualClock();
    }
    // Static, because the layer is created inside the application and the results are read after
    // the run.
    static std::vector<float> steps;
    static bool manual;
};
std::vector<float> StepLayer::steps;
bool StepLayer::manual = true;

class StepApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Scene* scene = Scene::create();
        scene->addChild(StepLayer::create());
        Director::getInstance()->runWithScene(scene);
        return true;
    }
};

void fixedStepScenario()
{
    SdlWindow window;
    if (!window.open("test", 240, 400)) std::_Exit(2);
    window.setFixedStep(true);
    StepApp app;
    // run launches the application itself; the scenario does not do so anywhere else.
    CHILD_CHECK(window.run(app, 12) == 0);
    // Narrowed to float as the steps are, so that the exact comparison below holds.
    const float interval = static_cast<float>(Director::getInstance()->getAnimationInterval());
    // Without a minimum count the loop over the steps would pass on an empty list.
    CHILD_CHECK(StepLayer::steps.size() >= 10);
    for (float dt : StepLayer::steps) CHILD_CHECK(dt == interval);
    CHILD_CHECK(StepLayer::manual);
    CHILD_CHECK(!isManualClock());   // the real clock is back once the run ends
    std::fflush(stderr);
    std::_Exit(failures == 0 ? 0 : 1);
}

// Scripted and replayed window runs step exactly one frame interval a frame,
// as headless runs do, however long the frames really take.
TEST_F(WindowTest, FixedStepsHandEveryFrameTheFrameInterval)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fixedStepScenario(), ::testing::ExitedWithCode(0), "");
}

} // namespace
