/*
 * Copies the settings common to every track kind and always succeeds, whatever the values.
 */
#include "Classes/CombineEffect/Track.h"

namespace Zephra {

bool Track::init(const TrackInfo& info)
{
    m_enabled = info.enabled;
    m_length = info.length;
    m_delay = info.delay;
    m_resourceId = info.resourceId;
    return true;
}

} // namespace Zephra
