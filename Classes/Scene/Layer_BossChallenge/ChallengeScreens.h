#pragma once
// What the two boss-challenge screens share: the step they show, its texts,
// and the gold label that follows the hero's gold.
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Label;
} // namespace engine

namespace Zephra {

struct BossChallengeUnit;

namespace ChallengeScreens {

// The step at the current challenge index; null past the table's end.
const BossChallengeUnit* currentStep();
int currentIndex();
// "NO." and the 1-based number of the step at `index`.
std::string titleOf(int index);
// The display setting "ChallengeCost" of "Logic".
int entryCost();
// The hero's gold into the label (nothing without a label).
void showGold(engine::Label* label);
// For an "event_property_change" handler: the label follows a Gold change.
void onPropertyChange(engine::Ref* event, engine::Label* goldLabel);

} // namespace ChallengeScreens
} // namespace Zephra
