// Utility: cell ids, piece letters, move strings, screen geometry and slide durations.
#include "Classes/Game/Logic/Utility.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the helpers that translate between cell ids, columns and rows, piece indices, letters,
// move strings, screen positions and slide times. Ids 0 to 89 number the nine columns and ten rows
// of the board row by row, and the id, text and position conversions all rest on that numbering.
// The screen tests replace two process-wide sources, which their fixture clears after each test.
TEST(Utility, RowColOfCellIds) {
    struct Case {
        int id;
        float x, y;
    };
    // x is the column and y the row, with id = row * 9 + column: 89 gives 89 % 9 = 8 and 89 / 9 =
    // 9. An id off the board gives -1 for both.
    const Case cases[] = {{0, 0, 0},  {8, 8, 0},    {9, 0, 1},   {40, 4, 4},
                          {89, 8, 9}, {90, -1, -1}, {-1, -1, -1}};
    for (const auto& c : cases) {
        const auto v = Utility::getRowColById(c.id);
        EXPECT_EQ(v.x, c.x) << c.id;
        EXPECT_EQ(v.y, c.y) << c.id;
    }
    // The row comes first here, the reverse of the x, y order above: 9 * 9 + 4 = 85.
    EXPECT_EQ(Utility::getIdByRowCol(9, 4), 85);
    EXPECT_EQ(Utility::getIdByRowCol(0, 8), 8);
}

TEST(Utility, KindSideAndLetterOfEveryIndex) {
    // The identity table of the 32 pieces.
    const char* letters = "KRRCCHHEEAAPPPPPkrrcchheeaappppp";
    // Both sides share this order, so one table of 16 serves all 32 indices through i % 16.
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

TEST(Utility, MoveStringsBothWays) {
    struct Case {
        int from, to;
        const char* text;
    };
    // A point is written as a column letter and a row digit counted from 0: 25 = 2 * 9 + 7 is h2,
    // and 22 = 2 * 9 + 4 is e2.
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

TEST(Utility, SlideDuration) {
    EXPECT_FLOAT_EQ(Utility::durationTimeMove(0, 0), 0.0f);
    // The distance uses a pitch of 60 per step: nine rows make 540 and eight columns 480. A single
    // step takes 60 / 74 * 0.05 = 0.0405.
    EXPECT_NEAR(Utility::durationTimeMove(0, 89), std::sqrt(540.0 * 540.0 + 480.0 * 480.0) / 74.0 * 0.05,
                1e-5);
    EXPECT_NEAR(Utility::durationTimeMove(0, 89), 0.488, 0.001);
    EXPECT_NEAR(Utility::durationTimeMove(4, 13), 0.0405, 0.0001);
    EXPECT_NEAR(Utility::durationTimeMove(4, 85), 0.365, 0.001);
    EXPECT_FLOAT_EQ(Utility::durationTimeMove(13, 4), Utility::durationTimeMove(4, 13));
}

class UtilityScreen : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so a size or screen set by one test cannot reach the
    // next.
    void TearDown() override {
        Utility::setVisibleSizeSource(nullptr);
        Utility::setGameScreenSource(nullptr);
    }
};

TEST_F(UtilityScreen, DefaultsAreTheDesignSizeAndNoGameScreen) {
    const auto scale = Utility::getContentScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    const auto board = Utility::getBoardSize();
    EXPECT_FLOAT_EQ(board.x, 604.0f);
    EXPECT_FLOAT_EQ(board.y, 680.0f);
    // Pieces stand on line crossings, so nine columns span eight gaps and ten rows span nine: 604
    // / 8 = 75.5.
    const auto cell = Utility::getCellSize();
    EXPECT_FLOAT_EQ(cell.x, 75.5f);
    EXPECT_FLOAT_EQ(cell.y, 680.0f / 9.0f);
    const auto pos = Utility::getPosByCellId(40);
    EXPECT_EQ(pos.x, 0.0f);
    EXPECT_EQ(pos.y, 0.0f);
}

TEST_F(UtilityScreen, PositionsOnTheGameScreenScaleWithTheVisibleSize) {
    // The scale is relative to the default size: 1080 / 720 and 1920 / 1280 both give 1.5.
    Utility::setVisibleSizeSource([] { return Utility::Vec2{1080.0f, 1920.0f}; });
    Utility::setGameScreenSource([] { return true; });
    const auto scale = Utility::getContentScale();
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
    EXPECT_FLOAT_EQ(scale.y, 1.5f);
    const auto board = Utility::getBoardSize();
    EXPECT_FLOAT_EQ(board.x, 906.0f);
    EXPECT_FLOAT_EQ(board.y, 1045.0f); // 1.5 * 730 - 50: the 50 is not scaled
    struct Case {
        int id;
        float x, y;
    };
    const float cw = 906.0f / 8.0f, ch = 1045.0f / 9.0f;
    // A position is column times cell width plus 79.5, and row times cell height plus 76.5. Cell
    // 85 is column 4, row 9, so x = 4 * 113.25 + 79.5 = 532.5 and y = 1045 + 76.5 = 1121.5.
    const Case cases[] = {
        {0, 79.5f, 76.5f},
        {8, 8 * cw + 79.5f, 76.5f},
        {85, 4 * cw + 79.5f, 9 * ch + 76.5f},
        {90, -cw + 79.5f, -ch + 76.5f}, // off the board: column and row -1
    };
    for (const auto& c : cases) {
        const auto pos = Utility::getPosByCellId(c.id);
        EXPECT_NEAR(pos.x, c.x, 1e-3) << c.id;
        EXPECT_NEAR(pos.y, c.y, 1e-3) << c.id;
    }
    // The source is asked again on each call, so leaving the game screen gives the origin at once
    // although the visible size is still set.
    Utility::setGameScreenSource([] { return false; });
    EXPECT_EQ(Utility::getPosByCellId(85).x, 0.0f);
}
