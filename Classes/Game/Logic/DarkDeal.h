#pragma once
// What the face-down pieces of a dark-chess game really are: the hidden assignment,
// kept by the game apart from the position both players see (DarkPosition) and never
// handed to a search.
#include "Classes/Game/Logic/DarkPosition.h"

#include <array>
#include <cstdint>

class DarkDeal {
public:
    // Nothing assigned.
    DarkDeal();
    // The start's shuffle: each side's fifteen pieces other than the general in an order
    // drawn from `seed` (the same seed gives the same deal on every machine), laid on
    // that side's start points in cell order.
    static DarkDeal shuffle(uint64_t seed);

    // The kind of the face-down piece on `cell`, -1 when none is assigned there.
    int kindAt(int cell) const { return cell >= 0 && cell < 90 ? kinds_[cell] : -1; }
    void set(int cell, int kind) { kinds_[cell] = static_cast<int8_t>(kind); }

    // True when every face-down piece of `position` has a kind, no other point has one,
    // and each side's kinds are exactly the kinds that side still has face down.
    bool fits(const DarkPosition& position) const;

private:
    std::array<int8_t, 90> kinds_;
};
