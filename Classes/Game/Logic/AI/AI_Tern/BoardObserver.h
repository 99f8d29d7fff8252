#pragma once
namespace tern {

// Something that wants to hear about changes of a Board: kind 1 after a move, 2 after a
// take-back, 3 after a new position.
class Board;

class BoardObserver {
public:
    enum Change { MoveMade = 1, MoveTakenBack = 2, NewPosition = 3 };
    virtual ~BoardObserver() = default;
    virtual void boardChanged(const Board& board, int kind) = 0;
};

} // namespace tern
