/*
 * Sets positions up and checks the engine's globals against values counted afresh from the board,
 * then hands SetupPosition piece lists it must refuse. Both tests share the engine's global state,
 * so each puts it into a known position first. A refused call must leave that state exactly as
 * captured before.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

TEST(KiteSetup, BookkeepingOfASetPosition) {
    const char* fens[] = {
        "2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 w",
        "1reak1e2/4a4/2h1c4/pCp1hR2p/4p1p2/2PH5/PR2P1r1P/4EC1cH/9/3AKAE2 b",
    };
    for (const char* fen : fens) {
        ASSERT_TRUE(kitetest::setupFen(fen)) << fen;
        GameRule rule;
        const int side = rule.readFEN(fen);
        std::string difference;
        EXPECT_TRUE(kitetest::sameBoard(rule, difference)) << difference;
        EXPECT_EQ(Side, side == 0 ? kRed : kBlack);
        EXPECT_EQ(difEval, kitetest::freshPieceSquareBalance()) << fen;
        EXPECT_EQ(materialIndex, kitetest::freshMaterialIndex()) << fen;
        EXPECT_EQ(GamePtr, 0);
        EXPECT_TRUE(g_history.empty());
        // The piece list and the board must point at each other; a captured piece has no square to
        // look up.
        for (int p = kRed; p < kPieceNumbers; ++p) {
            if (pos[p] != kCaptured) {
                EXPECT_EQ(at(pos[p]), p);
            }
        }
    }
}

struct RefusedCase {
    std::vector<PlacedPiece> pieces;
    int side;
    const char* what;
};

TEST(KiteSetup, RefusesWhatTheBoardCannotHold) {
    // A piece reads as side, kind, file, row: {0, 4, 1, 0} is a red rook on file 1, row 0. Files
    // end at 8 and kinds at 6, so the 9 and the 7 below are one too far.
    const PlacedPiece redKing{0, 0, 4, 0};
    const PlacedPiece blackKing{1, 0, 4, 9};
    const RefusedCase cases[] = {
        {{redKing}, 0, "black king missing"},
        {{redKing, blackKing, {0, 4, 0, 0}, {0, 4, 1, 0}, {0, 4, 2, 0}}, 0, "three red rooks"},
        {{redKing,
          blackKing,
          {1, 6, 0, 6},
          {1, 6, 1, 6},
          {1, 6, 2, 6},
          {1, 6, 3, 6},
          {1, 6, 4, 6},
          {1, 6, 5, 6}},
         0,
         "six black pawns"},
        {{redKing, blackKing, {0, 3, 4, 0}}, 0, "two pieces on one point"},
        {{redKing, blackKing, {0, 3, 9, 0}}, 0, "a piece off the board"},
        {{redKing, blackKing, {0, 7, 1, 1}}, 0, "an unknown kind"},
        {{redKing, blackKing}, 2, "an unknown side to move"},
    };
    InitGame();
    // With a move already made, a refused call that had reset the game would show up in the
    // comparison.
    OnOpponentMove("h2e2");
    const auto before = kitetest::GameState::capture();
    for (const RefusedCase& c : cases) {
        EXPECT_FALSE(SetupPosition(c.pieces, c.side)) << c.what;
        EXPECT_EQ(kitetest::GameState::capture(), before) << c.what;
    }
}

} // namespace
