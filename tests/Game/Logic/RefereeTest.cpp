// The referee's verdict after a move: repetition first, then the draw rule (material,
// the fifty-ply limit), then the side to move without a legal move (checkmate or
// stalemate: it loses either way).
#include "Classes/Game/Logic/Referee.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/FenBuilder.h"
#include "tests/Game/Logic/PlayMoves.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Reason = GameResult::Reason;

// A rook's walk, one point at a time: along the first row over the columns in order,
// back along the next row, and so on.
std::vector<int> snake(std::initializer_list<int> rows, std::vector<int> columns) {
    std::vector<int> cells;
    for (int row : rows) {
        for (int c : columns)
            cells.push_back(row * 9 + c);
        std::reverse(columns.begin(), columns.end());
    }
    return cells;
}

// `plies` quiet moves that bring back no position: the red rook walks over a3-e5 and the
// black rook over f6-i8, never on a line to the other king, and back when at the end.
std::vector<std::string> quietWalk(int plies) {
    const std::vector<int> paths[2] = {snake({3, 4, 5}, {0, 1, 2, 3, 4}), snake({6, 7, 8}, {8, 7, 6, 5})};
    int at[2] = {0, 0};
    int dir[2] = {1, 1};
    std::vector<std::string> moves;
    for (int ply = 0; ply < plies; ++ply) {
        const int s = ply % 2;
        const int last = static_cast<int>(paths[s].size()) - 1;
        if (at[s] + dir[s] < 0 || at[s] + dir[s] > last) dir[s] = -dir[s];
        const int next = at[s] + dir[s];
        moves.push_back(Notation::moveText(paths[s][at[s]], paths[s][next]));
        at[s] = next;
    }
    return moves;
}

class RefereeTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }
};

} // namespace

TEST_F(RefereeTest, JudgesTheEndsOfAGame) {
    // Red king d0, black king f9, the two walking rooks on a3 and i6.
    const std::string walk = fenOf({{3, 'K'}, {86, 'k'}, {27, 'R'}, {62, 'r'}}, 'r');
    struct Case {
        const char* name;
        std::string fen;
        std::vector<std::string> moves;
        GameResult expected;
    };
    const Case cases[] = {
        {"start", Notation::kStartFEN, {}, GameResult::ongoing()},
        {"checkmate",
         fenOf({{84, 'k'}, {72, 'R'}, {64, 'R'}, {5, 'K'}}),
         {"b7b9"},
         GameResult::win(0, Reason::Checkmate)},
        {"checkmated red",
         fenOf({{3, 'K'}, {9, 'r'}, {0, 'r'}, {86, 'k'}}, 'r'),
         {},
         GameResult::win(1, Reason::Checkmate)},
        {"stalemate",
         fenOf({{84, 'k'}, {72, 'R'}, {49, 'R'}, {5, 'K'}}, 'b'),
         {},
         GameResult::win(0, Reason::Stalemate)},
        {"material",
         fenOf({{84, 'k'}, {4, 'K'}, {3, 'A'}, {2, 'E'}, {85, 'a'}}),
         {},
         GameResult::draw(Reason::Material)},
        // Only the capture of the last attacker leaves too little material.
        {"material after a capture",
         fenOf({{84, 'k'}, {4, 'K'}, {13, 'h'}}),
         {"e0e1"},
         GameResult::draw(Reason::Material)},
        {"49 quiet plies", walk, quietWalk(49), GameResult::ongoing()},
        {"50 quiet plies", walk, quietWalk(50), GameResult::draw(Reason::MoveLimit)},
        {"repetition",
         fenOf({{84, 'k'}, {0, 'R'}, {4, 'K'}}),
         {"e0e1", "d9d8", "e1e0", "d8d9", "e0e1", "d9d8", "e1e0", "d8d9"},
         GameResult::draw(Reason::Repetition)},
    };
    for (const Case& c : cases) {
        GameRule board;
        board.resetGameBoard();
        int side = board.readFEN(c.fen);
        ASSERT_GE(side, 0) << c.name;
        ASSERT_EQ(playMoves(board, side, c.moves), "") << c.name;
        const GameResult verdict = Referee::judge(board, side);
        EXPECT_EQ(verdict, c.expected) << c.name << ": " << verdict.text();
    }
}

TEST_F(RefereeTest, ResultsReadAsOneLine) {
    struct Case {
        GameResult result;
        const char* text;
        int winner;
    };
    const Case cases[] = {
        {GameResult::ongoing(), "ongoing", -1},
        {GameResult::win(0, Reason::Checkmate), "red wins: checkmate", 0},
        {GameResult::win(1, Reason::Stalemate), "black wins: stalemate", 1},
        {GameResult::win(1, Reason::PerpetualCheck), "black wins: perpetual check", 1},
        {GameResult::draw(Reason::Repetition), "draw: repetition", -1},
        {GameResult::draw(Reason::Material), "draw: material", -1},
        {GameResult::draw(Reason::MoveLimit), "draw: move limit", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.text(), c.text);
        EXPECT_EQ(c.result.winner(), c.winner) << c.text;
        EXPECT_EQ(c.result.isOver(), c.winner >= 0 || c.result.outcome == GameResult::Outcome::Draw)
            << c.text;
    }
}
