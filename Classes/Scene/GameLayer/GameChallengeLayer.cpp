/*
 * Turns a boss's death into a step of a longer series instead of the end of one battle. The base
 * class clears the field first, then this layer raises the progress and starts a timer, whose
 * callback reads that progress to choose between the continue screen and the closing sequence. The
 * progress lives in the shared ChallengeTaskManager, which is how it carries over from one battle
 * layer to the next.
 */
#include "Classes/Scene/GameLayer/GameChallengeLayer.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeContinuesLayer.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

namespace {
constexpr const char* kContinueKey = "GameChallengeLayer::continueToChallenge";
constexpr const char* kToMainKey = "GameChallengeLayer::switchToMain";
} // namespace

GameChallengeLayer* GameChallengeLayer::create(int stageId)
{
    auto* layer = new GameChallengeLayer();
    if (layer->init(stageId)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void GameChallengeLayer::triggerBossDied() {}

void GameChallengeLayer::initBackground()
{
    GameLayer::initBackground();
}

void GameChallengeLayer::bossDied(engine::Ref* event)
{
    GameLayer::bossDied(event);
    auto* hp = dynamic_cast<CBossHpEventArg*>(event);
    // The base call made the same test but reports no result, so it is repeated before anything is
    // counted.
    if (hp == nullptr || hp->getHpRatio() > 0.f || getGameLayerHelp() == nullptr) return;
    ChallengeTaskManager* challenge = shareChallengeTaskManager();
    challenge->getChallengeStat().values[ChallengeStat::kBossesKilled] += 1;
    challenge->challengeIndex += 1;
    // Every 5 s as in a plain battle's end; the screen change that follows
    // ends this layer before it could run a second time.
    schedule([this](float dt) { continueToChallenge(dt); }, kContinueKey, kContinueDelay);
}

void GameChallengeLayer::continueToChallenge(float /*dt*/)
{
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    ChallengeTaskManager* challenge = shareChallengeTaskManager();
    const int progress = challenge->challengeIndex;
    // The progress already includes the boss just beaten. With a series length of 5, the first
    // four kills look up steps 1 to 4, and the fifth gives 5 < 5, which is false, and closes the
    // series.
    if (progress < config.getChallengeBossMaxProgress()) {
        if (config.GetChallengeCfg(progress) != nullptr) {
            CGameSceneManager::getSingleton().changeToGameLayer(GL_BOSS_CHALLENGE_CONTINUE, false);
            return;
        }
        gameLog(LML_WARNING, "GameChallengeLayer::continueToChallenge: no challenge step %d, the series ends here",
                progress);
    }
    // The timer repeats, so it is stopped before the reward; another run would pay again.
    unschedule(kContinueKey);
    requestReward();
    CAchievementEvent::post(kAchievementCondition, kAchievementValue);
    challenge->challengeIndex = 0;
    scheduleOnce([this](float dt) { switchToMain(dt); }, kToMainKey, kToMainDelay);
}

void GameChallengeLayer::requestReward()
{
    BossChallengeContinuesLayer::Reward();
}

void GameChallengeLayer::switchToMain(float /*dt*/)
{
    CGameSceneManager::getSingleton().changeToGameLayer(GL_LOGO, false);
}

} // namespace Zephra
