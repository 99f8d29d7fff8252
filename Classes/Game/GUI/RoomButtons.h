#pragma once
// The game room's request buttons: back (tag 1), take back (3), restart (4) and hint (5),
// found on the layout, and their enabled state as the game goes. The hint button carries
// the count of hints left and stays disabled when none are; in a game of two players it is
// not shown and the bar's other buttons (the settings button, tag 6, with them) spread
// evenly over the bar instead of leaving its place empty.
#include "Classes/Game/GUI/HintBadge.h"

#include <vector>

namespace platform {
class Button;
}

class BaseLayer;

class RoomButtons {
public:
    static constexpr int kBackTag = 1;
    static constexpr int kUndoTag = 3;
    static constexpr int kRestartTag = 4;
    static constexpr int kHintTag = 5;
    static constexpr int kSettingsTag = 6;

    void attach(BaseLayer& room);
    // `hint` is granted only while hints are left; the badge shows how many.
    void set(bool undo, bool hint, bool restart, bool back);
    // The requests wait (while a move is shown); Back keeps its state.
    void holdRequests();
    // The state for the human's turn (after a refused request, or a take back).
    void forHumanTurn();
    bool backEnabled() const;

    platform::Button* undo() const { return undo_; }
    platform::Button* hint() const { return hint_; }
    platform::Button* restart() const { return restart_; }
    platform::Button* back() const { return back_; }
    const HintBadge& hintBadge() const { return hintBadge_; }

private:
    // The bar's buttons stand where the layout put them, or, without the hint button,
    // evenly from the first's place to the last's.
    void layOutBar(bool withHint);

    struct BarButton {
        platform::Button* button;
        float layoutX;
    };
    // Left to right.
    std::vector<BarButton> bar_;
    platform::Button* undo_ = nullptr;
    platform::Button* hint_ = nullptr;
    platform::Button* restart_ = nullptr;
    platform::Button* back_ = nullptr;
    HintBadge hintBadge_;
};
