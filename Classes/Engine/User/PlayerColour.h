#pragma once
// The colour the player takes against the computer. Red always moves first. Alternate:
// the loser of the last game takes red (chosen at random for the first game of a run
// and after a draw).
#include <cstdint>

enum class PlayerColour : int32_t { Red = 0, Black = 1, Alternate = 2 };

// The colour that the first-move setting of earlier builds meant: the player first is
// red, the computer first is black, random is alternate.
constexpr PlayerColour colourOfFirstMove(int firstMove, bool random) {
    return random ? PlayerColour::Alternate : firstMove == 1 ? PlayerColour::Black : PlayerColour::Red;
}
