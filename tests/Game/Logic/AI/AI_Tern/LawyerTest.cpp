#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"

#include "tests/Game/Logic/AI/AI_Tern/TernTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tern;

namespace {

bool generates(Board& board, const Move& wanted, int square) {
    Lawyer lawyer(board);
    std::vector<Move> moves;
    lawyer.generateMoves(moves, square, true);
    return std::find(moves.begin(), moves.end(), wanted) != moves.end();
}

TEST(TernLawyer, HorseJumpsWhenItsLegIsFree) {
    Board open("3k5/2H6/9/9/9/9/9/9/9/4K4 r"); // red horse on square 11, square 10 empty
    EXPECT_TRUE(generates(open, Move(11, 0), 11));
    Board hobbled("3k5/1pH6/9/9/9/9/9/9/9/4K4 r"); // a pawn on the leg, square 10
    EXPECT_FALSE(generates(hobbled, Move(11, 0), 11));
    EXPECT_TRUE(generates(hobbled, Move(11, 30), 11)); // the jump toward rank 3 has its own leg
}

TEST(TernLawyer, PawnMovesDependOnTheRiver) {
    struct Case {
        const char* fen;
        int square;
        std::vector<std::string> moves; // sorted
    };
    const Case cases[] = {
        {"3k5/P8/9/9/9/9/9/9/9/4K4 r", 9, {"a8a9", "a8b8"}},           // red pawn on square 9 steps onto 0
        {"3k5/9/9/9/9/9/2P6/9/9/4K4 r", 56, {"c3c4"}},                 // before the river: forward only
        {"3k5/9/9/9/2P6/9/9/9/9/4K4 r", 38, {"c5b5", "c5c6", "c5d5"}}, // across: sideways too
        {"3k5/9/9/9/9/9/9/9/9/2p1K4 b", 83, {"c0b0", "c0d0"}},         // black pawn on the last rank
        {"3k5/9/9/2p6/9/9/9/9/9/4K4 b", 29, {"c6c5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Board board(c.fen);
        ASSERT_TRUE(board.isValid());
        Lawyer lawyer(board);
        std::vector<Move> moves;
        lawyer.generateMoves(moves, c.square, true);
        std::vector<std::string> texts;
        for (const Move& m : moves)
            texts.push_back(m.getText());
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.moves);
    }
}

TEST(TernLawyer, FacingKingsAttackEachOther) {
    Board board("3k5/9/9/9/9/9/9/9/9/3K5 r");
    Lawyer lawyer(board);
    EXPECT_TRUE(lawyer.underAttack(3, -1));
    EXPECT_TRUE(lawyer.underAttack(84, -1));
    EXPECT_TRUE(lawyer.inCheck(tern::BLACK));
    EXPECT_TRUE(lawyer.inCheck());
    std::vector<Move> moves;
    lawyer.generateMoves(moves, false);
    EXPECT_NE(std::find(moves.begin(), moves.end(), Move(84, 3)), moves.end());
    // With a piece between them neither king is attacked, and that piece may not leave the file.
    Board screened("3k5/9/9/9/3H5/9/9/9/9/3K5 r");
    Lawyer guard(screened);
    EXPECT_FALSE(guard.inCheck(tern::RED));
    EXPECT_FALSE(guard.inCheck(tern::BLACK));
    std::vector<Move> pseudo, legal;
    guard.generateMoves(pseudo, 39, false);
    guard.generateMoves(legal, 39, true);
    EXPECT_EQ(pseudo.size(), 8u);
    EXPECT_TRUE(legal.empty());
    EXPECT_FALSE(guard.legalMove(Move("d5c7")));
    EXPECT_EQ(guard.reason(), "moving into check");
    EXPECT_TRUE(guard.legalMove(Move("d0e0")));
    EXPECT_EQ(guard.reason(), "");
}

TEST(TernLawyer, LegalMoveReasons) {
    // Red is in check from the black rook on d4.
    Board board("5k3/9/9/9/9/3r5/P8/9/9/3K5 r");
    Lawyer lawyer(board);
    ASSERT_TRUE(lawyer.inCheck());
    const struct {
        const char* move;
        bool legal;
        const char* reason;
    } cases[] = {
        {"a3a4", false, "in check"},                      // does nothing against the check
        {"d0d1", false, "in check"},                      // stays on the rook's file
        {"d0e0", true, ""},          {"d4d5", false, ""}, // not red's piece
        {"a3a3", false, ""},                              // the null move
        {"a3b3", false, ""},                              // a pawn before the river cannot step sideways
        {"e0e1", false, ""},                              // empty square
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        EXPECT_EQ(lawyer.legalMove(Move(std::string(c.move))), c.legal);
        EXPECT_EQ(lawyer.reason(), c.reason);
    }
    EXPECT_FALSE(lawyer.legalMove(Move(-1, 200)));
    EXPECT_EQ(board.getPosition(), "5k3/9/9/9/9/3r5/P8/9/9/3K5 r"); // nothing changed on the way
    EXPECT_TRUE(board.history().empty());
}

TEST(TernLawyer, UnderAttackByEveryKind) {
    const struct {
        const char* fen;
        int square;
        int colour;
        bool attacked;
    } cases[] = {
        {"3k5/9/9/9/9/9/9/9/9/R3K4 r", 81, tern::BLACK, false},
        {"r2k5/9/9/9/9/9/9/9/9/4K4 r", 81, tern::BLACK, true},     // rook down the file
        {"c2k5/9/9/9/9/9/9/9/9/4K4 r", 81, tern::BLACK, false},    // cannon with no screen
        {"c2k5/9/9/P8/9/9/9/9/9/4K4 r", 81, tern::BLACK, true},    // cannon over one screen
        {"c2k5/P8/9/P8/9/9/9/9/9/4K4 r", 81, tern::BLACK, false},  // two screens
        {"3k5/9/9/9/9/9/9/1h7/9/4K4 r", 81, tern::BLACK, true},    // horse two ranks, one file away
        {"3k5/9/9/9/9/9/9/ph7/9/4K4 r", 81, tern::BLACK, true},    // a piece beside it is not its leg
        {"3k5/9/9/9/9/9/9/1h7/1p7/4K4 r", 81, tern::BLACK, false}, // its leg, square 73, blocked
        {"3k5/9/9/9/9/9/9/9/p8/4K4 r", 81, tern::BLACK, true},     // black pawn steps forward onto 81
        {"3k5/9/9/9/9/9/9/9/9/p3K4 r", 82, tern::BLACK, true},     // sideways after the river
        {"3k5/9/9/9/9/9/9/9/9/p3K4 r", 72, tern::BLACK, false},    // never backward
        {"3k5/9/9/9/9/P8/9/9/9/4K4 r", 46, tern::RED, false},      // red pawn before the river: no sideways
        {"3k5/9/9/9/9/9/9/9/9/3aK4 r", 76, tern::BLACK, false},    // an advisor never enters the other palace
        {"3k5/9/9/9/9/9/9/9/9/3AK4 r", 85, -1, false},         // colour -1 on a red piece: black attackers
        {"3k5/9/9/9/9/9/9/9/9/3AK4 r", 40, -1, false},         // empty square
        {"3k5/4a4/9/9/9/9/9/9/9/4K4 r", 5, tern::BLACK, true}, // advisor to its palace corner
        {"3k5/9/2e6/9/9/9/9/9/9/4K4 r", 4 * 9 + 4, tern::BLACK, false}, // elephant: not one of its points
        {"3k5/9/2e6/9/9/9/9/9/9/4K4 r", 4 * 9 + 0, tern::BLACK, false},
        {"3k5/9/4e4/9/9/9/9/9/9/4K4 r", 4 * 9 + 2, tern::BLACK, true},
        {"3k5/9/4e4/3p5/9/9/9/9/9/4K4 r", 4 * 9 + 2, tern::BLACK, false}, // eye on square 30 blocked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " square " + std::to_string(c.square));
        Board board(c.fen);
        ASSERT_TRUE(board.isValid());
        Lawyer lawyer(board);
        EXPECT_EQ(lawyer.underAttack(c.square, c.colour), c.attacked);
    }
}

TEST(TernLawyer, GeneratesKindByKindInTheFixedOrder) {
    Board board;
    Lawyer lawyer(board);
    std::vector<Move> moves;
    lawyer.generateMoves(moves, true);
    ASSERT_EQ(moves.size(), 44u);
    const int rankOfKind[8] = {0, 0, 1, 2, 3, 4, 5, 6}; // pawn, cannon, rook, horse, elephant, advisor, king
    for (size_t i = 1; i < moves.size(); ++i)
        EXPECT_LE(rankOfKind[tern::kindOf(board.piece(moves[i - 1].from))],
                  rankOfKind[tern::kindOf(board.piece(moves[i].from))])
            << i;
    EXPECT_EQ(tern::kindOf(board.piece(moves.front().from)), tern::PAWN);
    EXPECT_EQ(tern::kindOf(board.piece(moves.back().from)), tern::KING);
    // Only the side to move's pieces, and none for a square of the other side.
    std::vector<Move> black;
    lawyer.generateMoves(black, 0, true);
    EXPECT_TRUE(black.empty());
    lawyer.generateMoves(black, 95, true);
    EXPECT_TRUE(black.empty());
}

TEST(TernLawyer, InsufficientMaterial) {
    const struct {
        const char* fen;
        bool drawn;
    } cases[] = {
        {"2eakae2/9/9/9/9/9/9/9/9/2EAKAE2 r", true},
        {"4k4/9/9/9/9/9/9/9/9/4K4 b", true},
        {"2eakae2/9/9/9/9/9/9/9/4P4/2EAKAE2 r", false},
        {"3k5/9/9/9/9/9/9/9/9/3KC4 r", false},
        {"3k5/9/9/9/9/9/9/9/9/3KH4 r", false},
        {"3k5/9/9/9/9/9/9/9/9/r2K5 r", false},
        {Board::START_FEN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Board board(c.fen);
        ASSERT_TRUE(board.isValid());
        Lawyer lawyer(board);
        EXPECT_EQ(lawyer.drawn(), c.drawn);
        EXPECT_EQ(lawyer.reason(), c.drawn ? "Insufficient material" : "");
    }
}

} // namespace
