/*
 * Checks how the scene manager switches screens: which scene it builds, which ids it then reports
 * as current and last, and what stays untouched when a switch cannot be made. The first switch
 * shows at once because no scene is running; a later one is only queued, so the tests run a frame
 * between asking and looking. A battle takes three frames, for the loading picture, the battle
 * step and the scene that comes out of it. The application is not launched; the manager and the
 * director are driven directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameScene.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSplitRows.h"
#include "engine/ui/NodeLoader.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class SceneManagerTest : public ztest::GameFixture {
protected:
    // The base set-up leaves a single search path, so the table folders have to be set after it,
    // not before.
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"", "../progress/tables", "../config/tables"});
    }
    CGameSceneManager& manager() { return CGameSceneManager::getSingleton(); }
    // One frame: a pending scene replacement takes effect.
    static void frame() { engine::Director::getInstance()->mainLoop(0.025f); }
    // Looks at direct children only; an effect nested deeper would not be counted.
    static int countParticles(engine::Node* node)
    {
        int n = 0;
        for (engine::Node* child : node->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
        return n;
    }
    // A battle HUD file in a scratch folder searched first.
    void writeHud()
    {
        const std::filesystem::path folder = m_scratch / "hud";
        std::filesystem::create_directories(folder);
        // An empty layer is enough for the HUD to be readable. The temporary stream closes at the
        // end of the statement, so the file is complete before anything loads it.
        std::ofstream(folder / "MainSceneLayer.ccbi") << "<ui version=\"1\"><Layer/></ui>\n";
        engine::FileUtils::getInstance()->addSearchPath(folder.string(), true);
    }
};

} // namespace

// The second switch asks for the screen already shown. It still builds a new scene, after which
// last and current hold the same id.
TEST_F(SceneManagerTest, EverySwitchBuildsTheScreenInANewSceneTaggedWithItsId)
{
    manager().changeToGameLayer(GL_ABOUT, false);
    engine::Scene* first = runningScene();
    ASSERT_NE(dynamic_cast<GameScene*>(first), nullptr);
    engine::Node* about = first->getChildByTag(GL_ABOUT);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getLocalZOrder(), 0);
    EXPECT_EQ(countParticles(about), 0);   // no title effect on the about screen

    manager().changeToGameLayer(GL_ABOUT, false);
    frame();
    // The new scene was built while the first was still running, so the two addresses cannot
    // coincide, even if the first has been released by now.
    EXPECT_NE(runningScene(), first);
    EXPECT_NE(shownScreen(GL_ABOUT), nullptr);
    EXPECT_EQ(manager().getLastLayer(), GL_ABOUT);
    EXPECT_EQ(manager().getCurrentLayer(), GL_ABOUT);
}

TEST_F(SceneManagerTest, TitleEffectScreensGetExactlyOneEffect)
{
    manager().changeToGameLayer(GL_SYSTEM_SETTING, false);
    engine::Node* settings = shownScreen(GL_SYSTEM_SETTING);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(countParticles(settings), 1);
    // The count above has found one particle child, so the three checks run once; without it the
    // loop could pass by checking nothing.
    for (engine::Node* child : settings->getChildren()) {
        if (dynamic_cast<engine::ParticleSystem*>(child) == nullptr) continue;
        EXPECT_EQ(child->getPosition(), engine::Vec2(231.f, 771.f));
        EXPECT_EQ(child->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        // Order 1 draws the effect over siblings that have order 0.
        EXPECT_EQ(child->getLocalZOrder(), 1);
    }
}

// GL_COUNT is the first id past the end, and -1 is also what the manager reports when there is no
// layer, so neither may be taken for a row.
TEST_F(SceneManagerTest, IdsOutsideTheRegistryOnlyLog)
{
    manager().changeToGameLayer(GL_HELP, false);
    engine::Scene* shown = runningScene();
    for (int id : {-1, -7, static_cast<int>(GL_COUNT), 1000}) {
        SCOPED_TRACE(id);
        // Each id has to produce its own lines; without this the first one's would satisfy the
        // rest.
        clearLog();
        manager().changeToGameLayer(static_cast<EGameLayer>(id), false);
        EXPECT_TRUE(logged("CGameSceneManager::changeToGameLayer the layer is not exist"));
        EXPECT_EQ(manager().creatGameLayer(static_cast<EGameLayer>(id)), nullptr);
        // Matched letter for letter with the manager's message, odd spacing included, so the two
        // must change together.
        EXPECT_TRUE(logged("creatGameLaye " + std::to_string(id) + " r the layer is not exist"));
        // A scene queued by mistake would show only after a frame, so the check waits for one.
        frame();
        EXPECT_EQ(runningScene(), shown);
        EXPECT_EQ(manager().getCurrentLayer(), GL_HELP);
        EXPECT_EQ(manager().getLastLayer(), -1);
    }
}

// The ids may move only once the screen has been built. Here the build fails, so current stays
// GL_HELP, last stays -1 and no scene is queued.
TEST_F(SceneManagerTest, AScreenWhoseFileOrClassIsMissingLeavesEverythingAsItWas)
{
    manager().changeToGameLayer(GL_HELP, false);
    engine::Scene* shown = runningScene();
    // The last row (file not shipped in the fixtures) and a row without its class yet.
    for (EGameLayer id : {GL_REWARD, GL_CHOOSE_EQUIP}) {
        clearLog();
        manager().changeToGameLayer(id, false);
        EXPECT_TRUE(logged(std::string("readNodeGraphFromFile [") + CGameSceneManager::getRow(id).uiFile + "], fail!"));
        frame();
        EXPECT_EQ(runningScene(), shown);
        EXPECT_EQ(manager().getCurrentLayer(), GL_HELP);
        EXPECT_EQ(manager().getLastLayer(), -1);
    }
}

TEST_F(SceneManagerTest, ReturnToLastLayerGoesBackOneSwitch)
{
    // With no switch made yet, last is -1, which is refused in the same way as an id outside the
    // registry.
    manager().returnToLastLayer();   // nothing shown before: "not exist"
    EXPECT_TRUE(logged("the layer is not exist"));
    EXPECT_EQ(runningScene(), nullptr);

    manager().changeToGameLayer(GL_ABOUT, false);
    frame();
    manager().changeToGameLayer(GL_HELP, false);
    frame();
    // Going back is a switch like the others, so the ids trade places: last ABOUT and current HELP
    // become last HELP and current ABOUT.
    manager().returnToLastLayer();
    frame();
    EXPECT_NE(shownScreen(GL_ABOUT), nullptr);
    EXPECT_EQ(manager().getCurrentLayer(), GL_ABOUT);
    EXPECT_EQ(manager().getLastLayer(), GL_HELP);
}

// While the effect runs, the transition is itself the running scene, so the type of that scene
// tells whether the switch was animated.
TEST_F(SceneManagerTest, AnimatedSwitchRunsTheSplitRowsTransition)
{
    manager().changeToGameLayer(GL_ABOUT, false);
    manager().changeToGameLayer(GL_HELP, true);
    frame();
    EXPECT_NE(dynamic_cast<engine::TransitionSplitRows*>(runningScene()), nullptr);
}

// Building alone must leave the manager's record untouched: no parent, no scene, and current still
// at -1.
TEST_F(SceneManagerTest, CreatGameLayerBuildsWithoutShowing)
{
    engine::Node* about = manager().creatGameLayer(GL_ABOUT);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getParent(), nullptr);
    EXPECT_EQ(runningScene(), nullptr);
    EXPECT_EQ(manager().getCurrentLayer(), -1);
}

// Two ways out fail in turn: no factory is set, so there is no battle layer, and the stage
// selection file is not in the fixtures. Only then does the manager return to the screen the
// battle was asked from.
TEST_F(SceneManagerTest, BattleWithoutABattleLayerGoesBackInsteadOfAnEmptyScene)
{
    manager().changeToGameLayer(GL_HELP, false);
    frame();
    manager().runGameLayer(12);
    EXPECT_EQ(manager().getPendingStage(), 12);
    frame();   // the loading picture
    engine::Scene* loading = runningScene();
    // The loading picture has a scene of its own; the help screen is not kept underneath it.
    EXPECT_EQ(loading->getChildByTag(GL_HELP), nullptr);
    frame();   // the battle step: no battle yet; stage selection is missing too
    EXPECT_TRUE(logged("no battle layer can be made for stage 12"));
    EXPECT_TRUE(logged("readNodeGraphFromFile [ChooseStageLayer.ccbi], fail!"));
    frame();
    EXPECT_NE(shownScreen(GL_HELP), nullptr);
    EXPECT_EQ(manager().getCurrentLayer(), GL_HELP);
    EXPECT_EQ(manager().getLastLayer(), -1);   // as before the battle was asked for

    // In challenge mode the way back is the boss-challenge screen.
    StageManager::getSingleton().gameMode = StageManager::kModeChallenge;
    clearLog();
    manager().runGameLayer(3);
    // The same three frames as above: loading picture, failed battle step, then the scene of the
    // screen returned to.
    frame();
    frame();
    frame();
    EXPECT_NE(shownScreen(GL_BOSS_CHALLENGE), nullptr);
    EXPECT_EQ(manager().getCurrentLayer(), GL_BOSS_CHALLENGE);
}

TEST_F(SceneManagerTest, BattleSceneHoldsTheBattleLayerAndTheHudAbove)
{
    writeHud();
    // The factory writes to these locals by reference. It may stay installed when the test ends,
    // because the fixture's tear-down removes it.
    std::vector<std::pair<int, bool>> asked;
    engine::Layer* battle = nullptr;
    CGameSceneManager::setBattleLayerFactory([&](int stage, bool challenge) {
        asked.emplace_back(stage, challenge);
        battle = engine::Layer::create();
        return battle;
    });
    manager().runGameLayer(11);
    frame();
    frame();
    frame();
    ASSERT_EQ(asked.size(), 1u);
    // The flag comes from the game mode, which has not been set to challenge yet; the second
    // battle below gets true.
    EXPECT_EQ(asked[0], std::make_pair(11, false));
    engine::Scene* scene = runningScene();
    ASSERT_NE(dynamic_cast<GameScene*>(scene), nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(scene->getChildren()[0], battle);
    engine::Node* hud = scene->getChildByTag(CGameSceneManager::kHudTag);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getLocalZOrder(), 0);
    // Both children have order 0, so the order of adding decides what is on top, and the index is
    // what has to be checked.
    EXPECT_EQ(scene->getChildren()[1], hud);   // drawn above the battle

    StageManager::getSingleton().gameMode = StageManager::kModeChallenge;
    manager().runGameLayer(5);
    // Two frames are enough here, as the factory is called in the battle step; the third would
    // only bring the scene up.
    frame();
    frame();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], std::make_pair(5, true));
}

// A failed HUD must neither show a battle without controls nor give up: the loading scene stays
// and the step runs again until the file can be read.
TEST_F(SceneManagerTest, UnreadableHudIsRetriedEveryFrameBehindTheLoadingPicture)
{
    CGameSceneManager::setBattleLayerFactory([](int, bool) { return engine::Layer::create(); });
    manager().runGameLayer(11);
    frame();
    engine::Scene* loading = runningScene();
    // The count below must cover the next two frames alone, one failed attempt in each.
    clearLog();
    frame();
    frame();
    EXPECT_EQ(countLogged("readNodeGraphFromFile [MainSceneLayer.ccbi], fail!"), 2);
    EXPECT_EQ(runningScene(), loading);
    writeHud();
    // The first frame builds the battle scene, the second makes it the running one.
    frame();
    frame();
    EXPECT_NE(runningScene()->getChildByTag(CGameSceneManager::kHudTag), nullptr);
}

TEST_F(SceneManagerTest, LoadersAreRegisteredOnlyForScreensThatExist)
{
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getShared();
    int registered = 0;
    for (int id = 0; id < GL_COUNT; ++id) {
        const GameLayerRow& row = CGameSceneManager::getRow(id);
        // Compares both directions: a row with a factory must have a loader, and a row without one
        // must not.
        EXPECT_EQ(library->getNodeLoader(row.className) != nullptr, row.loaderFactory != nullptr) << row.className;
        registered += row.loaderFactory != nullptr ? 1 : 0;
    }
    // The total catches what the row by row check cannot: a loader under a name that no row has,
    // or two rows sharing one class name.
    EXPECT_EQ(static_cast<int>(library->getLoaderCount()), registered);
    manager().unregisterLoaders();
    EXPECT_EQ(library->getLoaderCount(), 0u);
}
