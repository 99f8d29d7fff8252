#pragma once
// The room's turn-board button: a small picture right of the player's clock, at the edge
// of the screen. The room answers its tag by turning the board.
namespace platform {
class Button;
class Node;
} // namespace platform

namespace RoomTurnButton {

constexpr int kTag = 51;

// Adds the button beside `clock` (the player's clock label) in the clock's parent, named
// "btnTurn"; null when there is no clock or the picture is missing.
platform::Button* add(platform::Node* clock);

} // namespace RoomTurnButton
