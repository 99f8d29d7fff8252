/*
 * Weighs both sides' pieces by fixed values and lets a draw through only late enough and level
 * enough.
 */
#include "Classes/Game/Logic/DrawOffer.h"

#include "Classes/Game/Logic/GameRule.h"

#include <cstdlib>

namespace {

// By kind: general, advisor, elephant, horse, rook, cannon, pawn.
constexpr int kValue[7] = {0, 200, 200, 400, 900, 450, 100};

} // namespace

int DrawOffer::materialBalance(const GameRule& rule) {
    int balance = 0;
    for (int kind = 0; kind < 7; ++kind)
        balance += kValue[kind] * (rule.getPieceCount(0, kind) - rule.getPieceCount(1, kind));
    return balance;
}

bool DrawOffer::accepted(const GameRule& rule, int plies) {
    // The values are all multiples of 50 and the test is strict, so only a balance of 0 passes; a
    // cannon against a horse gives 50 and is refused.
    return plies >= kMinPlies && std::abs(materialBalance(rule)) < kLevel;
}
