// Repetition status and score: plain repetitions are draws, a side that checks on every
// move of the cycle loses, and the count of earlier occurrences is honoured.
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

#include <sstream>

using namespace cranetest;

TEST(CraneRepetition, StatusOfRepeatedPositions) {
    struct Case {
        const char* fen;
        const char* moves;
        int recur;
        int status;
    };
    const char* kStart = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";
    // Red's rook checks from a9 and a8 while the black king steps between e9 and e8.
    const char* kChecks = "4k4/9/9/9/9/9/9/9/9/R2K5 w";
    const Case cases[] = {
        {kStart, "h0g2 h9g7 g2h0", 1, 0},
        {kStart, "h0g2 h9g7 g2h0 g7h9", 1, 1},
        {kStart, "h0g2 h9g7 g2h0 g7h9", 2, 0},
        {kStart, "h0g2 h9g7 g2h0 g7h9 h0g2 h9g7 g2h0 g7h9", 2, 1},
        {kStart, "h0g2 h9g7 g2h0 g7h9 h0g2 h9g7 g2h0 g7h9", 3, 0},
        // Black to move; red has checked on every move: 1 + 4.
        {kChecks, "a0a9 e9e8 a9a8 e8e9 a8a9", 1, 5},
        // Red to move; its own moves all gave check: 1 + 2.
        {kChecks, "a0a9 e9e8 a9a8 e8e9 a8a9 e9e8", 1, 3},
        // The rook takes the pawn on a1, then the shuffle repeats the position once.
        {"4k4/9/9/9/9/9/9/9/p8/R2K5 w", "a0a1 e9e8 a1a0 e8e9 a0a1", 1, 1},
        {"4k4/9/9/9/9/9/9/9/p8/R2K5 w", "a0a1 e9e8 a1a0 e8e9 a0a1", 2, 0},
    };
    for (const auto& c : cases) {
        setUp(c.fen);
        std::istringstream moves(c.moves);
        for (std::string m; moves >> m;)
            ASSERT_TRUE(play(m)) << c.fen << " " << m;
        EXPECT_EQ(Crane::position().RepStatus(c.recur), c.status)
            << c.fen << " | " << c.moves << " | " << c.recur;
    }
}

TEST(CraneRepetition, ScoreOfTheStatus) {
    setUp("4k4/9/9/9/9/9/9/9/9/R2K5 w");
    Crane::PositionStruct pos = Crane::position();
    struct Case {
        int distance;
        int status;
        int score;
    };
    const Case cases[] = {
        {0, 1, -Crane::DRAW_VALUE},   {1, 1, Crane::DRAW_VALUE},
        {4, 3, 4 - Crane::BAN_VALUE}, // the side to move checked perpetually: it loses
        {5, 5, Crane::BAN_VALUE - 5}, // the opponent did: the side to move wins
        {2, 7, -Crane::DRAW_VALUE},   // both did: a draw
    };
    for (const auto& c : cases) {
        pos.distance = c.distance;
        EXPECT_EQ(pos.RepValue(c.status), c.score) << c.distance << " " << c.status;
    }
}

TEST(CraneRepetition, TheSearchAvoidsLosingByPerpetualCheck) {
    // After a0a9 e9e8 a9a8 e8e9 a8a9 e9e8 red would repeat with a9a8+, a banned
    // perpetual check; the search must not pick it when its rook has other moves.
    setUp("4k4/9/9/9/9/9/9/9/9/R2K5 w", 3);
    for (const char* m : {"a0a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8"})
        ASSERT_TRUE(play(m));
    const std::string digits = Crane::generate_move();
    ASSERT_EQ(digits.size(), 4u);
    EXPECT_NE(digits, "0001") << "a9a8 repeats the perpetual check";
    EXPECT_GT(Crane::last_score(), -Crane::WIN_VALUE);
}
