#pragma once
// GameChallengeLayer: a battle of the boss-challenge series. It plays like
// a plain battle except at the end:
// - exhausting the boss team does not end it (triggerBossDied does nothing);
//   only a boss-health event of 0 does, so a boss team gone without one
//   leaves the battle running;
// - a boss-health event of 0 while the layer still has its unit lists
//   counts the boss (statistics and the series' progress, once per boss:
//   a dead boss takes no more hits) and, five seconds later,
//   continueToChallenge either shows the continue screen or completes the
//   series;
// - a series completes when its progress reaches the table's series length,
//   or when the table has no step at the new progress (a short table ends
//   the series there instead of leaving the player on a screen that cannot
//   start anything): the collected gold is paid (requestReward), the
//   achievement event (condition 12, value 10) is posted, the progress goes
//   back to 0 and the title menu follows one second later.
#include "Classes/Scene/GameLayer/GameLayer.h"

namespace Zephra {

class GameChallengeLayer : public GameLayer {
public:
    static constexpr float kContinueDelay = 5.f;
    static constexpr float kToMainDelay = 1.f;
    static constexpr int kAchievementCondition = 12;
    static constexpr int kAchievementValue = 10;

    static GameChallengeLayer* create(int stageId);

    void triggerBossDied() override;
    void initBackground() override;
    void bossDied(engine::Ref* event) override;
    void requestReward() override;

    void continueToChallenge(float dt);
    void switchToMain(float dt);
};

} // namespace Zephra
