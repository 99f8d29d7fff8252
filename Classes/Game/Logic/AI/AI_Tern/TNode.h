#pragma once
#include <cstdint>

namespace tern {

// One transposition-table entry.
struct TNode {
    enum Bound : uint8_t { Empty = 0, Exact = 1, Upper = 2, Lower = 3 };
    uint32_t key1 = 0;
    uint32_t key2 = 0;
    uint16_t move = 0; // from * 256 + to
    int16_t value = 0;
    uint8_t bound = Empty;
    int8_t depth = -1;       // remaining depth, -1 when empty
    uint8_t unconfirmed = 1; // 1 until the entry has been found once
};

} // namespace tern
