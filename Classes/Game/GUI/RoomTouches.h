#pragma once
// The room's touch routing: a touch that begins on the open move list scrolls it to its
// end; any other touch is the board's when it begins on the board, and its end taps the
// point under it.
#include <optional>

namespace platform {
struct Vec2;
} // namespace platform

class BoardView;
class MoveListPanel;

class RoomTouches {
public:
    RoomTouches(MoveListPanel& moveList, const BoardView& board) : moveList_(moveList), board_(board) {}

    // Whether the touch is taken (by the move list or the board).
    bool began(const platform::Vec2& at);
    void moved(const platform::Vec2& at);
    // The board's point the touch ended on (-1 off the board's points), or nothing when
    // the touch was the move list's.
    std::optional<int> ended(const platform::Vec2& at);

private:
    MoveListPanel& moveList_;
    const BoardView& board_;
    // The touch going on began on the open move list.
    bool onMoveList_ = false;
};
