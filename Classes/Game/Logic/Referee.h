#pragma once
// The one place that says whether a game is over by the rules, and how: after every
// move the repetition rule (Repetition.h) is looked at first, then the draw rule
// (GameRule::canDraw: too little material left, or fifty plies without a capture or a
// check), then whether the side to move has a legal move (none: it loses, by checkmate
// when in check, else by stalemate). Clocks, resignations and agreed draws are the
// controller's and not judged here.
#include "Classes/Game/Logic/GameResult.h"

class GameRule;

namespace Referee {

// The verdict on the board's position and history, `sideToMove` (0 red, 1 black)
// being to move. It generates the moves of that side (GameRule::GenMove).
GameResult judge(GameRule& board, int sideToMove);

} // namespace Referee
