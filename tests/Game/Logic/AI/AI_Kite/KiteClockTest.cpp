#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

struct LimitCase {
    int timeLeft;
    int movesLeft;
    int tlim;
    const char* what;
};

TEST(KiteClock, TimeLimitsFromTheClock) {
    const LimitCase cases[] = {
        {1000000, 80, 6201, "first game of the process: (1000000 + 79000) / 2 / 87"},
        {30000, 80, 626, "after a game at depth 2: (30000 + 79000) / 2 / 87"},
        {100000, 0, 1478, "no moves left counts 40: (100000 + 39000) / 2 / 47"},
        {1000, 80, 100, "a tenth of the time left at most"},
        {16000, 1, 1000, "one move left: half of the time over 8"},
    };
    const int savedInc = TimeInc;
    TimeInc = 1000;
    for (const LimitCase& c : cases) {
        TimeLeft = c.timeLeft;
        MovesLeft = c.movesLeft;
        SetTimeLimits();
        EXPECT_EQ(tlim, c.tlim) << c.what;
        EXPECT_EQ(tlim2, 2 * c.tlim) << c.what;
    }
    TimeInc = savedInc;
}

// A boss thinks for its level's budget from its first move on, whatever clock the
// previous game left, and starts no iteration after a quarter of it.
TEST(KiteClock, TheLevelsBudgetHoldsFromTheFirstMove) {
    const struct {
        int level;
        int budget;
    } cases[] = {{2, 1000}, {6, 1000}, {8, 1200}, {9, 2400}, {10, 6400}};
    for (const auto& c : cases) {
        MaxTime = 1000000; // as at the start of the process
        TimeLeft = 1000000;
        auto ai = AI_Kite::CreateAIEngineLib();
        ai->startGame("", {}, c.level);
        ai->genMove();
        EXPECT_EQ(tlim2, c.budget) << "level " << c.level;
        EXPECT_EQ(tlim, c.budget / 4) << "level " << c.level;
        ai->endGame();
        ai->startGame("", {}, c.level);
        ai->genMove();
        EXPECT_EQ(tlim2, c.budget) << "level " << c.level;
        ai->endGame();
    }
}

// A plain depth setting (the tools' searches) goes back to the period clock and the full search.
TEST(KiteClock, SetMaxDepthReturnsToThePeriodClock) {
    AI_Kite ai("kite");
    ai.setDifficultyLevel(2);
    EXPECT_EQ(Beginner, 1);
    SetMaxDepth(4);
    EXPECT_EQ(MoveBudget, 0);
    EXPECT_EQ(Beginner, 0);
    TimeLeft = 30000;
    MovesLeft = 80;
    SetTimeLimits();
    EXPECT_EQ(tlim, 626);
    EXPECT_EQ(tlim2, 1252);
}

TEST(KiteClock, PeriodRollsOverAfterItsLastMove) {
    InitGame();
    SetMaxDepth(1);
    MaxMoves = 80;
    MaxTime = 20000;
    MovesLeft = 3;
    TimeLeft = 5000;
    GenerateNextMove();
    EXPECT_EQ(MovesLeft, 2);

    MovesLeft = 1;
    TimeLeft = 5000;
    GenerateNextMove();
    const int64_t after = NowMs();
    EXPECT_EQ(MovesLeft, 80);
    // MaxTime plus what was left: 5000 + the increment - the time the move took.
    EXPECT_LE(TimeLeft, 20000 + 5000 + TimeInc);
    EXPECT_GE(TimeLeft, 20000 + 5000 + TimeInc - static_cast<int>(after - Ticks));

    MaxMoves = 1;
    MovesLeft = 1;
    GenerateNextMove();
    EXPECT_EQ(MovesLeft, 1);
    EXPECT_EQ(TimeLeft, 20000);
    MaxMoves = 80;
    MaxTime = 1000000;
}

} // namespace
