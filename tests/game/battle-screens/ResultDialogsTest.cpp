/*
 * Checks what happens after a stage is won: the grade, the single payout, the card flip and the
 * continuous run. The grade rule is tested alone from a table; the others start a battle, announce
 * the win through the stage manager and work on the dialog it opens. Gold is read before and after
 * each step, since paying twice is the main thing these tests guard against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/Layer_PassStage/OpenCardLayer.h"
#include "Classes/Scene/Layer_PassStage/PassStageSuccessLayer.h"
#include "engine/render/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "game/battle-screens/BattleScreensFixture.h"

using namespace Zephra;

TEST(GradeTest, ThresholdsAsTheResultDialogJudgesThem)
{
    // Grade 4 needs more than 95 % of the target. Grade 3 needs at least the rounded 90 %, grade 2
    // starts at 850 of 1000, and anything lower is 1.
    const struct {
        double score, target;
        int grade;
    } cases[] = {
        {960, 1000, 4},   // above 95 %
        {950, 1000, 3},   // exactly 95 % is not the top grade
        {900, 1000, 3},
        {899, 1000, 2},
        {850, 1000, 2},
        {849, 1000, 1},
        {1, 0, 4},        // no target: any score is top
        {0, 0, 3},        // 0 >= round(0)
        {94, 105, 2},     // 105 × 0.9 = 94.5 rounds to 95
        {914, 1016, 2},   // 914.4 rounds up (a 4 rounds up) to 915
        {915, 1016, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " of " << c.target);
        EXPECT_EQ(PassStageSuccessLayer::gradeOf(c.score, c.target), c.grade);
    }
}

namespace {

class ResultDialogsTest : public ztest::BattleScreensFixture {
protected:
    void SetUp() override
    {
        BattleScreensFixture::SetUp();
        startShippedGame();
        if (IsSkipped() || HasFatalFailure()) return;
        m_hud = startBattle(11);
        ASSERT_NE(m_hud, nullptr);
    }
    // Wins the running stage with the score.
    PassStageSuccessLayer* win(int score)
    {
        // Checked with EXPECT and a plain return, because ASSERT macros cannot be used in a
        // function that returns a value.
        GameLayerHelp* battle = CreatureManager::shareCreatureManager()->getCurrentLayerHelp();
        EXPECT_NE(battle, nullptr);
        if (battle == nullptr) return nullptr;
        // Score and gold go in before the finish request, because the dialog is built and graded
        // during that request.
        battle->addScore(score);
        battle->addGoldPicked(70);
        StageManager::getSingleton().RequestFinshGame(11);
        return dynamic_cast<PassStageSuccessLayer*>(m_hud->getSuccessLayer());
    }
    static int gold() { return CHero::getSingleton().GetInt(HeroProperty::Gold); }
    MainSceneLayer* m_hud = nullptr;
};

} // namespace

TEST_F(ResultDialogsTest, AWinShowsTheGradeAndPaysItOnce)
{
    const glCfg* stage = TPLSingleton<CConfigureMgr>::getSingleton().getGameLvCfg(11);
    ASSERT_NE(stage, nullptr);
    const int before = gold();
    PassStageSuccessLayer* won = win(stage->scoreThreshold);   // 100 %: the top grade
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->isVisible());
    EXPECT_TRUE(battlePaused());
    EXPECT_EQ(won->getGrade(), 4);
    EXPECT_EQ(won->getGradeReward(), 400);
    EXPECT_EQ(gold(), before);   // nothing paid before confirm
    // A second announcement of the same win changes nothing.
    StageManager::getSingleton().RequestFinshGame(11);
    // The same pointer proves that no second dialog was built over the first.
    EXPECT_EQ(m_hud->getSuccessLayer(), won);

    won->onConfirm(nullptr);
    won->onConfirm(nullptr);
    // One reward despite two confirms. The 70 gold picked up in win() is not part of this sum.
    EXPECT_EQ(gold(), before + 400);
    ASSERT_NE(won->getCardFlip(), nullptr);
    EXPECT_NE(dynamic_cast<OpenCardLayer*>(won->getCardFlip()), nullptr);
}

TEST_F(ResultDialogsTest, TheCardFlipPaysOnceHoweverFastTheTapsAndShowsEveryFaceOnce)
{
    long next = 0;
    // Counts 0, 1, 2 and so on, which makes the draw repeatable. The lambda refers to a local, and
    // the fixture removes it in TearDown.
    OpenCardLayer::setRandomSource([&next] { return next++; });
    PassStageSuccessLayer* won = win(0);
    ASSERT_NE(won, nullptr);
    won->onConfirm(nullptr);
    auto* cards = dynamic_cast<OpenCardLayer*>(won->getCardFlip());
    ASSERT_NE(cards, nullptr);
    // Read after the confirm, so the grade reward is already in and the later difference is the
    // card's alone.
    const int before = gold();

    // Taps on three cards in the same frame, and more during the turn.
    cards->onChooseOne(cards->getCards()[2]);
    cards->onChooseOne(cards->getCards()[0]);
    cards->onChooseOne(cards->getCards()[4]);
    // Ten frames is 0.25 s, with the first card still turning, so the tap that follows must be
    // ignored as well.
    runFrames(10);
    cards->onChooseOne(cards->getCards()[5]);
    runFrames(60);   // the turn and the pause: the panel is up
    ASSERT_NE(cards->getConfirmPanel(), nullptr);
    EXPECT_TRUE(cards->getConfirmPanel()->isVisible());
    // The dialog cannot be closed until the remaining cards have been turned.
    EXPECT_FALSE(cards->getClose()->isEnabled());
    ASSERT_EQ(cards->getDrawnOrder().size(), 1u);
    const int first = cards->getDrawnOrder()[0];
    // The paid draw is limited to faces 0, 1 and 2, worth 100, 200 and 300 gold by the formula
    // below.
    EXPECT_LT(first, 3);
    EXPECT_EQ(gold(), before + (first + 1) * 100);

    // The panel's button turns the other five by themselves.
    auto* confirm = cards->getConfirmPanel()->getChildren().back();
    ASSERT_NE(confirm, nullptr);
    // The button is found by position: the first child of the panel's last child. Reordering the
    // panel's children would break this tap.
    tapNode(confirm->getChildren().front());
    runFrames(60);
    EXPECT_FALSE(cards->getConfirmPanel()->isVisible());
    EXPECT_TRUE(cards->getClose()->isEnabled());
    const std::vector<int>& order = cards->getDrawnOrder();
    // The set shows that all six faces came up; the size check after it rules out repeats.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(order.size(), 6u);
    EXPECT_EQ(gold(), before + (first + 1) * 100);   // later cards pay nothing
    for (const engine::MenuItemImage* card : cards->getCards()) EXPECT_FALSE(card->isVisible());
    // Each turned card carries its own face, once.
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Turned sprites and drawn faces share one index, so entry i of both belongs to the same
        // card.
        const engine::Sprite* sprite = cards->getTurnedSprites()[i];
        ASSERT_EQ(sprite->getChildren().size(), 1u);
        EXPECT_EQ(dynamic_cast<engine::Label*>(sprite->getChildren().front())->getString(),
                  OpenCardLayer::faceValue(order[i]));
    }

    runScript("back\nwait 2\n");   // the card flip's back key, not the won dialog's
    EXPECT_EQ(currentScreenId(), GL_CHOOSE_STAGE);
}

TEST_F(ResultDialogsTest, TheContinuousRunGoesOnUntilTheLastStageThenShowsTheWin)
{
    StageManager& stages = StageManager::getSingleton();
    // The run is set up by hand, as the battle itself was started as a single stage.
    stages.continuousMode = true;
    stages.runStageId = 11;
    StageManager::getSingleton().RequestFinshGame(11);
    EXPECT_EQ(stages.runStageId, 12);
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 12);
    // Between stages the run moves straight on, so no dialog may appear.
    EXPECT_EQ(m_hud->getSuccessLayer(), nullptr);

    // The last stage with a record ends the run with the dialog.
    int last = 11;
    while (TPLSingleton<CConfigureMgr>::getSingleton().getGameLvCfg(last + 1) != nullptr) ++last;
    // The search stops at the first stage number without a record, so a gap in the numbering would
    // count as the end.
    stages.runStageId = last;
    // The argument is still 11 although the run stands at the last stage, so it is runStageId that
    // decides whether the run goes on.
    StageManager::getSingleton().RequestFinshGame(11);
    EXPECT_EQ(stages.runStageId, last);
    EXPECT_NE(m_hud->getSuccessLayer(), nullptr);
}
