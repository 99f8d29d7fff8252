#pragma once
// Zobrist key and two locks of a position, and the process-wide key tables.
#include <cstdint>

namespace Crane {

struct RC4Struct;

struct ZobristStruct {
    uint32_t key, lock0, lock1;

    void InitZero() { key = lock0 = lock1 = 0; }
    void InitRC4(RC4Struct& rc4);
    void Xor(const ZobristStruct& z) {
        key ^= z.key;
        lock0 ^= z.lock0;
        lock1 ^= z.lock1;
    }
};

struct ZobristTables {
    ZobristStruct player;
    ZobristStruct table[14][256];
};

// Filled by InitZobrist(); the same keys in every run.
extern ZobristTables g_zobrist;

void InitZobrist();

// Table index of a piece byte: 0 to 6 for red, 7 to 13 for black.
inline constexpr int zobristIndex(int piece) {
    return piece < 16 ? piece - 8 : piece - 9;
}

} // namespace Crane
