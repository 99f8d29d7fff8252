/*
 * Keeps the room's buttons in step with the game through set, which the other state changes go
 * through. The bar's layout places are remembered once in attach, so it can be spread out and put
 * back any number of times.
 */
#include "Classes/Game/GUI/RoomButtons.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Button.h"

#include <algorithm>

void RoomButtons::attach(BaseLayer& room) {
    undo_ = room.getButton(kUndoTag);
    hint_ = room.getButton(kHintTag);
    restart_ = room.getButton(kRestartTag);
    back_ = room.getButton(kBackTag);
    hintBadge_.attach(hint_);
    bar_.clear();
    // Must run while the buttons still stand at their layout places, since these become the ones
    // layOutBar restores.
    for (int tag : {kBackTag, kUndoTag, kHintTag, kRestartTag, kSettingsTag})
        if (auto* button = room.getButton(tag)) bar_.push_back({button, button->getPositionX()});
    std::sort(bar_.begin(), bar_.end(),
              [](const BarButton& a, const BarButton& b) { return a.layoutX < b.layoutX; });
}

void RoomButtons::layOutBar(bool withHint) {
    if (bar_.size() < 2) return;
    const size_t shown = withHint ? bar_.size() : bar_.size() - 1;
    const float first = bar_.front().layoutX;
    // With places from 100 to 500 and four buttons shown, the step is 400 / 3, giving about 100,
    // 233, 367 and 500.
    const float step = (bar_.back().layoutX - first) / static_cast<float>(shown - 1);
    size_t place = 0;
    for (const BarButton& b : bar_) {
        if (withHint) {
            b.button->setPositionX(b.layoutX);
        } else if (b.button != hint_) {
            b.button->setPositionX(first + step * static_cast<float>(place++));
        }
    }
}

void RoomButtons::set(bool undo, bool hint, bool restart, bool back) {
    if (undo_) undo_->setEnabled(undo);
    const int hintsLeft = g_userInfo ? g_userInfo->hintsLeft : 0;
    // Two players get no hints: the button is not shown.
    const bool hints = !(g_logic && g_logic->twoPlayers());
    if (hint_) {
        // Compared before setVisible changes the answer, so the bar moves only when the hint
        // button appears or goes.
        if (hint_->isVisible() != hints) layOutBar(hints);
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
    // False also when the layout has no back button.
    return back_ && back_->isEnabled();
}
