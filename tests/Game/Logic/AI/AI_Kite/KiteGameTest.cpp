/*
 * Checks the game state that KiteGame keeps in globals: the board, the piece list, the incremental
 * evaluation and material values, the hash key, the repetition stack and the clock budgets.
 * InitGame sets them, OnOpponentMove plays a move text and updates them step by step, and
 * UnMakeMove takes the last move back. The incremental values are compared with ones computed
 * afresh from the board, and whole-state captures show whether a take-back or a refused move left
 * anything changed.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteBoardText.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

struct PlacedCase {
    int x;
    int y;
    int piece;
};

TEST(KiteInitGame, StartPositionAndCounters) {
    InitGame();
    const PlacedCase cases[] = {
        {0, 0, 17}, {1, 0, 21}, {2, 0, 25}, {3, 0, 23}, {4, 0, 16}, {5, 0, 24}, {6, 0, 26},
        {7, 0, 22}, {8, 0, 18}, {1, 2, 19}, {7, 2, 20}, {0, 3, 27}, {2, 3, 28}, {4, 3, 29},
        {6, 3, 30}, {8, 3, 31}, {0, 9, 33}, {1, 9, 37}, {2, 9, 41}, {3, 9, 39}, {4, 9, 32},
        {5, 9, 40}, {6, 9, 42}, {7, 9, 38}, {8, 9, 34}, {1, 7, 35}, {7, 7, 36}, {0, 6, 43},
        {2, 6, 44}, {4, 6, 45}, {6, 6, 46}, {8, 6, 47}, {4, 4, 0},  {4, 1, 0},  {4, 8, 0},
    };
    for (const PlacedCase& c : cases) {
        EXPECT_EQ(kitetest::pieceAt(c.x, c.y), c.piece) << c.x << "," << c.y;
        if (c.piece) {
            // The piece list must mirror the board: a piece number on a square means that pos
            // holds that square for it. Empty points have number 0 and no entry to compare.
            EXPECT_EQ(pos[c.piece], square(c.x, c.y)) << c.piece;
        }
    }
    // The board is framed by guard squares, so stepping off an edge reads kGuard instead of a
    // point of the opposite edge. Above and below, the frame is checked from x = -2 to 10, beyond
    // the corners.
    for (int x = -2; x <= 10; ++x) {
        EXPECT_EQ(at(square(x, -1)), kGuard);
        EXPECT_EQ(at(square(x, 10)), kGuard);
    }
    for (int y = 0; y < kRows; ++y) {
        EXPECT_EQ(at(square(-1, y)), kGuard);
        EXPECT_EQ(at(square(9, y)), kGuard);
    }
    EXPECT_EQ(Side, kRed);
    EXPECT_EQ(difEval, 0);
    EXPECT_EQ(kitetest::freshPieceSquareBalance(), 0);
    EXPECT_EQ(GamePtr, 0);
    EXPECT_EQ(revMovCnt, 0);
    // The repetition stack grows downwards: it is empty at 1000 and each move lowers repSP by one.
    EXPECT_EQ(repSP, 1000);
    EXPECT_EQ(hashKeyL, 89556u);
    EXPECT_EQ(materialIndex, 0x05B105B1);
    EXPECT_TRUE(g_history.empty());
    EXPECT_EQ(MovesLeft, MaxMoves);
    EXPECT_EQ(TimeLeft, MaxTime);
}

TEST(KiteOpponentMove, MovesThePieceOfTheText) {
    InitGame();
    OnOpponentMove("b0c2");
    EXPECT_EQ(kitetest::pieceAt(1, 0), 0);
    EXPECT_EQ(kitetest::pieceAt(2, 2), 21);
    EXPECT_EQ(pos[21], square(2, 2));
    EXPECT_EQ(Side, kBlack);
    EXPECT_EQ(GamePtr, 1);
    EXPECT_EQ(gameMove, packMove(square(1, 0), square(2, 2)));
}

TEST(KiteOpponentMove, RefusesBadSyntax) {
    // Besides wrong lengths and the upper-case B, the texts try the characters just outside the
    // valid ranges: j follows i, the backquote precedes a, the colon follows 9 and the slash
    // precedes 0.
    const char* texts[] = {"j0c2", "b0c", "", "b0c2x", "B0c2", "b:c2", "b0c/", "`0c2", "b0j2"};
    for (const char* text : texts) {
        InitGame();
        const auto before = kitetest::GameState::capture();
        kitetest::LogCapture log;
        OnOpponentMove(text);
        EXPECT_TRUE(log.contains(std::string("Bad move syntax: ") + text)) << text;
        EXPECT_EQ(kitetest::GameState::capture(), before) << text;
    }
}

// A game with captures (the moves are not checked for legality, so some are bold).
const char* const kGameMoves[] = {"h2e2", "h9g7", "e2e6", "b7e7", "e6e9", "i9h9", "b0c2", "e7e3",
                                  "c2e3", "a6a5", "a3a4", "a5a4", "a0a4", "h9h0", "e9e8", "h0g0"};

TEST(KiteMakeMove, BookkeepingStaysTrueAndTakeBackRestoresEverything) {
    InitGame();
    const uint32_t invariant = kitetest::keyInvariant();
    // The list begins with the state before the first move, so states[i] is the state after i
    // moves and 16 moves give 17 entries.
    std::vector<kitetest::GameState> states{kitetest::GameState::capture()};
    for (const char* text : kGameMoves) {
        OnOpponentMove(text);
        // A piece moved or captured without updating these sums would show here at the first wrong
        // move, not only at the end of the game.
        EXPECT_EQ(difEval, kitetest::freshPieceSquareBalance()) << text;
        EXPECT_EQ(materialIndex, kitetest::freshMaterialIndex()) << text;
        EXPECT_EQ(kitetest::keyInvariant(), invariant) << text;
        states.push_back(kitetest::GameState::capture());
    }
    EXPECT_EQ(GamePtr, 16);
    EXPECT_EQ(static_cast<int>(kRepStackSize - repSP), 16);
    // Going backwards, the take-back of move i must give states[i - 1], captured pieces and
    // counters included.
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_EQ(UnMakeMove(), 1);
        EXPECT_EQ(kitetest::GameState::capture(), states[i - 1]) << "after taking back " << kGameMoves[i - 1];
    }
}

TEST(KiteMakeMove, TakeBackWithoutHistoryChangesNothing) {
    InitGame();
    const auto before = kitetest::GameState::capture();
    EXPECT_EQ(UnMakeMove(), 0);
    EXPECT_EQ(kitetest::GameState::capture(), before);
}

TEST(KiteMakeMove, RepetitionFlagsRecordWhetherTheMoverWasInCheck) {
    // Red rook gives check along rank 9, the black king steps out.
    ASSERT_TRUE(kitetest::setupFen("3k5/R8/9/9/9/9/9/9/9/5K3 r"));
    OnOpponentMove("a8a9");
    // The newest entry is at repSP. Red was not in check when it played a8a9, so the flag is 0;
    // black was in check before d9d8, so its flag is 1. Neither move captures, which leaves
    // revMovCnt at 2.
    EXPECT_EQ(repCheck[repSP], 0);
    OnOpponentMove("d9d8");
    EXPECT_EQ(repCheck[repSP], 1);
    EXPECT_EQ(revMovCnt, 2);
}

TEST(KiteMakeMove, VeryLongGameKeepsRoomForTheSearch) {
    InitGame();
    const auto start = kitetest::GameState::capture();
    // Both sides bring a horse out and back, so the start position returns every four plies and no
    // capture resets the count of reversible moves.
    const char* const shuffle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    // The game is twice as long as the 1000 entries of the repetition stack, so older entries have
    // to give way while at least kRepSearchReserve places stay free for the search.
    const int plies = 2000;
    for (int i = 0; i < plies; ++i) {
        OnOpponentMove(shuffle[i % 4]);
        ASSERT_GE(repSP, kRepSearchReserve);
    }
    EXPECT_EQ(GamePtr, plies);
    // The newest entries are still there: the position repeats every four plies.
    EXPECT_EQ(repStack[repSP], repStack[repSP + 4]);
    for (int i = 0; i < plies; ++i)
        ASSERT_EQ(UnMakeMove(), 1);
    // Only the board, the key and the two counters are compared, since the stack cannot have held
    // entries for all 2000 plies.
    const auto end = kitetest::GameState::capture();
    EXPECT_EQ(end.bord, start.bord);
    EXPECT_EQ(end.hashKeyL, start.hashKeyL);
    EXPECT_EQ(end.GamePtr, 0);
    EXPECT_EQ(end.repSP, kRepStackSize);
}

struct BudgetCase {
    int depth;
    int maxTime;
};

TEST(KiteSetMaxDepth, ClockBudgets) {
    // Depths 2, 4, 6 and 8 have budgets of their own; the other depths listed get 1000000. The
    // last case leaves MaxDepth at 12 and MaxTime at 1000000 for whatever runs next.
    const BudgetCase cases[] = {{1, 1000000}, {2, 30000},    {3, 1000000}, {4, 50000},
                                {5, 1000000}, {6, 100000},   {7, 1000000}, {8, 200000},
                                {9, 1000000}, {10, 1000000}, {12, 1000000}};
    for (const BudgetCase& c : cases) {
        SetMaxDepth(c.depth);
        EXPECT_EQ(MaxDepth, c.depth);
        EXPECT_EQ(MaxTime, c.maxTime) << c.depth;
    }
}

TEST(KiteMoveText, RoundTrip) {
    EXPECT_EQ(MoveText(packMove(square(1, 7), square(4, 7))), "b7e7");
    EXPECT_EQ(ParseMove("i9a0"), packMove(square(8, 9), square(0, 0)));
    // A text that is too short gives -1, which cannot be mistaken for a packed move.
    EXPECT_EQ(ParseMove("i9a"), -1);
}

TEST(KiteBoardText, DrawsTheStartPosition) {
    InitGame();
    // Rank 9 is drawn at the top, with black in lower case and red in upper case. The slanted
    // strokes around file e are the palace diagonals.
    const std::string text = BoardText();
    EXPECT_NE(text.find("9 r---h---e---a---k---a---e---h---r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("7 +---c---+---+---+---+---+---c---+\n"), std::string::npos) << text;
    EXPECT_NE(text.find("3 P---+---P---+---P---+---P---+---P\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0 R---H---E---A---K---A---E---H---R\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  |   |   |   | \\ | / |   |   |   |\n"), std::string::npos) << text;
    EXPECT_NE(text.find("a   b   c   d   e   f   g   h   i"), std::string::npos) << text;
}

} // namespace
