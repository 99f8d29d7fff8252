// Kite keeps to the time it gives a move: a search to depth 40 on a clock of one move in
// four seconds returns after its budget with a move, not after its depth.
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSearch.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

TEST(KiteTimeLimit, ADeepSearchEndsWithinItsMovesBudget) {
    ASSERT_TRUE(kitetest::setupFen("2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 r"));
    const int savedDepth = kite::MaxDepth, savedInc = kite::TimeInc;
    kite::MaxDepth = 40;
    kite::TimeInc = 0;
    kite::MovesLeft = 1;
    kite::TimeLeft = 4000; // a budget of 250 ms, and 500 ms at most inside a depth
    std::string move;
    const bool inTime = testsupport::finishesWithin(
        std::chrono::seconds(60), [&] { move = kite::GenerateNextMove(); }, [] { kite::RequestStop(); });
    kite::MaxDepth = savedDepth;
    kite::TimeInc = savedInc;
    EXPECT_TRUE(inTime) << "the search ran a minute past its budget";
    EXPECT_EQ(kite::tlim, 250);
    EXPECT_EQ(move.size(), 4u);
    EXPECT_GT(kite::nodeCnt, 0);
}
