/*
 * Takes five draws from a seeded Random, then reseeds the C library with srand48 and expects
 * lrand48 to repeat them, each from 0 to 2^31 - 1.
 */
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using platform::Random;

TEST(Random, DrawsFromTheCLibraryGeneratorSoSeedsRepeat) {
    Random::seed(12345);
    std::vector<long> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Random::next());
    srand48(12345);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first[i], lrand48());
    for (long v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1L << 31);
    }
}
