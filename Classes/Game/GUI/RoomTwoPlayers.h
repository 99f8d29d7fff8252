#pragma once
// The game room in a game of two players on this device: the panels and clocks follow
// the board (the bottom panel names the side whose pieces are at the bottom), the side to
// move is said at each turn, and, with the option of the settings, the board is turned at
// each turn so the side to move plays from the bottom.
#include <functional>
#include <utility>

class BoardView;
class RoomClocks;
class RoomPanels;

class RoomTwoPlayers {
public:
    struct Parts {
        const BoardView& board;
        RoomPanels& panels;
        RoomClocks& clocks;
        // Turns the board (the room's turn, which shows the sides again); false when refused.
        std::function<bool()> turn;
    };
    explicit RoomTwoPlayers(Parts parts) : parts_(std::move(parts)) {}

    // A game of two players is chosen or under way.
    static bool active();
    // The panels and clocks as the board is turned (in any other game: the clocks as laid
    // out, the panels left to the room).
    void showSides();
    // With the option on, the board is turned when the side to move is at the top;
    // whether it was turned.
    bool faceSideToMove();
    // "Red to move" or "Black to move".
    void sayTurn() const;

private:
    Parts parts_;
};
