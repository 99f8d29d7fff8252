#pragma once
// What the room writes about the set position being played: its number and goal where the
// opponent's name stands, and the "Solved" notice after a win.
#include <string>

class Player;

namespace SetPositionTexts {

// The set position's number and goal on the opponent's panel (nothing outside one).
void showTitle(Player* opponent);
// "Solved", the position, the moves played in the player's notation (numbered by red's
// moves) and the time the player took.
std::string solvedNotice(int playerSeconds);

} // namespace SetPositionTexts
