#pragma once
// The repetition rule. The game ends when a move brings back, for the third time, a
// position with the same side to move. The moves from the first of the three
// occurrences to now are the repeating cycle: when one side gave check with every one
// of its moves in it and the other side did not, the checking side loses (perpetual
// check); otherwise the game is drawn. Chasing (attacking a piece with every move) is
// not ruled: it counts as any other move.
#include "Classes/Game/Logic/GameResult.h"

class GameRule;

namespace Repetition {

// The verdict on the board's history (the moves since its position was set): a win by
// perpetual check, a draw by repetition, or ongoing when the position after the last
// move has not occurred three times.
GameResult judge(const GameRule& board);

} // namespace Repetition
