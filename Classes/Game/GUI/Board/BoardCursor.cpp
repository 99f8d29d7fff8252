/*
 * Marks one cell of a 9 by 10 board with a ring that the arrow keys move. attach() comes first,
 * since showAt() does nothing without a board; move() then picks a cell through step() and
 * showAt(), and place() puts the ring there, creating it when there is none.
 */
#include "Classes/Game/GUI/Board/BoardCursor.h"

#include "Platform/Scene/Node.h"
#include "Platform/Scene/Sprite.h"

namespace {

constexpr int kColumns = 9;
constexpr int kRows = 10;

} // namespace

void BoardCursor::attach(platform::Node* board, PointOf pointOf, bool flipped) {
    // Done while the old board is still set, so its ring goes and no cell stays chosen.
    hide();
    board_ = board;
    pointOf_ = std::move(pointOf);
    flipped_ = flipped;
}

void BoardCursor::turned(bool flipped) {
    flipped_ = flipped;
    if (cell_ >= 0) place();
}

int BoardCursor::step(int cellId, platform::KeyCode arrow, bool flipped) {
    using platform::KeyCode;
    if (cellId < 0 || cellId >= kColumns * kRows) return cellId;
    // Cell 40 is column 4, row 4; Up leads to 49 unflipped and to 31 flipped.
    int col = cellId % kColumns, row = cellId / kColumns;
    // Unflipped, row 0 (red's side) is at the bottom and column 0 on the left.
    const int towardsTop = flipped ? -1 : 1, towardsRight = flipped ? -1 : 1;
    switch (arrow) {
    case KeyCode::Up:
        row += towardsTop;
        break;
    case KeyCode::Down:
        row -= towardsTop;
        break;
    case KeyCode::Right:
        col += towardsRight;
        break;
    case KeyCode::Left:
        col -= towardsRight;
        break;
    default:
        return cellId;
    }
    // Columns are checked on their own, or Right from cell 8 would wrap to cell 9, in the next
    // row.
    if (col < 0 || col >= kColumns || row < 0 || row >= kRows) return cellId;
    return col + row * kColumns;
}

bool BoardCursor::move(platform::KeyCode arrow) {
    using platform::KeyCode;
    if (arrow != KeyCode::Up && arrow != KeyCode::Down && arrow != KeyCode::Left && arrow != KeyCode::Right)
        return false;
    // The first arrow only shows the start cell, without a step.
    showAt(cell_ < 0 ? startCell(flipped_) : step(cell_, arrow, flipped_));
    return true;
}

void BoardCursor::showAt(int cellId) {
    if (cellId < 0 || cellId >= kColumns * kRows || !board_) return;
    cell_ = cellId;
    place();
}

void BoardCursor::hide() {
    if (auto ring = ring_.lock()) ring->removeFromParent();
    ring_.reset();
    cell_ = -1;
}

void BoardCursor::place() {
    // The ring is held weakly, so one destroyed along with its board is simply made anew.
    auto ring = ring_.lock();
    if (!ring) {
        ring = platform::Sprite::create(kPicture);
        if (!ring) return;
        board_->addChild(ring, kZ);
        ring_ = ring;
    }
    ring->setPosition(pointOf_ ? pointOf_(cell_) : platform::Vec2{});
}
