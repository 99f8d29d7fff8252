#pragma once
// Setting up a position other than the start position (the adapter, for a hint or a game
// that does not start from the start position; the tools and tests).
#include <vector>

class GameRule;

namespace kite {

struct PlacedPiece {
    int side; // 0 red (back rank on row 0), 1 black
    int kind; // 0 king, 1 advisor, 2 elephant, 3 horse, 4 rook, 5 cannon, 6 pawn
    int x;    // file 0 to 8
    int y;    // row 0 to 9
};

// Starts a new game (as InitGame) on the given position with `sideToMove` (0 red, 1
// black) to move. Refused, with the engine left as it was, when a point is off the board
// or taken twice, a side has more pieces of a kind than its piece numbers allow, or a
// king is missing.
bool SetupPosition(const std::vector<PlacedPiece>& pieces, int sideToMove);

// The pieces standing on a board of the rules, for SetupPosition.
std::vector<PlacedPiece> PiecesOf(const GameRule& board);

} // namespace kite
