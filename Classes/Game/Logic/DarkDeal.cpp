/*
 * Deals the hidden kinds from a seed and checks an assignment against a position. One generator
 * state runs through red's shuffle and then black's, so changing the order of sides or the number
 * of draws would change what a seed deals.
 */
#include "Classes/Game/Logic/DarkDeal.h"

#include <vector>

namespace {

// SplitMix64: small, and the same sequence everywhere (unlike the standard
// distributions, whose results the standard leaves to each library).
uint64_t nextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

DarkDeal::DarkDeal() {
    // The empty mark is -1 because 0 is a real kind, the general.
    kinds_.fill(-1);
}

DarkDeal DarkDeal::shuffle(uint64_t seed) {
    DarkDeal deal;
    uint64_t state = seed;
    for (int side = 0; side < 2; ++side) {
        std::vector<int> kinds;
        // Kinds start at 1 since the general lies face up, which leaves fifteen to shuffle.
        for (int kind = 1; kind < DarkPosition::kKinds; ++kind)
            kinds.insert(kinds.end(), DarkPosition::fullCount(kind), kind);
        for (size_t i = kinds.size() - 1; i > 0; --i) {
            // Rejection keeps every order equally likely.
            const uint64_t n = i + 1, limit = UINT64_MAX - UINT64_MAX % n;
            // Draws at or above the largest usable multiple of n are repeated. For n = 15 the
            // remainder is 0, so just UINT64_MAX itself is redrawn.
            uint64_t r;
            do
                r = nextRandom(state);
            while (r >= limit);
            std::swap(kinds[i], kinds[r % n]);
        }
        size_t next = 0;
        for (int cell = 0; cell < 90; ++cell)
            if (DarkPosition::startKind(side, cell) > 0)
                deal.kinds_[cell] = static_cast<int8_t>(kinds[next++]);
    }
    return deal;
}

bool DarkDeal::fits(const DarkPosition& position) const {
    int counts[2][DarkPosition::kKinds] = {};
    for (int cell = 0; cell < 90; ++cell) {
        const int p = position.at(cell);
        const bool hidden = p && DarkPosition::kindOf(p) == DarkPosition::kHidden;
        if (hidden != (kinds_[cell] >= 0)) return false;
        if (!hidden) continue;
        // Keeps a general or an out-of-range kind from being counted, and the index below within
        // the table.
        if (kinds_[cell] <= 0 || kinds_[cell] >= DarkPosition::kKinds) return false;
        ++counts[DarkPosition::sideOf(p)][kinds_[cell]];
    }
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < DarkPosition::kKinds; ++kind)
            if (counts[side][kind] != position.poolCount(side, kind)) return false;
    return true;
}
