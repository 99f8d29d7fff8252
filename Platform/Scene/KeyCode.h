#pragma once
// Key codes of the keyboard listeners. The device's back key (Escape and Backspace on
// the desktop) is 6. Tab and BackTab (Shift+Tab) move the keyboard focus. F turns the
// board of the game room.
namespace platform {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    Menu = 15,
    Tab = 37,
    BackTab = 38,
    F = 129,
};

} // namespace platform
