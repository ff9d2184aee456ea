#pragma once
// The pop of the game's banners (achievement and reward banners): scale to
// 1 in 0.5 s, stay 2 s, scale to 0 in 0.5 s, both scalings eased
// exponentially in and out.
#include "engine/actions/Action.h"

namespace Zephra {

engine::ActionInterval* createBannerPopAction();

} // namespace Zephra
