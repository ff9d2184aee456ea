/*
 * Runs a whole application from a text script: the script is parsed into input tied to frame
 * numbers, a runner feeds it to the app one frame per step, and the app logs what arrives. The
 * layer that TestApp puts on stage at launch writes touches and the back key into the same list as
 * the lifecycle callbacks, so one list shows their relative order. The scripted tests copy the
 * runner's frame number into the app before each step, because the entries carry that number. The
 * last test needs no running engine and checks the script's error messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/InputScript.h"
#include "engine/scene/KeyEvent.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Touch.h"
#include "SceneTestSupport.h"

using namespace engine;

namespace {

// A screen that logs what reaches it, with the frame it happened in.
class ScreenLayer : public Layer {
public:
    // Both pointers are borrowed from TestApp and set after creation, so nothing that runs during
    // init may log. They are read without a null check.
    std::vector<std::string>* log = nullptr;
    const unsigned long* frame = nullptr;

    bool init() override
    {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* t) override
    {
        note("began", t->getLocation());
        return true;
    }
    void onTouchMoved(Touch* t) override { note("moved", t->getLocation()); }
    void onTouchEnded(Touch* t) override { note("ended", t->getLocation()); }
    void onKeyBackClicked() override { log->push_back(std::to_string(*frame) + " back"); }

private:
    void note(const char* what, const Vec2& p)
    {
        // Coordinates that went through frame pixels and back may be off by a rounding error.
        // Rounding turns 239.9999 into 240, where a plain cast would give 239.
        log->push_back(std::to_string(*frame) + " " + what + " " + std::to_string(static_cast<int>(std::lround(p.x))) +
                       "," + std::to_string(static_cast<int>(std::lround(p.y))));
    }
};

class TestApp : public Application {
public:
    std::vector<std::string> log;
    unsigned long frame = 0;
    bool launchResult = true;

    bool applicationDidFinishLaunching() override
    {
        log.push_back("launch");
        Scene* scene = Scene::create();
        auto* screen = createAutoreleased<ScreenLayer>();
        screen->log = &log;
        screen->frame = &frame;
        scene->addChild(screen);
        Director::getInstance()->runWithScene(scene);
        return launchResult;
    }
    void applicationDidEnterBackground() override
    {
        // Logged ahead of the base call, so the entry comes before anything that call causes.
        log.push_back(std::to_string(frame) + " background");
        Application::applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override
    {
        log.push_back(std::to_string(frame) + " foreground");
        Application::applicationWillEnterForeground();
    }
    void applicationDestroyed() override { log.push_back("destroyed"); }
};

class HeadlessRunTest : public scenetest::SceneFixture {};

} // namespace

TEST_F(HeadlessRunTest, ScriptDrivesTouchesKeysAndLifecycle)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# a short session\n"
                             "wait 2\n"
                             "tap 240 400\n"
                             "wait 1\n"
                             "drag 100 100 160 40 3   # three frames\n"
                             "back\n"
                             "background\n"
                             "wait 2\n"
                             "tap 1 1                 # while hidden: waits for frame 9\n"
                             "foreground\n",
                             &error))
        << error;
    // A wait moves the script's current frame on, tap, back and background leave it alone, and a
    // drag ends on its last move: 2 + 1 + 3 + 2 = 8. Frames count from 0, so the length is 9.
    EXPECT_EQ(script.getLength(), 9u);

    TestApp app;
    HeadlessRunner runner(app);
    runner.setScript(script);
    unsigned long afterFrames = 0;
    runner.setAfterFrame([&](unsigned long f) { EXPECT_EQ(f, afterFrames++); });
    ASSERT_TRUE(runner.launch(960.f, 1600.f));   // touches go through frame pixels and back
    // One step more than the script is long: the tap written for frame 8 falls while the app is
    // hidden and is delivered in frame 9.
    for (unsigned long i = 0; i < script.getLength() + 1; ++i) {
        app.frame = runner.getFrame();
        runner.step();
    }
    runner.shutdown();

    // The drag goes from 100,100 to 160,40 in three moves of 20 along each axis, on frames 4 to 6.
    // Its end, the back key and the background call share frame 6 and follow in script order.
    EXPECT_EQ(app.log, (std::vector<std::string>{
                           "launch", "2 began 240,400", "2 ended 240,400", "3 began 100,100", "4 moved 120,80",
                           "5 moved 140,60", "6 moved 160,40", "6 ended 160,40", "6 back", "6 background",
                           "8 foreground", "9 began 1,1", "9 ended 1,1", "destroyed"}));
    EXPECT_EQ(runner.getFrame(), 10u);
    EXPECT_EQ(afterFrames, 10u);
    // Frames spent in the background count as time too: frames 0 to 9 make ten steps of 1/60 s.
    EXPECT_NEAR(runner.getElapsed(), 10.0 / 60.0, 1e-9);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(HeadlessRunTest, ScriptedKeysArriveAsKeyNotificationsInTheirFrame)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("wait 1\nkey left down\nkey space down\nwait 2\nkey left up\nkey pad_start down\n",
                             &error))
        << error;
    TestApp app;
    HeadlessRunner runner(app);
    runner.setScript(script);
    std::vector<std::string> keys;
    // This stack object identifies the observer, so it has to be unregistered before it goes out
    // of scope. The handler also holds references to keys and app.
    struct Listener : Ref {} listener;
    NotificationCenter::getInstance()->addObserver(&listener, kKeyEventName, [&](Ref* object) {
        auto* key = dynamic_cast<KeyEvent*>(object);
        // An ASSERT inside a lambda leaves just the lambda, so a wrong object fails the test
        // without the null pointer being used below.
        ASSERT_NE(key, nullptr);
        keys.push_back(std::to_string(app.frame) + " " + keyName(key->getKey()) + (key->isDown() ? " down" : " up"));
    });
    ASSERT_TRUE(runner.launch());
    // The last keys fall on frame 1 + 2 = 3, so the length is 4 and steps 0 to 3 deliver them. No
    // extra step is needed, as no input is held back here.
    for (unsigned long i = 0; i < script.getLength(); ++i) {
        app.frame = runner.getFrame();
        runner.step();
    }
    NotificationCenter::getInstance()->removeAllObservers(&listener);
    runner.shutdown();
    EXPECT_EQ(keys, (std::vector<std::string>{"1 left down", "1 space down", "3 left up", "3 pad_start down"}));
}

TEST_F(HeadlessRunTest, StepsFollowTheFrameIntervalOnTheManualClock)
{
    TestApp app;
    HeadlessRunner runner(app);
    ASSERT_TRUE(runner.launch());
    director()->setAnimationInterval(0.025);
    runner.run(4);
    director()->setAnimationInterval(0.2);   // the stutter
    runner.run(1);
    // The interval in force at each step counts, not the one at launch: 4 * 0.025 + 0.2 = 0.3. The
    // engine clock agrees, so launching starts the manual clock at 0.
    EXPECT_NEAR(runner.getElapsed(), 0.3, 1e-9);
    EXPECT_NEAR(monotonicSeconds(), 0.3, 1e-9);
    runner.shutdown();
}

TEST(InputScriptTest, BadLinesNameTheLineAndTheCause)
{
    // Lines are counted from 1, and a good line before the bad one still counts. The word nan
    // needs its own case because the C library's number parsing accepts it.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1\n", "line 1: tap needs X Y"},
        {"wait 2\njump 3\n", "line 2: unknown command \"jump\""},
        {"wait -1\n", "line 1: wait needs a frame count"},
        {"drag 0 0 1 1 0\n", "line 1: drag needs at least one frame"},
        {"wait 5\nframe 3\n", "line 2: frame 3 is before the current frame 5"},
        {"back now\n", "line 1: unexpected \"now\" after back"},
        {"tap 1 nan\n", "line 1: tap needs X Y"},
        {"key\n", "line 1: key needs NAME down|up"},
        {"key jump down\n", "line 1: unknown key \"jump\""},
        {"key space pressed\n", "line 1: key space needs down or up"},
        {"key space up now\n", "line 1: unexpected \"now\" after key"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    InputScript missing;
    std::string error;
    // A file that cannot be opened is reported through the same false result and error string, but
    // without a line number.
    EXPECT_FALSE(missing.loadFile("/nonexistent/zephra-script.txt", &error));
    EXPECT_EQ(error, "cannot open /nonexistent/zephra-script.txt");
}
