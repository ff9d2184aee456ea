// Battle effects: explosions, bursts and flashes.
#include <gtest/gtest.h>

#include "Classes/CombineEffect/ExplodeEffect.h"
#include "Classes/CombineEffect/GameEffectManager.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "game/battle/weapons/WeaponsFixture.h"

using namespace Zephra;

namespace {

// Plays effects on nodes of the weapons fixture's scene and checks them by tag, parent and look as
// frames pass. One frame is 0.025 s, so the frame counts below turn directly into effect times.
class BattleEffectTest : public ztest::WeaponsFixture {
protected:
    GameEffectManager& effects() { return *GameEffectManager::shareGameEffectManager(); }
};

} // namespace

TEST_F(BattleEffectTest, AnExplosionPlaysItsRepeatsFadesAndRemovesItself)
{
    effects().explodeEffect(m_scene, {100.f, 200.f}, 2);   // small: once, 0.2 s fade
    // The reference keeps the node alive after it has removed itself from the scene; without it
    // the getParent() check at the end would read freed memory.
    engine::RefPtr<engine::Node> explosion = m_scene->getChildByTag(GameEffectManager::kTagExplode);
    ASSERT_NE(explosion.get(), nullptr);
    EXPECT_EQ(explosion->getLocalZOrder(), GameEffectManager::kZExplode);
    EXPECT_EQ(explosion->getPosition(), engine::Vec2(100.f, 200.f));
    EXPECT_FLOAT_EQ(explosion->getScale(), 0.8f);
    frames(4);
    EXPECT_EQ(explosion->getParent(), m_scene);   // still playing
    frames(120);
    EXPECT_EQ(explosion->getParent(), nullptr);   // done and faded

    effects().explodeEffect(m_scene, {0.f, 0.f}, 999);
    EXPECT_TRUE(logged("GameEffectManager::explodeEffect: can not create the explodeEffect(999)"));
}

TEST_F(BattleEffectTest, ABurstGrowsFadesAndGoesInAThirdOfASecond)
{
    engine::Node* batch = engine::Node::create();
    m_scene->addChild(batch);
    effects().createBulletExplode(batch, {50.f, 60.f});
    ASSERT_EQ(batch->getChildrenCount(), 1u);
    engine::RefPtr<engine::Node> burst = batch->getChildren().front();
    EXPECT_FLOAT_EQ(burst->getScale(), 0.75f);
    frames(6);   // 0.15 s
    EXPECT_GT(burst->getScale(), 0.75f);
    EXPECT_LT(burst->getOpacity(), 255);
    // 6 + 8 frames are 0.35 s, just past the burst's 0.3 s.
    frames(8);   // past 0.3 s
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

TEST_F(BattleEffectTest, FlashesNeverStack)
{
    engine::Sprite* unit = engine::Sprite::create();
    m_scene->addChild(unit);
    effects().hurtEffect(unit, 0.2f, engine::Color3B{255, 110, 110});
    engine::Action* first = unit->getActionByTag(GameEffectManager::kTagFlash);
    ASSERT_NE(first, nullptr);
    frames(2);
    effects().hurtEffect(unit, 0.2f, engine::Color3B{255, 110, 110});   // a second hit inside the flash
    // Comparing the pointers shows that the running flash was kept and not replaced by a new one.
    EXPECT_EQ(unit->getActionByTag(GameEffectManager::kTagFlash), first);
    // 2 + 10 frames are 0.3 s, past the 0.2 s flash, so the unit must be white again.
    frames(10);   // the flash is over: colour back, a new hit flashes again
    EXPECT_EQ(unit->getColor(), (engine::Color3B{255, 255, 255}));
    effects().hurtEffect(unit, 0.2f, engine::Color3B{255, 110, 110});
    EXPECT_NE(unit->getActionByTag(GameEffectManager::kTagFlash), nullptr);

    effects().sparkEffect(unit, 0.4f, engine::Color3B{255, 90, 0});
    engine::Action* spark = unit->getActionByTag(GameEffectManager::kTagSpark);
    ASSERT_NE(spark, nullptr);
    // 200 frames are 5 s, more than twelve times the 0.4 s passed in, so a spark that played only
    // once would be gone by now.
    frames(200);
    EXPECT_EQ(unit->getActionByTag(GameEffectManager::kTagSpark), spark);   // for ever, started once
}
