/*
 * Pins the generator to a fixed sequence, shows that a fresh object behaves as if seeded with 1,
 * and checks the range of another seed.
 */
#include <gtest/gtest.h>

#include "platform/Random15.h"

TEST(Random15, GivesTheClassicSequenceInRange)
{
    Random15 r;
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(r.next(), e);
    r.seed(1);
    EXPECT_EQ(r.next(), 41);
    Random15 other(12345);
    for (int i = 0; i < 10000; ++i) {
        int v = other.next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Random15::kMax);
    }
}
