// The battle's screens drawn headless from the shipped resources and saved in
// the build folder (screens/battle-<name>.png), to be looked at; each is
// checked for drawn content where its dialog sits.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameArea.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/Layer_MainScene/MainScenePauseLayer.h"
#include "Classes/Scene/Layer_PassStage/OpenCardLayer.h"
#include "Classes/Scene/Layer_PassStage/PassStageSuccessLayer.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "game/battle-screens/BattleScreensFixture.h"
#include "scenario/PictureCheck.h"
#include "scenario/ScreenShooter.h"

using namespace Zephra;

namespace {

// Takes each screen through the same steps: bring it up, let some frames run, save a picture, then
// sample the picture for colours. save() gives back the path that expectDrawn() reads. The shooter
// is attached once the base fixture is set up and detached before the base is torn down.
class BattleScreenPictures : public ztest::BattleScreensFixture {
protected:
    void SetUp() override
    {
        BattleScreensFixture::SetUp();
        m_shots.attach();
    }
    void TearDown() override
    {
        m_shots.detach();
        BattleScreensFixture::TearDown();
    }
    std::string save(const std::string& name)
    {
        // One more frame, so that what the test changed just before is in the picture.
        runFrames(1);
        return m_shots.save("battle-" + name);
    }
    // Something was drawn in the box (top-left origin pixels): many colours on a grid.
    static void expectDrawn(const std::string& png, int x0, int y0, int x1, int y1)
    {
        // A sample every 12 pixels: the HUD box of 480 by 100 gives 40 columns and 9 rows, 360
        // samples. At least seven different colours must turn up, so an empty box or a flat panel
        // fails.
        std::set<int> colours;
        for (int y = y0; y < y1; y += 12) {
            for (int x = x0; x < x1; x += 12) {
                int rgb[3] = {};
                // A fatal failure leaves only this helper; the test itself goes on to the next
                // screen.
                ASSERT_TRUE(ztest::pixelAt(png, x, y, rgb)) << png;
                colours.insert(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
            }
        }
        EXPECT_GT(colours.size(), 6u) << png;
    }

    ztest::ScreenShooter m_shots;
};

} // namespace

TEST_F(BattleScreenPictures, EveryBattleScreen)
{
    if (!m_shots.ready()) GTEST_SKIP() << "no headless GL context";
    startShippedGame();
    // A skip raised inside startShippedGame() returns from that function alone, so the test has to
    // look for it and leave by itself.
    if (IsSkipped()) return;

    engine::UserDefault::getInstance()->setBoolForKey("yindaochuji1", true);
    showScreen(GL_CHOOSE_STAGE, 30);
    expectDrawn(save("stage-map-first-visit"), 0, 100, 480, 700);
    CHero::getSingleton().SetInt(HeroProperty::UnlockedStage, 17);
    showScreen(GL_CHOOSE_STAGE, 20);
    expectDrawn(save("stage-map"), 0, 100, 480, 700);

    MainSceneLayer* hud = startBattle(11);
    ASSERT_NE(hud, nullptr);
    CHero& hero = CHero::getSingleton();
    hero.SetInt(HeroProperty::Bomb, 3);
    hero.SetInt(HeroProperty::Heidong, 2);
    hero.SetInt(HeroProperty::Gold, 123456);
    // Multiplied before it is divided: in whole numbers 2 / 3 by itself would be 0.
    hero.SetInt(HeroProperty::Hp, hero.GetInt(HeroProperty::MaxHp) * 2 / 3);
    CBossHpEventArg boss(0.6f);
    engine::NotificationCenter::getInstance()->postNotification(kEventBossHp, &boss);
    runFrames(200);   // let the battle fill the screen
    expectDrawn(save("hud"), 0, 0, 480, 100);

    engine::UserDefault::getInstance()->setBoolForKey(MainSceneLayer::kShieldTipKey, true);
    hud->showDirectHudun(0.f);
    runFrames(20);
    expectDrawn(save("item-tip"), 0, 0, 480, 800);
    tapNode(hud->getHeidongItem());
    runFrames(2);

    hud->onPause(nullptr);
    runFrames(5);
    expectDrawn(save("pause"), 60, 200, 420, 600);
    hud->getPauseLayer()->onContinue(nullptr);
    // 160 frames are four seconds at 40 a second, past the 3-2-1 count after a pause, so the
    // battle runs again before the guide step is raised.
    runFrames(160);

    NoviceGuideEvent guide(101);
    engine::NotificationCenter::getInstance()->postNotification("event_novice_guide", &guide);
    runFrames(10);
    expectDrawn(save("guide"), 0, 0, 480, 300);
    tap(110.f, 770.f);
    runFrames(2);

    GameLayerHelp* battle = CreatureManager::shareCreatureManager()->getCurrentLayerHelp();
    ASSERT_NE(battle, nullptr);
    // Score and gold go in before the finish is requested, so the battle that is won has both.
    battle->addScore(15000);
    battle->addGoldPicked(860);
    StageManager::getSingleton().RequestFinshGame(11);
    runFrames(5);
    expectDrawn(save("stage-won"), 40, 150, 440, 700);

    // A counter in place of the random numbers: the draws get 4, 5, 6 and so on, the same in each
    // run.
    long draws = 4;
    OpenCardLayer::setRandomSource([&draws] { return draws++; });
    auto* won = dynamic_cast<PassStageSuccessLayer*>(hud->getSuccessLayer());
    ASSERT_NE(won, nullptr);
    won->onConfirm(nullptr);
    runFrames(5);
    auto* cards = dynamic_cast<OpenCardLayer*>(won->getCardFlip());
    ASSERT_NE(cards, nullptr);
    cards->onChooseOne(cards->getCards()[1]);
    runFrames(70);
    expectDrawn(save("card-reward"), 40, 250, 440, 550);
    cards->onChooseOne(nullptr);
    // The button is found by its place: the first child of the panel's last child. A child added
    // to the panel after the menu would send the tap elsewhere.
    auto* panelMenu = cards->getConfirmPanel()->getChildren().back();
    tapNode(panelMenu->getChildren().front());
    runFrames(80);
    expectDrawn(save("card-flip"), 40, 250, 440, 550);

    hud = startBattle(12);
    ASSERT_NE(hud, nullptr);
    // With no life left the death posted below loses the battle; with one left the HUD would
    // revive the plane.
    hero.SetInt(HeroProperty::Life, 0);
    runFrames(40);
    engine::NotificationCenter::getInstance()->postNotification(kEventMainPlaneDie);
    runFrames(45);
    expectDrawn(save("stage-lost"), 60, 200, 420, 600);
}
