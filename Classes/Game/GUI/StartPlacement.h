#pragma once
// Where the game room's start plate goes so that it hides no piece of a position: its
// place in the layout when that is clear, else the gap between two rows nearest to it
// where the plate covers no piece (the layout's place when there is none).
#include "Platform/Scene/Vec2.h"

namespace platform {
class Node;
}

class BoardView;
class GameRule;

namespace StartPlacement {

// A place for `plate` (in its parent's space) over the pieces of `position` on `board`.
platform::Vec2 clearOf(const BoardView& board, const GameRule& position, const platform::Node& plate,
                       platform::Vec2 home);

} // namespace StartPlacement
