/*
 * Stores search results in a table with one slot per index, where positions sharing a slot are
 * told apart by two locks. Win scores are stored relative to the node instead of the root:
 * RecordHash moves them away from zero by pos.distance and ProbeHash moves them back.
 */
#include "Classes/Game/Logic/AI/AI_Crane/CraneHash.h"

#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

#include <cstring>

namespace Crane {

namespace {
HashEntry g_hashTable[HASH_SIZE];
static_assert(sizeof(HashEntry) == 16, "hash entries are 16 bytes");
} // namespace

void ClearHash() {
    std::memset(g_hashTable, 0, sizeof(g_hashTable));
}

// Even when the result is false, move holds the stored move if the locks match, and value is left
// untouched.
bool ProbeHash(const PositionStruct& pos, int alpha, int beta, int depth, int& value, int& move) {
    const HashEntry& e = g_hashTable[pos.zobrist.key & HASH_MASK];
    if (e.lock0 != pos.zobrist.lock0 || e.lock1 != pos.zobrist.lock1) {
        move = 0;
        return false;
    }
    move = e.move;
    bool mate = false;
    int v = e.value;
    if (v > WIN_VALUE) {
        // Scores between WIN_VALUE and BAN_VALUE depend on repetitions, hence on the path, and
        // cannot be reused here.
        if (v < BAN_VALUE) return false;
        v -= pos.distance;
        mate = true;
    } else if (v < -WIN_VALUE) {
        if (v > -BAN_VALUE) return false;
        v += pos.distance;
        mate = true;
    }
    // A win score counts whatever depth it was stored with.
    if (!mate && e.depth < depth) return false;
    if (v <= -MATE_VALUE) return false;
    const bool cut =
        (e.flag == HASH_BETA && v >= beta) || (e.flag == HASH_ALPHA && v <= alpha) || e.flag == HASH_PV;
    if (cut) value = v;
    return cut;
}

void RecordHash(const PositionStruct& pos, int flag, int value, int depth, int move) {
    HashEntry& e = g_hashTable[pos.zobrist.key & HASH_MASK];
    // A deeper entry stays, even one of another position; equal depth is replaced.
    if (e.depth > depth) return;
    int stored = value;
    if (value > WIN_VALUE) {
        if (move == 0 && value <= BAN_VALUE) return;
        // A score of 9993 at distance 3 is stored as 9996 and read at distance 5 as 9991.
        stored = value + pos.distance;
    } else if (value < -WIN_VALUE) {
        if (move == 0 && value >= -BAN_VALUE) return;
        stored = value - pos.distance;
    }
    e.depth = static_cast<uint8_t>(depth);
    e.value = static_cast<int16_t>(stored);
    e.flag = static_cast<uint8_t>(flag);
    e.move = static_cast<uint16_t>(move);
    e.lock0 = pos.zobrist.lock0;
    e.lock1 = pos.zobrist.lock1;
}

} // namespace Crane
