// The UI-file reader: node kinds and properties, the order of the binding
// calls, the three failure rules, sub-file document roots and bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/NodeLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBinding.h"
#include "engine/ui/UiReader.h"
#include "engine/scene/SceneTestSupport.h"

using namespace engine;

namespace {

// Points at the running fixture's log from SetUp to TearDown and is null otherwise. The nodes and
// loaders below are made without a reference to the fixture, so they reach its log through this
// global.
std::vector<std::string>* g_events = nullptr;
void note(const std::string& event)
{
    // With no log attached the event is dropped, so these classes can also be created outside a
    // running test.
    if (g_events != nullptr) g_events->push_back(event);
}

// Keeps bound members the way screens do: retained, released when it goes.
template <typename T>
void drop(T*& member)
{
    // A member that was never bound, or was refused for its kind, is still null here and needs no
    // release.
    if (member != nullptr) member->release();
    // Clearing the pointer makes a second drop of the same member do nothing instead of releasing
    // twice.
    member = nullptr;
}

// Stands in for a real screen as the document root. It is created before the rest of its file,
// then gets its members, its selectors and the loaded call. Each callback notes itself first, so
// the log shows the order even for names that match nothing.
class TestScreen : public Layer, public UiSelectorResolver, public UiMemberAssigner, public UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(TestScreen)
    ~TestScreen() override
    {
        // This list has to cover each field bound in onAssignMember, or that node keeps a
        // reference and leaks. loadedRoot, loadedLoader and pressedBy are plain copies of pointers
        // without a retain, so they must not be dropped.
        drop(m_bg); drop(m_shade); drop(m_title); drop(m_child); drop(m_MenuBase);
        drop(m_button); drop(m_backLayer); drop(m_ScrollView); drop(m_stage);
    }
    bool init() override
    {
        // Noted before the base class runs, so the entry marks the moment of creation, ahead of
        // anything inside the file.
        note("screen init");
        return Layer::init();
    }
    // Turns a selector name from the file into a callback on this object. "onPress" matches;
    // "onNothing" falls through to the empty callback, which leaves the item without a handler and
    // makes the reader warn.
    MenuCallback onResolveMenuItemSelector(Ref* target, const std::string& name) override
    {
        note("screen selector " + name);
        ENGINE_UI_BIND_SELECTOR(target, name, "onPress", onPress);
        return {};
    }
    // Each line below pairs a name with the node kind it accepts and the field it fills. On a
    // matching name with the wrong kind the field stays null and an error is logged; a name that
    // matches no line gives false.
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override
    {
        note("screen member " + name);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_bg", Sprite, m_bg);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_shade", LayerColor, m_shade);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_title", Label, m_title);
        // Accepts any Node, so the TestChild made for this name fits although the field type says
        // nothing about the class.
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_child", Node, m_child);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_MenuBase", Menu, m_MenuBase);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_button", MenuItemImage, m_button);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_backLayer", MenuItem, m_backLayer);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_ScrollView", ScrollView, m_ScrollView);
        // Receives the root of the sub-file. The field is a plain Layer, so a test that needs the
        // stage's own members casts it to TestStage.
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_stage", Layer, m_stage);
        return false;
    }
    void onNodeLoaded(Node* root, NodeLoader* loader) override
    {
        note("screen loaded");
        // Kept so a test can check that the root passed in is this screen and that the loader is
        // the one registered for its class.
        loadedRoot = root;
        loadedLoader = loader;
    }
    // The sender is stored without a retain and is meant for comparison while the screen's nodes
    // are alive.
    void onPress(Ref* sender) { pressedBy = sender; }

    Sprite* m_bg = nullptr;
    LayerColor* m_shade = nullptr;
    Label* m_title = nullptr;
    Node* m_child = nullptr;
    Menu* m_MenuBase = nullptr;
    MenuItemImage* m_button = nullptr;
    MenuItem* m_backLayer = nullptr;
    ScrollView* m_ScrollView = nullptr;
    Layer* m_stage = nullptr;
    Node* loadedRoot = nullptr;
    NodeLoader* loadedLoader = nullptr;
    Ref* pressedBy = nullptr;
};

// Root of the sub-file, with the same callbacks as TestScreen but a "stage" prefix in the log, so
// one list shows which root got each call. It reuses the name m_MenuBase so that binding to the
// wrong root would show.
class TestStage : public Layer, public UiSelectorResolver, public UiMemberAssigner, public UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(TestStage)
    ~TestStage() override
    {
        drop(m_MenuBase);
        drop(stage1);
    }
    bool init() override
    {
        note("stage init");
        return Layer::init();
    }
    MenuCallback onResolveMenuItemSelector(Ref* target, const std::string& name) override
    {
        note("stage selector " + name);
        ENGINE_UI_BIND_SELECTOR(target, name, "onStage", onStage);
        return {};
    }
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override
    {
        note("stage member " + name);
        ENGINE_UI_BIND_MEMBER(target, name, node, "m_MenuBase", Menu, m_MenuBase);
        ENGINE_UI_BIND_MEMBER(target, name, node, "stage1", MenuItemImage, stage1);
        return false;
    }
    void onNodeLoaded(Node*, NodeLoader*) override { note("stage loaded"); }
    // The cast is unchecked: it relies on the sender being a menu item and therefore a Node. The
    // tag tells apart several buttons that share this one selector.
    void onStage(Ref* sender) { startedTag = static_cast<Node*>(sender)->getTag(); }

    Menu* m_MenuBase = nullptr;
    MenuItemImage* stage1 = nullptr;
    // Starts at -1 because 0 is a real tag here, the one on stage1, so "nothing pressed" stays
    // distinct from a press on that button.
    int startedTag = -1;
};

// A custom class that is not a document root, so it implements none of the binding interfaces. Its
// init entry in the log shows when children are created.
class TestChild : public Node {
public:
    ENGINE_CREATE_FUNC(TestChild)
    bool init() override
    {
        note("child init");
        return Node::init();
    }
};

// One loader for each test class: it overrides creation alone and inherits the rest from
// LayerLoader. T needs a static create() without arguments, which ENGINE_CREATE_FUNC supplies to
// the classes above.
template <typename T>
class Loader : public LayerLoader {
public:
    static Loader* loader()
    {
        auto* l = new Loader();
        // Hands the creation reference to the autorelease pool, so the caller owes no release. The
        // library has to hold its own reference from registration on.
        l->autorelease();
        return l;
    }
    Node* createNode(Node*, UiReader*) override { return T::create(); }
};

// A loader that is registered but yields no node. This differs from a class name without a loader:
// below a root it costs that node, while an unknown class fails the whole read.
class FailingLoader : public LayerLoader {
public:
    Node* createNode(Node*, UiReader*) override
    {
        note("failing create");
        return nullptr;
    }
};

// Gives each test a shared library with the same four loaders, a search path into the test data,
// and two records: log for the callbacks and errors for logged error lines.
class UiReaderTest : public scenetest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        g_events = &log;
        // Replaces the search path list, so short names such as "bg.png" or "screen.ccbi" are
        // looked up in the test data folder.
        FileUtils::getInstance()->setSearchPaths({std::string(ZEPHRA_TEST_DATA) + "/ui/"});
        NodeLoaderLibrary* library = NodeLoaderLibrary::getShared();
        library->registerNodeLoader("TestScreen", Loader<TestScreen>::loader());
        library->registerNodeLoader("TestStage", Loader<TestStage>::loader());
        library->registerNodeLoader("TestChild", Loader<TestChild>::loader());
        auto* failing = new FailingLoader();
        library->registerNodeLoader("Failing", failing);
        // Registration took a reference of its own, so this gives up the one from new. The Loader
        // template reaches the same result with autorelease.
        failing->release();
        // Keeps error lines alone, so warnings do not disturb the tests that count errors. The
        // lambda captures this fixture and therefore has to be removed before the fixture is gone.
        setLogSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        setConsoleLogEnabled(false);
    }
    void TearDown() override
    {
        // Undoes the global state of SetUp. The sink and g_events both lead into this fixture and
        // would dangle in the next test if left. Emptying the library and caches keeps loaders and
        // pictures of one test from affecting another.
        setConsoleLogEnabled(true);
        setLogSink(nullptr);
        g_events = nullptr;
        SceneFixture::TearDown();
        NodeLoaderLibrary::purgeShared();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::destroyInstance();
    }

    Node* read(const std::string& file)
    {
        // A new reader for each call, so the error and warnings a test looks at afterwards belong
        // to the latest read alone.
        reader = UiReader::create();
        return reader->readNodeGraphFromFile(file);
    }
    Node* readText(const std::string& body)
    {
        reader = UiReader::create();
        return reader->readNodeGraphFromString("<ui version=\"1\">\n" + body + "\n</ui>\n", "inline.ccbi");
    }
    bool warned(const std::string& part) const
    {
        const auto& w = reader->getWarnings();
        // Searches for a part of the text, so a test may give a whole message or just a name from
        // it.
        return std::any_of(w.begin(), w.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }

    UiReader* reader = nullptr;
    std::vector<std::string> errors;
};

} // namespace

// Reaches the nodes mostly through the bound fields, so a binding that fails shows up here as a
// null member before any property is compared.
TEST_F(UiReaderTest, BuildsEveryNodeKindWithItsProperties)
{
    auto* screen = dynamic_cast<TestScreen*>(read("screen.ccbi"));
    ASSERT_NE(screen, nullptr) << reader->getError();
    EXPECT_TRUE(screen->isKeypadEnabled());

    ASSERT_NE(screen->m_bg, nullptr);
    EXPECT_EQ(screen->m_bg->getParent(), screen);
    EXPECT_EQ(screen->m_bg->getPosition(), Vec2(240.f, 400.f));
    EXPECT_EQ(screen->m_bg->getContentSize(), Size(16.f, 16.f));   // the picture's size
    // Scale leaves the content size alone: the picture stays 16 high in the check above, while 16
    // x 30 covers 480 units on screen.
    EXPECT_FLOAT_EQ(screen->m_bg->getScaleY(), 30.f);
    EXPECT_EQ(screen->m_bg->getLocalZOrder(), -1);

    ASSERT_NE(screen->m_shade, nullptr);
    EXPECT_EQ(screen->m_shade->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(screen->m_shade->getOpacity(), 128);
    EXPECT_EQ(screen->m_shade->getContentSize(), Size(480.f, 200.f));

    ASSERT_NE(screen->m_title, nullptr);
    EXPECT_EQ(screen->m_title->getString(), "Stage 1");
    EXPECT_EQ(screen->m_title->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(screen->m_title->getFontSize(), 24.f);
    EXPECT_EQ(screen->m_title->getDimensions(), Size(200.f, 40.f));
    EXPECT_EQ(screen->m_title->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(screen->m_title->getVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_EQ(screen->m_title->getColor(), Color3B(180, 255, 0));

    // The field is a plain Node, so the cast is what proves that the class name in the file picked
    // the TestChild loader.
    ASSERT_NE(dynamic_cast<TestChild*>(screen->m_child), nullptr);
    EXPECT_EQ(screen->getChildByTag(5), screen->m_child);
    EXPECT_EQ(screen->m_child->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(screen->m_child->getRotation(), 90.f);
    EXPECT_FALSE(screen->m_child->isVisible());

    ASSERT_NE(screen->m_MenuBase, nullptr);
    ASSERT_NE(screen->m_button, nullptr);
    EXPECT_EQ(screen->m_button->getParent(), screen->m_MenuBase);
    EXPECT_EQ(screen->m_MenuBase->getChildByTag(119), screen->m_button);
    EXPECT_EQ(screen->m_button->getContentSize(), Size(80.f, 40.f));
    EXPECT_NE(screen->m_button->getSelectedImage(), nullptr);
    ASSERT_NE(screen->m_backLayer, nullptr);
    EXPECT_FALSE(screen->m_backLayer->isEnabled());
    EXPECT_EQ(screen->m_backLayer->getContentSize(), Size(480.f, 800.f));

    ASSERT_NE(screen->m_ScrollView, nullptr);
    EXPECT_EQ(screen->m_ScrollView->getViewSize(), Size(480.f, 800.f));
    // The container is twice as high as the view, which leaves 1600 - 800 = 800 units to scroll.
    EXPECT_EQ(screen->m_ScrollView->getContainerSize(), Size(480.f, 1600.f));
    EXPECT_FALSE(screen->m_ScrollView->isBounceable());
}

// Nodes are created as the file is read, but binding waits until the file's tree is complete. A
// sub-file finishes all its steps first, so the outer screen receives a stage that is already
// bound. "onStage" appears twice because the selector is resolved once for each use.
TEST_F(UiReaderTest, CallsCreationMembersSelectorsAndNodeLoadedInThatOrder)
{
    auto* screen = dynamic_cast<TestScreen*>(read("screen.ccbi"));
    ASSERT_NE(screen, nullptr) << reader->getError();
    const std::vector<std::string> expected = {
        "screen init", "child init",
        // The sub-file is read whole, with its own root, where it appears.
        "stage init", "stage member m_MenuBase", "stage member stage1", "stage selector onStage",
        "stage selector onStage", "stage loaded",
        // Then the outer file: members in file order, selectors, loaded.
        "screen member m_bg", "screen member m_shade", "screen member m_title", "screen member m_child",
        "screen member m_MenuBase", "screen member m_button", "screen member m_backLayer",
        "screen member m_ScrollView", "screen member m_stage", "screen selector onPress",
        "screen selector onNothing", "screen loaded"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(screen->loadedRoot, screen);
    EXPECT_EQ(screen->loadedLoader, NodeLoaderLibrary::getShared()->getNodeLoader("TestScreen"));
}

// An unknown selector costs a warning and a missing handler, not the whole read: the screen is
// still returned and its other button works.
TEST_F(UiReaderTest, SelectorsBindToTheRootAndUnknownOnesLeaveNoHandler)
{
    auto* screen = dynamic_cast<TestScreen*>(read("screen.ccbi"));
    ASSERT_NE(screen, nullptr) << reader->getError();
    ASSERT_TRUE(screen->m_button->hasCallback());
    // Calls the handler directly, without a touch or a running scene, so this checks the binding
    // and not hit testing.
    screen->m_button->activate();
    EXPECT_EQ(screen->pressedBy, screen->m_button);
    EXPECT_FALSE(screen->m_backLayer->hasCallback());
    EXPECT_TRUE(warned("screen.ccbi:13: selector \"onNothing\" is unknown to the document root"));
}

TEST_F(UiReaderTest, ASubFileIsItsOwnDocumentRoot)
{
    auto* screen = dynamic_cast<TestScreen*>(read("screen.ccbi"));
    ASSERT_NE(screen, nullptr) << reader->getError();
    auto* stage = dynamic_cast<TestStage*>(screen->m_stage);
    ASSERT_NE(stage, nullptr);
    // The stage map is the scroll view's content.
    EXPECT_EQ(stage->getParent(), screen->m_ScrollView->getContainer());
    // Both files bind "m_MenuBase", each to its own root.
    ASSERT_NE(stage->m_MenuBase, nullptr);
    // With a single root for both files, the two menus would compete for one field; two different
    // pointers show that each name went to its own file's root.
    EXPECT_NE(stage->m_MenuBase, screen->m_MenuBase);
    EXPECT_EQ(stage->m_MenuBase->getParent(), stage);
    EXPECT_EQ(stage->stage1, stage->m_MenuBase->getChildByTag(0));
    EXPECT_NE(stage->getChildByTag(21), nullptr);
    // The <SubFile> position overrides the one inside the sub-file.
    EXPECT_EQ(stage->getPosition(), Vec2(0.f, 10.f));

    // A stage button is pressable through the scroll view and reaches the stage.
    Scene* scene = runScene();
    // Touches reach nodes in the running scene, so the screen has to be attached before the tap
    // below.
    scene->addChild(screen);
    TouchDispatcher& touches = *director()->getTouchDispatcher();
    // The stage sits 10 units up, so with the view at the origin and unscrolled this is (300, 200)
    // inside the stage. Beginning and ending at one point keeps it a tap; a drag would scroll and
    // press nothing.
    touches.touchBegan(0, {300.f, 210.f});
    touches.touchEnded(0, {300.f, 210.f});
    // Tag 1 belongs to another button than stage1, whose tag is 0.
    EXPECT_EQ(stage->startedTag, 1);
}

// Gives a Sprite to the Label member and a plain Node to the Sprite member. Both are refused with
// one error each, yet the read succeeds, so a screen must cope with a null member.
TEST_F(UiReaderTest, AMemberOfTheWrongKindStaysNullAndIsLoggedAsAnAssertion)
{
    auto* screen = dynamic_cast<TestScreen*>(readText(R"(<Layer class="TestScreen">
  <Sprite member="m_title" file="bg.png"/>
  <Node member="m_bg"/>
</Layer>)"));
    ASSERT_NE(screen, nullptr) << reader->getError();
    EXPECT_EQ(screen->m_title, nullptr);
    EXPECT_EQ(screen->m_bg, nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Assert failed: UI member 'm_title' has the wrong kind of node"), std::string::npos);
    EXPECT_NE(errors[0].find("UiReaderTest.cpp"), std::string::npos);   // the screen's own file and line
    // The binding macro expands inside the screen's own method, so the message names that method
    // and points at the binding line to look at.
    EXPECT_NE(errors[0].find("onAssignMember"), std::string::npos);
    EXPECT_EQ(log.back(), "screen loaded");   // the screen goes on
}

TEST_F(UiReaderTest, ALoaderThatMakesNothingGivesNullForThatNode)
{
    Node* root = readText(R"(<Node>
  <Node tag="1"/>
  <Layer class="Failing" member="m_gone" tag="2">
    <Node tag="3"/>
  </Layer>
  <Node tag="4"/>
</Node>)");
    ASSERT_NE(root, nullptr) << reader->getError();
    EXPECT_EQ(root->getChildrenCount(), 2u);
    EXPECT_NE(root->getChildByTag(1), nullptr);
    EXPECT_EQ(root->getChildByTag(2), nullptr);
    EXPECT_NE(root->getChildByTag(4), nullptr);
    EXPECT_TRUE(warned("inline.ccbi:4: no node was made for this <Layer>"));
    EXPECT_FALSE(warned("m_gone"));   // no member call for a node that does not exist

    // The same failure at the root leaves nothing to return, so here it becomes an error and a
    // null result instead of a warning.
    EXPECT_EQ(readText(R"(<Layer class="Failing"/>)"), nullptr);
    EXPECT_EQ(reader->getError(), "inline.ccbi:2: the root's loader made no node");
}

TEST_F(UiReaderTest, LoadersAreRegisteredAndUnregisteredByClassName)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::getShared();
    // The four registrations of SetUp; adding one there changes this number.
    EXPECT_EQ(library->getLoaderCount(), 4u);
    library->unregisterNodeLoader("TestChild");
    // Removing a name that was never registered is harmless, and the following checks still hold.
    library->unregisterNodeLoader("NeverRegistered");
    EXPECT_EQ(library->getNodeLoader("TestChild"), nullptr);
    EXPECT_EQ(readText(R"(<Node class="TestChild"/>)"), nullptr);
    EXPECT_EQ(reader->getError(), "inline.ccbi:2: unknown class \"TestChild\" (no loader is registered under that name)");

    // Tools build unknown classes as the plain kind instead.
    reader = UiReader::create();
    // Has to be set before reading. The missing loader then turns from an error into a warning,
    // and the element name decides the kind, here a Layer.
    reader->setAllowUnknownClasses(true);
    Node* plain = reader->readNodeGraphFromString(R"(<ui version="1"><Layer class="Nobody"/></ui>)", "tool.ccbi");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(plain), nullptr);
    EXPECT_TRUE(warned("no loader for class \"Nobody\""));

    // A private library instead of the shared one.
    NodeLoaderLibrary* own = NodeLoaderLibrary::create();
    // TestChild was removed from the shared library above, so a TestChild from this read can have
    // come from the private one alone.
    own->registerNodeLoader("TestChild", Loader<TestChild>::loader());
    reader = UiReader::create(own);
    EXPECT_NE(dynamic_cast<TestChild*>(reader->readNodeGraphFromString(
                  R"(<ui version="1"><Node class="TestChild"/></ui>)", "own.ccbi")),
              nullptr);
}

// Each case expects a null result, the exact error text and the same text in the log. The first
// table holds bodies for readText; the second holds whole documents, for faults in the outer <ui>
// element itself.
TEST_F(UiReaderTest, BadFilesAreOneErrorNamingFileLineAndCause)
{
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"<Nod/>", "inline.ccbi:2: unknown element <Nod>"},
        {"<Node>\n<Sprite file=\"bg.png\" colour=\"1,2,3\"/></Node>", "inline.ccbi:3: unknown attribute colour on <Sprite>"},
        {"<Node position=\"10\"/>", "inline.ccbi:2: attribute position=\"10\" must be two numbers \"x,y\""},
        {"<Node tag=\"1.5\"/>", "inline.ccbi:2: attribute tag=\"1.5\" must be a whole number"},
        {"<Node opacity=\"300\"/>", "inline.ccbi:2: attribute opacity=\"300\" must be 0 to 255"},
        {"<Node visible=\"yes\"/>", "inline.ccbi:2: attribute visible=\"yes\" must be true or false"},
        {"<Node color=\"1,2\"/>", "inline.ccbi:2: attribute color=\"1,2\" must be three numbers 0 to 255 \"r,g,b\""},
        {"<Node scale=\"nan\"/>", "inline.ccbi:2: attribute scale=\"nan\" must be a number"},
        {"<Label fontSize=\"0\"/>", "inline.ccbi:2: attribute fontSize=\"0\" must be greater than 0"},
        {"<Label hAlign=\"middle\"/>", "inline.ccbi:2: attribute hAlign=\"middle\" must be left, center or right"},
        {"<Node selector=\"onBack\"/>", "inline.ccbi:2: unknown attribute selector on <Node>"},
        {"<Sprite/>", "inline.ccbi:2: <Sprite> needs exactly one of file and frame"},
        {"<Menu><MenuItemImage/></Menu>", "inline.ccbi:2: <MenuItemImage> needs a normal picture"},
        {"<ScrollView/>", "inline.ccbi:2: <ScrollView> needs viewSize"},
        {"<SubFile/>", "inline.ccbi:2: <SubFile> needs file"},
        {"<Node><MenuItem/></Node>", "inline.ccbi:2: a menu item must be inside a <Menu>"},
        {"<Menu>\n<Sprite file=\"bg.png\"/></Menu>", "inline.ccbi:3: <Menu> can hold only menu items"},
        {"<Node>hello</Node>", "inline.ccbi:2: text is not allowed here"},
        {"<Node/><Node/>", "inline.ccbi:2: the document has more than one root node"},
        {"<Node>", "inline.ccbi:3: mismatched tag"},
        {"<Sprite file=\"missing.png\"/>", "inline.ccbi:2: picture \"missing.png\" cannot be found"},
        {"<Sprite frame=\"nothing.png\"/>", "inline.ccbi:2: sprite frame \"nothing.png\" cannot be found"},
        {"<Menu>\n<MenuItemImage normal=\"button.png\" selected=\"gone.png\"/></Menu>",
         "inline.ccbi:3: picture \"gone.png\" cannot be found"},
        {"<Sprite class=\"TestChild\" file=\"bg.png\"/>", "inline.ccbi:2: class \"TestChild\" does not make a <Sprite>"},
        {"<Node><SubFile file=\"nowhere.ccbi\"/></Node>", "nowhere.ccbi:0: cannot read the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Emptied for each case, so an error left by the case before cannot satisfy the log check.
        errors.clear();
        EXPECT_EQ(readText(c.body), nullptr);
        EXPECT_EQ(reader->getError(), c.error);
        // Stops the test when nothing was logged, because back() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());   // and it is logged
        // The logged line may carry more than the message, so this looks for the text inside it,
        // while getError() above must match exactly.
        EXPECT_NE(errors.back().find(c.error), std::string::npos);
    }
    const struct {
        const char* text;
        const char* error;
    } documents[] = {
        {"<layout/>", "doc.ccbi:1: the document element must be <ui>, not <layout>"},
        {"<ui><Node/></ui>", "doc.ccbi:1: <ui> needs version=\"1\""},
        {"<ui version=\"2\"><Node/></ui>", "doc.ccbi:1: unsupported version \"2\" (this reader reads version 1)"},
        {"<ui version=\"1\"/>", "doc.ccbi:1: <ui> holds no root node"},
        {"<ui version=\"1\" sheets=\"none.plist\"><Node/></ui>", "doc.ccbi:1: sprite sheet \"none.plist\" cannot be read"},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.text);
        reader = UiReader::create();
        EXPECT_EQ(reader->readNodeGraphFromString(d.text, "doc.ccbi"), nullptr);
        EXPECT_EQ(reader->getError(), d.error);
    }
}

TEST_F(UiReaderTest, SubFilesThatIncludeEachOtherAreRefused)
{
    EXPECT_EQ(read("loop_a.ccbi"), nullptr);
    EXPECT_EQ(reader->getError(), "loop_b.ccbi:4: sub-file \"loop_a.ccbi\" includes itself");
}

TEST_F(UiReaderTest, FilesAreReadThroughTheFileListener)
{
    // The listener turns stored bytes (every byte + 1) back into the file.
    class Shift : public FileListener {
    public:
        // Answers yes for one base name, so decoding applies to that file and others pass as they
        // are. The size pointer is left untouched.
        bool isFileCompress(const std::string& baseName, unsigned long*) override { return baseName == "shifted.ccbi"; }
        std::vector<unsigned char> decode(const std::string&, std::vector<unsigned char> bytes) override
        {
            // The cast wraps modulo 256, so a stored 0 becomes 255, the exact reverse of adding 1.
            // The first byte '<' (60) is stored as '=' (61) and comes back as 60.
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(b - 1);
            return bytes;
        }
    } listener;
    // The encoded file is written under the build folder, which leaves the test data folder
    // unchanged.
    const std::string dir = std::string(ZEPHRA_BUILD_DIR) + "/ui-test-listener/";
    FileUtils::createDirectories(dir);
    std::string text = R"(<ui version="1"><Node tag="42"/></ui>)";
    for (char& ch : text) ch = static_cast<char>(ch + 1);
    ASSERT_TRUE(FileUtils::writeFileAtomically(dir + "shifted.ccbi", text));
    // Adds to the path from SetUp instead of replacing it; without this the short name below would
    // not be found.
    FileUtils::getInstance()->addSearchPath(dir);
    FileUtils::getInstance()->setFileListener(&listener);
    Node* root = read("shifted.ccbi");
    // The listener is a local object, so it must be detached before this test returns. That
    // happens ahead of the assertion, which leaves the function at once when it fails.
    FileUtils::getInstance()->setFileListener(nullptr);
    ASSERT_NE(root, nullptr) << reader->getError();
    // The stored bytes are not readable as XML, so a correct tag shows that the reader parsed the
    // decoded text.
    EXPECT_EQ(root->getTag(), 42);
}
