#pragma once
// The RC4 key stream from which the Zobrist keys are drawn. An all-zero key gives the
// same stream in every run, so the locks stored in the opening book stay valid.
#include <cstdint>

namespace Crane {

struct RC4Struct {
    uint8_t s[256];
    int x, y;

    void InitZero();
    uint8_t NextByte();
    // Four bytes of the stream, the first drawn being the least significant.
    uint32_t NextLong();
};

} // namespace Crane
