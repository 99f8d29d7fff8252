/*
 * Times and runs one computer move. GenerateNextMove stamps Ticks, sets the limits, searches,
 * makes the move and then charges the time used to the clock. A resignation returns before the
 * move is made, so board and clock stay as they were.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSearch.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"

#include <chrono>

namespace kite {

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t ElapsedMs() {
    return NowMs() - Ticks;
}

void SetTimeLimits() {
    if (MoveBudget > 0) {
        tlim = MoveBudget / 4;
        tlim2 = MoveBudget;
        return;
    }
    const int moves = MovesLeft < 1 ? 40 : MovesLeft;
    // With 300000 ms left, no increment and 40 moves to go, this gives 150000 / 47 = 3191 ms, so
    // tlim2 becomes 6382.
    int budget = static_cast<int>(
        (static_cast<double>(TimeLeft) + static_cast<double>(TimeInc) * (moves - 1)) * 0.5 / (moves + 7));
    if (10LL * budget > TimeLeft) budget = TimeLeft / 10;
    tlim = budget;
    tlim2 = 2 * budget;
}

std::string GenerateNextMove() {
    Ticks = NowMs();
    nodeCnt = 0;
    stm = Side ^ kBothSides;
    SetTimeLimits();
    BeginSearch();
    const int score = Search(-kInfinity, kInfinity, gameMove, 0, kRootDepth);
    if (score < -(kInfinity - 2)) {
        QLOG("resign");
        if (std::atomic<bool>* flag = GameOverFlag()) flag->store(true, std::memory_order_release);
        return lastMoveText;
    }
    MakeMove();
    lastMoveText = MoveText(gameMove);
    const int movesBefore = MovesLeft;
    MovesLeft -= 1;
    // Ticks - NowMs() is the time used, negated: 3000 ms spent with an increment of 1000 lowers
    // TimeLeft by 2000.
    TimeLeft += TimeInc + static_cast<int>(Ticks - NowMs());
    if (movesBefore == 1) {
        MovesLeft = MaxMoves;
        // Unused time carries over into the next period, except when a period is a single move.
        TimeLeft = MaxMoves == 1 ? MaxTime : MaxTime + TimeLeft;
    }
    return lastMoveText;
}

} // namespace kite
