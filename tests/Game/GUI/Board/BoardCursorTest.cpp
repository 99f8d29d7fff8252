// The keyboard's cursor on the board: arrows move it in the screen's directions on either
// orientation, it stops at the edges, the first arrow shows it, and its ring sits on the
// point the board's mapping gives.
#include "Classes/Game/GUI/Board/BoardCursor.h"

#include "Platform/Scene/Node.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/GameResourcePaths.h"

#include <gtest/gtest.h>

using platform::KeyCode;

namespace {

// Exercises step() alone, with no board or ring. Cells run nine to a row, so unflipped Up adds 9
// (4 to 13) and Right adds 1 (4 to 5). Flipped, both signs turn round: from 85, Up gives 76 and
// Right gives 84.
TEST(BoardCursor, ArrowsFollowTheScreenOnEitherOrientation) {
    struct Case {
        int from;
        KeyCode arrow;
        bool flipped;
        int to;
    };
    // An arrow into an edge gives back the same cell: 8 with Right stays 8 and does not wrap to 9
    // on the next row. Enter leaves 40 alone, and -1, the hidden cursor, stays -1, so showing it
    // is move()'s work and not step()'s.
    const Case cases[] = {
        {4, KeyCode::Up, false, 13},   {4, KeyCode::Left, false, 3},   {4, KeyCode::Right, false, 5},
        {13, KeyCode::Down, false, 4}, {4, KeyCode::Down, false, 4},   {0, KeyCode::Left, false, 0},
        {8, KeyCode::Right, false, 8}, {85, KeyCode::Up, false, 85},   {85, KeyCode::Up, true, 76},
        {85, KeyCode::Down, true, 85}, {85, KeyCode::Right, true, 84}, {85, KeyCode::Left, true, 86},
        {0, KeyCode::Up, true, 0},     {0, KeyCode::Down, true, 9},    {40, KeyCode::Enter, false, 40},
        {-1, KeyCode::Up, false, -1},  {89, KeyCode::Left, true, 89},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardCursor::step(c.from, c.arrow, c.flipped), c.to)
            << c.from << " " << int(c.arrow) << (c.flipped ? " flipped" : "");
}

class BoardCursorOnABoard : public DirectorFixture {};

TEST_F(BoardCursorOnABoard, TheFirstArrowShowsItAndTheRingSitsOnThePoint) {
    testsupport::GameResourcePaths paths(QUORLIN_RESOURCE_DIR);
    auto board = platform::Node::create();
    scene().addChild(board);
    BoardCursor cursor;
    cursor.attach(
        board.get(),
        [](int cell) {
            return platform::Vec2{float(cell % 9) * 10, float(cell / 9) * 100};
        },
        false);
    EXPECT_EQ(cursor.cell(), -1);
    // A key that is no arrow is refused and adds no ring to the board.
    EXPECT_FALSE(cursor.move(KeyCode::Space));
    EXPECT_EQ(board->getChildrenCount(), 0u);
    ASSERT_TRUE(cursor.move(KeyCode::Up));
    EXPECT_EQ(cursor.cell(), BoardCursor::startCell(false)) << "shown where it starts, not moved";
    ASSERT_EQ(board->getChildrenCount(), 1u) << "the ring's picture was not found";
    cursor.move(KeyCode::Up);
    cursor.move(KeyCode::Right);
    // From the start cell 4, Up gives 13 and Right gives 14: column 14 % 9 = 5 and row 14 / 9 = 1,
    // hence the ring at (50, 100).
    EXPECT_EQ(cursor.cell(), 14);
    const platform::Node* ring = board->getChildren().front().get();
    EXPECT_FLOAT_EQ(ring->getPosition().x, 50.f);
    EXPECT_FLOAT_EQ(ring->getPosition().y, 100.f);
    EXPECT_EQ(ring->getLocalZOrder(), BoardCursor::kZ);
    cursor.hide();
    EXPECT_EQ(cursor.cell(), -1);
    EXPECT_EQ(board->getChildrenCount(), 0u);
}

} // namespace
