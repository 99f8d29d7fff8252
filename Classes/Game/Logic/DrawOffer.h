#pragma once
// Whether the computer takes a draw the player offers: only after a real game has been
// played (kMinPlies plies) and while the position is close to level by a quick count of
// the material on the board (within kLevel centipawns).
class GameRule;

namespace DrawOffer {

inline constexpr int kMinPlies = 30;
inline constexpr int kLevel = 50;

// Red's material less black's, in centipawns (rook 900, cannon 450, horse 400, advisor
// and elephant 200, pawn 100; the generals do not count).
int materialBalance(const GameRule& rule);
// Whether the offer is taken after `plies` plies of the game.
bool accepted(const GameRule& rule, int plies);

} // namespace DrawOffer
