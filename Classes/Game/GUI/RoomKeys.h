#pragma once
// Keyboard play in the game room: besides the focus over the buttons, the arrows move the
// board's cursor (and take the focus off the buttons); Space, and Enter while no button is
// in focus, tap the point under the cursor.
#include "Platform/Scene/KeyCode.h"

#include <functional>

namespace platform {
class FocusRing;
}

class BoardView;

namespace RoomKeys {

// The room takes this key besides the focus ring's.
bool takes(platform::KeyCode code);
// An arrow moves the cursor: true when the key was the board's.
bool pressed(platform::KeyCode code, BoardView& board, platform::FocusRing* focus);
// Space or Enter taps the cursor's point (`tap`), or first shows the cursor: true when the
// key was the board's.
bool released(platform::KeyCode code, BoardView& board, const platform::FocusRing* focus,
              const std::function<void(int)>& tap);

} // namespace RoomKeys
