#pragma once
// How the track kinds reach their rows: a lookup that answers null instead
// of raising, so one bad skill row is a log line, not the end of a battle.
#include <exception>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

inline CConfigureMgr& trackConfig()
{
    return TPLSingleton<CConfigureMgr>::getSingleton();
}

// Runs the configuration lookup; null when it finds nothing or raises.
template <typename Lookup>
auto findRow(Lookup lookup) noexcept -> decltype(lookup())
{
    try {
        return lookup();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Zephra
