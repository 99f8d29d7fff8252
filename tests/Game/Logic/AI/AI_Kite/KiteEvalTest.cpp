/*
 * Pins the static evaluation and the in-check test on small positions set up from FEN. Evaluate is
 * called for both sides on the same board and must give opposite values, so each king-file case
 * covers both colours. StupidInCheck is asked about one king's square and answers 1 or 0. Both
 * read the global board, so InitGame or setupFen has to run before them.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteEval.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

TEST(KiteEvaluate, StartPositionIsZeroForEitherSide) {
    InitGame();
    EXPECT_EQ(Evaluate(kRed), 0);
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 0);
    EXPECT_EQ(p3, 45);
    EXPECT_EQ(p4, 45);
    EXPECT_EQ(Evaluate(kBlack), 0);
}

struct KingFileCase {
    const char* fen;
    int redValue; // Evaluate(16)
    const char* what;
};

// Values worked out by hand: material table entries plus the king-file terms.
TEST(KiteEvaluate, KingFileTerms) {
    // In the two-part sums the first number is the material part and the second the king-file
    // term. In the first row red gets 22 - 30 = -8, so black must get 8.
    const KingFileCase cases[] = {
        {"3k5/9/9/9/4c4/9/9/9/9/4K4 r", 22 - 30, "black cannon aims at the red king: -30"},
        {"3k5/4c4/9/4p4/9/9/4H4/9/9/4K4 r", 13 - 20, "horse, pawn, then a black cannon: -20"},
        {"3k5/4c4/9/9/4r4/9/9/4R4/9/4K4 r", 15 - 40, "red rook pinned by a black rook, cannon behind: -40"},
        {"4k4/9/9/9/9/4H4/9/9/9/4K4 r", -20, "kings face each other over a red horse: -20"},
        {"9/4k4/9/9/4r4/9/9/9/9/4K4 r", -10 + 30, "kings face each other over a black rook: +30"},
        {"4k4/9/9/9/4C4/9/9/9/9/3K5 r", -22 + 30, "red cannon aims at the black king: +30"},
        {"4k4/4a4/9/9/9/9/9/9/9/3K5 r", 23 - 10, "black advisor in front of its king: -10"},
        {"4k4/4h4/9/9/4R4/9/9/9/9/3K5 r", 10 + 30, "black horse pinned by a red rook: +30"},
    };
    for (const KingFileCase& c : cases) {
        ASSERT_TRUE(kitetest::setupFen(c.fen)) << c.fen;
        EXPECT_EQ(Evaluate(kRed), c.redValue) << c.what;
        EXPECT_EQ(Evaluate(kBlack), -c.redValue) << c.what;
    }
}

struct CheckCase {
    const char* fen;
    int side;
    int expected;
    const char* what;
};

TEST(KiteStupidInCheck, Attacks) {
    // The FEN ranks run from 9 down to 0. In the horse rows the horse on f2 reaches the king on e0
    // by way of f1, so an advisor on f1 blocks it and one on e1 does not. The pawn rows show that
    // a pawn attacks forwards and sideways but not backwards.
    const CheckCase cases[] = {
        {"3k5/9/9/9/4r4/9/9/9/9/4K4 r", kRed, 1, "rook on the file"},
        {"3k5/9/9/9/4r4/9/4P4/9/9/4K4 r", kRed, 0, "rook behind a pawn"},
        {"3k5/9/9/9/4c4/9/9/9/9/4K4 r", kRed, 0, "cannon without a screen"},
        {"3k5/9/9/9/4c4/9/4P4/9/9/4K4 r", kRed, 1, "cannon over a screen"},
        {"3k5/9/9/9/4c4/4p4/4P4/9/9/4K4 r", kRed, 0, "cannon over two screens"},
        {"3k5/9/9/9/9/9/9/9/4p4/4K4 r", kRed, 1, "black pawn above the red king"},
        {"3k5/9/9/9/9/9/9/9/9/3pK4 r", kRed, 1, "black pawn beside the red king"},
        {"3k5/9/9/9/9/9/9/5h3/9/4K4 r", kRed, 1, "horse with a free leg"},
        {"3k5/9/9/9/9/9/9/5h3/5A3/4K4 r", kRed, 0, "horse with its leg blocked"},
        {"3k5/9/9/9/9/9/9/5h3/4A4/4K4 r", kRed, 1, "a piece beside the leg does not block"},
        {"3k5/9/9/9/9/9/9/9/9/3RK4 r", kRed, 0, "own rook beside the king"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 r", kRed, 1, "kings face each other"},
        {"4k4/4P4/9/9/9/9/9/9/9/3K5 r", kBlack, 1, "red pawn below the black king"},
        {"4P4/4k4/9/9/9/9/9/9/9/3K5 r", kBlack, 0, "red pawn above the black king"},
        {"3k5/9/9/9/9/9/9/9/4K4/4p4 r", kRed, 0, "black pawn below the red king"},
    };
    for (const CheckCase& c : cases) {
        ASSERT_TRUE(kitetest::setupFen(c.fen)) << c.fen;
        // A side's value is also the piece number of its king (16 red, 32 black), so pos[c.side]
        // is the square of the king asked about.
        EXPECT_EQ(StupidInCheck(c.side, pos[c.side]), c.expected) << c.what;
    }
}

// A captured king has the square kCaptured, which must give 0 and not a lookup around a square
// that does not exist.
TEST(KiteStupidInCheck, KingOffTheBoardIsNotAttacked) {
    InitGame();
    EXPECT_EQ(StupidInCheck(kRed, kCaptured), 0);
}

} // namespace
