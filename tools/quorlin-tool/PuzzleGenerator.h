#pragma once
// Random set-position candidates that look like real endgames: black's king with
// advisors and elephants on their own points and a few other defenders, red's king
// (with or without its guards) and two to six attacking pieces, every piece on a point
// its kind can reach, black not in check, red not in check.
#include "Classes/Game/Logic/Notation.h"

#include <cstdint>
#include <random>
#include <string>

namespace puzzles {

class PuzzleGenerator {
public:
    explicit PuzzleGenerator(uint64_t seed) : rng_(seed) {}
    // A position accepted by PuzzleRules, red to move.
    std::string randomPosition();

private:
    int pick(const int* cells, const int* weights, int count);
    bool place(char letter, int cell);
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    std::mt19937_64 rng_;
    Notation::Letters board_ = Notation::emptyLetters();
};

} // namespace puzzles
