/*
 * Feeds made-up touches and back-key presses to the dispatchers and checks who hears them, and in
 * what order. A touch is offered in ascending priority; handlers that return true from
 * onTouchBegan get its later phases, and a claim by a handler registered as swallowing ends the
 * offer. Handlers and layers write to the fixture's log, so a test compares one ordered list. The
 * earlier tests call the dispatcher directly, while the layer tests queue input on the director,
 * which delivers it in the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/PointObject.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDelegate.h"
#include "engine/scene/TouchDispatcher.h"
#include "SceneTestSupport.h"

using namespace engine;

namespace {

// Serves as the identity under which notification callbacks are added and later removed together.
class Observer : public Ref {};

// A handler that logs "name:phase" and claims as told.
class Handler : public TouchDelegate {
public:
    Handler(std::vector<std::string>* log, std::string name, bool claims)
        : m_log(log), m_name(std::move(name)), m_claims(claims)
    {
    }
    std::function<void()> onBegan;
    std::function<void()> onEnded;

    bool onTouchBegan(Touch*) override
    {
        note("began");
        // Runs while the dispatcher is still offering the touch and before the claim is returned,
        // so a test can change registrations in the middle of a pass.
        if (onBegan) onBegan();
        return m_claims;
    }
    void onTouchMoved(Touch* t) override
    {
        note("moved");
        lastDelta = t->getDelta();
    }
    void onTouchEnded(Touch*) override
    {
        // Logged before the hook runs, because onEnded may delete this handler and m_log with it.
        note("ended");
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch*) override { note("cancelled"); }

    Vec2 lastDelta;

private:
    void note(const char* phase) { m_log->push_back(m_name + ":" + phase); }
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_claims;
};

class TouchTest : public scenetest::SceneFixture {
protected:
    TouchDispatcher& touches() { return *director()->getTouchDispatcher(); }
    void tap(const Vec2& p)
    {
        touches().touchBegan(0, p);
        touches().touchEnded(0, p);
    }
};

} // namespace

TEST_F(TouchTest, PriorityOrderSwallowAndClaim)
{
    Handler wait(&log, "wait", false);      // asked first, claims nothing
    Handler menu(&log, "menu", true);       // claims but lets the touch go on
    Handler battle(&log, "battle", true);   // claims and swallows
    Handler below(&log, "below", true);
    // The registration order differs from the priority order on purpose, so the expected log can
    // only come from sorting.
    touches().addTargetedDelegate(&battle, 0, true);
    touches().addTargetedDelegate(&below, 5, true);
    touches().addTargetedDelegate(&menu, -128, false);
    // The swallow flag counts only together with a claim: this handler is asked first and returns
    // false, so the touch goes on to the menu.
    touches().addTargetedDelegate(&wait, -1000, true);

    touches().touchBegan(0, {10.f, 10.f});
    touches().touchMoved(0, {15.f, 12.f});
    touches().touchEnded(0, {15.f, 12.f});
    // The battle handler swallows at priority 0, so the one at 5 is never asked. The wait handler
    // is missing after began because it claimed nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"wait:began", "menu:began", "battle:began", "menu:moved", "battle:moved",
                                             "menu:ended", "battle:ended"}));
    // The delta is the step from the previous position: (15, 12) - (10, 10).
    EXPECT_EQ(battle.lastDelta, (Vec2{5.f, 2.f}));
    EXPECT_EQ(touches().getActiveTouch(), nullptr);
}

TEST_F(TouchTest, EqualPrioritiesAskTheLatestRegisteredFirst)
{
    Handler screenMenu(&log, "screen", true);
    Handler dialogMenu(&log, "dialog", true);
    touches().addTargetedDelegate(&screenMenu, -128, true);
    touches().addTargetedDelegate(&dialogMenu, -128, true);
    // The refused call must also leave the order alone. If it moved the screen handler to the
    // front, the tap below would reach that one instead of the dialog.
    EXPECT_FALSE(touches().addTargetedDelegate(&screenMenu, -128, true)) << "no double registration";
    tap({1.f, 1.f});
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "dialog:ended"}));
}

TEST_F(TouchTest, RegistrationChangesDuringDispatch)
{
    Handler first(&log, "first", true);
    Handler removedEarly(&log, "removed", true);
    Handler added(&log, "added", true);
    // first unregisters a handler further down and registers a new one.
    first.onBegan = [&] {
        touches().removeDelegate(&removedEarly);
        // Priority -5000 sorts before the running handler, yet the new handler gets neither began
        // nor ended from this tap. From the second tap on it comes first.
        touches().addTargetedDelegate(&added, -5000, false);
    };
    touches().addTargetedDelegate(&first, -10, false);
    touches().addTargetedDelegate(&removedEarly, 0, false);
    tap({1.f, 1.f});
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "first:ended"}));

    log.clear();
    first.onBegan = nullptr;
    tap({1.f, 1.f});
    EXPECT_EQ(log, (std::vector<std::string>{"added:began", "first:began", "added:ended", "first:ended"}));
}

TEST_F(TouchTest, ClaimerRemovedBeforeTheEndGetsNoMore)
{
    Handler overlay(&log, "overlay", true);
    Handler battle(&log, "battle", true);
    touches().addTargetedDelegate(&overlay, -130, false);
    touches().addTargetedDelegate(&battle, 0, true);
    touches().touchBegan(0, {1.f, 1.f});
    touches().removeDelegate(&overlay);   // e.g. from a timer between began and ended
    // The overlay had claimed without swallowing, so two claimers were waiting for this end; only
    // the one still registered gets it.
    touches().touchEnded(0, {1.f, 1.f});
    EXPECT_EQ(log, (std::vector<std::string>{"overlay:began", "battle:began", "battle:ended"}));
}

TEST_F(TouchTest, HandlerDestroyedInsideItsOwnEndIsNotCalledAgain)
{
    // Allocated with new because its own onEnded deletes it; the other handler lives on the stack.
    auto* dialog = new Handler(&log, "dialog", true);
    Handler other(&log, "other", true);
    dialog->onEnded = [&] { delete dialog; };   // a TouchDelegate unregisters itself when destroyed
    touches().addTargetedDelegate(dialog, -129, false);
    touches().addTargetedDelegate(&other, 0, false);
    tap({1.f, 1.f});
    // The other handler still gets its end although the claimer before it vanished in the middle
    // of the pass.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "other:began", "dialog:ended", "other:ended"}));
    EXPECT_EQ(touches().getDelegateCount(), 1u);
}

TEST_F(TouchTest, EveryTouchIsPostedAtBeganAndEndClaimedOrNot)
{
    Observer watcher;
    std::vector<std::string> posts;
    auto& centre = *NotificationCenter::getInstance();
    // The two notifications carry different objects: a Touch at began and a PointObject at the
    // end. Each static_cast has to match its notification, since nothing checks it at run time.
    centre.addObserver(&watcher, "cctouchBegan", [&](Ref* o) {
        const Vec2 p = static_cast<Touch*>(o)->getLocation();
        posts.push_back("began " + std::to_string(static_cast<int>(p.x)));
    });
    centre.addObserver(&watcher, "cctouchend", [&](Ref* o) {
        const Vec2 p = static_cast<PointObject*>(o)->getPoint();
        posts.push_back("end " + std::to_string(static_cast<int>(p.x)));
    });
    tap({7.f, 1.f});   // nobody handles it
    Handler swallower(&log, "swallower", true);
    // Being first in line and swallowing does not hold the posts back: the second touch is still
    // announced at both ends, and the end carries its last position, 9.
    touches().addTargetedDelegate(&swallower, -1000, true);
    touches().touchBegan(0, {8.f, 1.f});
    touches().touchMoved(0, {9.f, 1.f});
    touches().touchEnded(0, {9.f, 1.f});
    EXPECT_EQ(posts, (std::vector<std::string>{"began 7", "end 7", "began 8", "end 9"}));
    // The callbacks refer to the local list of posts while the notification centre outlives this
    // test, so they are removed before the list goes.
    centre.removeAllObservers(&watcher);
}

// While finger 0 is down, finger 1 is dropped completely. Its end must not be taken for the end of
// the first touch either, which still gets its own.
TEST_F(TouchTest, SecondFingerIsIgnored)
{
    Handler h(&log, "h", true);
    touches().addTargetedDelegate(&h, 0, true);
    touches().touchBegan(0, {1.f, 1.f});
    touches().touchBegan(1, {2.f, 2.f});
    touches().touchEnded(1, {2.f, 2.f});
    touches().touchEnded(0, {1.f, 1.f});
    EXPECT_EQ(log, (std::vector<std::string>{"h:began", "h:ended"}));
}

TEST_F(TouchTest, LayersTakeTouchesAndTheBackKeyOnlyWhileInTheRunningScene)
{
    class ScreenLayer : public Layer {
    public:
        std::vector<std::string>* log = nullptr;
        bool onTouchBegan(Touch* t) override
        {
            log->push_back("touch " + std::to_string(static_cast<int>(t->getLocation().y)));
            return true;
        }
        void onKeyBackClicked() override { log->push_back("back"); }
    };
    auto* layer = createAutoreleased<ScreenLayer>();
    layer->log = &log;
    // Off stage these setters only record the wish. Registration happens when the layer enters the
    // running scene, as the checks before and after addChild show.
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-128);
    layer->setKeypadEnabled(true);
    EXPECT_FALSE(touches().isRegistered(layer));

    Scene* scene = runScene();
    scene->addChild(layer);
    EXPECT_TRUE(touches().isRegistered(layer));
    // Frame pixels (top-left origin) on a 960 x 1600 frame: y is flipped and halved.
    director()->setFrameSize(960.f, 1600.f);
    director()->queueTouch(Director::TouchPhase::Began, 0, {100.f, 1500.f});
    director()->queueTouch(Director::TouchPhase::Ended, 0, {100.f, 1500.f});
    director()->queueBackKey();
    EXPECT_TRUE(log.empty()) << "input waits for the frame";
    frames(1);
    // 1500 pixels down on a 1600 pixel frame is 100 from the bottom, and half of that is 50.
    EXPECT_EQ(log, (std::vector<std::string>{"touch 50", "back"}));

    // On stage the switch acts at once, in both directions, without leaving the scene.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches().isRegistered(layer));
    layer->setTouchEnabled(true);
    // Removal drops the scene's reference, and the layer is still examined afterwards, so the test
    // holds its own until the release at the end.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(touches().isRegistered(layer));
    EXPECT_FALSE(director()->getKeyDispatcher()->isRegistered(layer));
    log.clear();
    director()->queueBackKey();
    frames(1);
    EXPECT_TRUE(log.empty());
    layer->release();
}

TEST_F(TouchTest, BackKeyReachesEveryKeyLayerAndSurvivesADialogClosingItself)
{
    class KeyLayer : public Layer {
    public:
        std::vector<std::string>* log = nullptr;
        std::string name;
        std::function<void()> onBack;
        void onKeyBackClicked() override
        {
            log->push_back(name);
            if (onBack) onBack();
        }
    };
    Scene* scene = runScene();
    // Each layer registers as it is added to the running scene, so the order of these calls is the
    // order in which the layers hear the key.
    auto make = [&](const std::string& name) {
        auto* layer = createAutoreleased<KeyLayer>();
        layer->log = &log;
        layer->name = name;
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        return layer;
    };
    KeyLayer* screen = make("screen");
    KeyLayer* dialog = make("dialog");
    KeyLayer* toast = make("toast");
    make("late");   // registered before the press: called
    // The screen's handler closes the dialog (it dies) before the dialog's turn.
    screen->onBack = [&, s = scene] {
        // The dialog is registered but has not been called yet, so the dispatcher must pass over
        // its entry rather than call a layer that no longer exists.
        dialog->removeFromParent();
        KeyLayer* added = createAutoreleased<KeyLayer>();
        added->log = &log;
        added->name = "added";
        added->setKeypadEnabled(true);
        s->addChild(added);   // during the dispatch: waits for the next press
    };
    director()->queueBackKey();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen", "toast", "late"}));
    toast->setKeypadEnabled(false);
    // The hook must not run twice: the dialog it would remove is already gone, and a second run
    // would add another layer.
    screen->onBack = nullptr;
    log.clear();
    director()->queueBackKey();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen", "late", "added"}));

    // A hidden layer, or one inside a hidden parent, hears nothing.
    log.clear();
    screen->setVisible(false);
    KeyLayer* inner = createAutoreleased<KeyLayer>();
    inner->log = &log;
    inner->name = "inner";
    inner->setKeypadEnabled(true);
    // The screen is on stage, so this layer registers here, after all the others. That is why it
    // comes last once the screen is visible again.
    screen->addChild(inner);
    director()->queueBackKey();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "added"}));
    screen->setVisible(true);
    log.clear();
    director()->queueBackKey();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen", "late", "added", "inner"}));
}
