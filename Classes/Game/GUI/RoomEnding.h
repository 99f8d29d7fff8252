#pragma once
// The room's game ending: the result's effect (draw, lose, win) with only Back answering,
// then the end on the screen (clocks
// stopped, marks cleared, the start control back, the player's stars) with a set
// position's "Solved" notice (the moves and the time; "Next" starts the next position set
// up, "List" opens the list of the positions, the back key just closes it) or its solution
// offered, and the next game set up.
#include <functional>
#include <string>
#include <utility>

class BoardView;
class RoomButtons;
class RoomClocks;
class RoomEffects;
class RoomPanels;
class RoomStartControl;

class RoomEnding {
public:
    struct Parts {
        BoardView& board;
        RoomButtons& buttons;
        RoomClocks& clocks;
        RoomEffects& effects;
        RoomPanels& panels;
        RoomStartControl& start;
        // "Show solution" asked for after a lost set position.
        std::function<void()> showSolution;
        // "Next" on the "Solved" notice: the next position set up is started.
        std::function<void()> startNext;
    };
    explicit RoomEnding(Parts parts) : parts_(std::move(parts)) {}

    // 1014-1016: the result's effect, then the controller told it was shown.
    void showResultEffect(int action);
    // 1018: the end shown and the next game of the same kind set up (after a set position
    // solved, once its "Solved" notice is answered).
    void showEnd();
    // Another boss was chosen while the game was ending: its end is shown at once.
    void endNow();

private:
    // True when the "Solved" notice was opened (it sets up the next position when answered).
    bool showGameEnded();
    bool showSolved(const std::string& text);

    Parts parts_;
    // From the result (1014-1016) to the end of the game (1018, or another boss chosen).
    bool ending_ = false;
    // A set position was lost: its solution is offered once the room is set up again.
    bool offerSolution_ = false;
    // What the "Solved" notice says after a set position won: shown at the end, over the
    // mate still on the board.
    std::string solvedText_;
};
