// The per-side clock. Only outcomes that do not depend on how fast the test runs are
// checked: the clock is started and read within the same few seconds, or never started.
#include "Classes/Game/Logic/AI/AI_Tern/TIMER.h"

#include <gtest/gtest.h>

namespace {

using tern::TIMER;

TEST(TernTimer, WithoutAPeriodTimeNeverRunsOut) {
    TIMER timer;
    EXPECT_TRUE(timer.haveTimeLeftForMove()); // never started either
    timer.setupTimer(40, 0, 0);
    EXPECT_TRUE(timer.haveTimeLeftForMove());
}

TEST(TernTimer, AStartedPeriodLeavesTimeForTheMove) {
    TIMER timer;
    timer.setupTimer(40, 3000, 0); // 74 seconds per move
    timer.startTimer();
    EXPECT_TRUE(timer.haveTimeLeftForMove());
    EXPECT_GT(timer.timeLeft(), 2900);
    // A clock that was never started counts from the epoch: long out of time.
    TIMER idle;
    idle.setupTimer(40, 3000, 0);
    EXPECT_FALSE(idle.haveTimeLeftForMove());
    // No move count: the whole period is for this move, and nothing divides by zero.
    TIMER open;
    open.setupTimer(0, 3000, 0);
    open.startTimer();
    EXPECT_TRUE(open.haveTimeLeftForMove());
}

TEST(TernTimer, MovesBookTheirTimeAndStartNewPeriods) {
    TIMER timer; // start and stop both 0: each move costs exactly its negative increment
    timer.setupTimer(2, 10, -4);
    // 10 s for 2 moves, 4 s a move: 6, then 2 and the period ends; a new one starts with
    // 10 s again, so the clock never runs out. Without new periods it would after move 3.
    for (int move = 1; move <= 8; ++move) {
        timer.moveMade();
        EXPECT_FALSE(timer.surpasedTime()) << move;
    }

    TIMER late;
    late.setupTimer(3, 1, -5); // every move costs 5 s of a 1 s period
    late.moveMade();
    EXPECT_TRUE(late.surpasedTime());
    late.moveMade();
    late.moveMade(); // out of time: no new period starts
    EXPECT_TRUE(late.surpasedTime());
    late.resetTimer();
    EXPECT_FALSE(late.surpasedTime());
}

} // namespace
