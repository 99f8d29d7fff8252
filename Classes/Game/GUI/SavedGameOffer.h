#pragma once
// Entering the room with a saved game: its position is shown on the board and, half a
// second later while the room is up, "continue the game?" is asked; yes posts the
// continue action, anything else the new game's.
#include <memory>
#include <string>

namespace platform {
class Node;
}

class BoardView;

namespace SavedGameOffer {

void offer(std::weak_ptr<platform::Node> room, BoardView& board, const std::string& fen, int continueAction,
           int newAction);

} // namespace SavedGameOffer
