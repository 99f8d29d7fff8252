#pragma once
// History values and killer moves of the current search, cleared before each search.
#include "Classes/Game/Logic/AI/AI_Crane/CraneConstants.h"

#include <cstdint>

namespace Crane {

struct MoveHistory {
    int history[65536];
    uint16_t killers[LIMIT_DEPTH][2];
};

extern MoveHistory g_moveHistory;

void ClearMoveHistory();
// A move that was best at `depth`, `distance` plies below the root.
void RewardBestMove(int move, int depth, int distance);

} // namespace Crane
