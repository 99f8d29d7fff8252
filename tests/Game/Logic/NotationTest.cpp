/*
 * Pins down the text forms of moves and positions: coordinate moves, digit moves, board text with
 * its side field, and the mapping from level to search depth. Most tests are tables run through a
 * writer and a reader, so that both directions must agree on the same cell numbers, 0 to 89
 * counted row by row from a0. Refusals are checked as well, including that a failed parse leaves
 * its output arguments alone.
 */
#include "Classes/Game/Logic/Notation.h"

#include "Classes/Game/Logic/GameRule.h"

#include <gtest/gtest.h>

namespace {

// A cell is row * 9 + column, the column becoming a letter from a to i: 25 = 2 * 9 + 7 is h2 and
// 22 = 2 * 9 + 4 is e2.
TEST(Notation, MoveTextBothWays) {
    struct Case {
        int from, to;
        const char* text;
    };
    const Case cases[] = {
        {25, 22, "h2e2"}, {4, 13, "e0e1"}, {85, 76, "e9e8"},
        {0, 89, "a0i9"},  {89, 0, "i9a0"}, {8, 81, "i0a9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Notation::moveText(c.from, c.to), c.text);
        int from = -1, to = -1;
        ASSERT_TRUE(Notation::parseMoveText(c.text, from, to)) << c.text;
        EXPECT_EQ(from, c.from) << c.text;
        EXPECT_EQ(to, c.to) << c.text;
    }
    // Pairing each cell with 89 - cell uses every cell once as origin and once as target, and the
    // two are never equal.
    for (int cell = 0; cell < 90; ++cell) {
        int from = -1, to = -1;
        ASSERT_TRUE(Notation::parseMoveText(Notation::moveText(cell, 89 - cell), from, to));
        EXPECT_EQ(from, cell);
        EXPECT_EQ(to, 89 - cell);
    }
}

// Cells 90 and -1 lie just outside the board. Among the texts, j follows the last file letter,
// while ':' and '/' are the characters right after '9' and right before '0', so an off-by-one
// range test would let them through. The preset 7s show that a refusal writes nothing.
TEST(Notation, MoveTextRefusesWhatIsNotFourCharacters) {
    EXPECT_EQ(Notation::moveText(90, 0), "");
    EXPECT_EQ(Notation::moveText(0, -1), "");
    for (const char* text : {"", "e9", "e9e", "e9e8 ", "j0a0", "a0j0", "A0a1", "a:a1", "a0a/", "0a1a"}) {
        int from = 7, to = 7;
        EXPECT_FALSE(Notation::parseMoveText(text, from, to)) << text;
        EXPECT_EQ(from, 7) << text;
        EXPECT_EQ(to, 7) << text;
    }
}

// Each point is a column digit followed by the row counted from the top. Cell 64 is row 7, column
// 1, which gives 1 and 9 - 7 = 2, so "12"; cell 67 gives "42".
TEST(Notation, EngineDigitText) {
    struct Case {
        int from, to;
        const char* digits;
        const char* move;
    };
    const Case cases[] = {
        {64, 67, "1242", "b7e7"}, // black cannon b7 to the centre
        {25, 22, "7747", "h2e2"}, {4, 13, "4948", "e0e1"}, {85, 76, "4041", "e9e8"}, {0, 89, "0980", "a0i9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Notation::digitText(c.from, c.to), c.digits);
        EXPECT_EQ(Notation::moveTextOfDigits(c.digits), c.move);
    }
    EXPECT_EQ(Notation::digitText(-1, 4), "");
    EXPECT_EQ(Notation::digitText(4, 90), "");
    // Columns end at 8, so "9040" and "4090" fail on their column digit, although 9 is valid as a
    // row digit.
    for (const char* bad : {"", "124", "12a2", "12420", "9040", "4090", "4 40"})
        EXPECT_EQ(Notation::moveTextOfDigits(bad), "") << bad;
}

TEST(Notation, StartPositionIsTheRulesStartPosition) {
    GameRule rule;
    rule.resetGameBoard();
    // GameRule writes the board without a side field, so it is appended before comparing.
    EXPECT_EQ(rule.writeFEN() + " r", Notation::kStartFEN);
}

TEST(Notation, WritesAndReadsBoardText) {
    struct Case {
        std::initializer_list<std::pair<int, char>> pieces;
        int side;
        const char* fen;
    };
    // Ranks are written from row 9 down to row 0, so the P on cell 40 (row 4, column 4) stands in
    // the sixth rank of the text. The last case has no kings: reading checks the form of the text,
    // not whether the position can be played.
    const Case cases[] = {
        {{{85, 'k'}, {4, 'K'}}, 1, "4k4/9/9/9/9/9/9/9/9/4K4 b"},
        {{{81, 'r'}, {89, 'r'}, {0, 'R'}, {8, 'R'}, {3, 'K'}, {84, 'k'}}, 0, "r2k4r/9/9/9/9/9/9/9/9/R2K4R r"},
        {{{40, 'P'}, {49, 'p'}, {22, 'A'}, {67, 'a'}}, 0, "9/9/4a4/9/4p4/4P4/9/4A4/9/9 r"},
    };
    for (const auto& c : cases) {
        Notation::Letters board = Notation::emptyLetters();
        for (const auto& [cell, letter] : c.pieces)
            board[cell] = letter;
        EXPECT_EQ(Notation::writeFEN(board, c.side), c.fen);
        Notation::FenBoard read;
        std::string error;
        ASSERT_TRUE(Notation::parseFEN(c.fen, read, error)) << c.fen << ": " << error;
        EXPECT_EQ(read.board, board) << c.fen;
        EXPECT_EQ(read.side, c.side) << c.fen;
    }
}

TEST(Notation, SideField) {
    struct Case {
        const char* suffix;
        int side;
    };
    const Case cases[] = {{" r", 0}, {" w", 0}, {" b", 1}, {"", 0}, {" b - - 0 1", 1}, {" w 12", 0}};
    for (const auto& c : cases) {
        Notation::FenBoard read;
        // Starts at a value no case expects, so a text without a side field passes only if the
        // parser itself sets side 0. Fields after the side are ignored.
        read.side = -1;
        std::string error;
        const std::string text = std::string("4k4/9/9/9/9/9/9/9/9/4K4") + c.suffix;
        ASSERT_TRUE(Notation::parseFEN(text, read, error)) << text << ": " << error;
        EXPECT_EQ(read.side, c.side) << text;
    }
}

TEST(Notation, RefusesWhatTheBoardTextCannotSay) {
    struct Case {
        const char* fen;
        const char* error;
    };
    // The table keeps pointers into this string, so it has to outlive the loop below.
    const std::string ranks = "the board needs ten ranks of nine points";
    // A trailing space announces a side field and an empty one is refused, whereas no space at all
    // means side 0. A digit 0 counts as an unknown letter, not as an empty run. The rank errors
    // cover nine and eleven ranks as well as ranks of eight and ten points.
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/4K4 x", "unknown side to move 'x'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 ", "unknown side to move ''"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 R", "unknown side to move 'R'"},
        {"4n4/9/9/9/9/9/9/9/9/4K4 r", "unknown piece letter 'n'"},
        {"4k4/9/9/9/9/9/9/9/9/4K+3 r", "unknown piece letter '+'"},
        {"4k4/9/9/9/9/9/9/9/9/4K04 r", "unknown piece letter '0'"},
        {"4k4/9/9/9/9/9/9/9/4K4 r", ranks.c_str()},
        {"4k4/9/9/9/9/9/9/9/9/4K4/9 r", ranks.c_str()},
        {"4k4/9/9/9/9/9/9/9/9/4K4/ r", ranks.c_str()},
        {"4k5/9/9/9/9/9/9/9/9/4K4 r", ranks.c_str()},
        {"4k3/9/9/9/9/9/9/9/9/4K4 r", ranks.c_str()},
        {"4k4/9/9/9/9/9/9/9/9/4K4R r", ranks.c_str()},
        {"", ranks.c_str()},
    };
    for (const auto& c : cases) {
        Notation::FenBoard read;
        // Recognisable values that a refused text must not overwrite, even when the fault comes
        // late in the text.
        read.board[0] = 'R';
        read.side = 1;
        std::string error;
        EXPECT_FALSE(Notation::parseFEN(c.fen, read, error)) << c.fen;
        EXPECT_EQ(error, c.error) << c.fen;
        EXPECT_EQ(read.board[0], 'R') << "left untouched: " << c.fen;
        EXPECT_EQ(read.side, 1) << "left untouched: " << c.fen;
    }
}

TEST(Notation, LevelDepth) {
    // Not a plain clamp: level 1 gives depth 1, yet anything below 1 gives 2. From 2 to 12 the
    // depth equals the level, and higher levels stay at 12.
    const std::pair<int, int> cases[] = {{-3, 2},  {0, 2},   {1, 1},   {2, 2},  {6, 6},
                                         {11, 11}, {12, 12}, {13, 12}, {99, 12}};
    for (const auto& [level, depth] : cases)
        EXPECT_EQ(Notation::levelDepth(level), depth) << level;
}

} // namespace
