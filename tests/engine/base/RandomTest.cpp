#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/base/Random.h"

// Our generator must agree with the C library's on every platform that has
// one; glibc's drand48 family is the reference.
TEST(Random48, MatchesTheCLibraryForSeveralSeeds)
{
    for (long seed : {0L, 1L, 12345L, -7L, 0x7fffffffL, 1700000000L}) {
        engine::Random48 ours(seed);
        ::srand48(seed);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(ours.nextLong(), ::lrand48()) << "seed " << seed << " draw " << i;
            ASSERT_EQ(ours.nextDouble(), ::drand48()) << "seed " << seed << " draw " << i;
            ASSERT_EQ(ours.nextSignedLong(), ::mrand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Random48, SharedGeneratorIsReseedable)
{
    engine::srand48(42);
    const long a = engine::lrand48();
    const double b = engine::drand48();
    engine::srand48(42);
    EXPECT_EQ(engine::lrand48(), a);
    EXPECT_EQ(engine::drand48(), b);
    const float r = engine::randomRange(-2.f, 3.f);
    EXPECT_GE(r, -2.f);
    EXPECT_LT(r, 3.f);
}
