#pragma once
// What makes a set position acceptable: a FEN the board reads, written in its own
// canonical form with red to move, every piece on a point its kind can reach in a real
// game (kings and advisors in the palace, elephants on their seven points, pawns never
// behind their start row and only on their files before the river), and black not in
// check (so the kings do not face each other on an open file).
#include <string>

namespace puzzles {

class PuzzleRules {
public:
    // Empty when the position is acceptable, else what is wrong with it.
    static std::string problem(const std::string& fen);
    // True when a piece of `side` and `kind` may stand on `cell` in a real game.
    static bool reachable(int side, int kind, int cell);
};

} // namespace puzzles
