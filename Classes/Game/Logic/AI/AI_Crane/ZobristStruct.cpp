/*
 * Draws all Zobrist keys from one RC4 stream, the player entry first, then the table by kind and
 * square; another order would change the keys.
 */
#include "Classes/Game/Logic/AI/AI_Crane/ZobristStruct.h"

#include "Classes/Game/Logic/AI/AI_Crane/RC4Struct.h"

namespace Crane {

ZobristTables g_zobrist;

void ZobristStruct::InitRC4(RC4Struct& rc4) {
    key = rc4.NextLong();
    lock0 = rc4.NextLong();
    lock1 = rc4.NextLong();
}

void InitZobrist() {
    RC4Struct rc4;
    rc4.InitZero();
    g_zobrist.player.InitRC4(rc4);
    for (auto& kind : g_zobrist.table)
        for (auto& entry : kind)
            entry.InitRC4(rc4);
}

} // namespace Crane
