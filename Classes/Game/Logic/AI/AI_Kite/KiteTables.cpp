/*
 * Fills the two lookup tables Kite uses during play: a material score for each combination of
 * piece counts, and the random words behind the repetition keys. The tables start zeroed, so
 * InitMaterial and InitKeys must both run before anything reads them; neither depends on the
 * other.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"

#include <cstdlib>

namespace kite {

int8_t materialTable[kMaterialEntries];
uint32_t Zob[kZobWords + kSquareCount];

namespace {
// Every entry fits a signed byte; checked once, at compile time.
constexpr bool materialFitsBytes() {
    for (int R = 0; R <= 2; ++R)
        for (int K = 0; K <= 2; ++K)
            for (int H = 0; H <= 2; ++H)
                for (int A = 0; A <= 2; ++A)
                    for (int E = 0; E <= 2; ++E)
                        for (int P = 0; P <= 5; ++P) {
                            const int v = materialValue(R, K, H, A, E, P);
                            if (v < -128 || v > 127) return false;
                        }
    return true;
}
static_assert(materialFitsBytes(), "a material value does not fit a signed byte");
} // namespace

// The index is a mixed-radix number: counts 0 to 2 take weights 1 to 81 and pawns take 243. Full
// armies give 162 + 54 + 18 + 6 + 2 + 1215 = 1457, the last entry.
void InitMaterial() {
    for (int R = 0; R <= 2; ++R)
        for (int K = 0; K <= 2; ++K)
            for (int H = 0; H <= 2; ++H)
                for (int A = 0; A <= 2; ++A)
                    for (int E = 0; E <= 2; ++E)
                        for (int P = 0; P <= 5; ++P)
                            materialTable[81 * R + 27 * K + 9 * H + 3 * A + E + 243 * P] =
                                static_cast<int8_t>(materialValue(R, K, H, A, E, P));
}

void InitKeys() {
    for (int i = 0; i < 50; ++i)
        lrand48();
    for (int i = 0; i < kZobWords; ++i) {
        // Separate statements fix the order of the four draws, which a single expression would
        // leave unspecified. The sum below wraps modulo 2^32.
        const uint32_t u1 = static_cast<uint32_t>(lrand48());
        const uint32_t u2 = static_cast<uint32_t>(lrand48());
        const uint32_t u3 = static_cast<uint32_t>(lrand48());
        const uint32_t u4 = static_cast<uint32_t>(lrand48());
        Zob[i] = u1 + u2 / 100 + u3 * 193u + u4 * 138753u;
    }
}

} // namespace kite
