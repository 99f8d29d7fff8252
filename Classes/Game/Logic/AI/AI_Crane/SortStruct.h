#pragma once
// Move ordering of the full-width search: the hash move, two killers, then every other
// move by history value.
#include "Classes/Game/Logic/AI/AI_Crane/CraneConstants.h"

#include <cstdint>

namespace Crane {

struct PositionStruct;

struct SortStruct {
    int hashMove, killer1, killer2;
    int phase, index, count;
    uint16_t moves[MAX_GEN_MOVES];

    void Init(int hash, int distance);
    // The next move to try, 0 when there is none.
    int Next(const PositionStruct& pos);
};

// Orders moves by the keys, highest first, keeping the generation order among equal keys.
void SortByKeys(uint16_t* moves, int* keys, int count);
// Orders moves by history value, highest first.
void SortByHistory(uint16_t* moves, int count);

} // namespace Crane
