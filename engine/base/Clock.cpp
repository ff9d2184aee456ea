/*
 * Serves time from either the steady clock or a hand-set value: g_manual, negative by default,
 * decides which one monotonicSeconds() reads, while the wall-clock functions ignore it.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cstdio>

namespace engine {
namespace {
double g_manual = -1.0;
} // namespace

double monotonicSeconds()
{
    if (g_manual >= 0.0) return g_manual;
    using namespace std::chrono;
    // Set by the first call that gets this far, so the real clock counts from about zero there.
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void setManualClock(double seconds) { g_manual = seconds; }
void advanceManualClock(double seconds)
{
    if (g_manual >= 0.0) g_manual += seconds;
}

bool isManualClock() { return g_manual >= 0.0; }

std::time_t wallTime() { return std::time(nullptr); }

std::tm localTime(std::time_t t)
{
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::string localTimeHms(std::time_t t)
{
    const std::tm tm = localTime(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

} // namespace engine
