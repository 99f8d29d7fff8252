// Utility: cell ids, piece letters and move strings.
#include "Classes/Game/Logic/Utility.h"

#include <gtest/gtest.h>

// An id is row * 9 + column, so row 9, column 4 gives 81 + 4 = 85.
TEST(Utility, CellIdsOfRowsAndColumns) {
    EXPECT_EQ(Utility::getIdByRowCol(9, 4), 85);
    EXPECT_EQ(Utility::getIdByRowCol(0, 8), 8);
}

TEST(Utility, KindSideAndLetterOfEveryIndex) {
    // The identity table of the 32 pieces.
    const char* letters = "KRRCCHHEEAAPPPPPkrrcchheeaappppp";
    // Both sides use the same sixteen kinds, hence i % 16 below. Index 17 is 'r': kinds[1] is 4,
    // and its player is 1 because 17 is not below 16.
    const int kinds[16] = {0, 4, 4, 5, 5, 3, 3, 2, 2, 1, 1, 6, 6, 6, 6, 6};
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(Utility::chessIndex2char(i), letters[i]) << i;
        EXPECT_EQ(Utility::getChessId(i), kinds[i % 16]) << i;
        EXPECT_EQ(Utility::getPlayerId(i), i < 16 ? 0 : 1) << i;
    }
    for (int outside : {-1, 32, 100, -7}) {
        EXPECT_EQ(Utility::chessIndex2char(outside), '+') << outside;
        EXPECT_EQ(Utility::getChessId(outside), -1) << outside;
    }
    EXPECT_EQ(Utility::getPlayerId(-1), -1);
    EXPECT_EQ(Utility::getPlayerId(-20), -1);
    EXPECT_EQ(Utility::getColByChar('a'), 0);
    EXPECT_EQ(Utility::getColByChar('i'), 8);
}

// A square is written as column letter, then row digit: h2 is 2 * 9 + 7 = 25 and e2 is 2 * 9 + 4 =
// 22. Ids run from 0 to 89, so 90 and -1 lie just outside and give an empty string.
TEST(Utility, MoveStringsBothWays) {
    struct Case {
        int from, to;
        const char* text;
    };
    const Case cases[] = {
        {25, 22, "h2e2"}, {4, 13, "e0e1"}, {85, 76, "e9e8"}, {0, 89, "a0i9"}, {81, 8, "a9i0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::toComputerMove(c.from, c.to), c.text);
        EXPECT_EQ(Utility::toHumanMove(c.text), std::make_pair(c.from, c.to)) << c.text;
    }
    EXPECT_EQ(Utility::toComputerMove(90, 0), "");
    EXPECT_EQ(Utility::toComputerMove(0, -1), "");
    EXPECT_EQ(Utility::toHumanMove("e9"), std::make_pair(-1, -1));
    // Unchecked parse: the caller rejects what is off the board.
    EXPECT_EQ(Utility::toHumanMove("z0a0").first, 25);
}
