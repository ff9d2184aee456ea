/*
 * Stateless helpers that read the challenge index, the configuration and the hero's gold afresh on
 * each call, so nothing here has to be reset when a step is won or gold is spent.
 */
#include "Classes/Scene/Layer_BossChallenge/ChallengeScreens.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "engine/render/Label.h"

namespace Zephra::ChallengeScreens {

int currentIndex()
{
    return shareChallengeTaskManager()->challengeIndex;
}

const BossChallengeUnit* currentStep()
{
    return TPLSingleton<CConfigureMgr>::getSingleton().GetChallengeCfg(currentIndex());
}

std::string titleOf(int index)
{
    // The index counts from 0, so index 0 gives "NO.1".
    return "NO." + std::to_string(index + 1);
}

int entryCost()
{
    return TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().ChallengeCost;
}

void showGold(engine::Label* label)
{
    if (label != nullptr) label->setString(std::to_string(CHero::getSingleton().GetInt(HeroProperty::Gold)));
}

void onPropertyChange(engine::Ref* event, engine::Label* goldLabel)
{
    // The cast gives null for an event of another type, which then leaves the label alone.
    auto* change = dynamic_cast<CPropertyChangeEvent*>(event);
    if (change != nullptr && change->propertyId == static_cast<int>(HeroProperty::Gold)) showGold(goldLabel);
}

} // namespace Zephra::ChallengeScreens
