/*
 * Covers a drop item's life: how many items a roll yields, the burst after it appears, the pull
 * towards the plane, and its end by being collected or by falling off the screen. The roll and the
 * pull step are static functions and are tested with plain numbers. The other tests let the battle
 * layer run frame by frame, 40 frames to the second, and read the hero's gold and the layer's own
 * counters. Items are held in RefPtr where a test looks at them after the layer may have removed
 * them.
 */
#include "Classes/CreatureForVW/DropSprite.h"

#include <map>

#include "Classes/Config/DropLoader.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "game/battle/units/UnitFixture.h"

using namespace Zephra;

namespace ztest {
namespace {

class DropTest : public UnitFixture {
protected:
    DropSprite* dropAt(int itemId, const engine::Vec2& at)
    {
        return CreatureManager::shareCreatureManager()->createDropItem(m_layer, at, itemId);
    }
};

// Builds a drop with a single entry, so the size of a roll is that entry's count and nothing else.
DropInfo oneEntry(int probability, int a, int b)
{
    DropInfo drop;
    drop.items.push_back(ItemInfo{1, probability, a, b});
    return drop;
}

TEST_F(DropTest, CountsStayInsideTheBoundsAndTheChanceIsPPlusOneInTenThousand)
{
    // count() is used for the sizes that must be absent, since operator[] would insert the key.
    // With a probability of 9999 the chance is 10000 in 10000, so an empty roll cannot come from
    // bad luck.
    std::map<std::size_t, int> counts;
    for (int i = 0; i < 2000; ++i) counts[DropSprite::rollDrop(oneEntry(9999, 1, 3)).size()]++;
    EXPECT_EQ(counts.count(0), 0u);
    EXPECT_EQ(counts.count(3), 0u);   // the upper bound is never reached
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);

    for (int i = 0; i < 200; ++i) {
        // Equal bounds give exactly that number, although the upper bound is otherwise excluded;
        // an entry of 0 to 0 gives nothing.
        EXPECT_EQ(DropSprite::rollDrop(oneEntry(9999, 2, 2)).size(), 2u);
        EXPECT_EQ(DropSprite::rollDrop(oneEntry(9999, 3, 1)).size() < 3, true);   // bounds in either order
        EXPECT_TRUE(DropSprite::rollDrop(oneEntry(9999, 0, 0)).empty());
    }

    int drops = 0;
    // One in ten thousand over 200000 rolls is about 20 drops on average, so the limits of 0 and
    // 60 leave wide room for chance.
    for (int i = 0; i < 200000; ++i) drops += static_cast<int>(DropSprite::rollDrop(oneEntry(0, 1, 1)).size());
    EXPECT_GT(drops, 0);    // a probability of 0 still drops once in ten thousand
    EXPECT_LT(drops, 60);
}

TEST_F(DropTest, TheMagnetStepAcceleratesAndNeverOvershoots)
{
    const engine::Vec2 from{0.f, 0.f};
    const engine::Vec2 plane{0.f, 100.f};
    const float dt = 0.025f;
    const engine::Vec2 first = DropSprite::magnetStep(from, plane, 0.f, 1500.f, dt);
    // Starting from rest, only the acceleration term counts: 1500 * 0.5 * 0.025 * 0.025 is about
    // 0.47 points.
    EXPECT_FLOAT_EQ(first.y, 1500.f * 0.5f * dt * dt);
    // One point is left, while 800 * 0.025 alone would move the item 20 points. The step must end
    // exactly on the plane, or the item would swing back and forth around it.
    EXPECT_EQ(DropSprite::magnetStep({0.f, 99.f}, plane, 800.f, 1500.f, dt), plane);   // would pass it
    const engine::Vec2 onTop = DropSprite::magnetStep(plane, plane, 300.f, 1500.f, dt);
    EXPECT_EQ(onTop, plane);   // sitting on the plane: no direction to normalise
}

TEST_F(DropTest, AnItemInRangeIsPulledOntoThePlaneAndCollected)
{
    SuperPlane* plane = addPlane({240.f, 200.f});
    ASSERT_NE(plane, nullptr);
    engine::RefPtr<DropSprite> coin(dropAt(1, {240.f, 420.f}));
    ASSERT_TRUE(coin);
    engine::RefPtr<DropSprite> fixed(dropAt(7, {260.f, 420.f}));   // magnet 1: never pulled
    ASSERT_TRUE(fixed);
    const int gold = CHero::getSingleton().GetInt(HeroProperty::Gold);
    frame();
    EXPECT_FLOAT_EQ(coin->getPullSpeed(), 1500.f * 0.025f);   // caught at rest, one frame of pull
    // 120 frames are 3 s, enough for the coin to cover the 220 points to the plane.
    frames(120);
    EXPECT_EQ(coin->getParent(), nullptr);   // collected and removed
    EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::Gold), gold + 10);
    EXPECT_EQ(m_layer->getGameLayerHelp()->getGoldPicked(), 10);
    // A negative pull speed marks an item that the magnet has not caught; zero would already mean
    // caught at rest.
    EXPECT_LT(fixed->getPullSpeed(), 0.f);
    EXPECT_NE(fixed->getParent(), nullptr);
}

TEST_F(DropTest, AFallingItemVanishesUnpaidAndAStillWandererStays)
{
    engine::RefPtr<DropSprite> falling(dropAt(8, {100.f, 300.f}));
    engine::RefPtr<DropSprite> still(dropAt(9, {300.f, 300.f}));
    ASSERT_TRUE(falling && still);
    const int gold = CHero::getSingleton().GetInt(HeroProperty::Gold);
    // 320 frames are 8 s. After the longest burst 6 s remain, enough for 2400 points of fall.
    frames(40 * 8);   // burst (at most 2 s), then 400 points/s down to -500
    EXPECT_EQ(falling->getParent(), nullptr);
    EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::Gold), gold);
    EXPECT_NE(still->getParent(), nullptr);
    const engine::Vec2 at = still->getPosition();
    frames(40);
    EXPECT_EQ(still->getPosition(), at);   // speed 0: no endless move
}

TEST_F(DropTest, TheBurstLandsOnTheScreen)
{
    // So close to the corner, a burst that ignored the screen edge would carry items outside. The
    // 3 s that follow outlast the longest burst.
    for (int i = 0; i < 20; ++i) dropAt(9, {5.f, 5.f});
    frames(40 * 3);
    const engine::Rect& screen = CreatureManager::shareCreatureManager()->getScreenRect();
    for (const auto& unit : m_layer->getGameLayerHelp()->getDropItems()) {
        EXPECT_TRUE(screen.containsPoint(unit->getPosition()));
    }
}

TEST_F(DropTest, AnUnknownItemIsNotMade)
{
    EXPECT_EQ(DropSprite::create(4242), nullptr);
    EXPECT_TRUE(logged("DropSprite::init faild"));
}

} // namespace
} // namespace ztest
