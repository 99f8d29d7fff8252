#pragma once
// The static evaluation of the dark-chess engine, from the side to move: each face-up
// piece by its kind and point (the normal game's piece-square values; advisors and
// elephants, free of the palace and the river here, by a flat value), each face-down
// piece by what it may be: the mean value of the kinds its side still has face down.
#include "Classes/Game/Logic/DarkPosition.h"

namespace DarkEval {

// The flat value of a kind, the one a face-down piece's mean is taken over.
int kindValue(int kind);
// The mean value of a face-down piece of `side`, 0 when it has none.
int hiddenValue(const DarkPosition& position, int side);
int evaluate(const DarkPosition& position);

} // namespace DarkEval
