#include "Classes/Game/GUI/RoomButtons.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Button.h"

void RoomButtons::attach(BaseLayer& room) {
    undo_ = room.getButton(kUndoTag);
    hint_ = room.getButton(kHintTag);
    restart_ = room.getButton(kRestartTag);
    back_ = room.getButton(kBackTag);
    hintBadge_.attach(hint_);
}

void RoomButtons::set(bool undo, bool hint, bool restart, bool back) {
    if (undo_) undo_->setEnabled(undo);
    const int hintsLeft = g_userInfo ? g_userInfo->hintsLeft : 0;
    // Two players get no hints: the button is not shown.
    const bool hints = !(g_logic && g_logic->twoPlayers());
    if (hint_) {
        hint_->setVisible(hints);
        hint_->setEnabled(hint && hints && hintsLeft > 0);
    }
    hintBadge_.show(hintsLeft);
    if (restart_) restart_->setEnabled(restart);
    if (back_) back_->setEnabled(back);
}

void RoomButtons::holdRequests() {
    set(false, false, false, backEnabled());
}

void RoomButtons::forHumanTurn() {
    set(g_logic->avaiableUndo(), true, true, true);
}

bool RoomButtons::backEnabled() const {
    return back_ && back_->isEnabled();
}
