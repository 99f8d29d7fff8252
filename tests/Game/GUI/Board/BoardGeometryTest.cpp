// The board's one mapping between cells and points: where each point lies for a visible
// size and an orientation, which cell a position falls in, and the slide durations.
#include "Classes/Game/GUI/Board/BoardGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

// A cell id is row * 9 + column, so 85 is column 4 of row 9. Ids outside 0 to 89 give the point
// (0, 0).
TEST(BoardGeometry, PointsAtTheDesignSize) {
    const BoardGeometry board;
    EXPECT_FLOAT_EQ(board.cellSize().x, 75.5f);
    EXPECT_FLOAT_EQ(board.cellSize().y, 680.0f / 9.0f);
    struct Case {
        int id;
        float x, y;
    };
    const float cw = 75.5f, ch = 680.0f / 9.0f;
    const Case cases[] = {
        {0, 53.0f, 51.0f},      {8, 8 * cw + 53.0f, 51.0f},
        {9, 53.0f, ch + 51.0f}, {85, 4 * cw + 53.0f, 9 * ch + 51.0f},
        {90, 0.0f, 0.0f},       {-1, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(board.pointOf(c.id).x, c.x, 1e-3) << c.id;
        EXPECT_NEAR(board.pointOf(c.id).y, c.y, 1e-3) << c.id;
    }
}

TEST(BoardGeometry, PointsScaleWithTheVisibleSize) {
    const BoardGeometry board({1080.0f, 1920.0f});
    // The visible size is 1.5 times 720 by 1280. The eight column gaps scale whole, 1.5 * 604 =
    // 906, and so does the first point: 53 becomes 79.5 and 51 becomes 76.5.
    const float cw = 906.0f / 8.0f, ch = 1045.0f / 9.0f; // 1.5 * 730 - 50: the 50 is not scaled
    EXPECT_FLOAT_EQ(board.cellSize().x, cw);
    EXPECT_FLOAT_EQ(board.cellSize().y, ch);
    EXPECT_NEAR(board.pointOf(0).x, 79.5f, 1e-3);
    EXPECT_NEAR(board.pointOf(0).y, 76.5f, 1e-3);
    EXPECT_NEAR(board.pointOf(85).x, 4 * cw + 79.5f, 1e-3);
    EXPECT_NEAR(board.pointOf(85).y, 9 * ch + 76.5f, 1e-3);
}

TEST(BoardGeometry, EveryPointAndItsSquareMapBackToItsCellInBothOrientations) {
    for (bool flipped : {false, true}) {
        const BoardGeometry board({720.0f, 1280.0f}, flipped);
        const auto cell = board.cellSize();
        for (int id = 0; id < 90; ++id) {
            const auto p = board.pointOf(id);
            EXPECT_EQ(board.cellAt(p), id) << id << " flipped " << flipped;
            // Shifts of 0.45 of a cell stay just inside the half-cell border. The two opposite
            // corners together test all four sides of the square.
            EXPECT_EQ(board.cellAt({p.x + cell.x * 0.45f, p.y - cell.y * 0.45f}), id) << id;
            EXPECT_EQ(board.cellAt({p.x - cell.x * 0.45f, p.y + cell.y * 0.45f}), id) << id;
        }
    }
}

TEST(BoardGeometry, AFlippedBoardTurnsThePointsAround) {
    const BoardGeometry red;
    const BoardGeometry black({720.0f, 1280.0f}, true);
    EXPECT_TRUE(black.flipped());
    // Turning the board half round pairs each cell with 89 - id: cell 0 lies where 89 lay, and 40
    // where 49 lay.
    for (int id : {0, 4, 40, 85, 89}) {
        EXPECT_FLOAT_EQ(black.pointOf(id).x, red.pointOf(89 - id).x) << id;
        EXPECT_FLOAT_EQ(black.pointOf(id).y, red.pointOf(89 - id).y) << id;
    }
}

TEST(BoardGeometry, SlideDuration) {
    EXPECT_FLOAT_EQ(BoardGeometry::slideSeconds(0, 0), 0.0f);
    // Durations come from a fixed grid of 60 units a cell, not from the visible size: nine rows
    // and eight columns make 540 and 480, a distance of about 722.5, and 722.5 / 74 * 0.05 is
    // about 0.488 s.
    EXPECT_NEAR(BoardGeometry::slideSeconds(0, 89), std::sqrt(540.0 * 540.0 + 480.0 * 480.0) / 74.0 * 0.05,
                1e-5);
    EXPECT_NEAR(BoardGeometry::slideSeconds(0, 89), 0.488, 0.001);
    // One row is 60 units: 60 / 74 * 0.05 is about 0.0405 s.
    EXPECT_NEAR(BoardGeometry::slideSeconds(4, 13), 0.0405, 0.0001);
    EXPECT_NEAR(BoardGeometry::slideSeconds(4, 85), 0.365, 0.001);
    EXPECT_FLOAT_EQ(BoardGeometry::slideSeconds(13, 4), BoardGeometry::slideSeconds(4, 13));
    // A cell off the board gives no duration rather than a distance from a made-up point.
    EXPECT_FLOAT_EQ(BoardGeometry::slideSeconds(-1, 4), 0.0f);
}
