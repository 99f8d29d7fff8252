// The repetition rule over cycles of moves: perpetual check by one side (either colour,
// the cycle closed by either side), by both, checks by one side on only some of its
// moves, and no checks at all; and what keeps a position from counting.
#include "Classes/Game/Logic/Repetition.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "tests/Game/Logic/FenBuilder.h"
#include "tests/Game/Logic/PlayMoves.h"

#include <gtest/gtest.h>

namespace {

// Black king d9, red rook i8, red king f0: the rook checks on row 9 and row 8 in turn
// while the king steps between d9 and d8.
const std::string kRedChecks = fenOf({{84, 'k'}, {80, 'R'}, {5, 'K'}}, 'r');
// The same with the colours swapped (red king d0, black rook i1, black king f9).
const std::string kBlackChecks = fenOf({{3, 'K'}, {17, 'r'}, {86, 'k'}}, 'b');
// Red in check from the cannon on f6 (its screen the rook on f5). Rf5-e5 checks and
// unmasks it; Cf6-e6 blocks and uncovers the rook on f8; Re5-f5 blocks and leaves the
// cannon on e0 a screen; Ce6-f6 blocks and checks again: every move gives check.
const std::string kBothCheck = "9/5r3/4k4/5c3/5R1r1/9/2R6/9/5K3/1H2C4 r";

std::vector<std::string> twice(const std::vector<std::string>& cycle) {
    std::vector<std::string> out = cycle;
    out.insert(out.end(), cycle.begin(), cycle.end());
    return out;
}

class RepetitionTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }

    // Sets up the position, plays the moves and returns the rule's verdict; also checks
    // that one move fewer is not yet a repetition.
    GameResult judgeAfter(const std::string& fen, const std::vector<std::string>& moves) {
        int side = board.readFEN(fen);
        EXPECT_GE(side, 0) << fen;
        std::vector<std::string> allButLast(moves.begin(), moves.end() - 1);
        EXPECT_EQ(playMoves(board, side, allButLast), "");
        EXPECT_EQ(Repetition::judge(board), GameResult::ongoing()) << "before the last move of " << fen;
        int from = -1;
        int to = -1;
        EXPECT_TRUE(Notation::parseMoveText(moves.back(), from, to));
        const GameResult foreseen = Repetition::judgeMove(board, from, to);
        EXPECT_EQ(playMoves(board, side, {moves.back()}), "");
        // The verdict on the move before it is made is the verdict after it.
        EXPECT_EQ(foreseen, Repetition::judge(board)) << fen;
        return Repetition::judge(board);
    }

    GameRule board;
};

} // namespace

TEST_F(RepetitionTest, TheThirdOccurrenceEndsTheGameAndTheChecksOfTheCycleDecideHow) {
    struct Case {
        const char* name;
        std::string fen;
        std::vector<std::string> moves;
        GameResult expected;
    };
    const auto perpetual = GameResult::Reason::PerpetualCheck;
    const auto repetition = GameResult::draw(GameResult::Reason::Repetition);
    const Case cases[] = {
        // Red gives check with every move; black's king move closes the cycle.
        {"red checks, black repeats", kRedChecks, twice({"i8i9", "d9d8", "i9i8", "d8d9"}),
         GameResult::win(1, perpetual)},
        // The same cycle seen from the position after red's first check: red's own
        // check makes the third occurrence.
        {"red checks and repeats", fenOf({{84, 'k'}, {89, 'R'}, {5, 'K'}}, 'b'),
         twice({"d9d8", "i9i8", "d8d9", "i8i9"}), GameResult::win(1, perpetual)},
        {"black checks", kBlackChecks, twice({"i1i0", "d0d1", "i0i1", "d1d0"}),
         GameResult::win(0, perpetual)},
        {"both check", kBothCheck, twice({"f5e5", "f6e6", "e5f5", "e6f6"}), repetition},
        // Red checks with one move of two (the rook on i9), black never.
        {"red checks on some moves", fenOf({{84, 'k'}, {62, 'R'}, {5, 'K'}}, 'r'),
         twice({"i6i9", "d9d8", "i9i6", "d8d9"}), repetition},
        {"no checks", fenOf({{84, 'k'}, {0, 'R'}, {4, 'K'}}, 'r'), twice({"e0e1", "d9d8", "e1e0", "d8d9"}),
         repetition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.resetGameBoard();
        EXPECT_EQ(judgeAfter(c.fen, c.moves), c.expected) << judgeAfter(c.fen, c.moves).text();
    }
}

TEST_F(RepetitionTest, ACaptureOrAnotherSideToMoveKeepsAPositionFromCounting) {
    // Red's second rook takes the pawn on i6 after one cycle: the positions before the
    // capture cannot come back, so the count starts again from the position after it.
    const std::string fen = fenOf({{84, 'k'}, {80, 'R'}, {71, 'R'}, {5, 'K'}, {62, 'p'}}, 'r');
    int side = board.readFEN(fen);
    const std::vector<std::string> cycle = {"i8i9", "d9d8", "i9i8", "d8d9"};
    ASSERT_EQ(playMoves(board, side, cycle), "");
    ASSERT_EQ(playMoves(board, side, {"i7i6", "d9e9", "i6i7", "e9d9"}), "");
    ASSERT_EQ(playMoves(board, side, cycle), "");
    EXPECT_EQ(Repetition::judge(board), GameResult::ongoing());
    ASSERT_EQ(playMoves(board, side, cycle), "");
    EXPECT_EQ(Repetition::judge(board), GameResult::win(1, GameResult::Reason::PerpetualCheck));

    // The same board with the other side to move is another position. The rook goes
    // round a0-a1-a2 in three moves while the king steps d9-d8 and back in two, so the
    // start board comes back with black to move, and again four plies later: three
    // times on the board, but twice with black to move.
    board.resetGameBoard();
    side = board.readFEN(fenOf({{84, 'k'}, {0, 'R'}, {4, 'K'}}, 'r'));
    ASSERT_EQ(
        playMoves(board, side, {"a0a1", "d9d8", "a1a2", "d8d9", "a2a0", "d9d8", "a0a1", "d8d9", "a1a0"}), "");
    EXPECT_EQ(side, 1);
    EXPECT_EQ(Repetition::judge(board), GameResult::ongoing());
    ASSERT_EQ(playMoves(board, side, {"d9d8", "a0a1", "d8d9", "a1a0"}), "");
    EXPECT_EQ(Repetition::judge(board), GameResult::draw(GameResult::Reason::Repetition));
}

// What the engines ask: the move that wins by the other side's perpetual check, and the
// check that would let the other side win so.
TEST_F(RepetitionTest, TheWinningMoveAndTheMoveThatGivesTheGameAway) {
    int side = board.readFEN(kRedChecks);
    ASSERT_EQ(playMoves(board, side, {"i8i9", "d9d8", "i9i8", "d8d9", "i8i9", "d9d8"}), "");
    const auto moveOf = [this](int s, const char* text) {
        for (const auto& m : board.GenMove(s))
            if (Notation::moveText(m->from()->getCellId(), m->to()->getCellId()) == text) return m;
        return std::shared_ptr<GameMove>();
    };
    // Red to move: checking from i8 again lets black step back to d9 for the third time.
    EXPECT_EQ(Repetition::winningMove(board, 0), nullptr);
    EXPECT_TRUE(Repetition::givesAway(board, 0, moveOf(0, "i9i8")));
    EXPECT_FALSE(Repetition::givesAway(board, 0, moveOf(0, "i9i7")));
    EXPECT_FALSE(Repetition::givesAway(board, 0, moveOf(0, "f0e0")));
    const size_t plies = board.getHistory()->size();
    ASSERT_EQ(playMoves(board, side, {"i9i8"}), "");
    EXPECT_EQ(board.getHistory()->size(), plies + 1); // the questions left the game as it was
    const auto win = Repetition::winningMove(board, 1);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Notation::moveText(win->from()->getCellId(), win->to()->getCellId()), "d8d9");
    EXPECT_EQ(Repetition::judgeMove(board, 75, 66), GameResult::ongoing()); // d8d7 repeats nothing
}
