/*
 * Advances a 48-bit state once per draw and shapes it into a double or an integer. The free
 * functions share one generator without locking, so each draw shifts what the others get next.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {
constexpr uint64_t kMask48 = (uint64_t{1} << 48) - 1;
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
} // namespace

void Random48::seed(long seedValue)
{
    const uint64_t low32 = static_cast<uint64_t>(seedValue) & 0xFFFFFFFFULL;
    m_state = (low32 << 16) | 0x330EULL;
}

void Random48::step()
{
    // Overflow of the 64-bit product is harmless, as only the low 48 bits are kept.
    m_state = (kMultiplier * m_state + kIncrement) & kMask48;
}

double Random48::nextDouble()
{
    step();
    return static_cast<double>(m_state) / static_cast<double>(uint64_t{1} << 48);
}

long Random48::nextLong()
{
    step();
    // Dropping 17 of 48 bits leaves 31, so the result is never negative.
    return static_cast<long>(m_state >> 17);
}

long Random48::nextSignedLong()
{
    step();
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(m_state >> 16)));
}

Random48& sharedRandom()
{
    static Random48 rng;
    return rng;
}

void srand48(long seedValue) { sharedRandom().seed(seedValue); }
double drand48() { return sharedRandom().nextDouble(); }
long lrand48() { return sharedRandom().nextLong(); }
float random01() { return static_cast<float>(sharedRandom().nextDouble()); }
float randomRange(float lo, float hi) { return lo + (hi - lo) * random01(); }

} // namespace engine
