/*
 * Runs the preload manager and the wait-scene manager against an engine stepped by hand, one frame
 * per call. Tests make a request or queue a tap, run a frame where the effect needs one, then look
 * at the running scene's tagged children or the frame cache. Both managers are shared objects with
 * static hooks, so state outlives a test body unless the teardown clears it. Hooks go in before
 * the call that uses them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/GameScene.h"
#include "Classes/Scene/WaitLayer.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class WaitAndPreloadTest : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        const std::filesystem::path folder = m_scratch / "preload";
        std::filesystem::create_directories(folder);
        // One sheet per key, each with one frame named after it.
        std::ofstream cfg(folder / "PreResource.cfg");
        // The same key appears twice on purpose: both values have to survive parsing, in file
        // order, because the shape test compares the whole list.
        cfg << "[resource]\nCollision=shapes_a.plist\nCollision=shapes_b.plist\n";
        for (const char* key : {"Bullet", "Bomb", "Explode", "Drop", "Invincibility"}) {
            cfg << key << "=" << key << ".plist\n";
            // The temporary stream closes at the end of the statement, so each sheet is complete
            // on disk before the next key is handled.
            std::ofstream(folder / (std::string(key) + ".plist"))
                << "<plist version=\"1.0\"><dict><key>texture</key><string>dot.png</string><key>frames</key><dict>"
                   "<key>"
                << key << "_1.png</key><dict><key>rect</key><string>{{0,0},{4,4}}</string></dict></dict></dict></plist>";
        }
        // The scratch folder comes first, so the short names in the config resolve to the sheets
        // written above.
        engine::FileUtils::getInstance()->setSearchPaths({folder.string(), ""});
    }
    void TearDown() override
    {
        // Hooks are static, and some test lambdas capture locals by reference. Those locals are
        // gone once the body returns, so the hooks are cleared before the base teardown can run
        // anything that might call them.
        GamePreloadManager::setShapeLoader(nullptr);
        GamePreloadManager::setShapePurge(nullptr);
        WaitSceneManager::setGuideHooks({});
        WaitSceneManager::setBattleQuery(nullptr);
        GameFixture::TearDown();
    }
    static bool hasFrame(const std::string& name)
    {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
    }
    static void frame() { engine::Director::getInstance()->mainLoop(0.025f); }
    // A tap straight through the touch dispatcher (design units).
    static void tapAt(float x, float y)
    {
        engine::Director* director = engine::Director::getInstance();
        // Both phases are queued before a single frame, so that one frame delivers the whole tap.
        // The queue takes frame coordinates, hence the conversion from design units.
        director->queueTouch(engine::Director::TouchPhase::Began, 0, director->convertDesignToFrame({x, y}));
        director->queueTouch(engine::Director::TouchPhase::Ended, 0, director->convertDesignToFrame({x, y}));
        frame();
    }
    static engine::Scene* runEmptyScene()
    {
        engine::Scene* scene = GameScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        return scene;
    }
};

} // namespace

TEST_F(WaitAndPreloadTest, ShapesArePreloadedAtStartUpAndPurgedAtShutdown)
{
    std::vector<std::string> shapes;
    int purges = 0;
    // Both hooks must be in place before init(), which is the call that hands the shape files to
    // the loader.
    GamePreloadManager::setShapeLoader([&](const std::string& file) { shapes.push_back(file); });
    GamePreloadManager::setShapePurge([&] { ++purges; });
    EXPECT_TRUE(shareGamePreloadManager()->init());
    EXPECT_EQ(shapes, (std::vector<std::string>{"shapes_a.plist", "shapes_b.plist"}));
    purgeGamePreloadManager();
    EXPECT_EQ(purges, 1);
}

TEST_F(WaitAndPreloadTest, SheetsStayWhileAnyUserRemains)
{
    GamePreloadManager* preload = shareGamePreloadManager();
    ASSERT_TRUE(preload->init());
    // The equipment screen needs only some of the sheets: Bullet and Bomb load, while Explode
    // stays out until a battle asks for it.
    preload->preloadEquipLayerResource();   // an equipment screen opens
    EXPECT_TRUE(hasFrame("Bullet_1.png"));
    EXPECT_TRUE(hasFrame("Bomb_1.png"));
    EXPECT_FALSE(hasFrame("Explode_1.png"));
    preload->preloadUsedResource();   // a battle from it
    EXPECT_EQ(preload->getUserCount(), 2);
    EXPECT_TRUE(hasFrame("Explode_1.png"));
    EXPECT_TRUE(hasFrame("Invincibility_1.png"));

    // The count falls from 2 to 1. The battle is still a user, so neither this call nor the sweep
    // after it may drop a sheet.
    preload->removeUnUsedResource();   // the equipment screen closes
    preload->removeUnUsedFrameAndTexture();   // a screen goes
    EXPECT_EQ(preload->getUserCount(), 1);
    EXPECT_TRUE(hasFrame("Explode_1.png"));

    preload->removeUnUsedResource();   // the battle ends
    EXPECT_EQ(preload->getUserCount(), 0);
    EXPECT_FALSE(hasFrame("Explode_1.png"));

    // A screen that preloaded nothing cannot take the count below zero.
    preload->removeUnUsedResource();
    // Checking for 0 is followed by one more preload. Had the count slipped to -1 unseen, that
    // preload would bring it to 0 instead of 1, and the sheets would look unused during a battle.
    EXPECT_EQ(preload->getUserCount(), 0);
    preload->preloadUsedResource();
    EXPECT_EQ(preload->getUserCount(), 1);
}

TEST_F(WaitAndPreloadTest, TheOverlayStaysWhileAnyRequestIsOpen)
{
    engine::Scene* scene = runEmptyScene();
    WaitSceneManager* wait = shareWaitSceneManager();
    // Each request gets its own id, and the overlay is taken down only when the last open id is
    // handed back.
    const int first = wait->showWaitingLayer();
    const int second = wait->showWaitingLayer();
    EXPECT_NE(first, second);
    frame();
    engine::Node* overlay = scene->getChildByTag(WaitSceneManager::kWaitingTag);
    // The cast yields null both for a missing child and for a child of another type, so one
    // assertion covers both.
    ASSERT_NE(dynamic_cast<WaitLayer*>(overlay), nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 1000);
    EXPECT_EQ(overlay->getOpacity(), 114);

    EXPECT_TRUE(wait->hideWaitingLayer(first));
    frame();
    EXPECT_EQ(scene->getChildByTag(WaitSceneManager::kWaitingTag), overlay);   // one overlay, kept
    // An id can be returned once. With another request still open the log says the id was not
    // found; with none open, as at the end of this test, it gives a different message.
    EXPECT_FALSE(wait->hideWaitingLayer(first));
    EXPECT_TRUE(logged("was not found"));
    EXPECT_TRUE(wait->hideWaitingLayer(second));
    frame();
    EXPECT_EQ(scene->getChildByTag(WaitSceneManager::kWaitingTag), nullptr);
    EXPECT_FALSE(wait->hideWaitingLayer(second));
    EXPECT_TRUE(logged("no waiting request is open"));
}

TEST_F(WaitAndPreloadTest, WithoutARunningSceneTheRequestIsLoggedEveryFrame)
{
    // No scene is running, so the request stays pending and is tried again each frame: two frames,
    // two log lines.
    shareWaitSceneManager()->showWaitingLayer();
    frame();
    frame();
    EXPECT_EQ(countLogged("WaitSceneManager::showWaitingScene"), 2);
}

TEST_F(WaitAndPreloadTest, TheOverlaySwallowsTouchesSoButtonsBelowDoNotReact)
{
    engine::Scene* scene = runEmptyScene();
    int pressed = 0;
    engine::MenuItem* item = engine::MenuItem::create([&](engine::Ref*) { ++pressed; });
    item->setContentSize({200.f, 200.f});
    item->setPosition(240.f, 400.f);
    scene->addChild(engine::Menu::create({item}));
    tapAt(240, 400);
    EXPECT_EQ(pressed, 1);

    const int id = shareWaitSceneManager()->showWaitingLayer();
    // The overlay joins the scene during a frame, so the tap has to wait for one. The same holds
    // for its removal further down.
    frame();
    tapAt(240, 400);
    EXPECT_EQ(pressed, 1);
    shareWaitSceneManager()->hideWaitingLayer(id);
    frame();
    tapAt(240, 400);
    EXPECT_EQ(pressed, 2);
}

TEST_F(WaitAndPreloadTest, TouchParticleOnlyOutsideBattles)
{
    engine::Scene* scene = runEmptyScene();
    // The returned pointer is not needed; the call makes sure the shared manager exists before the
    // first tap.
    shareWaitSceneManager();
    tapAt(100, 200);
    engine::Node* particle = scene->getChildByTag(WaitSceneManager::kTouchParticleTag);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getPosition(), engine::Vec2(100.f, 200.f));
    EXPECT_EQ(particle->getLocalZOrder(), 10000);
    tapAt(300, 300);
    EXPECT_EQ(scene->getChildByTag(WaitSceneManager::kTouchParticleTag)->getPosition(), engine::Vec2(300.f, 300.f));
    // A lookup by tag gives back one child even if several share the tag, so the children are
    // counted to prove that the second tap left no older particle behind.
    int particles = 0;
    for (engine::Node* child : scene->getChildren()) {
        particles += child->getTag() == WaitSceneManager::kTouchParticleTag ? 1 : 0;
    }
    EXPECT_EQ(particles, 1);

    WaitSceneManager::setBattleQuery([] { return true; });
    // The particle from the earlier taps is removed first; otherwise the null check below could
    // not tell it from a new one.
    scene->removeChildByTag(WaitSceneManager::kTouchParticleTag);
    tapAt(100, 200);
    EXPECT_EQ(scene->getChildByTag(WaitSceneManager::kTouchParticleTag), nullptr);
}

TEST_F(WaitAndPreloadTest, AGuideAlreadyShownIsNotRestarted)
{
    struct GuideEvent : engine::Ref {
        explicit GuideEvent(int i) : id(i) {}
        int id;
    };
    int built = 0;
    // The first hook reads the guide's id from the event, the second builds the node for an id.
    // Counting builds shows whether a guide was restarted.
    WaitSceneManager::setGuideHooks({[](engine::Ref* e) { return static_cast<GuideEvent*>(e)->id; },
                                     [&](int) {
                                         ++built;
                                         return engine::Node::create();
                                     }});
    engine::Scene* scene = runEmptyScene();
    shareWaitSceneManager();
    GuideEvent one(1);
    GuideEvent two(2);
    engine::NotificationCenter::getInstance()->postNotification("event_novice_guide", &one);
    // No frame runs between the post and this lookup, so the guide has to be attached while the
    // notification is being delivered.
    engine::Node* shown = scene->getChildByTag(WaitSceneManager::kGuideTag);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 900);
    engine::NotificationCenter::getInstance()->postNotification("event_novice_guide", &one);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene->getChildByTag(WaitSceneManager::kGuideTag), shown);
    engine::NotificationCenter::getInstance()->postNotification("event_novice_guide", &two);
    EXPECT_EQ(built, 2);
    EXPECT_NE(scene->getChildByTag(WaitSceneManager::kGuideTag), shown);
    // A single child means the second guide replaced the first instead of being stacked on it.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(WaitAndPreloadTest, TheLoadingPictureReplacesTheRunningScene)
{
    engine::Scene* before = runEmptyScene();
    engine::Scene* loading = shareWaitSceneManager()->showLoadingScene();
    // The scene change takes effect in a frame, so the running scene is checked only afterwards.
    frame();
    EXPECT_NE(before, loading);
    EXPECT_EQ(runningScene(), loading);
    EXPECT_EQ(loading->getChildrenCount(), 2u);   // white layer and the picture
}
