#pragma once
// The game room's full-board effects: the start, check, win, lose and draw animations
// over the board with their fog, sound (and a vibration for check), in the player's
// language. An effect whose animation is missing ends at once, so the game goes on.
#include <functional>
#include <memory>

namespace platform {
class Node;
}

class RoomEffects {
public:
    // RED_WINS, BLACK_WINS: the win of a side in a game of two players.
    enum Kind { START = 0, CHECK = 2, WIN = 3, LOSE = 4, DRAW = 5, RED_WINS = 6, BLACK_WINS = 7 };

    void attach(platform::Node* board) { board_ = board; }
    // Plays an effect; `onEnd` is called on the main thread when it has ended (not once
    // the board is gone).
    void play(int kind, std::function<void()> onEnd);

private:
    platform::Node* board_ = nullptr;
};
