/*
 * Adds depth squared to a best move's history value and keeps two killer moves per ply.
 */
#include "Classes/Game/Logic/AI/AI_Crane/MoveHistory.h"

#include <cstring>

namespace Crane {

MoveHistory g_moveHistory;

void ClearMoveHistory() {
    std::memset(&g_moveHistory, 0, sizeof(g_moveHistory));
}

void RewardBestMove(int move, int depth, int distance) {
    g_moveHistory.history[move] += depth * depth;
    uint16_t* killer = g_moveHistory.killers[distance];
    // A repeated move must not fill both slots.
    if (killer[0] != move) {
        killer[1] = killer[0];
        killer[0] = static_cast<uint16_t>(move);
    }
}

} // namespace Crane
