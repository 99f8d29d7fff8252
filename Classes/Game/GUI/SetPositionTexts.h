#pragma once
// What the room writes about the set position being played: its number and goal where the
// opponent's name stands, and the "Solved" notice after a win.
#include <string>

class Player;

namespace SetPositionTexts {

// The set position's number and goal on the opponent's panel (nothing outside one).
void showTitle(Player* opponent);
// The "Solved" notice's title.
std::string solvedTitle();
// The notice's text: the position, the moves played as the move list writes them in the
// player's language (numbered by red's moves, two to a line) and the time the player took.
std::string solvedNotice(int playerSeconds);

} // namespace SetPositionTexts
