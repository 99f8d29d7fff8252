#pragma once
// What every written notation says about a move, worked out once from the board: which
// piece moves (by its file, or by its place among like pieces sharing its file), which
// way it goes and how far or to which file. Files are counted 1 to 9 from the mover's
// right; forward is towards the opponent. The WXF, Chinese and Vietnamese writers only
// spell these parts (docs/notation.md).
#include "Classes/Game/Logic/FastBoard.h"

namespace MoveParts {

struct Parts {
    int side = 0; // 0 red, 1 black
    int kind = 0; // 0 king, 1 advisor, 2 elephant, 3 horse, 4 rook, 5 cannon, 6 pawn
    int file = 0; // the origin's file, 1 to 9
    // -1: the piece is named by its file. Otherwise its place among the `count` like
    // pieces on its file, 0 the front one; `withFile` when the file must be named too
    // (pawns, when two files hold two or more of them).
    int order = -1;
    int count = 1;
    bool withFile = false;
    char direction = '.'; // '+' forward, '-' backward, '.' sideways
    // Ranks moved for a rook, cannon, pawn or king going forward or back; otherwise
    // the target's file.
    int number = 0;
};

// The file (1 to 9) of a board column as `side` counts it.
int fileOfColumn(int side, int column);

// The parts of a move of the piece on `move.from`; false when no piece stands there.
bool describe(const FastBoard& board, const FastBoard::Move& move, Parts& out);

} // namespace MoveParts
