/*
 * The owner of a touch is settled once, when it begins, and kept in onMoveList_ until it ends, so
 * a drag leaving the list never taps the board.
 */
#include "Classes/Game/GUI/RoomTouches.h"

#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/GUI/MoveListPanel.h"

bool RoomTouches::began(const platform::Vec2& at) {
    onMoveList_ = moveList_.touchBegan(at);
    return onMoveList_ || board_.hits(at);
}

void RoomTouches::moved(const platform::Vec2& at) {
    if (onMoveList_) moveList_.touchMoved(at);
}

std::optional<int> RoomTouches::ended(const platform::Vec2& at) {
    if (!onMoveList_) return board_.cellAt(at);
    onMoveList_ = false;
    moveList_.touchEnded();
    return std::nullopt;
}
