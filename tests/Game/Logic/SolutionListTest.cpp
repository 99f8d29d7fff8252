// The reader and writer of the winning-lines file, and its check that a line is a legal
// mate of its length from its position.
#include "Classes/Game/Logic/SolutionList.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

namespace {

// Builds an expected line from move texts. The length is stored as given and not worked out from
// the texts, so a case can state one that does not fit. A mate in n takes 2n - 1 moves, red's and
// black's in turn: length 2 goes with three texts.
SolutionList::Line lineOf(int length, const std::vector<std::string>& texts) {
    SolutionList::Line line;
    line.length = length;
    for (const auto& t : texts) {
        SolutionList::Move m;
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns a Line. A text that fails to parse is reported with its spelling
        // and still adds a move, so the count stays that of the texts.
        EXPECT_TRUE(Notation::parseMoveText(t, m.from, m.to)) << t;
        line.moves.push_back(m);
    }
    return line;
}

// The rook to d0 mates: the black king may not step onto e9, facing the red king.
const char* kMateInOne = "3k5/9/9/9/9/9/9/9/9/R3K4 r";

} // namespace

// The entry numbers are not in the data: format numbers the lines by their place in the list,
// starting at FEN1, and puts the comments first, each behind its own slashes. Parse skips those
// comments and must return the same moves.
TEST(SolutionList, WhatFormatWritesParseReadsBack) {
    const std::vector<SolutionList::Line> lines = {lineOf(1, {"a0d0"}), lineOf(2, {"h2e2", "e9f9", "e2e9"})};
    const std::string text = SolutionList::format(lines, {"made by hand", "for the test"});
    EXPECT_EQ(text,
              "// made by hand\n// for the test\nFEN1 mate in 1: a0d0\nFEN2 mate in 2: h2e2 e9f9 e2e9\n");
    std::vector<SolutionList::Line> read;
    std::string error;
    ASSERT_TRUE(SolutionList::parse(text, read, error)) << error;
    // Stops the test here if the count is wrong, since indexing read[1] in a shorter vector is
    // undefined.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].length, 2);
    EXPECT_EQ(read[1].moves, lines[1].moves);
    // Windows line ends and blank lines are taken too.
    ASSERT_TRUE(SolutionList::parse("\r\nFEN1 mate in 1: a0d0\r\n\r\n", read, error)) << error;
    EXPECT_EQ(read.at(0).moves, lines[0].moves);
}

// Each text breaks one rule, and the whole message is compared, line number included. Entries
// count up from FEN1 without gaps or repeats, lengths run from 1 to 15 (0 and 16 are the nearest
// refused), and a mate in 2 with one move is told that it needs 3.
TEST(SolutionList, MalformedTextIsRefusedWithItsLineAndNothingIsKept) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "no entries"},
        {"// only a comment\n", "no entries"},
        {"FEN2 mate in 1: a0d0\n", "line 1: expected entry FEN1, found FEN2"},
        {"FEN1 mate in 1: a0d0\nFEN1 mate in 1: a0d0\n", "line 2: expected entry FEN2, found FEN1"},
        {"FEN1 mate in 1 a0d0\n", "line 1: expected ' mate in <n>:' after FEN1"},
        {"FEN1 mate in 0:\n", "line 1: mate length 0 outside 1 to 15"},
        {"FEN1 mate in 16: a0d0\n", "line 1: mate length 16 outside 1 to 15"},
        {"FEN1 mate in 2: a0d0\n", "line 1: a mate in 2 needs 3 moves, the line has 1"},
        {"FEN1 mate in 1: a0d0 d9e9\n", "line 1: a mate in 1 needs 1 move, the line has more"},
        {"FEN1 mate in 1: a0j0\n", "line 1: 'a0j0' is not a move such as h2e2"},
        {"FEN1 mate in 1: a0d0x\n", "line 1: 'a0d0x' is not a move such as h2e2"},
        {"FEN123456 mate in 1: a0d0\n", "line 1: expected 'FEN<k> mate in <n>: <moves>'"},
        {"fen1 mate in 1: a0d0\n", "line 1: expected 'FEN<k> mate in <n>: <moves>'"},
        {"FEN1 mate in 1: a0d0\n  FEN2 mate in 1: a0d0\n", "line 2: expected 'FEN<k> mate in <n>: <moves>'"},
    };
    for (const auto& c : cases) {
        // Starts with a line already in the list, so the check for an empty list shows that a
        // failed parse clears the caller's old content too.
        std::vector<SolutionList::Line> read = {lineOf(1, {"a0d0"})};
        std::string error;
        EXPECT_FALSE(SolutionList::parse(c.text, read, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(read.empty()) << c.text;
    }
}

TEST(SolutionList, ProblemSaysWhyALineIsNotAMateFromItsPosition) {
    struct Case {
        const char* what;
        const char* fen;
        SolutionList::Line line;
        const char* problem; // start of the reason, empty for a mate
    };
    // In the position the rook is on a0 and the kings on d9 and e0. a0a8 gives no check but takes
    // d8 away, and e9 faces the red king, so black has no move; a0a1 leaves d8 free. The same
    // facing makes the reply d9e9 illegal. The length case pairs length 2 with a single move.
    const Case cases[] = {
        {"a mate in one", kMateInOne, lineOf(1, {"a0d0"}), ""},
        {"a stalemate also ends it", kMateInOne, lineOf(1, {"a0a8"}), ""},
        {"a rook move that leaves the king free", kMateInOne, lineOf(1, {"a0a1"}),
         "the last move leaves a legal reply"},
        {"a move that is not legal", kMateInOne, lineOf(1, {"a0b1"}), "move 1 (a0b1) is not legal in"},
        {"black's reply not legal", kMateInOne, lineOf(2, {"a0a1", "d9e9", "a1d1"}),
         "move 2 (d9e9) is not legal"},
        {"the game ended before the line", kMateInOne, lineOf(2, {"a0d0", "d9d8", "d0d8"}),
         "move 1 already ends the game"},
        {"a length that does not fit the moves",
         kMateInOne,
         {2, lineOf(1, {"a0d0"}).moves},
         "a mate in 2 needs 3"},
        {"a position that cannot be read", "3k5/9 r", lineOf(1, {"a0d0"}),
         "the position '3k5/9 r' cannot be read"},
    };
    for (const auto& c : cases) {
        const std::string problem = SolutionList::problem(c.fen, c.line);
        // An empty expectation needs its own exact comparison: rfind with an empty prefix at
        // position 0 matches every string, so the test for a matching start would accept whatever
        // problem was reported.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.what << ": " << problem;
    }
}
