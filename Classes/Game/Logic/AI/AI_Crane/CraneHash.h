#pragma once
// The transposition table: 2^20 entries of 16 bytes, indexed by the position key and
// verified by both locks. Mate scores are stored relative to the node, read back
// relative to the root.
#include <cstdint>

namespace Crane {

struct PositionStruct;

enum HashFlag : uint8_t { HASH_ALPHA = 1, HASH_BETA = 2, HASH_PV = 3 };

struct HashEntry {
    uint8_t depth;
    uint8_t flag;
    int16_t value;
    uint16_t move;
    uint32_t lock0;
    uint32_t lock1;
};

inline constexpr int HASH_SIZE = 1 << 20;
inline constexpr uint32_t HASH_MASK = HASH_SIZE - 1;

void ClearHash();
// Returns true with the value in `value` when the entry cuts the window off. `move`
// receives the stored move of a matching entry (0 when none matches).
bool ProbeHash(const PositionStruct& pos, int alpha, int beta, int depth, int& value, int& move);
void RecordHash(const PositionStruct& pos, int flag, int value, int depth, int move);

} // namespace Crane
