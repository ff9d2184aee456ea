// A new player's whole way into a battle and back, played headless with
// scripted input from an empty data folder: sign-in, title, story, plane
// screen, stage selection, stage 11 (paused and resumed on the way), the
// battle to its end, its result dialog, back to the stage selection; then
// what the save holds after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GuideLayer.h"
#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/Layer_PassStage/PassStageFailureLayer.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class BattlePathScenario : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
    }
    static int screen() { return CGameSceneManager::getSingleton().getCurrentLayer(); }
    static MainSceneLayer* hud()
    {
        engine::Scene* scene = runningScene();
        return scene ? dynamic_cast<MainSceneLayer*>(scene->getChildByTag(CGameSceneManager::kHudTag)) : nullptr;
    }
    void tapAt(const engine::Vec2& at) { tap(at.x, at.y); }
    // A tip or guide step waiting for its touch gets it, as a player would.
    bool answerOverlay()
    {
        engine::Scene* scene = runningScene();
        if (scene == nullptr) return false;
        if (auto* guide = dynamic_cast<GuideLayer*>(scene->getChildByTag(WaitSceneManager::kGuideTag))) {
            const engine::Rect r = guide->getBrightRect();
            tap(r.getMidX(), r.getMidY());
            return true;
        }
        RectangleLayer* tip = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (tip != nullptr) return;
                if (auto* layer = dynamic_cast<RectangleLayer*>(child); layer != nullptr && layer->isVisible()) {
                    tip = layer;
                } else {
                    find(child);
                }
            }
        };
        find(scene);
        if (tip == nullptr) return false;
        const engine::Rect r = tip->getTouchRect();
        tapAt(tip->convertToWorldSpace({r.getMidX(), r.getMidY()}));
        return true;
    }
};

} // namespace

TEST_F(BattlePathScenario, FromTheSignInThroughStage11AndBackToTheStageMap)
{
    startGame();
    ASSERT_EQ(screen(), GL_SIGN_REWARD);
    runScript("wait 10\ntap 240 222\nwait 4\n");   // today's reward
    ASSERT_EQ(screen(), GL_LOGO);
    runScript("wait 20\ntap 240 250\nwait 4\n");   // start
    ASSERT_EQ(screen(), GL_GAME_STORY);
    runScript("wait 20\ntap 396 762\nwait 4\n");   // skip the story
    ASSERT_EQ(screen(), GL_CHOOSE_EQUIP);
    runScript("wait 20\ntap 260 46\nwait 4\n");   // sortie (the first-visit tip points at it)
    ASSERT_EQ(screen(), GL_CHOOSE_STAGE);
    runScript("wait 20\ntap 240 150\nwait 6\n");   // stage 1 (its tip points at it)
    ASSERT_NE(hud(), nullptr) << "no battle";
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 11);

    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    runScript("wait 200\n");   // the first battle's steering tip comes after 3 s
    while (answerOverlay()) runScript("wait 5\n");
    runScript("tap 440 38\nwait 5\n");   // pause
    EXPECT_TRUE(creatures->IsPause());
    runScript("tap 240 488\nwait 100\n");   // continue: 3-2-1
    EXPECT_TRUE(creatures->IsPause());
    runScript("wait 60\n");
    EXPECT_FALSE(creatures->IsPause());

    // The battle to its end: a win or the last life lost. The finger rests.
    MainSceneLayer* battleHud = hud();
    bool won = false;
    bool lost = false;
    for (int chunk = 0; chunk < 300 && !won && !lost; ++chunk) {
        runScript("wait 50\n");
        answerOverlay();
        battleHud = hud();
        ASSERT_NE(battleHud, nullptr);
        won = battleHud->getSuccessLayer() != nullptr;
        lost = battleHud->getFailureLayer() != nullptr && battleHud->getFailureLayer()->isVisible();
    }
    ASSERT_TRUE(won || lost) << "the battle did not end";
    const int goldBefore = CHero::getSingleton().GetInt(HeroProperty::Gold);
    if (won) {
        runScript("wait 10\ntap 240 196\nwait 10\n");   // collect the grade reward
        EXPECT_GT(CHero::getSingleton().GetInt(HeroProperty::Gold), goldBefore);
        runScript("tap 100 500\nwait 70\n");            // turn a card
        runScript("tap 240 275\nwait 100\n");           // the panel's button: the rest turn
        runScript("tap 240 160\nwait 4\n");             // back to the stage map
        EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::UnlockedStage), 12);
    } else {
        runScript("wait 10\ntap 240 268\nwait 4\n");    // main menu
        ASSERT_EQ(screen(), GL_LOGO);
        runScript("wait 20\ntap 240 250\nwait 4\n");    // start: no story the second time
        ASSERT_EQ(screen(), GL_CHOOSE_EQUIP);
        runScript("wait 20\ntap 260 46\nwait 4\n");
        EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::UnlockedStage), 11);
    }
    EXPECT_EQ(screen(), GL_CHOOSE_STAGE);

    // What the save holds: a new run of the program on the same files.
    const int gold = CHero::getSingleton().GetInt(HeroProperty::Gold);
    const int unlocked = CHero::getSingleton().GetInt(HeroProperty::UnlockedStage);
    const int best = StageManager::getSingleton().getBestScore(11);
    if (won) {
        EXPECT_GT(best, 0);
    }
    restartGame();
    EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::Gold), gold);
    EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::UnlockedStage), unlocked);
    EXPECT_EQ(StageManager::getSingleton().getBestScore(11), best);
}
