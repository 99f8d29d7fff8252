#pragma once
// The repetition rule. The game ends when a move brings back, for the third time, a
// position with the same side to move. The moves from the first of the three
// occurrences to now are the repeating cycle: when one side gave check with every one
// of its moves in it and the other side did not, the checking side loses (perpetual
// check); otherwise the game is drawn. Chasing (attacking a piece with every move) is
// not ruled: it counts as any other move.
#include "Classes/Game/Logic/GameResult.h"

#include <memory>

class GameMove;
class GameRule;

namespace Repetition {

// The verdict on the board's history (the moves since its position was set): a win by
// perpetual check, a draw by repetition, or ongoing when the position after the last
// move has not occurred three times.
GameResult judge(const GameRule& board);

// What the rule would say after the move from -> to of the side whose piece stands on
// `from` (a legal move, not a capture: a capture repeats nothing), without making it.
GameResult judgeMove(GameRule& board, int from, int to);

// For the engines, which look no further than the position they are given: a legal
// move of `side` that wins at once by the rule (the other side's perpetual check), or
// null; and whether the legal move of `side` loses by the rule, at once or because the
// other side can then win by it with its reply.
std::shared_ptr<GameMove> winningMove(GameRule& board, int side);
bool givesAway(GameRule& board, int side, const std::shared_ptr<GameMove>& move);

} // namespace Repetition
