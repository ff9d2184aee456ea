/*
 * Runs the prompt system against a live scene and a director stepped by hand, and checks toasts
 * and reward banners by reading the scene tree. A prompt call puts one shared toast sprite into
 * the running scene, and the text is read from a label child of that sprite. Time moves when a
 * test calls advance, so fades, pops and removals follow an exact number of frames. The tables
 * have to be loaded before a message number can be turned into text.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/PromptSpritCache.h"
#include "Classes/Progress/PromptSys.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

class PromptSysTest : public ztest::ProgressFixture {
protected:
    void SetUp() override
    {
        ProgressFixture::SetUp();
        loadTables();
        runScene();
    }
    CPromptSys& prompts() { return TPLSingleton<CPromptSys>::getSingleton(); }
    engine::Sprite* toast() { return prompts().getToastSprite(); }
    engine::Label* label()
    {
        // The label is found by its tag inside the toast, so this needs a toast to exist: call it
        // after a prompt that succeeded.
        return dynamic_cast<engine::Label*>(toast()->getChildByTag(CPromptSpritCache::kLabelTag));
    }
    void advance(float seconds)
    {
        // Runs whole frames of 0.1 s. The small margin absorbs the rounding of the summed floats:
        // for 1.5 s it gives 15 frames, where a sum just below 1.5 would otherwise add a
        // sixteenth.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) engine::Director::getInstance()->mainLoop(0.1f);
    }
    engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }
};

} // namespace

TEST_F(PromptSysTest, ToastShowsTwoSecondsThenFades)
{
    prompts().prompt(EPT_Plain, 512);
    ASSERT_NE(nullptr, toast());
    EXPECT_EQ(scene(), toast()->getParent());
    EXPECT_EQ(CPromptSys::kToastZOrder, toast()->getLocalZOrder());
    EXPECT_EQ("Bought!", label()->getString());
    EXPECT_EQ(255, label()->getColor().r);
    EXPECT_EQ(255, label()->getColor().g);
    EXPECT_FLOAT_EQ(800.f / 5 - 20, toast()->getPositionY());

    advance(1.5f);
    // A second prompt replaces the text and restarts the two seconds.
    prompts().prompt(EPT_Warning, "Not enough gold");
    EXPECT_EQ("Not enough gold", label()->getString());
    EXPECT_EQ(255, label()->getColor().r);
    EXPECT_EQ(0, label()->getColor().g);
    // Now 3.4 s after the first prompt but 1.9 s after the second. Full opacity here shows that
    // the second prompt restarted the wait.
    advance(1.9f);
    EXPECT_EQ(255, toast()->getOpacity());
    // 3.2 s after the second prompt, the two seconds and the fade are both over.
    advance(1.3f);
    EXPECT_EQ(0, toast()->getOpacity());
    EXPECT_EQ(0, label()->getOpacity());
    EXPECT_EQ(scene(), toast()->getParent()) << "kept, transparent, for the next toast";
    EXPECT_EQ(1u, scene()->getChildrenCount());
}

// Whatever its text, the toast sits centred, inside the screen, its text
// inside its frame.
TEST_F(PromptSysTest, AToastIsCentredAndInsideTheScreen)
{
    for (const char* text : {"OK", "再按一次返回键退出游戏", "再按一次返回键退出游戏，再按一次返回键退出游戏，再按一次返回键退出游戏"}) {
        SCOPED_TRACE(text);
        prompts().prompt(EPT_Warning, text);
        const engine::Rect box = toast()->getBoundingBox();
        EXPECT_NEAR(box.getMidX(), 240.f, 0.5f);
        EXPECT_GE(box.getMinX(), 0.f);
        EXPECT_LE(box.getMaxX(), 480.f);
        // The label's box is in the toast's own coordinates, while the toast's box is in those of
        // its parent scene. Both corners are converted before the two are compared.
        const engine::Vec2 left = toast()->convertToWorldSpace(label()->getBoundingBox().origin);
        const engine::Rect textBox = label()->getBoundingBox();
        const engine::Vec2 right =
            toast()->convertToWorldSpace({textBox.getMaxX(), textBox.getMaxY()});
        EXPECT_GE(left.x, box.getMinX()) << "the text starts outside its frame";
        EXPECT_LE(right.x, box.getMaxX()) << "the text ends outside its frame";
    }
}

TEST_F(PromptSysTest, MissingMessageShowsNothing)
{
    prompts().prompt(EPT_Plain, static_cast<unsigned short>(9999));
    EXPECT_TRUE(logged("prompt msg couldn't be found, [moduleID:8 msgID:9999]"));
    EXPECT_EQ(nullptr, toast());
    prompts().messageWithBackground(8, 9998, nullptr);
    EXPECT_TRUE(logged("prompt msg couldn't be found, [moduleID:8 msgID:9998]"));
    EXPECT_EQ(0u, scene()->getChildrenCount());
}

TEST_F(PromptSysTest, ToastFollowsANewScene)
{
    prompts().prompt(EPT_Plain, 512);
    engine::Scene* first = scene();
    first->retain(); // something still holds the old scene, toast and all
    ASSERT_EQ(first, toast()->getParent());
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The director switches scenes during its loop, so one frame has to run before scene() returns
    // the new one.
    engine::Director::getInstance()->mainLoop(0.1f);
    ASSERT_NE(first, scene());
    ASSERT_EQ(first, toast()->getParent());

    prompts().prompt(EPT_Plain, 506);
    EXPECT_EQ(scene(), toast()->getParent());
    EXPECT_EQ("A life bought", label()->getString());
    advance(3.2f);
    EXPECT_EQ(0, toast()->getOpacity()) << "the moved toast still fades";
    EXPECT_EQ(0u, first->getChildrenCount());
    // Balances the retain above, once the old scene has been checked to be empty.
    first->release();
}

TEST_F(PromptSysTest, RewardBannerPopsAndRemovesItself)
{
    prompts().messageWithBackground(8, 505, nullptr);
    ASSERT_EQ(1u, scene()->getChildrenCount());
    engine::Node* banner = scene()->getChildren().front();
    EXPECT_EQ(CPromptSys::kBannerZOrder, banner->getLocalZOrder());
    // The banner starts at scale 0 and grows to full size within the next 0.6 s. With a null
    // parent it goes into the running scene.
    EXPECT_FLOAT_EQ(0.f, banner->getScale());
    advance(0.6f);
    EXPECT_FLOAT_EQ(1.f, banner->getScale());
    advance(3.f);
    EXPECT_EQ(0u, scene()->getChildrenCount());

    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    prompts().messageWithBackground("Challenge reward", parent);
    EXPECT_EQ(1u, parent->getChildrenCount());
}

TEST_F(PromptSysTest, CacheKeepsOneSprite)
{
    CPromptSpritCache& cache = CPromptSpritCache::getInstance();
    engine::Sprite* a = cache.pop();
    engine::Sprite* b = cache.pop();
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    cache.push(a);
    cache.push(b); // released: the cache holds one
    EXPECT_EQ(a, cache.pop());
    // A popped sprite belongs to the caller, who has to push it back or release it. Popping the
    // one kept sprite leaves the cache empty.
    a->release();
    EXPECT_TRUE(cache.empty());
}
