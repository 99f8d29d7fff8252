// Crane's time limit ends a search inside the iteration it is in, not only between
// iterations: a deep search with a short limit returns with the nodes of the depths it
// finished plus part of the next one.
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kMiddlegame = "2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 w";
constexpr long kSeed = 5;

// The nodes of a search of the middlegame to `depth` with no time limit.
uint64_t nodesToDepth(int depth) {
    cranetest::setUp(kMiddlegame, depth);
    srand48(kSeed);
    Crane::generate_move();
    return Crane::searched_nodes();
}

} // namespace

TEST(CraneDeadline, AShortLimitEndsTheSearchWithinTheIterationItIsIn) {
    cranetest::setUp(kMiddlegame, 40);
    Crane::set_search_time_ms(300);
    srand48(kSeed);
    std::string move;
    ASSERT_TRUE(testsupport::finishesWithin(
        std::chrono::seconds(60), [&] { move = Crane::generate_move(); }, [] { Crane::stop_search(); }))
        << "the search ran a minute past a 0.3 s limit";
    EXPECT_EQ(move.size(), 4u);
    const int depth = Crane::completed_depth();
    const uint64_t nodes = Crane::searched_nodes();
    ASSERT_GE(depth, 1);
    // The same search (same seed, hash and history cleared) reaches the end of each depth
    // with the same nodes: the limited one stopped inside depth + 1.
    const uint64_t finished = nodesToDepth(depth);
    const uint64_t next = nodesToDepth(depth + 1);
    EXPECT_GT(nodes, finished) << "stopped between iterations, after depth " << depth;
    EXPECT_LT(nodes, next);
}
