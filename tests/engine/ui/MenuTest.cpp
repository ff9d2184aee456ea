// Menu activation rules, driven through the director's touch dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/scene/SceneTestSupport.h"

using namespace engine;

namespace {

// Identifies the fixture's notification callback, so that TearDown can remove it.
class Observer : public Ref {};

// A layer below the menus that records the touches it is offered.
class Below : public Layer {
public:
    ENGINE_CREATE_FUNC(Below)
    bool onTouchBegan(Touch*) override
    {
        ++began;
        return true;
    }
    // Counts the touches that got past the menu. Each is claimed, but the tests look only at
    // whether it arrived.
    int began = 0;
};

// Builds a running scene with a touch-enabled layer and a menu of two items, and records
// activations three ways: names in log, senders from the item callbacks, and objects from the
// notification.
class MenuTest : public scenetest::SceneFixture {
protected:
    void SetUp() override
    {
        // The base class has to go first: its reset clears the director and removes all
        // notification observers, so a scene or observer set up earlier would be lost.
        SceneFixture::SetUp();
        scene = runScene();
        below = Below::create();
        below->setTouchEnabled(true);
        scene->addChild(below);
        menu = Menu::create();
        scene->addChild(menu);
        // Two 100 x 50 buttons centred at (100, 100) and (300, 100).
        a = makeItem("a", {100.f, 100.f});
        b = makeItem("b", {300.f, 100.f});
        NotificationCenter::getInstance()->addObserver(&observer, kMenuItemActivatedNotification,
                                                       [this](Ref* object) { posted.push_back(object); });
    }
    void TearDown() override
    {
        // The callback captures this fixture, while the notification centre is a shared instance
        // that lives on after it.
        NotificationCenter::getInstance()->removeAllObservers(&observer);
        SceneFixture::TearDown();
    }

    MenuItem* makeItem(const std::string& name, const Vec2& at)
    {
        // The name is captured by value because the item keeps the callback long after this
        // function has returned.
        MenuItem* item = MenuItem::create([this, name](Ref* sender) {
            log.push_back(name);
            senders.push_back(sender);
        });
        // Size and position give the touch area. Item a, centred at (100, 100), covers x 50 to 150
        // and y 75 to 125.
        item->setContentSize({100.f, 50.f});
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }

    TouchDispatcher& touches() { return *director()->getTouchDispatcher(); }
    void tap(const Vec2& p)
    {
        touches().touchBegan(0, p);
        touches().touchEnded(0, p);
    }

    // Plain pointers that own nothing: the scene keeps the nodes alive, and each SetUp points them
    // at new ones.
    Scene* scene = nullptr;
    Below* below = nullptr;
    Menu* menu = nullptr;
    MenuItem* a = nullptr;
    MenuItem* b = nullptr;
    Observer observer;
    std::vector<Ref*> senders;
    std::vector<Ref*> posted;
};

} // namespace

TEST_F(MenuTest, ATapActivatesTheItemOncePassingItAsSenderAndPostsOneNotification)
{
    tap({110.f, 90.f});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], a);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], a);
    // Claimed and swallowed: the layer below never saw it.
    EXPECT_EQ(below->began, 0);
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, SelectionFollowsTheFingerOnTheItemHitAtTouchBegan)
{
    touches().touchBegan(0, {100.f, 100.f});
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), a);
    // Item a ends at x = 150 and item b begins at x = 250, so 200 lies in the gap.
    touches().touchMoved(0, {200.f, 100.f});   // off a, between the buttons
    EXPECT_FALSE(a->isSelected());
    touches().touchMoved(0, {300.f, 100.f});   // onto b: b is not taken over
    EXPECT_FALSE(b->isSelected());
    touches().touchMoved(0, {90.f, 110.f});    // back onto a
    EXPECT_TRUE(a->isSelected());
    // Having left the item in between does no harm; what counts is that the touch ends on the item
    // it began on.
    touches().touchEnded(0, {90.f, 110.f});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

struct NoActivationCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // nodes as arguments.
    void (*prepare)(Menu* menu, MenuItem* a, Scene* scene);
    Vec2 begin;
    Vec2 end;
    // False for touches that begin on a usable item: the menu claims and swallows those at once,
    // even if nothing is activated in the end.
    bool reachesBelow;   // the touch was not claimed by the menu
};

TEST_F(MenuTest, TouchesThatMustNotActivateAnything)
{
    const NoActivationCase cases[] = {
        {"outside every item", [](Menu*, MenuItem*, Scene*) {}, {240.f, 500.f}, {240.f, 500.f}, true},
        {"moved out and ended outside", [](Menu*, MenuItem*, Scene*) {}, {100.f, 100.f}, {100.f, 200.f}, false},
        {"began on a, ended on b", [](Menu*, MenuItem*, Scene*) {}, {100.f, 100.f}, {300.f, 100.f}, false},
        {"disabled item", [](Menu*, MenuItem* item, Scene*) { item->setEnabled(false); }, {100.f, 100.f},
         {100.f, 100.f}, true},
        {"hidden item", [](Menu*, MenuItem* item, Scene*) { item->setVisible(false); }, {100.f, 100.f},
         {100.f, 100.f}, true},
        {"hidden menu", [](Menu* m, MenuItem*, Scene*) { m->setVisible(false); }, {100.f, 100.f},
         {100.f, 100.f}, true},
        {"hidden ancestor",
         [](Menu* m, MenuItem*, Scene* scene) {
             Node* holder = Node::create();
             // Keeps the menu alive between leaving the scene and joining the holder, when no
             // parent refers to it.
             m->retain();
             m->removeFromParentAndCleanup(false);
             holder->addChild(m);
             m->release();
             scene->addChild(holder);
             holder->setVisible(false);
         },
         {100.f, 100.f}, {100.f, 100.f}, true},
        {"touch input off", [](Menu* m, MenuItem*, Scene*) { m->setTouchEnabled(false); }, {100.f, 100.f},
         {100.f, 100.f}, true},
    };
    for (const NoActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the menu or the layer's count, so the scene is rebuilt before it. The
        // log and posted lists are not cleared here, so an activation in one case also fails the
        // cases after it.
        TearDown();
        SetUp();
        c.prepare(menu, a, scene);
        touches().touchBegan(0, c.begin);
        touches().touchMoved(0, c.end);
        touches().touchEnded(0, c.end);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(posted.empty());
        EXPECT_EQ(below->began, c.reachesBelow ? 1 : 0);
    }
}

TEST_F(MenuTest, DisablingAnItemWhilePressedKeepsItVisibleAndInert)
{
    touches().touchBegan(0, {100.f, 100.f});
    a->setEnabled(false);
    // Disabling drops the selection immediately, without waiting for the touch to end.
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->isVisible());
    touches().touchEnded(0, {100.f, 100.f});
    EXPECT_TRUE(log.empty());
    a->setEnabled(true);
    // The interrupted press leaves nothing behind: once enabled, the item answers a fresh tap as
    // usual.
    tap({100.f, 100.f});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, TouchInputSwitchedOffAndOnFromInsideCallbacks)
{
    Menu* other = Menu::create();
    scene->addChild(other);
    other->setTouchEnabled(false);
    MenuItem* resume = MenuItem::create([&](Ref*) {
        log.push_back("resume");
        menu->setTouchEnabled(true);
        other->setTouchEnabled(false);
    });
    resume->setContentSize({100.f, 50.f});
    resume->setPosition(240.f, 400.f);
    other->addChild(resume);
    // Replaces the callback from makeItem, so this one has to write the name to the log itself.
    a->setCallback([&](Ref*) {
        log.push_back("a");
        // Switches off the very menu whose touch is being handled, so its registration changes
        // while the dispatcher is still delivering the end.
        menu->setTouchEnabled(false);   // as a screen does when it opens a dialog
        other->setTouchEnabled(true);
    });

    tap({100.f, 100.f});
    tap({100.f, 100.f});   // the menu is off now: the tap goes below
    EXPECT_EQ(below->began, 1);
    tap({240.f, 400.f});
    // The first menu is on again but has no item at this point, so the tap activates nothing.
    tap({240.f, 400.f});   // the other menu switched itself off
    tap({100.f, 100.f});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "resume", "a"}));
    // One notification for each of the three activations, also for those whose callback switched
    // menus.
    EXPECT_EQ(posted.size(), 3u);
}

TEST_F(MenuTest, AHandlerMayRemoveTheMenuFromTheScene)
{
    a->setCallback([&](Ref* sender) {
        log.push_back("a");
        // The sender's parent is the menu, so the handler takes the menu off the stage while its
        // own item is still being activated.
        static_cast<Node*>(sender)->getParent()->removeFromParent();
    });
    tap({100.f, 100.f});
    // Lets go of whatever the pool still holds, so the second tap meets the state a later frame
    // would.
    AutoreleasePool::current().drain();
    tap({100.f, 100.f});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // The first tap was swallowed by the menu; only the second got through to the layer.
    EXPECT_EQ(below->began, 1);
}

TEST_F(MenuTest, ALabelItemWorksWhileTheDirectorIsPaused)
{
    Node* text = Node::create();   // stands in for a Label: the item only needs its size
    text->setContentSize({200.f, 30.f});
    MenuItemLabel* talk = MenuItemLabel::create(text, [&](Ref*) { log.push_back("talk"); });
    // The item takes its size from the node, so at x = 240 it can be hit from 140 to 340.
    EXPECT_EQ(talk->getContentSize().width, 200.f);
    talk->setPosition(240.f, 400.f);
    menu->addChild(talk);

    // Touches are queued from here on, so the test also shows that a paused main loop still
    // delivers input.
    director()->pause();
    // Frame pixels equal design units at the default 480 x 800 frame, y down.
    director()->queueTouch(Director::TouchPhase::Began, 0, {240.f, 400.f});
    // 400 is the middle of an 800 high frame, so flipping y gives 400 again and the touch lands on
    // the item.
    frames(1);
    EXPECT_FLOAT_EQ(text->getScale(), MenuItemLabel::kSelectedScale);
    director()->queueTouch(Director::TouchPhase::Ended, 0, {240.f, 400.f});
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"talk"});
    EXPECT_FLOAT_EQ(text->getScale(), 1.f);
    talk->setEnabled(false);
    EXPECT_EQ(text->getColor(), MenuItemLabel::kDisabledColor);
}

TEST_F(MenuTest, ImageItemShowsThePictureOfItsState)
{
    Node* normal = Node::create();
    normal->setContentSize({80.f, 40.f});
    Node* pressed = Node::create();
    Node* off = Node::create();
    MenuItemImage* item = MenuItemImage::createWithNodes(normal, pressed, nullptr, [&](Ref*) { log.push_back("img"); });
    item->setPosition(240.f, 600.f);
    menu->addChild(item);
    EXPECT_EQ(item->getContentSize().width, 80.f);
    EXPECT_EQ(item->getShownImage(), normal);

    touches().touchBegan(0, {240.f, 600.f});
    EXPECT_EQ(item->getShownImage(), pressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touches().touchEnded(0, {240.f, 600.f});
    EXPECT_EQ(item->getShownImage(), normal);

    item->setEnabled(false);
    EXPECT_EQ(item->getShownImage(), normal);   // no disabled picture: normal stays
    item->setDisabledImage(off);
    EXPECT_EQ(item->getShownImage(), off);
    // The item is disabled, so this tap must add nothing; the final log holds one entry from the
    // press above and one from the last tap.
    tap({240.f, 600.f});

    // The picture changed at run time keeps the item working.
    item->setEnabled(true);
    Node* bought = Node::create();
    bought->setContentSize({120.f, 40.f});
    item->setNormalImage(bought);
    // The old picture is detached when replaced, not just hidden behind the new one.
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize().width, 120.f);
    // x = 295 lies outside the old 80 wide picture, which ended at 280, but inside the new 120
    // wide one, which ends at 300. A hit proves that the touch area has grown too.
    tap({240.f + 55.f, 600.f});
    EXPECT_EQ(log, (std::vector<std::string>{"img", "img"}));
}
