#pragma once
// Leaf-node counts of GameRule::GenMove, the usual check of a move generator: every
// legal move to a fixed depth, made and taken back with the trial-move operations.
#include "Classes/Game/Logic/GameRule.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GameRulePerft {
public:
    // Leaves of the move tree of `side` to `depth` plies (1 at depth 0).
    static uint64_t count(GameRule& rule, int side, int depth);
    // The root moves as move strings, in GenMove order, each with its count below.
    static std::vector<std::pair<std::string, uint64_t>> divide(GameRule& rule, int side, int depth);
};
