// Leaf counts of GenMove, against published figures and against the independent naive
// generator of NaiveMoveGen.cpp; random games compare the move sets at every ply.
// FastBoard must agree with GameRule everywhere, in the same move order.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/GameRulePerft.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/NaiveMoveGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Keeps the order of GenMove, which the comparisons with FastBoard and with divide depend on.
std::vector<std::string> genMoveStrings(GameRule& rule, int side) {
    std::vector<std::string> out;
    for (const auto& m : rule.GenMove(side))
        out.push_back(Notation::moveText(m->from()->getCellId(), m->to()->getCellId()));
    return out;
}

// Takes no side, because FastBoard keeps the side to move itself. Only the first list.size entries
// of the list are read.
std::vector<std::string> fastMoveStrings(FastBoard& board) {
    FastBoard::MoveList list;
    board.legalMoves(list);
    std::vector<std::string> out;
    for (int i = 0; i < list.size; ++i)
        out.push_back(Notation::moveText(list.moves[i].from, list.moves[i].to));
    return out;
}

// Mutes logging for the length of each test. GoogleTest runs TearDown even after a failed ASSERT,
// so later suites get their log output back.
class Quiet : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }
};

using Perft = Quiet;

} // namespace

TEST_F(Perft, StartPositionToDepthFour) {
    GameRule rule;
    rule.resetGameBoard();
    FastBoard fast;
    ASSERT_TRUE(fast.load(Notation::kStartFEN));
    // Indexed by depth, where depth 0 counts the position itself. The 1920 at depth 2 is below 44
    // * 44 = 1936, because some first moves leave the other side fewer than 44 replies.
    const uint64_t expected[] = {1, 44, 1920, 79666, 3290240};
    for (int depth = 0; depth <= 4; ++depth) {
        EXPECT_EQ(GameRulePerft::count(rule, 0, depth), expected[depth]) << depth;
        EXPECT_EQ(fast.perft(depth), expected[depth]) << "FastBoard, depth " << depth;
    }
    // FastBoard's text includes the side to move, so this also shows that the turn was restored
    // after counting.
    EXPECT_EQ(fast.fen(), Notation::kStartFEN);
    // The trial moves leave nothing behind.
    EXPECT_TRUE(rule.getHistory()->isEmpty());
    EXPECT_EQ(rule.writeFEN(), "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR");
}

TEST_F(Perft, KnownMiddlegamePosition) {
    GameRule rule;
    const char* fen = "3akae2/9/4e4/p1p1p1p1p/9/2P6/P3P1P1P/1C2E1H2/4A4/2EAK4 r";
    // readFEN returns the side to move, here 0 for the "r" field; the callers below treat a
    // negative result as failure.
    ASSERT_EQ(rule.readFEN(fen), 0);
    FastBoard fast;
    ASSERT_TRUE(fast.load(fen));
    const std::pair<int, uint64_t> counts[] = {{1, 27}, {2, 315}, {3, 8381}};
    for (const auto& [depth, expected] : counts) {
        EXPECT_EQ(GameRulePerft::count(rule, 0, depth), expected) << depth;
        EXPECT_EQ(fast.perft(depth), expected) << "FastBoard, depth " << depth;
    }
}

// Divide gives one entry per root move with the leaf count below it. At depth 2 the 44 entries
// must add up to the 1920 of the full count, and their names must follow GenMove's order unsorted.
TEST_F(Perft, DivideSumsToTheCountInGenerationOrder) {
    GameRule rule;
    rule.resetGameBoard();
    const auto parts = GameRulePerft::divide(rule, 0, 2);
    ASSERT_EQ(parts.size(), 44u);
    uint64_t sum = 0;
    std::vector<std::string> names;
    for (const auto& [name, n] : parts) {
        sum += n;
        names.push_back(name);
    }
    EXPECT_EQ(sum, 1920u);
    EXPECT_EQ(names, genMoveStrings(rule, 0));
}

// Positions chosen to exercise every rule: facing kings, screens, pinned pieces,
// horses and elephants blocked, pawns before and after the river, checks.
TEST_F(Perft, AgreesWithTheNaiveGenerator) {
    // The depth is the deepest count compared for that position. The naive generator copies the
    // board for every pseudo-legal move, so each extra ply is costly.
    struct Case {
        const char* fen;
        int depth;
    };
    const Case cases[] = {
        {Notation::kStartFEN, 3},
        {"3akae2/9/4e4/p1p1p1p1p/9/2P6/P3P1P1P/1C2E1H2/4A4/2EAK4 b", 3},
        {"4k4/9/9/9/4c4/9/9/9/9/4K4 b", 4},
        {"3k5/9/9/9/9/9/9/9/9/4K4 r", 4},
        {"2eakae2/9/4c4/p1p1C1p1p/9/9/P1P1P1P1P/4E4/4A4/2EAK1H2 b", 3},
        {"r1eak4/4a4/2h1e1h2/p1p1p3p/2c3p2/2P1H1P2/P3P3P/1C2E1C2/4A4/R1EAK2HR b", 2},
        {"3k5/4P4/3P1P3/9/9/9/9/9/9/4K4 b", 4},
        {"4k4/4a4/4r4/9/2H1C1H2/9/9/9/4A4/3K5 r", 3},
        {"2e1k4/4a4/4ea3/9/9/2p1p1p2/9/9/3KA4/9 r", 4},
        {"5k3/9/9/4R4/9/9/4r4/9/4C4/3AK4 r", 3},
        {"5k3/r8/H8/p8/9/Cp1hp4/P8/h8/9/3K5 r", 3}, // cannon screens of both sides, adjacent target
        {"3k5/9/9/9/9/9/9/9/9/3RK4 b", 3},          // checkmate: no move at all
        {"3k5/R8/9/9/9/9/9/9/9/4K4 b", 3},          // stalemate
        {"4k4/9/9/9/9/4H4/9/9/9/4K4 r", 3},         // a horse between facing kings
    };
    for (const auto& c : cases) {
        GameRule rule;
        const int side = rule.readFEN(c.fen);
        ASSERT_GE(side, 0) << c.fen;
        naive::Board board;
        ASSERT_TRUE(board.load(c.fen)) << c.fen;
        FastBoard fast;
        ASSERT_TRUE(fast.load(c.fen)) << c.fen;
        auto mine = genMoveStrings(rule, side);
        // Has to come before the sorting below, since FastBoard must match GameRule's order as
        // well as its set of moves. The naive generator lists moves by row and column of the
        // origin, so only sorted lists can be compared with it.
        EXPECT_EQ(fastMoveStrings(fast), mine) << c.fen;
        auto theirs = board.legalMoveStrings(side);
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        EXPECT_EQ(mine, theirs) << c.fen;
        // Starts at 2 because the move lists just compared already cover depth 1. In the mate and
        // stalemate positions both lists are empty and every deeper count is 0.
        for (int depth = 2; depth <= c.depth; ++depth) {
            const uint64_t expected = board.perft(side, depth);
            EXPECT_EQ(GameRulePerft::count(rule, side, depth), expected) << c.fen << " depth " << depth;
            EXPECT_EQ(fast.perft(depth), expected) << "FastBoard: " << c.fen << " depth " << depth;
        }
    }
}

// Random games from several openings: at every ply the generators must produce the same
// moves; the games run through move() and FastBoard::make, and are taken back through
// undo() and FastBoard::unmake. FastBoard's incremental hash must stay that of its
// position.
TEST_F(Perft, RandomGamesAgreeWithTheNaiveGeneratorAtEveryPly) {
    const char* starts[] = {
        Notation::kStartFEN,
        "3akae2/9/4e4/p1p1p1p1p/9/2P6/P3P1P1P/1C2E1H2/4A4/2EAK4 r",
        "r1eakae2/9/1ch4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1H2/9/RHEAKAE1R b",
    };
    // The fixed seed and the plain modulo below give the same games on every run, as the output of
    // mt19937 is set by the C++ standard.
    std::mt19937 rng(20261223);
    int plies = 0;
    for (int game = 0; game < 24; ++game) {
        GameRule rule;
        // With 24 games and three openings, each opening is played eight times, the last of them
        // with side 1 to move.
        const std::string start = starts[game % 3];
        int side = rule.readFEN(start);
        ASSERT_GE(side, 0);
        FastBoard fast;
        ASSERT_TRUE(fast.load(start));
        std::vector<FastBoard::Move> made;
        for (int ply = 0; ply < 120; ++ply) {
            // GameRule's text has no side field, so the side tracked by this loop is added. The
            // same text then sets up the naive board and a fresh FastBoard.
            const std::string fen = rule.writeFEN() + (side == 0 ? " r" : " b");
            ASSERT_EQ(fast.fen(), fen);
            FastBoard loaded;
            ASSERT_TRUE(loaded.load(fen));
            // The hash carried through make must equal the one computed by loading the same
            // position from text.
            EXPECT_EQ(fast.hash(), loaded.hash()) << fen;
            naive::Board board;
            ASSERT_TRUE(board.load(fen));
            auto mine = genMoveStrings(rule, side);
            // Stops the test on a mismatch, because the index picked below is used in both lists
            // and would otherwise name two different moves.
            ASSERT_EQ(fastMoveStrings(fast), mine) << fen;
            auto theirs = board.legalMoveStrings(side);
            std::sort(mine.begin(), mine.end());
            std::sort(theirs.begin(), theirs.end());
            ASSERT_EQ(mine, theirs) << fen;
            // Here isCheckMate is held to the naive answer for plain check, so it must be true for
            // a checked side that still has moves.
            EXPECT_EQ(rule.isCheckMate(side), board.inCheck(side)) << fen;
            EXPECT_EQ(fast.inCheck(side), board.inCheck(side)) << fen;
            EXPECT_EQ(fast.hasLegalMove(), !mine.empty()) << fen;
            // Generated afresh because the strings in mine have been sorted, so their positions no
            // longer match generation order.
            const auto moves = rule.GenMove(side);
            if (moves.empty()) break;
            const size_t pick = rng() % moves.size();
            FastBoard::MoveList list;
            fast.legalMoves(list);
            // FastBoard needs the move handed back to unmake, so the game is recorded here;
            // GameRule goes by its own history.
            made.push_back(list.moves[pick]);
            fast.make(list.moves[pick]);
            rule.move(moves[pick]);
            side = 1 - side;
            ++plies;
        }
        while (!rule.getHistory()->isEmpty())
            rule.undo();
        // Walks backwards, since each unmake expects the position right after its own move.
        for (auto m = made.rbegin(); m != made.rend(); ++m)
            fast.unmake(*m);
        FastBoard fastStart;
        ASSERT_TRUE(fastStart.load(start));
        EXPECT_EQ(fast.fen(), fastStart.fen()) << "unmake back to the start of game " << game;
        EXPECT_EQ(fast.hash(), fastStart.hash()) << "unmake back to the start of game " << game;
        GameRule fresh;
        fresh.readFEN(start);
        EXPECT_EQ(rule.writeFEN(), fresh.writeFEN()) << "undo back to the start of game " << game;
        // Piece counts are compared as well as the board text, for both sides and all seven kinds,
        // so a capture that undo restores on the board but not in the counts would show.
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(rule.getPieceCount(s, k), fresh.getPieceCount(s, k));
    }
    // The games can reach at most 24 * 120 = 2880 plies. The lower limit keeps the test from
    // passing on a handful of positions if games were to end early.
    EXPECT_GT(plies, 1000);
}
