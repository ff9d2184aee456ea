#pragma once
// Wall-clock and monotonic time.
//
// The monotonic clock can be replaced by a manual one (headless runs and
// tests), so anything timed against it is deterministic there.
#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

// Seconds since an arbitrary start; never goes backwards.
double monotonicSeconds();
// Replace the monotonic clock with a fixed value advanced by hand; pass a
// negative value to return to the real clock.
void setManualClock(double seconds);
void advanceManualClock(double seconds);
// Whether the monotonic clock is the manual one.
bool isManualClock();

// time(nullptr) and the local calendar time of it.
std::time_t wallTime();
std::tm localTime(std::time_t t);
// "HH:MM:SS" of the local time.
std::string localTimeHms(std::time_t t);

} // namespace engine
