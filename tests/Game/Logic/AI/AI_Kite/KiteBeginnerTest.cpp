// The first boss's play (kite::Beginner) and the per-move budget of the levels: the
// beginner varies, overlooks some captures and stays legal; the full search takes what
// is free; a search with a budget stops within it with a legal move.
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace kite;

namespace {

// Red to move; the red rook on a0 can take the black rook on a5, which nothing guards.
constexpr const char* kFreeRook = "3aka3/9/9/9/r8/9/9/9/9/R2K5 r";

// How often each reply to kFreeRook is chosen at `level` over the seeds 1 to n.
std::map<std::string, int> repliesToFreeRook(int level, int n) {
    AI_Kite ai("kite");
    std::map<std::string, int> replies;
    for (int seed = 1; seed <= n; ++seed) {
        EXPECT_TRUE(kitetest::setupFen(kFreeRook));
        ai.setDifficultyLevel(level);
        srand48(seed);
        replies[GenerateNextMove()] += 1;
    }
    SetMaxDepth(6);
    return replies;
}

TEST(KiteBeginner, UsuallyTakesAFreeRookButNotAlways) {
    const auto replies = repliesToFreeRook(2, 60);
    const int taken = replies.count("a0a5") ? replies.at("a0a5") : 0;
    EXPECT_GT(taken, 30) << "the beginner sees most captures";
    EXPECT_LT(taken, 60) << "and overlooks some";
    EXPECT_GT(replies.size(), 2u) << "its other moves vary";
}

TEST(KiteBeginner, TheSecondBossNeverLeavesTheRook) {
    const auto replies = repliesToFreeRook(4, 12);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies.begin()->first, "a0a5");
}

TEST(KiteBeginner, PlaysOnlyLegalMovesAndVariesFromGameToGame) {
    AI_Kite ai("kite");
    std::map<std::string, int> games;
    for (int game = 0; game < 4; ++game) {
        ai.firstMove(0);
        ai.startGame("", {}, 2);
        srand48(100 + game);
        GameRule rule;
        rule.resetGameBoard();
        std::string moves;
        for (int ply = 0; ply < 80 && !rule.GenMove(ply % 2).empty(); ++ply) {
            const std::string text = ai.genMove();
            const auto m = kitetest::legalMove(rule, ply % 2, text);
            ASSERT_TRUE(m) << "game " << game << " ply " << ply << ": " << text;
            rule.move(m);
            moves += text;
        }
        EXPECT_GE(moves.size(), 4u * 20) << "game " << game;
        games[moves] += 1;
        ai.endGame();
    }
    SetMaxDepth(6);
    EXPECT_EQ(games.size(), 4u);
}

TEST(KiteBudget, ADeepSearchStopsAtItsBudgetWithALegalMove) {
    InitGame();
    SetMaxDepth(60);
    MoveBudget = 50;
    const std::string text = GenerateNextMove();
    const int64_t took = ElapsedMs();
    SetMaxDepth(6);
    GameRule rule;
    rule.resetGameBoard();
    EXPECT_TRUE(kitetest::legalMove(rule, 0, text)) << text;
    EXPECT_EQ(tlim2, 50);
    // Depth 60 without the budget would go on for many minutes.
    EXPECT_LT(took, 30000);
}

} // namespace
