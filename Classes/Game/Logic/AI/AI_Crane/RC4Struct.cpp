/*
 * Builds an RC4 permutation and steps it a byte at a time; InitZero must run before the first
 * draw, since it sets s, x and y.
 */
#include "Classes/Game/Logic/AI/AI_Crane/RC4Struct.h"

namespace Crane {

void RC4Struct::InitZero() {
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<uint8_t>(i);
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[i]) & 255;
        const uint8_t t = s[i];
        s[i] = s[j];
        s[j] = t;
    }
    x = 0;
    y = 0;
}

uint8_t RC4Struct::NextByte() {
    x = (x + 1) & 255;
    y = (y + s[x]) & 255;
    const uint8_t t = s[x];
    s[x] = s[y];
    s[y] = t;
    return s[(s[x] + s[y]) & 255];
}

uint32_t RC4Struct::NextLong() {
    // Separate statements fix the order of the draws; inside one expression it would be
    // unspecified.
    const uint32_t b0 = NextByte();
    const uint32_t b1 = NextByte();
    const uint32_t b2 = NextByte();
    const uint32_t b3 = NextByte();
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

} // namespace Crane
