/*
 * Builds a one-shot sequence of 0.5 + 2 + 0.5 = 3 seconds. It leaves the node in place at scale 0,
 * so the caller has to remove it.
 */
#include "Classes/Progress/BannerAction.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"

namespace Zephra {

engine::ActionInterval* createBannerPopAction()
{
    return engine::Sequence::create(engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.5f, 1.f)),
                                    engine::DelayTime::create(2.f),
                                    engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.5f, 0.f)));
}

} // namespace Zephra
