// The live boss on the two challenge screens, over the shipped resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Classes/Config/BossChallengeLoader.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/MonsterLoader.h"
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeContinuesLayer.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

const std::string kShipped = std::string(ZEPHRA_BUILD_DIR) + "/resources";

class BossPreviewTest : public ztest::GameFixture {
protected:
    // GTEST_SKIP returns from SetUp, so without built resources the game is not started and the
    // test body doesn't run. The resource root must be set before startGame, which loads from it.
    void SetUp() override
    {
        GameFixture::SetUp();
        if (!std::filesystem::exists(kShipped + "/res/Resource.cfg")) GTEST_SKIP() << "resources not built";
        engine::FileUtils::getInstance()->setResourceRoot(kShipped);
        startGame();
    }
    // Gives the layer change three frames to take effect. The result is null if the shown screen
    // is missing or is not a Screen, so callers check it first.
    template <typename Screen>
    Screen* show(EGameLayer id)
    {
        CGameSceneManager::getSingleton().changeToGameLayer(id, false);
        runFrames(3);
        return dynamic_cast<Screen*>(shownScreen(id));
    }
    // The unit is autoreleased and kept alive by its parent. Once the parent drops it, the
    // returned pointer may only be compared, not dereferenced.
    static UnitSprite* strayUnit(engine::Node* parent, float x, float y)
    {
        UnitSprite* unit = engine::createAutoreleased<UnitSprite>();
        unit->setPosition(x, y);
        parent->addChild(unit);
        return unit;
    }
};

} // namespace

TEST_F(BossPreviewTest, BothScreensShowTheNextBossAtTheirScale)
{
    // The expected boss is read from the shipped table, so a change to that row's monster doesn't
    // break the test.
    const int boss = TPLSingleton<CConfigureMgr>::getSingleton().GetChallengeCfg(1)->monsterId;
    shareChallengeTaskManager()->challengeIndex = 1;
    struct Case {
        EGameLayer id;
        float scale;
    };
    // The challenge index stays the same for both screens, so they must show the same boss and
    // differ only in scale, 0.7 against 0.5.
    for (const Case c : {Case{GL_BOSS_CHALLENGE, 0.7f}, Case{GL_BOSS_CHALLENGE_CONTINUE, 0.5f}}) {
        SCOPED_TRACE(c.id);
        CGameSceneManager::getSingleton().changeToGameLayer(c.id, false);
        runFrames(3);
        engine::Node* screen = shownScreen(c.id);
        ASSERT_NE(screen, nullptr);
        // The preview is found by its tag among the screen's direct children. The cast also proves
        // that it is a real Boss and not just a picture.
        auto* preview = dynamic_cast<Boss*>(screen->getChildByTag(5002));
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->getMonsterCfg(), nullptr);
        EXPECT_EQ(preview->getMonsterCfg()->id, boss);
        EXPECT_EQ(preview->getLocalZOrder(), -80);
        EXPECT_FLOAT_EQ(preview->getPositionX(), 240.f);
        EXPECT_FLOAT_EQ(preview->getPositionY(), 590.f);
        EXPECT_FLOAT_EQ(preview->getRotation(), 180.f);
        EXPECT_FLOAT_EQ(preview->getScale(), c.scale);
        EXPECT_TRUE(preview->isVisible());
    }
    // Past the table's end there is no boss to show.
    shareChallengeTaskManager()->challengeIndex = 99;
    auto* start = show<BossChallengeLayer>(GL_BOSS_CHALLENGE);
    ASSERT_NE(start, nullptr);
    // Checked through the getter and through the tag, so neither a stale pointer nor a leftover
    // node goes unnoticed.
    EXPECT_EQ(start->getPreview(), nullptr);
    EXPECT_EQ(start->getChildByTag(5002), nullptr);
}

// Units are tried both directly on the screen and inside a bullet batch, since the clean-up has to
// reach both levels.
TEST_F(BossPreviewTest, WhatLeavesThePreviewFrameVanishes)
{
    for (EGameLayer id : {GL_BOSS_CHALLENGE, GL_BOSS_CHALLENGE_CONTINUE}) {
        SCOPED_TRACE(id);
        CGameSceneManager::getSingleton().changeToGameLayer(id, false);
        runFrames(3);
        engine::Node* screen = shownScreen(id);
        ASSERT_NE(screen, nullptr);
        // Frame: x 43 … 443, y 410 … 680.
        UnitSprite* inside = strayUnit(screen, 60.f, 420.f);
        // Only x is out of range here: 30 is left of the edge at 43, while 500 lies well between
        // 410 and 680.
        UnitSprite* outside = strayUnit(screen, 30.f, 500.f);
        CustomSpriteBatchNode* bullets =
            CustomSpriteBatchNode::create(TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().BulletPicture);
        ASSERT_NE(bullets, nullptr);
        screen->addChild(bullets);
        // Close to the upper right corner but still inside, 13 points from the right edge and 10
        // from the top.
        UnitSprite* bulletIn = strayUnit(bullets, 430.f, 670.f);
        // Only y is out of range: 700 is above the top edge at 680.
        UnitSprite* bulletOut = strayUnit(bullets, 240.f, 700.f);
        runFrames(2);
        EXPECT_EQ(inside->getParent(), screen);
        EXPECT_EQ(bulletIn->getParent(), bullets);
        // The removed units may already be freed, so their addresses are looked up in the child
        // lists instead of asking them for their parent.
        const auto& onScreen = screen->getChildren();
        const auto& inBatch = bullets->getChildren();
        EXPECT_EQ(std::find(onScreen.begin(), onScreen.end(), outside), onScreen.end());
        EXPECT_EQ(std::find(inBatch.begin(), inBatch.end(), bulletOut), inBatch.end());
        EXPECT_NE(screen->getChildByTag(5002), nullptr);   // the boss stays
    }
}
