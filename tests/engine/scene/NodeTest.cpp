/*
 * Pins down how a node tree behaves: adding and removing children, z-order and drawing, coordinate
 * conversion, colour cascade, and the lifecycle hooks. Small node subclasses record the calls that
 * reach their virtual methods, and the tests compare those records with the expected order.
 * Ownership matters throughout: create leaves a node to the autorelease pool, which a frame or an
 * explicit drain empties, while new leaves one reference that the test has to release. Tests that
 * touch a node after either event retain it or keep it in a parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Node.h"
#include "SceneTestSupport.h"

using namespace engine;
using scenetest::HookNode;
using scenetest::SceneFixture;

namespace {

// A parent that records what reaches its virtual add/remove.
class RecordingParent : public Node {
public:
    ENGINE_CREATE_FUNC(RecordingParent)
    struct Call {
        Node* child;
        int z;
        int tag;
        bool cleanup;
    };
    // Entries here leave cleanup at false, and entries in removes leave z and tag at 0, so those
    // fields say nothing about the call.
    std::vector<Call> adds;
    std::vector<Call> removes;

    // Overriding this form hides the shorter addChild overloads of the base class, so the
    // using-declaration at the end of the class brings them back for callers that hold a
    // RecordingParent.
    void addChild(Node* child, int z, int tag) override
    {
        adds.push_back({child, z, tag, false});
        Node::addChild(child, z, tag);
    }
    void removeChild(Node* child, bool cleanup) override
    {
        removes.push_back({child, 0, 0, cleanup});
        Node::removeChild(child, cleanup);
    }
    using Node::addChild;
};

class DrawProbe : public Node {
public:
    // The z-order is stored on the node itself, so that the one-argument addChild, which keeps the
    // child's own z, puts it in the right place.
    static DrawProbe* create(std::vector<std::string>* log, const std::string& name, int z)
    {
        auto* n = createAutoreleased<DrawProbe>();
        n->m_log = log;
        n->m_name = name;
        n->setLocalZOrder(z);
        return n;
    }
    void draw(Renderer&, const AffineTransform&) override { m_log->push_back(m_name); }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

// Reads the list exactly as it stands. The tests using it run no frame or visit first, so they
// require adding and reordering to leave the list sorted at once.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

} // namespace

class NodeTest : public SceneFixture {};

TEST_F(NodeTest, EveryAddFormReachesTheVirtualThreeArgumentAdd)
{
    RecordingParent* parent = RecordingParent::create();
    Node* a = Node::create();
    a->setTag(-80);
    a->setLocalZOrder(10000);
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a);
    parent->addChild(b, -32);
    parent->addChild(c, 3, 25834121);
    ASSERT_EQ(parent->adds.size(), 3u);
    EXPECT_EQ(parent->adds[0].z, 10000) << "addChild(child) keeps the child's z-order";
    EXPECT_EQ(parent->adds[0].tag, -80) << "and its tag";
    EXPECT_EQ(parent->adds[1].z, -32);
    EXPECT_EQ(parent->adds[2].tag, 25834121);
    EXPECT_EQ(parent->getChildByTag(-80), a);
    EXPECT_EQ(c->getParent(), parent);
}

TEST_F(NodeTest, EveryRemovalPathReachesTheOverriddenRemoveChild)
{
    struct Path {
        const char* name;
        std::function<void(RecordingParent*, Node*)> remove;
        // The flag that has to arrive at the override. The forms called without a flag mean
        // cleanup.
        bool cleanup;
    };
    const Path paths[] = {
        {"removeFromParent", [](RecordingParent*, Node* n) { n->removeFromParent(); }, true},
        {"removeFromParentAndCleanup(false)", [](RecordingParent*, Node* n) { n->removeFromParentAndCleanup(false); },
         false},
        {"removeChildByTag", [](RecordingParent* p, Node*) { p->removeChildByTag(-523); }, true},
        {"removeChildByTag(tag, false)", [](RecordingParent* p, Node*) { p->removeChildByTag(-523, false); }, false},
        {"removeAllChildren", [](RecordingParent* p, Node*) { p->removeAllChildren(); }, true},
        {"removeAllChildrenWithCleanup(false)", [](RecordingParent* p, Node*) { p->removeAllChildrenWithCleanup(false); },
         false},
    };
    for (const Path& path : paths) {
        // A new parent and child for each path make a single recorded removal the whole history.
        // No frame runs here, so the pool still holds the child when it is asked for its parent.
        RecordingParent* parent = RecordingParent::create();
        Node* child = Node::create();
        parent->addChild(child, 0, -523);
        path.remove(parent, child);
        ASSERT_EQ(parent->removes.size(), 1u) << path.name;
        EXPECT_EQ(parent->removes[0].child, child) << path.name;
        EXPECT_EQ(parent->removes[0].cleanup, path.cleanup) << path.name;
        EXPECT_EQ(parent->getChildrenCount(), 0u) << path.name;
        EXPECT_EQ(child->getParent(), nullptr) << path.name;
    }
}

TEST_F(NodeTest, RemovalWithCleanupStopsTimersAndActionsWithoutCleanupKeepsThem)
{
    Scene* scene = runScene();
    for (bool cleanup : {true, false}) {
        Node* node = Node::create();
        // The frames drain the pool, and once the node is off the scene nothing else would hold
        // it.
        node->retain();
        scene->addChild(node);
        int ticks = 0;
        node->schedule([&](float) { ++ticks; }, "tick");
        // Ten seconds is far longer than the two frames run here, so the action cannot finish and
        // leave the count by itself.
        node->runAction(MoveBy::create(10.f, {100.f, 0.f}));
        frames(1);
        node->removeFromParentAndCleanup(cleanup);
        EXPECT_EQ(node->isScheduled("tick"), !cleanup);
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        scene->addChild(node);   // back in: what survived runs again
        frames(1);
        // The first frame gives one tick in both rounds. The second adds another only if the timer
        // survived the removal, hence 1 with cleanup and 2 without.
        EXPECT_EQ(ticks, cleanup ? 1 : 2) << "cleanup=" << cleanup;
        // Removing with cleanup also ends a surviving timer, whose callback refers to ticks, a
        // local of this loop round.
        node->removeFromParent();
        node->release();
    }
}

TEST_F(NodeTest, RemovedChildHeldByNothingElseDies)
{
    struct Mortal : Node {
        bool* dead = nullptr;
        // Writes through the pointer unchecked, so dead must be set before the last reference
        // goes, and the flag must outlive the node.
        ~Mortal() override { *dead = true; }
    };
    bool dead = false;
    Node* parent = new Node();
    auto* child = new Mortal();
    child->dead = &dead;
    parent->addChild(child);
    child->release();   // only the parent holds it now
    EXPECT_FALSE(dead);
    parent->removeChild(child);
    EXPECT_TRUE(dead);
    parent->release();
}

TEST_F(NodeTest, ZOrderKeepsInsertionOrderAmongEquals)
{
    Node* parent = Node::create();
    const int zs[] = {0, -1, 0, 2, -1, 0};
    for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), zs[i], i);
    // Tags are the insertion index. Sorting by z gives 1 and 4 at -1, then 0, 2 and 5 at 0, then 3
    // at 2, with equal z left in the order of adding.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 0, 2, 5, 3}));
    parent->reorderChild(parent->getChildByTag(0), 0);   // goes last among the z 0 children
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 2, 5, 0, 3}));
    // A change made on the child itself also has to move it in the parent's list: tag 3 goes from
    // last to first.
    parent->getChildByTag(3)->setLocalZOrder(-5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 1, 4, 2, 5, 0}));
}

TEST_F(NodeTest, VisitDrawsNegativeZBelowTheParentAndSkipsHidden)
{
    std::vector<std::string> drawn;
    DrawProbe* plane = DrawProbe::create(&drawn, "plane", 0);
    plane->addChild(DrawProbe::create(&drawn, "equipment", 1));
    plane->addChild(DrawProbe::create(&drawn, "invincible", -70));
    plane->addChild(DrawProbe::create(&drawn, "wingman", -32));
    DrawProbe* hidden = DrawProbe::create(&drawn, "hidden", 2);
    hidden->addChild(DrawProbe::create(&drawn, "under-hidden", 0));
    // Hiding covers the whole subtree: the child below is visible itself and still must not draw.
    hidden->setVisible(false);
    plane->addChild(hidden);
    NullRenderer renderer;
    plane->visit(renderer, AffineTransform::identity(), false);
    // Children with negative z come first, -70 before -32, then the node itself, then the children
    // from 0 up.
    EXPECT_EQ(drawn, (std::vector<std::string>{"invincible", "wingman", "plane", "equipment"}));
}

TEST_F(NodeTest, TagsIncludeNegativesAndNoTagFindsNothing)
{
    Node* parent = Node::create();
    Node* untagged = Node::create();
    parent->addChild(untagged);
    parent->addChild(Node::create(), 0, -80);
    EXPECT_EQ(untagged->getTag(), Node::kTagInvalid);
    // An untagged child does carry this value, yet looking for it must not return that child.
    EXPECT_EQ(parent->getChildByTag(Node::kTagInvalid), nullptr);
    EXPECT_NE(parent->getChildByTag(-80), nullptr);
    EXPECT_EQ(parent->getChildByTag(5020), nullptr);
    parent->removeChildByTag(5020);   // missing: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTest, ChildPositionIsFromTheParentsBottomLeftWhateverItsAnchor)
{
    Node* parent = Node::create();
    parent->setContentSize({100.f, 50.f});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(240.f, 400.f);
    Node* child = Node::create();
    parent->addChild(child);
    child->setPosition(0.f, 0.f);
    // The anchor sits at 240,400 in the middle of a 100 by 50 parent, so the bottom left corner is
    // at 240 - 50 = 190 and 400 - 25 = 375. The AR forms measure from the anchor instead.
    EXPECT_TRUE(child->convertToWorldSpace({0.f, 0.f}).fuzzyEquals({190.f, 375.f}, 1e-4f));
    EXPECT_TRUE(parent->convertToWorldSpaceAR({0.f, 0.f}).fuzzyEquals({240.f, 400.f}, 1e-4f));
    EXPECT_TRUE(parent->convertToNodeSpace({190.f, 375.f}).fuzzyEquals({0.f, 0.f}, 1e-4f));
    EXPECT_TRUE(parent->convertToNodeSpaceAR({240.f, 400.f}).fuzzyEquals({0.f, 0.f}, 1e-4f));
}

TEST_F(NodeTest, RotationIsClockwiseAndScaleFlips)
{
    Node* node = Node::create();
    node->setContentSize({20.f, 10.f});
    node->setRotation(90.f);
    // With y pointing up, a clockwise quarter turn takes the point one to the right onto the point
    // one below.
    EXPECT_TRUE(node->convertToWorldSpace({1.f, 0.f}).fuzzyEquals({0.f, -1.f}, 1e-5f));
    EXPECT_TRUE(node->convertToNodeSpace(node->convertToWorldSpace({3.f, 4.f})).fuzzyEquals({3.f, 4.f}, 1e-4f));

    Node* flipped = Node::create();
    flipped->setContentSize({20.f, 10.f});
    flipped->setScaleX(-1.f);
    // The node's origin is at its anchor here, so a negative scale mirrors x about 0 and leaves y
    // alone.
    EXPECT_TRUE(flipped->convertToWorldSpace({5.f, 2.f}).fuzzyEquals({-5.f, 2.f}, 1e-5f));
    Node* turned = Node::create();
    turned->setRotationY(180.f);
    EXPECT_TRUE(turned->convertToWorldSpace({5.f, 2.f}).fuzzyEquals({-5.f, 2.f}, 1e-4f))
        << "half a turn about y mirrors like a negative x scale";
}

TEST_F(NodeTest, BoundingBoxIsScaledInParentSpace)
{
    Node* node = Node::create();
    node->setContentSize({100.f, 40.f});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200.f, 300.f);
    node->setScale(0.8f);
    const Rect box = node->getBoundingBox();
    // The box is 100 * 0.8 = 80 by 40 * 0.8 = 32, centred on the position: 200 - 40 = 160 and 300
    // - 16 = 284.
    EXPECT_NEAR(box.origin.x, 160.f, 1e-3);
    EXPECT_NEAR(box.origin.y, 284.f, 1e-3);
    EXPECT_NEAR(box.size.width, 80.f, 1e-3);
    EXPECT_NEAR(box.size.height, 32.f, 1e-3);
    node->setRotation(90.f);
    // A quarter turn swaps the sides, so the width is now the former height of 32.
    EXPECT_NEAR(node->getBoundingBox().size.width, 32.f, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // Integer arithmetic: 25600 / 255 is 100.39, cut to 100. Before cascading was switched on, the
    // parent's 128 had no effect.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    // White times the parent's colour gives the parent's colour. Just the displayed value changes;
    // the child's own colour stays white, so it is not lost when the parent changes again.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    EXPECT_EQ(child->getColor(), Color3B::white());
}

TEST_F(NodeTest, UserObjectIsRetainedAndReleased)
{
    Node* payload = new Node();
    Node* holder = new Node();
    holder->setUserObject(payload);
    // One reference is the test's own from new, the other the holder's. Clearing the object or
    // destroying the holder must give back exactly that second one.
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    holder->setUserObject(nullptr);
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    holder->setUserObject(payload);
    holder->release();   // dying releases it
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    payload->release();
}

// ---- lifecycle hooks ----

TEST_F(NodeTest, HooksForANodeAddedToARunningScene)
{
    Scene* scene = runScene();
    HookNode* parent = HookNode::create(&log, "p");
    parent->addChild(HookNode::create(&log, "c"));
    EXPECT_TRUE(log.empty()) << "no hooks while off stage";
    scene->addChild(parent);
    // Each stage passes through the whole subtree, parent first, before the next stage starts, so
    // a node's entered hook runs when its children have already had enter.
    EXPECT_EQ(log, (std::vector<std::string>{"p:enter", "c:enter", "p:entered", "c:entered"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"p:exitStart", "c:exitStart", "p:exit", "c:exit", "p:cleanup",
                                             "c:cleanup"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, HooksWhenTheSceneIsReplaced)
{
    Scene* first = runScene();
    first->addChild(HookNode::create(&log, "old"));
    Scene* second = Scene::create();
    second->addChild(HookNode::create(&log, "new"));
    // Drops the enter hooks that the old node logged on joining the running scene.
    log.clear();

    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first) << "replacement waits for the next frame";
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    // The old scene goes through exit and cleanup completely before the new one gets its first
    // hook.
    EXPECT_EQ(log, (std::vector<std::string>{"old:exitStart", "old:exit", "old:cleanup", "new:enter", "new:entered"}));
}

TEST_F(NodeTest, ChildRemovingItselfFromItsOwnExitHook)
{
    class SelfRemover : public Node {
    public:
        int exits = 0;
        // Runs while the scene is in the middle of removing this node, so the nested call
        // re-enters the removal. A second pass through the hooks would show up as exits = 2.
        void onExit() override
        {
            ++exits;
            Node::onExit();
            removeFromParent();   // already being removed: must be harmless
        }
    };
    Scene* scene = runScene();
    auto* node = createAutoreleased<SelfRemover>();
    // Keeps the node readable after the scene has let go of it.
    node->retain();
    scene->addChild(node);
    scene->removeChild(node);
    EXPECT_EQ(node->exits, 1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    node->release();
}

TEST_F(NodeTest, CopiedChildrenSurviveRemovalDuringTheWalk)
{
    Node* parent = new Node();
    for (int i = 0; i < 4; ++i) parent->addChild(Node::create(), 0, i);
    // Without this the pool would still hold the children, and they would survive the removal
    // whether or not the copy kept them.
    AutoreleasePool::current().drain();   // the children live only through the parent
    int walked = 0;
    // The range-for keeps the returned copy until the loop ends, and that copy is what holds the
    // children once the parent's list is empty. Later rounds call removeAllChildren on an empty
    // list.
    for (Node* child : parent->copyChildren()) {
        parent->removeAllChildren();   // the first step empties the list
        EXPECT_GE(child->getReferenceCount(), 1u);
        ++walked;
    }
    EXPECT_EQ(walked, 4);
    parent->release();
}
