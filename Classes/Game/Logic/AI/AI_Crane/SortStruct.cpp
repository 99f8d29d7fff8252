/*
 * Hands the search one move at a time and puts off generating the full list until the hash move
 * and both killers have been tried, since a cut-off on one of them saves that work. Init loads the
 * candidates for a node, and each call of Next resumes at the stored phase.
 */
#include "Classes/Game/Logic/AI/AI_Crane/SortStruct.h"

#include "Classes/Game/Logic/AI/AI_Crane/MoveHistory.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

namespace Crane {

void SortByKeys(uint16_t* moves, int* keys, int count) {
    for (int i = 1; i < count; ++i) {
        const uint16_t mv = moves[i];
        const int key = keys[i];
        int j = i;
        // The strict comparison stops at an equal key, which is what keeps equal moves in
        // generation order.
        while (j > 0 && keys[j - 1] < key) {
            moves[j] = moves[j - 1];
            keys[j] = keys[j - 1];
            --j;
        }
        moves[j] = mv;
        keys[j] = key;
    }
}

void SortByHistory(uint16_t* moves, int count) {
    int keys[MAX_GEN_MOVES];
    for (int i = 0; i < count; ++i)
        keys[i] = g_moveHistory.history[moves[i]];
    SortByKeys(moves, keys, count);
}

void SortStruct::Init(int hash, int distance) {
    hashMove = hash;
    killer1 = g_moveHistory.killers[distance][0];
    killer2 = g_moveHistory.killers[distance][1];
    phase = 0;
    index = 0;
    count = 0;
}

int SortStruct::Next(const PositionStruct& pos) {
    switch (phase) {
    case 0:
        // The phase advances before the test, so the next call goes on with the first killer
        // whether or not this move is returned.
        phase = 1;
        if (hashMove != 0 && pos.LegalMove(hashMove)) return hashMove;
        [[fallthrough]];
    case 1:
        phase = 2;
        if (killer1 != 0 && killer1 != hashMove && pos.LegalMove(killer1)) return killer1;
        [[fallthrough]];
    case 2:
        phase = 3;
        if (killer2 != 0 && killer2 != hashMove && pos.LegalMove(killer2)) return killer2;
        [[fallthrough]];
    case 3:
        phase = 4;
        count = pos.GenerateMoves(moves, false);
        SortByHistory(moves, count);
        index = 0;
        [[fallthrough]];
    case 4:
        while (index < count) {
            const int mv = moves[index++];
            // These three had their turn in the earlier phases and would otherwise be searched
            // twice.
            if (mv != hashMove && mv != killer1 && mv != killer2) return mv;
        }
        [[fallthrough]];
    default:
        return 0;
    }
}

} // namespace Crane
