#pragma once
// Leaf counts of the dark-chess move generator. A move that turns a piece over, or takes
// a face-down one, branches once for each kind it may turn out to be (the kinds that
// side still has face down), so the count covers the chance outcomes as well as the
// moves: a generator or a make/take-back that loses track of the face-down kinds gives
// another count.
#include "Classes/Game/Logic/DarkPosition.h"

#include <cstdint>

class DarkPerft {
public:
    // Leaves of the tree of moves and outcomes to `depth` plies (1 at depth 0).
    static uint64_t count(DarkPosition& position, int depth);
};
