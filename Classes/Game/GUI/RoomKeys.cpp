/*
 * Translates key codes into moves and taps of the board cursor; it keeps no state, the cursor and
 * the focus ring hold it. Arrows act when pressed, Space and Enter when released, and a false
 * result tells the caller that the key was not used here.
 */
#include "Classes/Game/GUI/RoomKeys.h"

#include "Classes/Game/GUI/Board/BoardView.h"
#include "Platform/UI/FocusRing.h"

namespace {

bool isArrow(platform::KeyCode code) {
    using platform::KeyCode;
    return code == KeyCode::Left || code == KeyCode::Right || code == KeyCode::Up || code == KeyCode::Down;
}

} // namespace

namespace RoomKeys {

bool takes(platform::KeyCode code) {
    return isArrow(code) || code == platform::KeyCode::Space;
}

bool pressed(platform::KeyCode code, BoardView& board, platform::FocusRing* focus) {
    if (!isArrow(code)) return false;
    board.cursor().move(code);
    if (focus) focus->clear();
    return true;
}

bool released(platform::KeyCode code, BoardView& board, const platform::FocusRing* focus,
              const std::function<void(int)>& tap) {
    using platform::KeyCode;
    const bool onButton = focus && focus->focused();
    const int cell = board.cursor().cell();
    // Space passes even with a button in focus, while Enter needs both no focused button and a
    // visible cursor (cell 0 or higher).
    if (code != KeyCode::Space && (code != KeyCode::Enter || onButton || cell < 0)) return false;
    if (cell >= 0)
        tap(cell);
    else // Space before any arrow shows where the cursor starts
        board.cursor().showAt(BoardCursor::startCell(board.geometry().flipped()));
    return true;
}

} // namespace RoomKeys
