#pragma once
// A 48-bit linear congruential generator with exactly the C library's
// drand48 family semantics (X' = (0x5DEECE66D * X + 0xB) mod 2^48), written
// out so that every platform draws the same numbers for the same seed.
//
// The engine keeps one shared instance (the functions at the bottom); the
// headless runner seeds it so runs are repeatable.
#include <cstdint>

namespace engine {

class Random48 {
public:
    Random48() { seed(0); }
    explicit Random48(long seedValue) { seed(seedValue); }

    // srand48: the high 32 bits of the state are the seed's low 32 bits,
    // the low 16 bits are 0x330E.
    void seed(long seedValue);
    // drand48: uniform in [0, 1).
    double nextDouble();
    // lrand48: uniform in [0, 2^31).
    long nextLong();
    // mrand48: uniform in [-2^31, 2^31).
    long nextSignedLong();

    uint64_t state() const { return m_state; }

private:
    void step();
    uint64_t m_state = 0;
};

Random48& sharedRandom();
void srand48(long seedValue);
double drand48();
long lrand48();
// Uniform float in [0, 1) from the shared generator.
float random01();
// Uniform float in [lo, hi) from the shared generator.
float randomRange(float lo, float hi);

} // namespace engine
